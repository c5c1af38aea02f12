/*
 * Writes the document to disk in a chosen encoding and sets the marks' default look. Save picks
 * one of two routes: WriteDocument encodes the whole text in memory, while WriteDocumentText
 * streams encodings that allow it in pieces of rows. Both check the free space before writing and
 * end in WriteSaveBytes, which writes the file and then verifies it. Failures return false,
 * usually with the reason in FErrorText.
 */
#include "editor/MorvaEditors2.h"

#include "engine/EditorStrings.h"
#include "editor/EncodedWriter.h"
#include "encoding/EncodingConvert.h"
#include "editor/SaveMessages.h"

namespace {
const QString kNoFreeSpace = QStringLiteral("ファイル保存に必要な空き容量がありません。");
// How many runs of characters a lossy save's question names.
constexpr std::size_t kLostRunsShown = 5;
}

TMorvaEditors2::TMorvaEditors2(QWidget* Parent) : TMorvaEditorEx(Parent) {
    const QColor silver(0xC0, 0xC0, 0xC0);
    SetKakko(true);
    SetKakkoColor(Qt::red);
    KakkoBold = true;
    ExMarks()->FindMark()->SetVisible(true);
    ExMarks()->FindMark()->SetColor(Qt::red);
    for (TEditorMark* mark : {ExMarks()->DBSpaceMark(), ExMarks()->TabMark(), Marks()->EofMark(), Marks()->HideMark(),
                              Marks()->RetMark(), Marks()->WrapMark()}) {
        mark->SetVisible(true);
        mark->SetColor(silver);
    }
    Marks()->Underline()->SetVisible(true);
    Marks()->Underline()->SetColor(QColor(0x80, 0x00, 0x80));
    SetUndoListMax(1024);
}

// Expands tabs line by line, as the width of a tab depends on its column in the line. Line breaks
// are copied unchanged, and a last line without one gets none.
std::string TMorvaEditors2::BuildSaveText(bool ExpandTabs) const {
    const std::string document = GetDocumentText(true);
    if (!ExpandTabs)
        return document;
    std::string text;
    text.reserve(document.size());
    std::size_t at = 0;
    while (at < document.size()) {
        const std::size_t end = document.find("\r\n", at);
        const std::size_t lineEnd = end == std::string::npos ? document.size() : end;
        text += this->ExpandTabs(std::string_view(document).substr(at, lineEnd - at));
        if (end == std::string::npos)
            break;
        text += "\r\n";
        at = end + 2;
    }
    return text;
}

// With nobody to ask, the answer is no and the statement becomes the error text. A refusal given
// through OnConfirmSave leaves FErrorText as it was.
bool TMorvaEditors2::ConfirmSave(const QString& Statement, bool Overwrite) {
    if (OnConfirmSave)
        return OnConfirmSave(GetSaveQuestion(Statement, Overwrite));
    FErrorText = Statement;
    return false;
}

bool TMorvaEditors2::WriteDocument(const QString& FileName, std::uint8_t Encoding, int LineEnd, std::string_view Text) {
    std::string bytes;
    std::size_t lost = 0;
    // Encoding everything first makes both the lost characters and the exact size known before the
    // file is touched.
    if (!EncodeDocumentText(Text, Encoding, LineEnd, bytes, FJisKana, &lost)) {
        FErrorText = GetSaveErrorText(FileName, 0);
        return false;
    }
    if (lost > 0 && !ConfirmSave(GetLossySaveText(FileName, FindLostRuns(Text, Encoding, FJisKana, kLostRunsShown)), false))
        return false;
    if (!HasFreeSpaceFor(FileName, qint64(bytes.size()))) {
        FErrorText = kNoFreeSpace;
        return false;
    }
    return WriteSaveBytes(FileName, [&bytes](const TBlockWrite& write) {
        return write(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    });
}

bool TMorvaEditors2::WriteDocumentText(const QString& FileName, std::uint8_t Encoding, int LineEnd) {
    if (!CanStreamEncoding(Encoding))
        return WriteDocument(FileName, Encoding, LineEnd, GetDocumentText(true));
    // No Shift-JIS byte gives more than three bytes in UTF-8 and one in the plain codes, line breaks
    // included: the exact size is counted only when the free space falls short of that bound.
    const TEditorScreenStrings& store = ScreenStrings();
    qint64 textBytes = 0;
    // Two bytes per row allow for a line break; wrapped rows are counted as well, which only makes
    // the bound larger.
    for (int row = 0; row < store.Count(); ++row)
        textBytes += qint64(store.Text(row).size()) + 2;
    // A trial run of the encoder that counts bytes and writes nothing. It takes its own
    // DocumentTextPieces, because a source remembers its row and cannot be read twice.
    const auto exactSize = [&] {
        qint64 size = 0;
        StreamDocumentText(DocumentTextPieces(), Encoding, LineEnd, [&size](std::string_view block) {
            size += qint64(block.size());
            return true;
        });
        return size;
    };
    // For 1000 rows of 40 bytes, textBytes is 42000: the bound is 42003 bytes for a plain encoding
    // and 126003 otherwise.
    const qint64 bound = (IsPlainEncoding(Encoding) ? 1 : 3) * textBytes + 3;
    if (!HasFreeSpaceFor(FileName, bound) && !HasFreeSpaceFor(FileName, exactSize())) {
        FErrorText = kNoFreeSpace;
        return false;
    }
    return WriteSaveBytes(FileName, [&](const TBlockWrite& write) {
        return StreamDocumentText(DocumentTextPieces(), Encoding, LineEnd, [&write](std::string_view block) {
            return write(QByteArrayView(block.data(), qsizetype(block.size())));
        });
    });
}

// Gives a source that appends the next rows to the string and returns whether more follow, so the
// last piece arrives together with false. With 10000 unwrapped rows the pieces are rows 0-4095,
// 4096-8191 and 8192-9999. The source refers to the editor's row store, so the editor must outlive
// it and the rows must stay unchanged while it is read.
TTextPieces TMorvaEditors2::DocumentTextPieces() const {
    constexpr int kRowsPerPiece = 4096;
    const TEditorScreenStrings& store = ScreenStrings();
    return [&store, row = 0](std::string& text) mutable {
        const int count = store.Count();
        if (row >= count)
            return false;
        // Extended to the bottom row of the line, so that a wrapped line is never split between
        // two pieces.
        const int last = store.LineBottomRow(std::min(row + kRowsPerPiece, count) - 1);
        text += store.GetRowsText(row, last - row + 1).Text;
        row = last + 1;
        return row < count;
    };
}

bool TMorvaEditors2::WriteSaveBytes(const QString& FileName, const TByteSource& Bytes) {
    int error = 0;
    if (!WriteFileSafely(FileName, Bytes, error, WriteFaults)) {
        SetFileErrorText(FileName, error);
        return false;
    }
    // A completed write counts as a save only if the check of the file succeeds too.
    return VerifySavedFile(FileName);
}

bool TMorvaEditors2::SaveToFileInEncoding(const QString& FileName, std::uint8_t Encoding, int LineEnd,
                                          bool ExpandTabs) {
    // Expanded text exists only as one whole string, so it cannot take the streaming route.
    return ExpandTabs ? WriteDocument(FileName, Encoding, LineEnd, BuildSaveText(true))
                      : WriteDocumentText(FileName, Encoding, LineEnd);
}

// The unnamed last parameter, the trimming of trailing blanks, has no effect at this layer.
bool TMorvaEditors2::Save(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs, bool) {
    FErrorText.clear();
    return SaveToFileInEncoding(FileName, Encoding, LineEnd, ExpandTabs);
}

bool TMorvaEditors2::SaveAs(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                            bool TrimTrailingBlanks) {
    // Save is virtual, so a descendant's clean-ups run here too; the name changes only after
    // success.
    if (!Save(FileName, Encoding, LineEnd, ExpandTabs, TrimTrailingBlanks))
        return false;
    FFileName = FileName;
    return true;
}

void TMorvaEditors2::WriteTextInEncoding(const TMorvaEditorBase& Editor, std::string_view Text, QIODevice& Stream,
                                         int Encoding) {
    std::string lines = ConvertLineEnds(Text, 1);
    // Non-empty text always ends with a line break: "abc" becomes "abc\r\n", while empty text
    // stays empty. The size test comes first because compare would throw on a start position past
    // the end.
    if (!lines.empty() && (lines.size() < 2 || lines.compare(lines.size() - 2, 2, "\r\n") != 0))
        lines += "\r\n";
    std::string bytes;
    // A negative Encoding means the editor's own.
    const auto Code = static_cast<std::uint8_t>(Encoding < 0 ? Editor.FEncoding : Encoding);
    if (EncodeDocumentText(lines, Code, 1, bytes, Editor.FJisKana))
        Stream.write(bytes.data(), qint64(bytes.size()));
}

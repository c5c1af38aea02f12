/*
 * Turns a file into the text of an editor control, gives the checks and clean-up that go with
 * saving, and maps display rows to logical lines. LoadFile and ReadFileAsText share DecodeFile,
 * which reads the bytes, detects the encoding and decodes to Shift-JIS; LoadFile then puts the
 * result into the control, while ReadFileAsText hands it back as a QString. Failures come back as
 * false, with FErrorText and FShortErrorText as the shared place for messages. Because the save
 * helpers keep an FErrorText that is already set, a stale one would hide a newer failure.
 */
#include "editor/MorvaEditorBase.h"
#include "platform/SystemErrorText.h"

#include "editor/DocumentDecode.h"
#include "base/system/DriveTypes.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingConvert.h"
#include "encoding/EncodingDetect.h"
#include "platform/FileFacts.h"
#include "editor/ImeReconversion.h"
#include "editor/LoadMessages.h"
#include "editor/SaveMessages.h"
#include "base/system/StringHelpers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

const QString kReadFailed = QStringLiteral("ファイルの読み込みに失敗しました。");
const QString kLineTooLong = QStringLiteral("このファイルは、各行の長さ制限を超える文字列を含んでいます。");

// Asks about the file's directory rather than the file, so a file that does not exist yet gets an
// answer too.
qint64 StorageFreeBytes(const QString& fileName) {
    const QStorageInfo storage(QFileInfo(fileName).absolutePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// A line whose leading run of blanks (half-width and full-width spaces) ends in a tab.
bool IndentEndsInTab(std::string_view line) {
    // Full-width spaces are the Shift-JIS pair 81 40. For the bytes 81 40 09 the index goes from 0
    // to 2 and finds the tab, giving true; a line of blanks alone runs to its end and gives false.
    // The char casts matter where char is signed, since a plain 0x81 would then never compare
    // equal.
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ')
            ++i;
        else if (i + 1 < line.size() && line[i] == char(0x81) && line[i + 1] == char(0x40))
            i += 2;
        else
            break;
    }
    return i < line.size() && line[i] == '\t';
}

} // namespace

TMorvaEditorBase::TMorvaEditorBase(QWidget* Parent) : TEditor(Parent), FreeSpaceProbe(StorageFreeBytes) {
    FExMarks = CreateExMarks();
    SetWordWrap(false);
    FVerticalLines = new TVerticalLines(this);
    TVerticalLine* first = FVerticalLines->Add();
    first->SetPosition(80);
    first->SetColor(FVerticalLineColor);
    first->SetVisible(false);
    FExMarks->Hit()->SetColor(FontColor());
}

// The constructor calls this, and a virtual call made there reaches this version even when a
// derived class overrides it.
TMorvaEditorExMarks* TMorvaEditorBase::CreateExMarks() {
    auto* marks = new TMorvaEditorExMarks(this);
    marks->OnChange = [this](QObject* Sender) { PropertyChanged(Sender); };
    return marks;
}

void TMorvaEditorBase::DoChange() {
    TEditor::DoChange();
    // Set before OnChangedAfter runs, so a handler already sees the bracket state marked as out of
    // date and the repaint throttle restarted.
    FChangedSinceParen = true;
    FParenRedrawCount = 0;
    if (OnChangedAfter)
        OnChangedAfter(this);
}

bool TMorvaEditorBase::DecodeFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit,
                                  TDecodedDocument& Decoded) {
    bool ok = false;
    int error = 0;
    FLoadNullCount = 0;
    FLoadUnmappable = false;
    const std::unique_ptr<QBuffer> file = LoadFileToStream(FileName, ok, &error);
    if (!ok) {
        FErrorText = GetReadErrorText(FileName, error);
        FShortErrorText = SystemErrorText(error);
        return false;
    }
    QByteArray bytes = std::move(file->buffer());
    if (bytes.isEmpty()) {
        if (Encoding != EditorEncoding::Auto)
            FEncoding = Encoding;
        Decoded = TDecodedDocument();
        return true;
    }
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Detection sees the whole file, before Limit cuts it, so a short limit does not change the
    // encoding found. It runs even when the caller names an encoding, which keeps
    // FDetectedEncoding current.
    FDetectedEncoding = DetectStreamEncoding(stream, FDetectUTF7);
    FEncoding = Encoding == EditorEncoding::Auto ? FDetectedEncoding : Encoding;
    stream.close();
    if (Limit > 0 && Limit < bytes.size())
        bytes.truncate(Limit);
    Decoded = DecodeDocumentBytes(std::move(bytes), FEncoding, NulltoSpace);
    FLoadNullCount = Decoded.NullCount;
    FLoadUnmappable = Decoded.HasUnmappable;
    return Decoded.Decoded;
}

bool TMorvaEditorBase::LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit) {
    FErrorText.clear();
    TDecodedDocument decoded;
    if (!DecodeFile(FileName, Encoding, Limit, decoded)) {
        // DecodeFile sets a message only when reading fails; a decoding failure arrives here with
        // an empty text and gets the general one.
        if (FErrorText.isEmpty())
            FErrorText = FShortErrorText = kReadFailed;
        return false;
    }
    // Checked before SetText, so a refused file leaves the present text in place.
    if (HasOverlongLine(decoded.Text)) {
        FErrorText = GetLineTooLongText(FileName, kLineTooLongLimit);
        FShortErrorText = kLineTooLong;
        return false;
    }
    SetText(decoded.Text);
    FLineEnd = decoded.LineEnd;
    FJisKana = decoded.Kana;
    FLoadLossCount = decoded.Lost;
    FFileName = FileName;
    FLoadedLineCount = Lines()->Count();
    return true;
}

bool TMorvaEditorBase::ReadFileAsText(const QString& FileName, QString& Text, std::uint8_t Encoding) {
    FErrorText.clear();
    FShortErrorText.clear();
    // DecodeFile overwrites both fields, so they are put back afterwards whether or not it
    // succeeded.
    const std::uint8_t encoding = FEncoding, detected = FDetectedEncoding;
    TDecodedDocument decoded;
    const bool ok = DecodeFile(FileName, Encoding, 0, decoded);
    FEncoding = encoding;
    FDetectedEncoding = detected;
    Text = ok ? SJISToWide(decoded.Text) : QString();
    return ok;
}

void TMorvaEditorBase::SetText(const std::string& Text) { Lines()->SetText(Text); }

void TMorvaEditorBase::SetTextFromReplace(std::string Text) {
    // Tests the present text, so it must come before SetText. At most one line break goes:
    // "a\r\n\r\n" becomes "a\r\n".
    if (!EndsWithLineBreak() && Text.size() >= 2 && Text.compare(Text.size() - 2, 2, "\r\n") == 0)
        Text.resize(Text.size() - 2);
    SetText(Text);
}

// Row attribute 2 marks a row that ends without a line break. An empty last row with it still
// counts as standing after a break, unless it is the only row, which means an empty text.
bool TMorvaEditorBase::EndsWithLineBreak() const {
    const int rows = GetRowCount();
    if (rows == 0 || (rows == 1 && GetRowString(0).empty() && GetRowAttribute(0) == 2))
        return false;
    return !(GetRowAttribute(rows - 1) == 2 && !GetRowString(rows - 1).empty());
}

std::string TMorvaEditorBase::GetDocumentText(bool) const { return Lines()->Text(); }

bool TMorvaEditorBase::HasFreeSpaceFor(const QString& FileName, qint64 Bytes) const {
    if (GetDriveTypeW(QFileInfo(FileName).absolutePath()) == dtRemote)
        return true;
    const qint64 free = FreeSpaceProbe ? FreeSpaceProbe(FileName) : -1;
    // An unknown amount (-1) passes. Otherwise 1000 bytes to write need 2000 free.
    return free < 0 || free >= 2 * Bytes;
}

bool TMorvaEditorBase::VerifySavedFile(const QString& FileName) {
    const TFileFacts info(FileName);
    // A file of zero bytes counts as saved only when the text itself is empty.
    const bool empty = GetRowCount() == 0 || (GetRowCount() == 1 && GetRowString(0).empty());
    if (info.exists() && (empty || info.size() > 0))
        return true;
    FErrorText = GetSaveErrorText(FileName, 0);
    return false;
}

QString TMorvaEditorBase::GetSaveErrorText(const QString& FileName, int SystemError) const {
    return FErrorText.isEmpty() ? GetSaveRefusedText(FileName, SystemError) : FErrorText;
}

void TMorvaEditorBase::SetFileErrorText(const QString& FileName, int SystemError) {
    // An earlier, more specific FErrorText survives this call; the short text is replaced in each
    // case.
    FErrorText = GetSaveErrorText(FileName, SystemError);
    FShortErrorText = SystemErrorText(SystemError);
}

void TMorvaEditorBase::CleanLinesForSave(bool ExpandIndentTabs, bool TrimTrailing) {
    if (!ExpandIndentTabs && !TrimTrailing)
        return;
    const TEditorViewPos pos = SaveViewPos();
    TEditorStrings& lines = *Lines();
    lines.BeginUpdate();
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        // Tabs are expanded before trimming, so the trim works on the expanded line. Lines that
        // come out the same are not written back.
        std::string cleaned = ExpandIndentTabs && IndentEndsInTab(line) ? ExpandTabs(line) : line;
        if (TrimTrailing && EndsWithSpace(cleaned))
            cleaned = RightTrimSpaces(cleaned);
        if (cleaned != line)
            lines.Put(i, cleaned);
    }
    lines.EndUpdate();
    RestoreViewPos(pos, false);
}

QString TMorvaEditorBase::GetLineEndNameW() const {
    int code = FLineEnd;
    return QString::fromLatin1(GetLineEndName(code));
}

QString TMorvaEditorBase::GetEncodingNameW() const { return ::GetEncodingNameW(FEncoding, false); }

TEditorViewPos TMorvaEditorBase::SaveViewPos() const { return {Row(), Col(), TopRow(), TopCol()}; }

void TMorvaEditorBase::RestoreViewPos(const TEditorViewPos& Pos, bool CaretOnly) {
    // A negative member means "leave this alone": {5, -1, -1, -1} moves only the row. When both
    // caret values are given and either differs, SetRowCol moves them in one step.
    if (Pos.Row < 0 || Pos.Col < 0 || (Pos.Row == Row() && Pos.Col == Col())) {
        if (Pos.Row >= 0 && Pos.Row != Row())
            SetRow(Pos.Row);
        if (Pos.Col >= 0 && Pos.Col != Col())
            SetCol(Pos.Col);
    } else {
        SetRowCol(Pos.Row, Pos.Col);
    }
    if (CaretOnly)
        return;
    // Set after the caret, so the saved scroll position has the last word over scrolling caused by
    // the caret move.
    if (Pos.TopRow >= 0 && Pos.TopRow != TopRow())
        SetTopRow(Pos.TopRow);
    if (Pos.TopCol >= 0 && Pos.TopCol != TopCol())
        SetTopCol(Pos.TopCol);
}

// With a selection the input method sees only the selected text, all of it selected, so that it
// reconverts exactly that, and opens its window at the selection's start; otherwise the caret's row
// as the control gives it.
QVariant TMorvaEditorBase::inputMethodQuery(Qt::InputMethodQuery Query) const {
    if (const std::optional<QString> text = ReconvertText(*this, ReconvertEnabled)) {
        if (Query == Qt::ImCursorRectangle || Query == Qt::ImAnchorRectangle)
            return ReconvertWindowRect(*this);
        // Queries without a valid answer here fall through to the control.
        if (QVariant answer = ReconvertQueryAnswer(*text, Query); answer.isValid())
            return answer;
    }
    return TEditor::inputMethodQuery(Query);
}

// ---- Logical lines

int TMorvaEditorBase::FirstRowOfLine(int Row) const {
    // Attribute 1 marks a row that continues in the next one. With attributes 1, 1, 0, row 2 leads
    // back to row 0, and LastRowOfLine takes row 0 to row 2. A row out of range comes back
    // unchanged.
    if (Row < 0 || Row >= GetRowCount())
        return Row;
    while (Row > 0 && GetRowAttribute(Row - 1) == 1)
        --Row;
    return Row;
}

int TMorvaEditorBase::LastRowOfLine(int Row) const {
    const int count = GetRowCount();
    if (Row < 0 || Row >= count)
        return Row;
    while (Row < count - 1 && GetRowAttribute(Row) == 1)
        ++Row;
    return Row;
}

std::string TMorvaEditorBase::LineTextOfRow(int Row) const {
    std::string line;
    const int last = LastRowOfLine(Row);
    // The r >= 0 test makes a negative row, which both lookups return as it is, yield an empty
    // string.
    for (int r = FirstRowOfLine(Row); r <= last && r >= 0; ++r)
        line += GetRowString(r);
    return line;
}

/*
 * Corrects the character maps of a written PDF, where a glyph shared by several characters may be
 * mapped to one that the pages do not use. DrawnCharacters derives from the pages a function that
 * turns a mapped character into the drawn one. RepairPdfTextMap passes the maps through it,
 * collects the replacements as edits, and moves stream lengths and cross-references along. Edit
 * positions refer to the file as written, so the original bytes stay intact until the result is
 * complete. Structure that cannot be read ends the repair with the file unchanged.
 */
#include "print/PdfTextMap.h"

#include <QFile>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One replaced stretch of the file, by its place in the file as written.
struct TEdit {
    qsizetype At = 0;
    qsizetype Length = 0;
    QByteArray With;
};

// Reads the tokens of a bfrange block: hex codes "<...>" and the brackets of an array.
class TRangeReader {
public:
    TRangeReader(const QByteArray& Text, qsizetype From, qsizetype To) : FText(Text), FAt(From), FTo(To) {}
    bool AtEnd() {
        SkipSpace();
        return FAt >= FTo;
    }
    std::optional<unsigned> Hex() {
        SkipSpace();
        if (FAt >= FTo || FText[FAt] != '<')
            return std::nullopt;
        const qsizetype close = FText.indexOf('>', FAt);
        // One to four digits are accepted. A longer target, such as the surrogate pair <D83DDE00>,
        // gives nullopt, and that ends the whole repair.
        if (close < 0 || close >= FTo || close - FAt - 1 < 1 || close - FAt - 1 > 4)
            return std::nullopt;
        bool number = false;
        const unsigned value = FText.mid(FAt + 1, close - FAt - 1).toUInt(&number, 16);
        FAt = close + 1;
        return number ? std::optional(value) : std::nullopt;
    }
    bool Take(char C) {
        SkipSpace();
        if (FAt >= FTo || FText[FAt] != C)
            return false;
        ++FAt;
        return true;
    }

private:
    void SkipSpace() {
        while (FAt < FTo && (FText[FAt] == ' ' || FText[FAt] == '\n' || FText[FAt] == '\r' || FText[FAt] == '\t'))
            ++FAt;
    }
    const QByteArray& FText;
    qsizetype FAt, FTo;
};

QByteArray Hex4(unsigned Value) { return '<' + QByteArray::number(Value, 16).rightJustified(4, '0').toUpper() + '>'; }

// The ranges of one bfrange block written anew through Intended; nullopt when the block cannot be
// read, the same text when nothing in it changes.
std::optional<QByteArray> RewriteRanges(const QByteArray& Pdf, qsizetype From, qsizetype To, const TIntendedChar& Intended,
                                        bool& Changed) {
    TRangeReader reader(Pdf, From, To);
    QByteArray result = "\n";
    while (!reader.AtEnd()) {
        const std::optional<unsigned> first = reader.Hex(), last = reader.Hex();
        if (!first || !last || *last < *first)
            return std::nullopt;
        std::vector<unsigned> codes;
        bool linear = false;
        // Targets come in two forms: <0001> <0003> <0041> counts on to 0042 and 0043, while an
        // array names one target for each code.
        if (reader.Take('[')) {
            while (!reader.Take(']')) {
                const std::optional<unsigned> code = reader.Hex();
                if (!code)
                    return std::nullopt;
                codes.push_back(*code);
            }
            if (codes.size() != *last - *first + 1)
                return std::nullopt;
        } else {
            const std::optional<unsigned> code = reader.Hex();
            if (!code)
                return std::nullopt;
            for (unsigned k = 0; k <= *last - *first; ++k)
                codes.push_back(*code + k);
            linear = true;
        }
        std::vector<unsigned> intended;
        for (const unsigned code : codes)
            intended.push_back(code <= 0xFFFF ? Intended(static_cast<char16_t>(code)) : code);
        Changed = Changed || intended != codes;
        result += Hex4(*first) + ' ' + Hex4(*last) + ' ';
        // A run keeps its short form only while unchanged, since its targets may no longer be
        // consecutive. If 0042 in the run 0041 to 0043 becomes 00C5, the array [<0041> <00C5>
        // <0043> ] is written.
        if (linear && intended == codes) {
            result += Hex4(codes.front());
        } else if (intended.size() == 1) {
            result += Hex4(intended.front());
        } else {
            result += '[';
            for (const unsigned code : intended)
                result += Hex4(code) + ' ';
            result += ']';
        }
        result += '\n';
    }
    return result;
}

// The edits of the character map whose "begincmap" is at CMap: its ranges and its stream's length.
std::optional<std::vector<TEdit>> CMapEdits(const QByteArray& Pdf, qsizetype CMap, const TIntendedChar& Intended) {
    const qsizetype streamEnd = Pdf.indexOf("endstream", CMap);
    const qsizetype object = Pdf.lastIndexOf(" obj", CMap);
    const qsizetype stream = Pdf.lastIndexOf("stream", CMap);
    const qsizetype length = Pdf.indexOf("/Length ", object);
    // The backward search for "stream" also hits the "endstream" of an earlier object, which the
    // test against object catches. The length must lie between the object's head and its data, or
    // it belongs to another object.
    if (streamEnd < 0 || object < 0 || stream < object || length < 0 || length > stream)
        return std::nullopt;
    std::vector<TEdit> edits;
    qsizetype delta = 0;
    for (qsizetype at = Pdf.indexOf("beginbfrange", CMap); at >= 0 && at < streamEnd; at = Pdf.indexOf("beginbfrange", at)) {
        const qsizetype from = at + qsizetype(sizeof("beginbfrange")) - 1;
        const qsizetype to = Pdf.indexOf("endbfrange", from);
        if (to < 0 || to > streamEnd)
            return std::nullopt;
        bool changed = false;
        const std::optional<QByteArray> ranges = RewriteRanges(Pdf, from, to, Intended, changed);
        if (!ranges)
            return std::nullopt;
        if (changed) {
            edits.push_back({from, to - from, *ranges});
            delta += ranges->size() - (to - from);
        }
        at = to;
    }
    if (edits.empty())
        return edits;
    // The length is written as a number in the stream's own dictionary.
    const qsizetype digits = length + qsizetype(sizeof("/Length ")) - 1;
    qsizetype end = digits;
    while (end < stream && Pdf[end] >= '0' && Pdf[end] <= '9')
        ++end;
    bool number = false;
    const qint64 old = Pdf.mid(digits, end - digits).toLongLong(&number);
    // In "/Length 12 0 R" the 12 is the number of another object, not a length, and must not be
    // changed.
    if (!number || Pdf.mid(end, 4) == " 0 R")
        return std::nullopt;
    // The dictionary stands before the data, so this edit goes first. An old length of 998 with a
    // delta of 12 becomes 1010, itself one byte longer, which MovedOffset counts as well.
    edits.insert(edits.begin(), {digits, end - digits, QByteArray::number(old + delta)});
    return edits;
}

// Where a byte of the file as written stands after the edits.
qint64 MovedOffset(qint64 Offset, const std::vector<TEdit>& Edits) {
    qint64 moved = Offset;
    for (const TEdit& edit : Edits)
        if (edit.At < Offset)
            moved += edit.With.size() - edit.Length;
    return moved;
}

// The cross-reference table of the file as written, moved along with the edits into Edited.
bool MoveCrossReferences(const QByteArray& Written, QByteArray& Edited, const std::vector<TEdit>& Edits) {
    const qsizetype start = Written.lastIndexOf("startxref");
    if (start < 0)
        return false;
    qsizetype at = start + qsizetype(sizeof("startxref")) - 1;
    while (at < Written.size() && (Written[at] == '\n' || Written[at] == '\r' || Written[at] == ' '))
        ++at;
    qsizetype end = at;
    while (end < Written.size() && Written[end] >= '0' && Written[end] <= '9')
        ++end;
    bool number = false;
    const qint64 table = Written.mid(at, end - at).toLongLong(&number);
    // The offset must lead to a plain table; a cross-reference stream starts with an object head
    // instead of "xref" and is refused.
    if (!number || table < 0 || table >= start || !Written.mid(table).startsWith("xref"))
        return false;
    // The entries: "oooooooooo ggggg n" lines under subsection heads "first count".
    const qint64 movedTable = MovedOffset(table, Edits);
    const QList<QByteArray> lines = Written.mid(table, start - table).split('\n');
    qint64 lineAt = movedTable;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // Subsection heads have two fields, and free entries end in "f" and hold no byte offset,
        // so both stay as they are.
        if (fields.size() == 3 && fields[0].size() == 10 && fields[2] == "n") {
            const qint64 offset = fields[0].toLongLong(&number);
            if (!number)
                return false;
            // Entries have a fixed width: the offset is padded to ten digits and replaced in
            // place, so the positions of the lines after it hold.
            const QByteArray moved = QByteArray::number(MovedOffset(offset, Edits)).rightJustified(10, '0');
            if (moved.size() != 10)
                return false;
            const qsizetype field = line.indexOf(fields[0]);
            Edited.replace(lineAt + field, 10, moved);
        }
        lineAt += line.size() + 1;
    }
    // This number may change its width, so it is replaced last, when no position after it is
    // needed.
    const qint64 movedStart = MovedOffset(at, Edits);
    Edited.replace(movedStart, end - at, QByteArray::number(movedTable));
    return true;
}

} // namespace

bool RepairPdfTextMap(QByteArray& Pdf, const TIntendedChar& Intended) {
    std::vector<TEdit> edits;
    // Maps are found by their plain text, so their streams must be uncompressed.
    for (qsizetype at = Pdf.indexOf("begincmap"); at >= 0; at = Pdf.indexOf("begincmap", at + 1)) {
        const std::optional<std::vector<TEdit>> more = CMapEdits(Pdf, at, Intended);
        if (!more)
            return false;
        edits.insert(edits.end(), more->begin(), more->end());
    }
    if (edits.empty())
        return false;
    std::sort(edits.begin(), edits.end(), [](const TEdit& A, const TEdit& B) { return A.At < B.At; });
    QByteArray edited;
    edited.reserve(Pdf.size());
    qsizetype copied = 0;
    for (const TEdit& edit : edits) {
        // Overlapping edits cannot be merged in one forward pass; a second "begincmap" in one
        // stream, for example, could yield a second edit of the same length.
        if (edit.At < copied)
            return false;
        edited += Pdf.mid(copied, edit.At - copied);
        edited += edit.With;
        copied = edit.At + edit.Length;
    }
    edited += Pdf.mid(copied);
    if (!MoveCrossReferences(Pdf, edited, edits))
        return false;
    Pdf = edited;
    return true;
}

// If a font draws U+2126 and U+03A9 with one glyph and the pages hold only U+03A9, the function
// returned turns U+2126 into U+03A9.
TIntendedChar DrawnCharacters(const TMetaFileList& Pages) {
    // The characters drawn in each font.
    std::vector<std::pair<QFont, QSet<char16_t>>> drawn;
    QSet<char16_t> all;
    for (const auto& page : Pages)
        page->ForEachText([&](const QFont& Font, const QString& Text) {
            auto used = std::find_if(drawn.begin(), drawn.end(), [&](const auto& Entry) { return Entry.first == Font; });
            if (used == drawn.end())
                used = drawn.insert(drawn.end(), {Font, {}});
            for (const QChar c : Text)
                if (!c.isSurrogate()) {
                    used->second.insert(c.unicode());
                    all.insert(c.unicode());
                }
        });
    // The font files that draw them, fallbacks included, and in each the drawn character of a glyph.
    struct TFace {
        QRawFont Font;
        QHash<quint32, char16_t> Drawn;
    };
    std::vector<TFace> faces;
    QString characters;
    for (const char16_t c : all)
        characters += QChar(c);
    for (const auto& [font, used] : drawn) {
        QString text;
        for (const char16_t c : used)
            text += QChar(c);
        // The text is laid out only to learn which fonts Qt really uses for it; the order of the
        // characters does not matter.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            if (!raw.isValid() || std::any_of(faces.begin(), faces.end(), [&](const TFace& Face) { return Face.Font == raw; }))
                continue;
            TFace face{raw, {}};
            // The string holds no surrogates, so entry k of glyphs belongs to character k. Glyph 0
            // means that the font lacks the character; of two drawn characters with one glyph the
            // first met is kept.
            const QList<quint32> glyphs = raw.glyphIndexesForString(characters);
            for (qsizetype k = 0; k < glyphs.size() && k < characters.size(); ++k)
                if (glyphs[k] != 0 && !face.Drawn.contains(glyphs[k]))
                    face.Drawn.insert(glyphs[k], characters[k].unicode());
            faces.push_back(face);
        }
    }
    return [faces = std::move(faces), all = std::move(all)](char16_t Code) {
        // A drawn character stands for itself even if it shares its glyph with another drawn one.
        if (all.contains(Code) || QChar::isSurrogate(Code))
            return Code;
        const QString one(QChar{Code});
        for (const TFace& face : faces) {
            const QList<quint32> glyph = face.Font.glyphIndexesForString(one);
            if (!glyph.isEmpty() && glyph.front() != 0)
                if (const auto twin = face.Drawn.constFind(glyph.front()); twin != face.Drawn.constEnd())
                    return *twin;
        }
        return Code;
    };
}

bool RepairPdfFileTextMap(const QString& File, const TMetaFileList& Pages) {
    QFile written(File);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    QByteArray pdf = written.readAll();
    written.close();
    // A text with nothing to change and one that could not be repaired both leave the file as it
    // is and count as success.
    if (!RepairPdfTextMap(pdf, DrawnCharacters(Pages)))
        return true; // nothing to put right
    QSaveFile repaired(File);
    // The old file is replaced only by commit; after a failed or short write it stays as it was.
    return repaired.open(QIODevice::WriteOnly) && repaired.write(pdf) == pdf.size() && repaired.commit();
}

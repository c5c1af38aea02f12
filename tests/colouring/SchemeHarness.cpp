/*
 * Runs a scheme's parser over text held in a real screen store and gives the result in a form
 * tests can compare. ScanStore does the work for ScanWrapped, ScanWrappedColours and ByteColours,
 * which each hand out a part of what it collects; ScanColours does without a store. The Check
 * functions report failures themselves: they compare row states after edits with a scan from the
 * top, a parser's row update with the general one, or the end of a scan with the end of its row.
 * Stores that rescan get their parser from an attached view.
 */
#include "tests/colouring/SchemeHarness.h"

#include "engine/EditorScreenStrings.h"
#include "engine/EditorWrap.h"
#include "engine/Fountain.h"
#include "engine/FountainParser.h"
#include "tests/engine/RecordingView.h"

#include <QMetaProperty>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

// The colour is recognised by its address, not its value, so two properties set to the same colour
// still have different names. "-" stands for no colour and "?" for one that belongs neither to a
// property nor to a bracket.
std::string ColourName(TFountain& Scheme, const TFountainColor* Color) {
    if (!Color)
        return "-";
    const QMetaObject* meta = Scheme.metaObject();
    // A property that holds no object reads as null here and cannot match, since a null Color has
    // already returned.
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (meta->property(i).read(&Scheme).value<QObject*>() == Color)
            return meta->property(i).name();
    // Bracket colours belong to the items and not to the scheme's properties, so they are named by
    // index: "Bracket0" is the first item's.
    for (int i = 0; i < Scheme.Brackets()->Count(); ++i)
        if (Scheme.Brackets()->Items(i)->ItemColor() == Color)
            return "Bracket" + std::to_string(i);
    return "?";
}

// A text as the store shows it: its rows, their attributes, their tokens, and the colour each byte
// of a row is painted in (one letter per colour, in the order colours first appear; blanks '.').
struct TScannedText {
    std::vector<std::string> Rows;
    // 1 marks a row whose line goes on in the next row; ByteColours relies on it to put lines
    // together again.
    std::vector<int> Attributes;
    std::vector<TTokenDump> Tokens;
    std::vector<std::string> Colours;
    // As "token=Colour", each token cut off at the end of its row.
    std::vector<TTokenDump> ColourTokens;
};

class TColourLetters {
public:
    // The letter is the position of the name in the list, so the third name asked for becomes 'C'.
    // An unknown name is added, which makes the order of the first calls decide the letters. Past
    // 'Z' the following character codes are used; the letters are only compared, so this does no
    // harm.
    char Of(const std::string& Name) {
        const auto found = std::find(FNames.begin(), FNames.end(), Name);
        if (found != FNames.end())
            return static_cast<char>('A' + (found - FNames.begin()));
        FNames.push_back(Name);
        return static_cast<char>('A' + FNames.size() - 1);
    }

private:
    std::vector<std::string> FNames;
};

// A wrap option that keeps any width it is given: copied into a store, it cuts lines narrower than
// the store's own setter allows, into more rows.
class TAnyWidthWrapOption : public TEditorWrapOption {
protected:
    void ApplyWrapByte(int Value) override { Store(FWrapByte, Value); }
};

// Fills a store with the text, lets it compute the row states, then reads it twice: once by
// ScanRows for the token kinds and once the way painting does, for the colours. A Width of 0 or
// less leaves the lines unwrapped.
TScannedText ScanStore(TFountain& Scheme, const std::string& Text, int Width) {
    TEditorScreenStrings store;
    RecordingView view;
    view.Store = &store;
    view.BracketsFull = true;
    view.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
    store.AttachEditor(&view);
    if (Width > 0) {
        TAnyWidthWrapOption option;
        option.SetWrapByte(Width);
        // The wrap is set up before the text goes in, so the rows are cut at this width from the
        // start.
        store.WrapOption().Assign(&option);
        store.SetWordWrap(true);
    }
    store.UpdateRows(0, 0, Text);
    // The loop below starts each row from its stored state, which must be complete by then.
    store.RescanAll();
    TScannedText scanned;
    scanned.Tokens = ScanRows(Scheme, store);
    // Painting: each row from its stored state, with the rows its scan reads ahead appended.
    const auto parser = Scheme.CreateParser();
    // The letters follow the scheme's own order of its colours, not the order they appear in: two
    // texts that differ in one place name every other colour alike.
    TColourLetters letters;
    // Tokens without a colour get 'A', ahead of the scheme's own colours.
    letters.Of("-");
    const QMetaObject* meta = Scheme.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (meta->property(i).read(&Scheme).value<QObject*>())
            letters.Of(meta->property(i).name());
    for (int r = 0; r < store.Count(); ++r) {
        const std::string row(store.Text(r));
        // The read-ahead lets the parser see a whole word that the wrap has cut, and so find its
        // colour; only the bytes of the row itself are recorded.
        const std::string text = RowReadAhead(*parser, store, r);
        std::string colours(row.size(), '.');
        TTokenDump colourTokens;
        parser->NewData(text.c_str(), store.GetRowAttributeData(r));
        // Tokens that start behind the row belong to the appended text and end the loop.
        while (parser->NextToken() && parser->SourcePos() < static_cast<int>(row.size())) {
            const std::string name = ColourName(Scheme, parser->TokenToFountainColor());
            const char letter = letters.Of(name);
            // A token may run over into the read-ahead. One that starts at byte 18 of a 20-byte
            // row and is 7 long ends at 20 here, and its two bytes get the colour of the whole
            // word.
            const int end = std::min(parser->SourcePos() + parser->TokenLength(), static_cast<int>(row.size()));
            colourTokens.push_back(row.substr(static_cast<std::size_t>(parser->SourcePos()),
                                              static_cast<std::size_t>(end - parser->SourcePos())) + "=" + name);
            // Blanks are shown as '.' even inside a string or comment, just like bytes that no
            // token covers.
            for (int i = parser->SourcePos(); i < end; ++i)
                colours[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(i)] == ' ' ? '.' : letter;
        }
        scanned.Rows.push_back(row);
        scanned.Attributes.push_back(store.GetRowAttribute(r));
        scanned.Colours.push_back(colours);
        scanned.ColourTokens.push_back(colourTokens);
    }
    store.DetachEditor(&view);
    return scanned;
}

// A screen of 64 pixels: with rows of 16 the rescan after an edit goes at most 8 rows past it, so
// the edits reach the rescan's limit and its early stop alike.
class SmallScreenStore : public TEditorScreenStrings {
protected:
    int ScreenHeight() const override { return 64; }
};

// The first row whose stored state differs from what a scan from the top gives; -1 when none does.
// Rows the store left unscanned are skipped (they are scanned when painted).
int FirstStaleRow(TFountain& Scheme, const TEditorScreenStrings& Store) {
    const auto reference = Scheme.CreateParser();
    TRowAttributeData data;
    for (int k = 0; k < Store.Count(); ++k) {
        const TRowAttributeData stored = Store.GetRowAttributeData(k);
        if (stored.BracketIndex != -2 && !stored.SameScanState(data))
            return k;
        const auto attribute = static_cast<unsigned char>(Store.GetRowAttribute(k));
        // The row's own attribute has to be in place before the update, and becomes the previous
        // one only after it. Swapping the two would feed the parser the wrong neighbour.
        data.RowAttribute = attribute;
        reference->UpdateRowAttributeData(k, Store, data);
        data.PrevRowAttribute = attribute;
    }
    return -1;
}

// Out of 100 picks, 45 give printable ASCII, 20 a lead byte with a second byte, 10 a single-byte
// katakana, 5 a lead byte alone, 3 a zero byte, 3 a tab and 14 some byte from 0x80 up. Carriage
// returns and line feeds cannot come up, so the result stays one line. It may be up to two bytes
// longer than Length.
std::string RandomBytesLine(std::mt19937& Random, std::size_t Length) {
    const auto pick = [&Random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); };
    std::string line;
    while (line.size() < Length) {
        const int choice = pick(0, 99);
        if (choice < 45) {
            line += static_cast<char>(pick(0x20, 0x7E));
        } else if (choice < 65) {
            line += static_cast<char>(pick(0, 1) ? pick(0x81, 0x9F) : pick(0xE0, 0xFC));
            line += static_cast<char>(pick(0x40, 0xFC));
        } else if (choice < 75) {
            line += static_cast<char>(pick(0xA1, 0xDF));
        } else if (choice < 80) {
            line += static_cast<char>(pick(0x81, 0x9F)); // a lead byte before whatever follows
        } else if (choice < 83) {
            line += '\0';
        } else if (choice < 86) {
            line += '\t';
        } else {
            line += static_cast<char>(pick(0x80, 0xFF));
        }
    }
    if (pick(0, 1))
        line += static_cast<char>(pick(0xE0, 0xFC)); // a lone lead byte at the end of the line
    return line;
}

} // namespace

// Replaces one row, counted in wrapped rows and not in lines, and checks the states the store has
// worked out by itself. Width goes through the store's own setter, so it has to be one that the
// setter accepts.
void CheckRowEditKeepsRowStates(TFountain& Scheme, const std::string& Text, int Width, int Row,
                                const std::string& NewRow) {
    SmallScreenStore store;
    RecordingView view;
    view.Store = &store;
    view.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
    store.AttachEditor(&view);
    store.WrapOption().SetWrapByte(Width);
    store.SetWordWrap(true);
    store.UpdateRows(0, 0, Text);
    store.RescanAll();
    // A row outside the text would make the check meaningless, so it is reported as a failure of
    // the test's own data.
    if (Row < store.Count()) {
        // No RescanAll follows: bringing the rows below up to date is the store's part, and what
        // is being checked.
        store.UpdateRows(Row, 1, NewRow);
        EXPECT_EQ(FirstStaleRow(Scheme, store), -1) << "after replacing row " << Row << " by \"" << NewRow << "\"";
    } else {
        ADD_FAILURE() << "the text has no row " << Row;
    }
    store.DetachEditor(&view);
}

// At each width, builds a text of 30 random lines and makes 150 random edits, comparing the states
// with a fresh scan after every one. The generator is not restarted between widths, so repeating a
// failure takes the same list of widths as well as the same seed and pieces.
void CheckEditsKeepRowStates(TFountain& Scheme, const std::vector<std::string>& Pieces, unsigned Seed,
                             const std::vector<int>& Widths) {
    std::mt19937 random(Seed);
    // The standard fixes the numbers of the generator but not how a distribution maps them, so a
    // seed gives the same edits only with the same standard library.
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto piecesText = [&](int count) {
        std::string text;
        // About one piece in six is a line break.
        for (int i = 0; i < count; ++i)
            text += pick(0, 5) == 0 ? std::string("\r\n") : Pieces[static_cast<std::size_t>(pick(0, static_cast<int>(Pieces.size()) - 1))];
        return text;
    };
    for (const int width : Widths) {
        SmallScreenStore store;
        RecordingView view;
        view.Store = &store;
        view.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
        store.AttachEditor(&view);
        if (width > 0) {
            store.WrapOption().SetWrapByte(width);
            store.SetWordWrap(true);
        }
        std::string start;
        for (int line = 0; line < 30; ++line)
            start += piecesText(pick(1, 6)) + "\r\n";
        store.UpdateRows(0, 0, start);
        store.RescanAll();
        for (int step = 0; step < 150; ++step) {
            // The row may equal the number of rows, which appends at the end; nothing can be
            // replaced there, so the count is then 0. Elsewhere an edit takes away up to two rows,
            // but not more than are left, and may also insert without replacing.
            const int row = pick(0, store.Count());
            const int count = row == store.Count() ? 0 : pick(0, std::min(2, store.Count() - row));
            std::string text = piecesText(pick(0, 4));
            if (count > 0 && pick(0, 1))
                text += "\r\n";
            store.UpdateRows(row, count, text);
            const int stale = FirstStaleRow(Scheme, store);
            if (stale >= 0) {
                ADD_FAILURE() << "row " << stale << " is stale after step " << step << " (replacing " << count
                              << " rows at " << row << " by \"" << text << "\") at width " << width;
                // Later edits would start from states already known to be wrong. Leaving only this
                // loop still detaches the view and goes on to the next width.
                break;
            }
        }
        store.DetachEditor(&view);
    }
}

// Checks that the row update a parser defines for itself leads to the same state as the general
// one. Two states are carried down the text side by side, and the store supplies only rows and
// attributes; it needs no view, as it is not asked to rescan.
void CheckRowUpdateTakesEveryToken(TFountain& Scheme, const std::string& Text,
                                   const std::vector<int>& Widths) {
    for (const int width : Widths) {
        TEditorScreenStrings store;
        if (width > 0) {
            store.WrapOption().SetWrapByte(width);
            store.SetWordWrap(true);
        }
        store.UpdateRows(0, 0, Text);
        const auto own = Scheme.CreateParser();
        // A second parser, so that nothing the first leaves behind in its members can colour the
        // comparison.
        const auto tokenByToken = Scheme.CreateParser();
        TRowAttributeData ownData;
        TRowAttributeData tokenData;
        for (int k = 0; k < store.Count(); ++k) {
            const auto attribute = static_cast<unsigned char>(store.GetRowAttribute(k));
            ownData.RowAttribute = tokenData.RowAttribute = attribute;
            own->UpdateRowAttributeData(k, store, ownData);
            // The qualified name calls the base class version directly, even where the parser
            // overrides it.
            tokenByToken->TFountainParser::UpdateRowAttributeData(k, store, tokenData);
            ownData.PrevRowAttribute = tokenData.PrevRowAttribute = attribute;
            if (!ownData.SameScanState(tokenData)) {
                ADD_FAILURE() << "row " << k << " \"" << store.Text(k) << "\" at width " << width
                              << ": bracket " << ownData.BracketIndex << " against " << tokenData.BracketIndex
                              << ", carried kind " << int(ownData.WrappedKind) << " against "
                              << int(tokenData.WrappedKind) << ", carried length " << ownData.WrappedLength
                              << " against " << tokenData.WrappedLength;
                // Each state builds on the one before, so the rows after the first difference
                // would only repeat it.
                break;
            }
        }
    }
}

// Scans each row of random text from its stored state and checks three things: tokens do not
// overlap, the scan comes to an end, and it ends exactly at the end of the row. In each of the
// four rounds one of the twelve lines has at least 32768 bytes, and the wrap width is drawn anew.
void CheckRandomBytesScanToRowEnd(TFountain& Scheme, unsigned Seed) {
    std::mt19937 random(Seed);
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 4; ++round) {
        std::string text;
        for (int line = 0; line < 12; ++line)
            text += RandomBytesLine(random, line == 5 ? 32 * 1024 : static_cast<std::size_t>(pick(0, 300))) + "\r\n";
        TEditorScreenStrings store;
        RecordingView view;
        view.Store = &store;
        view.BracketsFull = true;
        view.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
        store.AttachEditor(&view);
        const int width = pick(20, 2000);
        store.WrapOption().SetWrapByte(width);
        store.SetWordWrap(true);
        store.UpdateRows(0, 0, text);
        store.RescanAll();
        const auto parser = Scheme.CreateParser();
        for (int r = 0; r < store.Count(); ++r) {
            const std::string row = RowReadAhead(*parser, store, r);
            // The buffer has no spare room behind the closing zero, so a memory checker can notice
            // a parser that reads too far.
            auto buffer = std::make_unique<char[]>(row.size() + 1);
            std::memcpy(buffer.get(), row.c_str(), row.size() + 1);
            // The random bytes include zeros, and a scan of a C string ends at the first one; the
            // expected end is therefore measured with strlen and not taken from the row's size.
            const char* end = buffer.get() + std::strlen(buffer.get());
            parser->NewData(buffer.get(), store.GetRowAttributeData(r));
            const char* reached = buffer.get();
            std::size_t tokens = 0;
            // The limit stops a parser that returns tokens without moving on. With one byte to a
            // token, a row of 3 bytes needs 3 of them; the loop gives up at the sixth.
            while (parser->NextToken() && tokens <= row.size() + 2) {
                ++tokens;
                // A token may start right where the last one ended or after skipped bytes, but not
                // before that point.
                if (parser->TokenStart < reached) {
                    ADD_FAILURE() << "a token steps back in row " << r << " at width " << width;
                    break;
                }
                reached = parser->ScanPos;
            }
            if (tokens > row.size() + 2)
                ADD_FAILURE() << "the scan of row " << r << " does not end at width " << width;
            else if (parser->ScanPos < end)
                ADD_FAILURE() << "the scan of row " << r << " stops " << (end - parser->ScanPos)
                              << " bytes before its end at width " << width;
            else if (parser->ScanPos > end)
                ADD_FAILURE() << "the scan of row " << r << " runs " << (parser->ScanPos - end)
                              << " bytes past its end at width " << width;
            // HasFailure looks at the whole test, so the first report ends the check, after the
            // view has been detached. One faulty row would otherwise bring a flood of messages.
            if (testing::Test::HasFailure())
                break;
        }
        store.DetachEditor(&view);
        if (testing::Test::HasFailure())
            return;
    }
}

std::vector<TTokenDump> ScanWrapped(TFountain& Scheme, const std::string& Text, int Width) {
    return ScanStore(Scheme, Text, Width).Tokens;
}

std::vector<TTokenDump> ScanWrappedColours(TFountain& Scheme, const std::string& Text, int Width) {
    return ScanStore(Scheme, Text, Width).ColourTokens;
}

// Joins the colours of wrapped rows into one string per line, so that results for different widths
// can be compared directly. If Breaks is given, it receives for each line the offsets at which the
// wrap cut it: a line of 45 bytes in rows of 20 gives 20 and 40.
std::vector<std::string> ByteColours(TFountain& Scheme, const std::string& Text, int Width,
                                     std::vector<std::vector<std::size_t>>* Breaks) {
    const TScannedText scanned = ScanStore(Scheme, Text, Width);
    std::vector<std::string> lines(1);
    std::vector<std::vector<std::size_t>> breaks(1);
    for (std::size_t r = 0; r < scanned.Rows.size(); ++r) {
        // An empty line so far means that this row begins it, which is no cut.
        if (!lines.back().empty())
            breaks.back().push_back(lines.back().size());
        lines.back() += scanned.Colours[r];
        // The last row opens no further line, so the result does not end in an extra empty one.
        if (scanned.Attributes[r] != 1 && r + 1 < scanned.Rows.size()) {
            lines.emplace_back();
            breaks.emplace_back();
        }
    }
    if (Breaks)
        *Breaks = std::move(breaks);
    return lines;
}

// Scans one row by itself, from the state a text begins with and without any read-ahead. Row
// should thus hold all the text its colours depend on; for anything carried over from earlier rows
// use ScanWrappedColours.
TTokenDump ScanColours(TFountain& Scheme, const std::string& Row) {
    const auto parser = Scheme.CreateParser();
    parser->NewData(Row.c_str(), TRowAttributeData());
    TTokenDump tokens;
    while (parser->NextToken())
        tokens.push_back(parser->TokenString() + "=" + ColourName(Scheme, parser->TokenToFountainColor()));
    return tokens;
}

// Sorting and removing duplicate lines on whole selected lines work on the rows themselves; they must
// leave text, caret and selection exactly as the reading of the selected text did before, and take
// one undo step. The routines of that reading are kept here as the reference.
#include "editor/DuplicateLines.h"
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "platform/TStringList.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

namespace {

// Takes the selected lines out as a list, orders the list and inserts it back in place of the
// selection. It does nothing without a selection, in a selection mode other than 0 or in a
// read-only editor, and these checks come before BeginUpdate so that an early return leaves no
// update open.
void ReferenceSort(TMorvaEditorSP& Editor, bool Ascending) {
    if (!Editor.GetSelected() || Editor.SelectionMode() != 0 || Editor.ReadOnly())
        return;
    Editor.Lines()->BeginUpdate();
    TStringList lines;
    Editor.GetSelectedLines(lines);
    // With the caret in column 0 an empty last entry means that the selection stopped right after
    // a line break: "b\r\na\r\n" gives "b", "a" and "". That entry is no line of its own and would
    // sort to the front, so it is put aside. Col() has to be read before DeleteSelection changes
    // the caret.
    const bool endsAtLineStart = Editor.Col() == 0 && lines.Count() > 0 && lines.Get(lines.Count() - 1).empty();
    if (endsAtLineStart)
        lines.Delete(lines.Count() - 1);
    Editor.DeleteSelection();
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::string> sorted;
    for (int i = 0; i < lines.Count(); ++i)
        sorted.push_back(lines.Get(i));
    // The collator compares Unicode, so the Shift-JIS bytes are converted for each comparison.
    // Lines that compare equal, such as two that differ only in case, stay in the order they had.
    std::stable_sort(sorted.begin(), sorted.end(), [&collator](const std::string& A, const std::string& B) {
        return collator.compare(SJISToWide(A), SJISToWide(B)) < 0;
    });
    // Reversing the finished order also turns equal lines around: "A", "a" comes out as "a", "A".
    // A stable sort with the opposite comparison would leave them as they were, so the two are not
    // interchangeable.
    if (!Ascending)
        std::reverse(sorted.begin(), sorted.end());
    TStringList ordered;
    for (const std::string& line : sorted)
        ordered.Add(line);
    // The entry put aside goes back to the end, so that the last sorted line is again followed by
    // a line break.
    if (endsAtLineStart)
        ordered.Add(std::string());
    Editor.InsertStrings(ordered, true);
    Editor.Lines()->EndUpdate();
}

// Rebuilds the selected text from the first line of each key and writes it over the selection. A
// selection that starts and ends on the same row is left alone.
void ReferenceDedupe(TMorvaEditorSP& Editor, int KeyKind, bool CaseSensitive) {
    if (!Editor.GetSelected() || Editor.SelStartRow() == Editor.SelEndRow())
        return;
    const std::string selected = Editor.GetSelText();
    TStringList lines;
    lines.SetText(selected);
    std::unordered_set<std::string> keys;
    std::string kept;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string line = lines.Get(i);
        const std::string key = DuplicateLineKey(line, KeyKind);
        // The insert reports false for a key seen before, and that line is dropped. Only the key
        // is folded when case does not count, so the line that stays keeps its own spelling.
        if (!keys.insert(CaseSensitive ? key : FoldListText(key)).second)
            continue;
        kept += line + "\r\n";
    }
    // Every kept line was given a CR LF, one too many if the selection stopped inside or at the
    // end of a line's text. For "a\r\nb\r\na" the loop builds "a\r\nb\r\n", and the cut leaves
    // "a\r\nb".
    const bool endsWithBreak = !selected.empty() && (selected.back() == '\n' || selected.back() == '\r');
    if (!endsWithBreak && kept.size() >= 2)
        kept.resize(kept.size() - 2);
    Editor.SetSelTextBuf(kept);
}

// Byte offset of the start of line Line in Text (CR LF breaks); the text's size past its last line.
int LineStart(const std::string& Text, int Line) {
    std::size_t at = 0;
    for (int k = 0; k < Line && at != std::string::npos; ++k)
        at = Text.find("\r\n", at) == std::string::npos ? std::string::npos : Text.find("\r\n", at) + 2;
    return at == std::string::npos ? static_cast<int>(Text.size()) : static_cast<int>(at);
}

struct Selection {
    const char* Name;
    int From, To;    // byte offsets; To -1 for the end of the text
    bool Box = false; // from the first row's column From to the last row's column To
    // Set where the selection covers complete lines; Compare then also expects a single undo to
    // restore the text.
    bool Whole = false;
};

// Run is the routine under test and Reference the one it has to match; each gets an editor of its
// own, prepared in the same way.
struct Command {
    const char* Name;
    std::function<void(TMorvaEditorSP&)> Run, Reference;
};

class WholeLinesFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Reference = std::make_unique<TMorvaEditorSP>();
    }

    // The same two editors serve every selection and command, so everything an earlier round may
    // have left is set anew: the wrap, the text, the kind of selection and its range.
    static void Prepare(TMorvaEditorSP& Editor, const std::string& Text, const Selection& Sel, int WrapByte) {
        Editor.SetWordWrap(false);
        Editor.SetText(Text);
        if (WrapByte > 0) {
            Editor.WrapOption()->SetWrapByte(WrapByte);
            Editor.SetWordWrap(true);
        }
        // A box is anchored at row 0, column From, and then extended by moving the caret to row 2,
        // column To. The text therefore needs at least three rows.
        if (Sel.Box) {
            Editor.SetBoxSelection(true, false);
            Editor.SetRowCol(0, Sel.From);
            Editor.InitSelection();
            Editor.SetRowCol(2, Sel.To);
            Editor.UpdateSelection();
            return;
        }
        Editor.SetBoxSelection(false, false);
        // SetSelLength takes a length, not an end: From 4 with To -1 in a text of 10 bytes selects
        // 6.
        const int to = Sel.To < 0 ? static_cast<int>(Text.size()) : Sel.To;
        Editor.SetSelStart(Sel.From);
        Editor.SetSelLength(to - Sel.From);
    }

    // Runs every command on every selection, with both editors prepared afresh each time, and
    // compares text, caret, presence of a selection and row count.
    void Compare(const std::string& Text, const std::vector<Selection>& Selections, int WrapByte) {
        const Command commands[] = {
            {"sort", [](TMorvaEditorSP& E) { E.SortSelection(true); }, [](TMorvaEditorSP& E) { ReferenceSort(E, true); }},
            {"sort down", [](TMorvaEditorSP& E) { E.SortSelection(false); },
             [](TMorvaEditorSP& E) { ReferenceSort(E, false); }},
            {"dedupe", [](TMorvaEditorSP& E) { RemoveDuplicateSelectedLines(E, 0, true); },
             [](TMorvaEditorSP& E) { ReferenceDedupe(E, 0, true); }},
            {"dedupe by first field, any case", [](TMorvaEditorSP& E) { RemoveDuplicateSelectedLines(E, 1, false); },
             [](TMorvaEditorSP& E) { ReferenceDedupe(E, 1, false); }},
            {"dedupe by blanks", [](TMorvaEditorSP& E) { RemoveDuplicateSelectedLines(E, 6, true); },
             [](TMorvaEditorSP& E) { ReferenceDedupe(E, 6, true); }},
        };
        for (const Selection& sel : Selections) {
            for (const Command& command : commands) {
                SCOPED_TRACE(std::string(sel.Name) + ", " + command.Name + ", wrap " + std::to_string(WrapByte));
                Prepare(*Editor, Text, sel, WrapByte);
                Prepare(*Reference, Text, sel, WrapByte);
                command.Run(*Editor);
                command.Reference(*Reference);
                // A difference in the text ends Compare at once, since caret and row counts mean
                // little on differing texts.
                ASSERT_EQ(Editor->Lines()->Text(), Reference->Lines()->Text());
                EXPECT_EQ(Editor->Row(), Reference->Row());
                EXPECT_EQ(Editor->Col(), Reference->Col());
                EXPECT_EQ(Editor->GetSelected(), Reference->GetSelected());
                EXPECT_EQ(Editor->GetRowCount(), Reference->GetRowCount());
                if (sel.Whole) {
                    // One edit: a single undo brings the text back.
                    Editor->Undo();
                    EXPECT_EQ(Editor->Lines()->Text(), Text);
                }
            }
        }
    }

    // The twin of Editor that gets the reference routines; both start each round with the same
    // text, wrap and selection.
    std::unique_ptr<TMorvaEditorSP> Reference;
};

// Mixed Shift-JIS lines with CR LF: full- and half-width, letters in both cases, empty lines,
// repeated lines and fields, blanks, and a last line without a line break.
const char* const kLines[] = {"日本語,2", "ｶﾀｶﾅ", "", "abc  x y", "Abc x  y", "日本語,1", "\tタブ", "", "あいう",
                              "abc  x y", "ＡＢＣ", "zz"};

std::string MixedText(bool FinalBreak) {
    std::string text;
    for (const char* line : kLines)
        text += Sjis(line).toStdString() + "\r\n";
    // Takes the CR LF off the last line, "zz", so that the text ends without a line break.
    if (!FinalBreak)
        text.resize(text.size() - 2);
    return text;
}

TEST_F(WholeLinesFixture, SortAndDedupeOfWholeLinesMatchTheSelectedTextRoute) {
    for (const bool finalBreak : {false, true}) {
        const std::string text = MixedText(finalBreak);
        const int size = static_cast<int>(text.size());
        const std::vector<Selection> selections = {
            {"all", 0, -1, false, true},
            {"lines 1-4", LineStart(text, 1), LineStart(text, 5), false, true},
            {"from an empty line to the end", LineStart(text, 2), -1, false, true},
            {"the last line alone", LineStart(text, 11), -1, false, true},
            {"from inside a line", LineStart(text, 1) + 2, LineStart(text, 6)},
            {"to inside a line", 0, LineStart(text, 5) + 3},
            {"to the end of a line's text", LineStart(text, 3), LineStart(text, 6) - 2},
            {"all but the last byte", 0, size - 1},
            {"box", 1, 3, true},
        };
        Compare(text, selections, 0);
    }
}

TEST_F(WholeLinesFixture, WrappedLinesMoveAsWholes) {
    // Lines longer than the wrap width take several rows; sorted or dropped they keep them together.
    std::string text;
    // At a wrap of 20 bytes the z line, 29 bytes long, and the Japanese one, 44 bytes in
    // Shift-JIS, cannot fit in one row. The z line occurs twice, so that removing duplicates has
    // to drop a line of several rows.
    for (const char* line : {"zzzz zzzz zzzz zzzz zzzz zzzz", "日本語の長い行は折り返されて次の行に続きます", "aaaa",
                             "zzzz zzzz zzzz zzzz zzzz zzzz", "bb"})
        text += Sjis(line).toStdString() + "\r\n";
    const std::vector<Selection> selections = {
        {"all", 0, -1, false, true},
        {"lines 1-3", LineStart(text, 1), LineStart(text, 4), false, true},
        {"from inside a line", 3, LineStart(text, 3)},
    };
    Compare(text, selections, 20);
}

} // namespace

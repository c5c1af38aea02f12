// Random edits of a row store checked, step by step, against a plain byte string.
#include "platform/Cp932.h"
#include "engine/EditorScreenStrings.h"
#include "tests/engine/RecordingView.h"
#include "tests/engine/TestScanner.h"

#include <algorithm>
#include <deque>
#include <gtest/gtest.h>
#include <random>

namespace {

// Line breaks of any kind become CR LF, as the store keeps them.
std::string Normalized(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// A screen of 4 rows of 16 pixels: a rescan goes at most 8 rows past the edit, so the texts of the
// run are long enough for rescans to stop at their limit.
class ModelScreenStore : public TEditorScreenStrings {
public:
    static constexpr int RescanSpan = 8;

protected:
    int ScreenHeight() const override { return 64; }
};

class ModelRun {
public:
    ModelRun(unsigned seed, bool withView) : random(seed), withView(withView) {
        store.UndoObj().SetUndoListMax(1000000);
        if (withView) {
            view.Store = &store;
            view.MakeScanner = MakeCommentScanner(scanner);
            view.OnDoChange = [this] {
                if (store.LastChange().Valid)
                    change = store.LastChange();
            };
            store.AttachEditor(&view);
        }
        history.push_back(model);
    }

    void Step() {
        const int choice = Pick(0, 99);
        lastStep = "step " + std::to_string(choice);
        if (choice < 52)
            Edit();
        else if (choice < 60)
            ReplaceLines();
        else if (choice < 72)
            Undo();
        else if (choice < 80)
            Redo();
        else if (choice < 88)
            Mark();
        else if (choice < 90)
            view.CaretCol = Pick(0, 3);
        else if (choice < 92)
            Paint();
        else if (choice < 95)
            ToggleWrap();
        else if (choice < 98)
            ChangeWrapByte();
        else
            ChangeRules();
        Check();
    }

    void EditStep() {
        Edit();
        Check();
    }

    // Undoing everything gives the text as it was when the history began; redoing it all, the end.
    void UndoAndRedoEverything() {
        while (store.UndoObj().CanUndo() && !::testing::Test::HasFatalFailure()) {
            Undo();
            Check();
        }
        EXPECT_EQ(StoreText(store), history.front());
        while (store.UndoObj().CanRedo() && !::testing::Test::HasFatalFailure()) {
            Redo();
            Check();
        }
        EXPECT_EQ(StoreText(store), history.back());
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::string RandomText() {
        static const std::vector<std::string> pieces = {
            "a",        "bc",       " ",        "\t",       "\r\n",     "\r",
            "\n",       "\x82\xA0", "\x81\x42", "\x81\x41", "\x81\x75", "\x81\x5B",
            "\x8A\xBF", "\xB1",     "\x81",     "/*",       "*/",       std::string(25, 'x'),
            "!"};
        std::string text;
        for (int n = Pick(1, 12); n > 0; --n)
            text += pieces[static_cast<std::size_t>(Pick(0, static_cast<int>(pieces.size()) - 1))];
        return text;
    }

    // A position in the model that does not split a CR LF.
    std::size_t Position() {
        std::size_t pos = static_cast<std::size_t>(Pick(0, static_cast<int>(model.size())));
        if (pos > 0 && pos < model.size() && model[pos - 1] == '\r' && model[pos] == '\n')
            --pos;
        return pos;
    }

    // Replaces the bytes [pos, pos + length) of the text by insert, through the rows they lie in.
    void Edit() {
        std::size_t pos = Position();
        std::size_t end =
            Pick(0, 9) == 0 ? Position() : std::min(pos + static_cast<std::size_t>(Pick(0, 4)), model.size());
        if (end < pos)
            std::swap(pos, end);
        if (end > 0 && end < model.size() && model[end - 1] == '\r' && model[end] == '\n')
            ++end;
        const std::string insert = Pick(0, 3) == 0 ? std::string() : RandomText();
        if (pos == end && insert.empty())
            return;

        std::vector<std::size_t> starts; // offset of each row, and of the end
        std::size_t offset = 0;
        for (int k = 0; k < store.Count(); ++k) {
            starts.push_back(offset);
            offset += store.Text(k).size() + (store.GetRowAttribute(k) == 0 ? 2 : 0);
        }
        starts.push_back(offset);
        auto rowOf = [&](std::size_t at) {
            int row = 0;
            while (row < store.Count() && starts[static_cast<std::size_t>(row) + 1] <= at)
                ++row;
            // The end of a text without a final line end lies in its last row.
            if (row == store.Count() && row > 0 && store.GetRowAttribute(row - 1) != 0)
                --row;
            return row;
        };
        const int first = rowOf(pos);
        if (first == store.Count() ||
            (pos == end && pos == starts[static_cast<std::size_t>(first)] && Pick(0, 1))) {
            store.UpdateRows(first, 0, insert); // insert before a row, or after the last
            lastStep = "UpdateRows(" + std::to_string(first) + ", 0, \"" + insert + "\")";
        } else {
            const int last = std::max(first, std::min(rowOf(end == pos ? pos : end - 1), store.Count() - 1));
            std::string rows = store.GetRowsText(first, last - first + 1).Text;
            const std::size_t base = starts[static_cast<std::size_t>(first)];
            rows.replace(pos - base, end - pos, insert);
            store.UpdateRows(first, last - first + 1, rows);
            lastStep = "UpdateRows(" + std::to_string(first) + ", " + std::to_string(last - first + 1) +
                       ", \"" + rows + "\")";
        }
        model = Normalized(model.substr(0, pos) + insert + model.substr(end));
        history.resize(static_cast<std::size_t>(cursor) + 1);
        history.push_back(model);
        ++cursor;
    }

    // Puts new lines in place of a range of whole lines, as the commands that sort, drop or rewrite
    // lines do: the lines in reverse, some of them rewritten, or one of them dropped. The lines that
    // stay are views of the rows themselves.
    void ReplaceLines() {
        if (store.Count() == 0)
            return;
        const int first = store.LineTopRow(Pick(0, store.Count() - 1));
        const int last = store.LineBottomRow(Pick(first, store.Count() - 1));
        const bool lastBreak = !(last == store.Count() - 1 && store.GetRowAttribute(last) == 2);
        std::deque<std::string> texts; // joined and rewritten lines
        std::vector<std::string_view> lines;
        for (int row = first; row <= last; ++row) {
            if (store.GetRowAttribute(row) != 1) {
                lines.push_back(store.Text(row));
                continue;
            }
            std::string& line = texts.emplace_back();
            for (; store.GetRowAttribute(row) == 1; ++row)
                line += store.Text(row);
            line += store.Text(row);
            lines.emplace_back(line);
        }
        const int kind = Pick(0, 2);
        if (kind == 0) {
            std::reverse(lines.begin(), lines.end());
        } else if (kind == 1) {
            for (std::string_view& line : lines) {
                if (Pick(0, 2) > 0)
                    continue;
                std::string text = RandomText();
                std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
                line = texts.emplace_back(std::move(text));
            }
        } else if (lines.size() > 1) {
            lines.erase(lines.begin() + Pick(0, static_cast<int>(lines.size()) - 1));
        }
        std::string text = first > 0 ? store.GetRowsText(0, first).Text : std::string();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            text += lines[i];
            if (i + 1 < lines.size() || lastBreak)
                text += "\r\n";
        }
        if (last + 1 < store.Count())
            text += store.GetRowsText(last + 1, store.Count() - last - 1).Text;
        lastStep = "ReplaceLines(" + std::to_string(first) + ", " + std::to_string(last - first + 1) + ", kind " +
                   std::to_string(kind) + ")";
        ASSERT_TRUE(store.ReplaceLines(first, last - first + 1, lines, lastBreak)) << lastStep;
        model = text;
        history.resize(static_cast<std::size_t>(cursor) + 1);
        history.push_back(model);
        ++cursor;
    }

    void Undo() {
        lastStep = "Undo";
        store.Undo();
        if (cursor > 0)
            model = history[static_cast<std::size_t>(--cursor)];
    }

    void Redo() {
        lastStep = "Redo";
        store.Redo();
        if (cursor + 1 < static_cast<int>(history.size()))
            model = history[static_cast<std::size_t>(++cursor)];
    }

    void Mark() {
        if (store.Count() == 0)
            return;
        const int row = Pick(0, store.Count() - 1);
        const auto mark = static_cast<TRowMarks>(1u << Pick(0, 15));
        store.SetRowMarks(row, store.GetRowMarks(row) | mark);
        store.IncludeRowMarks(mark);
    }

    // Painting an unscanned row scans it and the rows after it, wherever it lies.
    void Paint() {
        if (store.Count() == 0)
            return;
        const int row = Pick(0, store.Count() - 1);
        lastStep = "RescanFrom(" + std::to_string(row) + ", false)";
        store.RescanFrom(row, false);
    }

    // Wrap switches and option changes while wrapping start the history afresh.
    void Restart() {
        history.assign(1, model);
        cursor = 0;
    }
    void ToggleWrap() {
        store.SetWordWrap(!store.WordWrap());
        Restart();
    }
    void ChangeWrapByte() {
        const int before = store.WrapOption().WrapByte();
        store.WrapOption().SetWrapByte(Pick(15, 45));
        if (store.WordWrap() && store.WrapOption().WrapByte() != before)
            Restart();
    }
    void ChangeRules() {
        TEditorWrapOption& option = store.WrapOption();
        option.BeginUpdate();
        option.SetFollowRetMark(Pick(0, 1));
        option.SetFollowPunctuation(Pick(0, 1));
        option.SetLeading(Pick(0, 1));
        option.SetWordBreak(Pick(0, 1));
        option.EndUpdate();
        if (store.WordWrap())
            Restart();
    }

    void Check() {
        ASSERT_EQ(StoreText(store), model) << lastStep;
        ASSERT_EQ(store.UndoObj().UndoList().Count(), cursor) << lastStep;
        ASSERT_EQ(store.UndoObj().RedoList().Count(), static_cast<int>(history.size()) - 1 - cursor)
            << lastStep;
        TRowMarks marks = 0;
        std::string line;
        std::vector<std::size_t> cuts; // where the rows of the current logical line end inside it
        for (int k = 0; k < store.Count(); ++k) {
            const int attribute = store.GetRowAttribute(k);
            const bool last = k + 1 == store.Count();
            ASSERT_TRUE(attribute == 0 || (attribute == 1 && !last) || (attribute == 2 && last))
                << "row " << k;
            ASSERT_TRUE(store.WordWrap() || attribute != 1) << "row " << k << " wraps with word wrap off";
            marks |= store.GetRowMarks(k);
            line += store.Text(k);
            if (attribute == 1) {
                cuts.push_back(line.size());
                continue;
            }
            // No row may end between the two bytes of a character of its line.
            std::vector<bool> trail(line.size() + 1, false);
            for (std::size_t i = 0; i < line.size(); ++i)
                if (cp932::IsLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size())
                    trail[++i] = true;
            for (std::size_t cut : cuts)
                ASSERT_FALSE(trail[cut])
                    << "a row before row " << k << " splits a character after " << lastStep;
            line.clear();
            cuts.clear();
        }
        EXPECT_EQ(store.UsedRowMarks(), marks);
        EXPECT_FALSE(store.LastChange().Valid);
        if (withView)
            CheckScanStates();
        change = TLastChange();
        view.InvalidatedRows.clear();
    }

    // The states match what rescanning with a reset of every row past the limit gives: a row holds
    // the state a scan from the top computes for it, or the unscanned state; and when the edit's
    // rescan rewrote the row at its limit, it did not settle, so every row after it is unscanned.
    void CheckScanStates() {
        const TRowAttributeData unscanned = TRowAttributeData::Unscanned();
        ScannerControl control;
        CommentScanner reference(control);
        TRowAttributeData data;
        for (int k = 0; k < store.Count(); ++k) {
            const TRowAttributeData stored = store.GetRowAttributeData(k);
            if (stored.BracketIndex == -2)
                ASSERT_TRUE(stored.SameScanState(unscanned)) << "row " << k << " after " << lastStep;
            else
                ASSERT_TRUE(stored.SameScanState(data)) << "row " << k << " is stale after " << lastStep;
            const auto attribute = static_cast<unsigned char>(store.GetRowAttribute(k));
            data.RowAttribute = attribute;
            reference.UpdateRowAttributeData(k, store, data);
            data.PrevRowAttribute = attribute;
        }
        if (!change.Valid)
            return;
        const int limit = std::min(change.FirstRow + ModelScreenStore::RescanSpan, store.Count() - 1);
        const std::vector<int>& rewritten = view.InvalidatedRows;
        if (std::find(rewritten.begin(), rewritten.end(), limit) == rewritten.end())
            return;
        for (int k = limit + 1; k < store.Count(); ++k)
            ASSERT_EQ(store.GetBracketIndex(k), -2) << "row " << k << " past the limit after " << lastStep;
    }

    std::mt19937 random;
    bool withView;
    ModelScreenStore store;
    RecordingView view;
    ScannerControl scanner;
    std::string model;
    std::vector<std::string> history; // texts since the undo lists were last emptied
    int cursor = 0;
    std::string lastStep; // what the latest step did, for failure messages
    TLastChange change;   // the latest edit, as the views were told of it
};

TEST(RowStoreModelTest, RandomEditsUndoAndRedoKeepTheTextAndTheRows) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        ModelRun run(seed, seed % 2 == 0);
        for (int step = 0; step < 3000 && !::testing::Test::HasFatalFailure(); ++step)
            run.Step();
        for (int step = 0; step < 200 && !::testing::Test::HasFatalFailure(); ++step)
            run.EditStep();
        run.UndoAndRedoEverything();
    }
}

} // namespace

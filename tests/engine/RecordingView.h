/*
 * Stands in for an editor window with no window behind it. The getters answer from public fields
 * that a test sets before an edit, and the callbacks count or log into other fields that it reads
 * afterwards. Nothing is reset between edits, so a test that wants the effect of one edit clears
 * the log or compares with the earlier count.
 */
#pragma once
// A view of a row store for tests: it records what the store asks of it and lets the test set its
// caret, focus, row height and colouring scanner.
#include "engine/EditorScreenStrings.h"

#include <functional>
#include <string>
#include <vector>

class RecordingView : public TEditorView {
public:
    bool Loading = false;
    bool HasFocus = false;
    bool Selected = false;
    bool BracketsFull = false;
    int Height = 16;
    int CaretRow = 0, CaretCol = 0, Top = 0;
    // CaretHides is a balance, not a total: each begin adds one and each end takes one away, so
    // matched pairs leave 0.
    int Changes = 0, CaretHides = 0, WrapChanges = 0, Refreshes = 0;
    std::vector<int> InvalidatedRows;
    std::function<std::unique_ptr<TRowScanner>()> MakeScanner;
    std::function<void()> OnDoChange;

    bool IsLoading() const override { return Loading; }
    bool IsDestroying() const override { return false; }
    bool Focused() const override { return HasFocus; }
    void StrToAttributes(std::string_view Text, std::string& Attributes) const override {
        TColumnRule rule;
        rule.TabSpaceCount = 4;
        // A wrap byte of 0 is passed while Store is null or its word wrap is off, so a wrapping
        // test must set Store itself.
        rule.WrapByte = Store && Store->WordWrap() ? Store->WrapOption().WrapByte() : 0;
        MakeColumnAttributes(Text, rule, Attributes);
    }
    int RowHeight() const override { return Height; }
    std::unique_ptr<TRowScanner> CreateRowScanner() override { return MakeScanner ? MakeScanner() : nullptr; }
    bool InitBracketsFull() const override { return BracketsFull; }
    int Row() const override { return CaretRow; }
    int Col() const override { return CaretCol; }
    int TopRow() const override { return Top; }
    void SetRow(int Value) override { CaretRow = Value; }
    void SetCol(int Value) override { CaretCol = Value; }
    void SetTopRow(int Value) override { Top = Value; }
    void BeginCaretHide() override { ++CaretHides; }
    void EndCaretHide() override { --CaretHides; }
    bool HasSelection() const override { return Selected; }
    void CleanSelection() override { Selected = false; }
    void DoChange() override {
        ++Changes;
        if (OnDoChange)
            OnDoChange();
    }
    void InvalidateRow(int Row) override { InvalidatedRows.push_back(Row); }
    void UpdateFontMetrics() override {}
    void InitScroll() override {}
    void DrawBarBackground() override {}
    void Invalidate() override { ++Refreshes; }
    void DoWordWrapChanged() override { ++WrapChanges; }

    TEditorScreenStrings* Store = nullptr;
};

// The whole text of a store: rows joined, CR LF after each row that ends its line.
inline std::string StoreText(const TEditorScreenStrings& store) {
    // Rows "ab" with attribute 1, "c" with 0 and "d" with 2 give "abc", CR LF, "d".
    std::string text;
    for (int k = 0; k < store.Count(); ++k) {
        text += store.Text(k);
        if (store.GetRowAttribute(k) == 0)
            text += "\r\n";
    }
    return text;
}

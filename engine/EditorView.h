#pragma once
// What the row store asks of the editors that show it. The editor control implements it; a store
// may have several views (the two panes of a split document), the first of which made the store.
#include "engine/RowAttributeData.h"

#include <memory>
#include <string>
#include <string_view>

class TEditorView {
public:
    virtual ~TEditorView() = default;

    // Component state.
    virtual bool IsLoading() const = 0;
    virtual bool IsDestroying() const = 0;
    virtual bool Focused() const = 0;

    // The first view's rules for the whole store: its columns of a text that starts a row (tab
    // width and delimiters; with word wrap at most WrapByte + 3 columns), its row height, and a
    // scanner for its colouring scheme (null when it has none).
    virtual void StrToAttributes(std::string_view Text, std::string& Attributes) const = 0;
    virtual int RowHeight() const = 0;
    virtual std::unique_ptr<TRowScanner> CreateRowScanner() = 0;
    // Whether the whole text is scanned at once rather than the rows near the top.
    virtual bool InitBracketsFull() const = 0;

    // Caret and scrolling.
    virtual int Row() const = 0;
    virtual int Col() const = 0;
    virtual int TopRow() const = 0;
    virtual void SetRow(int Value) = 0;
    virtual void SetCol(int Value) = 0;
    virtual void SetTopRow(int Value) = 0;
    virtual void BeginCaretHide() = 0;
    virtual void EndCaretHide() = 0;

    virtual bool HasSelection() const = 0;
    virtual void CleanSelection() = 0;

    // Repainting after changes of the store.
    virtual void DoChange() = 0;
    virtual void InvalidateRow(int Row) = 0;
    virtual void UpdateFontMetrics() = 0;
    virtual void InitScroll() = 0;
    virtual void DrawBarBackground() = 0;
    virtual void Invalidate() = 0;
    virtual void DoWordWrapChanged() = 0;
};

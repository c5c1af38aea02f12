#pragma once
// Repaints one editor control after a change of its row store: the rows the change touched are
// repainted, the rows below are scrolled by the change in row count, and one full repaint replaces
// both when more rows came or went than the control shows.
class TEditor;

class TEditorScreen {
public:
    explicit TEditorScreen(TEditor* Editor) : FEditor(Editor) {}
    virtual ~TEditorScreen() = default;
    TEditorScreen(const TEditorScreen&) = delete;
    TEditorScreen& operator=(const TEditorScreen&) = delete;

    // Called by the editor after every change of its store; reads the store's record of that change.
    void Update();

protected:
    // What a change asks of the control; each goes to the control's own operation.
    virtual void RepaintRows(int FirstRow, int LastRow);
    // The whole text area with its bars, from the top margin down, at once.
    virtual void RepaintAll();
    // Moves the rows from Row on by Rows rows (down when positive), image bar included.
    virtual void ScrollRowsBelow(int Row, int Rows);
    virtual void RepaintLeftbar(int FirstRow, int LastRow);

    TEditor* FEditor;
};

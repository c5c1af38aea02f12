#pragma once
// The caret options of an editor control and the mouse cursors it shows.
#include "engine/EditorProps.h"
#include "platform/ScreenCursors.h"

// The mouse cursor for each place the mouse can be over. Plain values: changing one tells no one; the
// editor reads them when the mouse moves.
class TEditorCursors : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(TCursor DefaultCursor MEMBER DefaultCursor)
    Q_PROPERTY(TCursor DragSelCursor MEMBER DragSelCursor)
    Q_PROPERTY(TCursor DragSelCopyCursor MEMBER DragSelCopyCursor)
    Q_PROPERTY(TCursor InSelCursor MEMBER InSelCursor)
    Q_PROPERTY(TCursor LeftMarginCursor MEMBER LeftMarginCursor)
    Q_PROPERTY(TCursor TopMarginCursor MEMBER TopMarginCursor)
public:
    explicit TEditorCursors(QObject* Parent = nullptr);

    TCursor DefaultCursor = crIBeam;     // over the text
    TCursor DragSelCursor = crDrag;      // dragging a selection
    TCursor DragSelCopyCursor;           // dragging a selection with Ctrl held (a copy)
    TCursor InSelCursor = crDefault;     // over the selection
    TCursor LeftMarginCursor;            // over the left margin
    TCursor TopMarginCursor = crDefault; // over the top margin

    // Copies the six cursors from another TEditorCursors and signals once.
    virtual void Assign(const QObject* Source);
};

// How the caret moves, indents and selects. Only Style and TabSpaceCount signal a change; the other
// options are plain values the editor reads when it needs them.
class TEditorCaret : public TNotifyPersistent {
    Q_OBJECT
public:
    enum TEditorCaretStyle { csDefault, csBrief };
    Q_ENUM(TEditorCaretStyle)
    enum TDragMode { dmManual, dmAutomatic };
    Q_ENUM(TDragMode)

private:
    Q_PROPERTY(bool AutoCursor MEMBER AutoCursor)
    Q_PROPERTY(bool AutoIndent MEMBER AutoIndent)
    Q_PROPERTY(bool BackSpaceUnIndent MEMBER BackSpaceUnIndent)
    Q_PROPERTY(TEditorCursors* Cursors READ Cursors WRITE SetCursors)
    Q_PROPERTY(bool FreeCaret MEMBER FreeCaret)
    Q_PROPERTY(bool FreeRow MEMBER FreeRow)
    Q_PROPERTY(bool InTab MEMBER InTab)
    Q_PROPERTY(bool KeepCaret MEMBER KeepCaret)
    Q_PROPERTY(bool LockScroll MEMBER LockScroll)
    Q_PROPERTY(bool NextLine MEMBER NextLine)
    Q_PROPERTY(bool PrevSpaceIndent MEMBER PrevSpaceIndent)
    Q_PROPERTY(bool RowSelect MEMBER RowSelect)
    Q_PROPERTY(TDragMode SelDragMode MEMBER SelDragMode)
    Q_PROPERTY(bool SelMove MEMBER SelMove)
    Q_PROPERTY(bool SoftTab MEMBER SoftTab)
    Q_PROPERTY(TEditorCaretStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(bool TabIndent MEMBER TabIndent)
    Q_PROPERTY(int TabSpaceCount READ TabSpaceCount WRITE SetTabSpaceCount)
    Q_PROPERTY(bool TokenEndStop MEMBER TokenEndStop)

public:
    explicit TEditorCaret(QObject* Parent = nullptr);

    bool AutoCursor = true;
    bool AutoIndent = true;
    bool BackSpaceUnIndent = true;
    bool FreeCaret = true;
    bool FreeRow = false;
    bool InTab = false;
    bool KeepCaret = false;
    bool LockScroll = false;
    bool NextLine = false;
    bool PrevSpaceIndent = false;
    bool RowSelect = true;
    TDragMode SelDragMode = dmAutomatic;
    bool SelMove = true;
    bool SoftTab = false;
    bool TabIndent = false;
    bool TokenEndStop = false;

    TEditorCursors* Cursors() const { return FCursors; }
    // Assigns into the owned cursors; the object itself is never replaced.
    void SetCursors(const TEditorCursors* Value) { FCursors->Assign(Value); }

    TEditorCaretStyle Style() const { return FStyle; }
    void SetStyle(TEditorCaretStyle Value) { SetSignalling(*this, FStyle, Value); }

    int TabSpaceCount() const { return FTabSpaceCount; }
    // Clamped to 2..8.
    void SetTabSpaceCount(int Value);

    // Copies every option and the cursors from another TEditorCaret inside one update: signals once.
    virtual void Assign(const QObject* Source);

private:
    TEditorCursors* FCursors; // owned as a child
    TEditorCaretStyle FStyle = csDefault;
    int FTabSpaceCount = 8;
};

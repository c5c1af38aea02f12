#pragma once
// The document editor as a drop target for files and text from anywhere and as the source of drags of
// its selected text. Files dropped on it go to its owner; text is put where the mouse lets go, and the
// editor's own text moves there unless Ctrl asks for a copy.
#include "engine/DropTarget.h"
#include "editor/MorvaEditorSPQu.h"

#include <QPointer>
#include <functional>

class TMorvaEditorSPQuOLE : public TMorvaEditorSPQu {
    Q_OBJECT
public:
    // A drag that rests this long over the editor tells the owner once.
    static constexpr qint64 kDragEnterTimeMs = 1500;
    // A press on the selection held this long without moving drags the text out of the editor.
    static constexpr int kHoldToDragMs = 300;

    explicit TMorvaEditorSPQuOLE(QWidget* Parent = nullptr);
    ~TMorvaEditorSPQuOLE() override;

    // The editor's own running drag, and whether a drag is over it.
    QPointer<QMimeData> FOwnDragData;
    bool FOwnDragRunning = false;
    bool FDragOverRunning = false;
    qint64 FDragEnterTick = 0; // milliseconds of the monotonic clock at the entry
    bool FDragEnterTimeFired = false;

    // Runs a drag of Data (taken over) from the editor and gives the effect of the drop; replaceable
    // for tests, which have no drag loop.
    std::function<Qt::DropAction(QWidget* Source, QMimeData* Data)> RunDrag;

    // ---- The drop target's steps
    // Text dropped at a client point of the text area; Own: it came from this editor's drag.
    virtual void DropText(const std::string& Text, bool Own, QPoint Point, bool Copy);
    virtual void Drop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point);
    virtual void DragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point,
                           Qt::DropAction& Effect);
    virtual void DragLeave();
    virtual void DragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                          QPoint Point);

    // Drags the selected text out, with move and copy allowed.
    void HoverAction() override;

protected:
    // DragDrop false: an editor of this kind that neither takes drops nor drags its text out; a
    // descendant switches the behaviour on only in its variant that wants it.
    TMorvaEditorSPQuOLE(QWidget* Parent, bool DragDrop);

    // Any normal selection may be dragged while moving selections is allowed, read-only or not.
    bool CanDragSelection() override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool IsOwnDrag(const QMimeData* Data) const { return Data && Data == FOwnDragData.data(); }
    // The owner hears once per drag when it has rested over the editor long enough.
    void TellLongDragOnce();
    // The drop will be text: the data offers text and no files.
    static bool DropsAsText(const QMimeData* Data);

    TDropTarget* FDropTarget = nullptr;
    bool FDragDrop = true;
    bool FDroppedHere = false; // the running own drag ended in this editor
};

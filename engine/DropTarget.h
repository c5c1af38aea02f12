#pragma once
// Drag and drop of text and file lists between programs.
//
// A drop target serves one window: it lists the formats it accepts, in order, and takes a drag only
// when the dragged data offers one of them; it then answers with a copy (its handler may choose
// another effect) and reports the entry, each move, the drop and the leaving through its events, or
// through a sink in the events variant. A drag whose data offers none of the formats is refused at
// every step and reports nothing. From other programs only text and local files are taken: a list of
// addresses with no local file in it is no file list.
//
// Dragged text offers the Shift-JIS text as Unicode text for other programs and as its own bytes for
// ours (TTextDataObject); DoDragDrop runs the drag.
#include <QMimeData>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

// The formats a target may accept, by their clipboard numbers.
enum TDropFormat { dfText = 1, dfFiles = 15 };

// True when Data can give Format.
bool OffersFormat(const QMimeData* Data, TDropFormat Format);
// The names of the dropped local files, in order; List is cleared first.
void GetDropFileList(const QMimeData* Data, QStringList& List);

// The data of a drag of text: the Shift-JIS text in both text forms.
class TTextDataObject : public QMimeData {
public:
    explicit TTextDataObject(const std::string& Text);
};

// Runs a drag of Data (taken over) from Source, with the effects Allowed; the effect the drop took,
// Qt::IgnoreAction when the drag was cancelled (Esc or the right button, TDropSource) or dropped
// nowhere.
Qt::DropAction DoDragDrop(QWidget* Source, QMimeData* Data,
                          Qt::DropActions Allowed = Qt::CopyAction | Qt::MoveAction);

// What a drop target reports to. Effect comes in as the copy effect and may be changed.
class IDropTargetEvents {
public:
    virtual ~IDropTargetEvents() = default;
    virtual void DragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                           QPoint Point) = 0;
    virtual void DragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                          QPoint Point) = 0;
    virtual void Drop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                      QPoint Point) = 0;
    virtual void DragLeave(const QMimeData* Data) = 0;
};

class TDropTarget : public QObject {
public:
    using TDragEvent = std::function<void(const QMimeData* Data, Qt::KeyboardModifiers KeyState,
                                          Qt::DropAction& Effect, QPoint Point)>;
    using TDragLeaveEvent = std::function<void(const QMimeData* Data)>;

    explicit TDropTarget(QObject* Parent = nullptr);
    ~TDropTarget() override;

    std::vector<TDropFormat> Formats; // accepted formats, tried in this order
    TDragEvent OnDragEnter, OnDragOver, OnDrop;
    TDragLeaveEvent OnDragLeave;

    // Window takes drops through this target (a scrolling window through its viewport), until
    // RevokeDragDrop or until either goes. One window at a time.
    void RegisterDragDrop(QWidget* Window);
    void RevokeDragDrop();
    // The data of the drag in progress: held from an accepted entry until the drag leaves or drops.
    const QMimeData* Data() const { return FData; }

    // The four steps of a drag over the window; each answers the effect.
    Qt::DropAction DragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point);
    Qt::DropAction DragOver(Qt::KeyboardModifiers KeyState, QPoint Point);
    void DragLeave();
    Qt::DropAction Drop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, QPoint Point);

protected:
    virtual void DoDragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                             QPoint Point);
    virtual void DoDragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                            QPoint Point);
    virtual void DoDragLeave(const QMimeData* Data);
    virtual void DoDrop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                        QPoint Point);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QPointer<const QMimeData> FData;
    QPointer<QWidget> FWindow, FSurface;
};

// A drop target that reports to Sink instead of its events; nothing is reported without one.
class TEventsDropTarget : public TDropTarget {
public:
    using TDropTarget::TDropTarget;
    std::shared_ptr<IDropTargetEvents> Sink;

protected:
    void DoDragEnter(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                     QPoint Point) override;
    void DoDragOver(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                    QPoint Point) override;
    void DoDragLeave(const QMimeData* Data) override;
    void DoDrop(const QMimeData* Data, Qt::KeyboardModifiers KeyState, Qt::DropAction& Effect,
                QPoint Point) override;
};

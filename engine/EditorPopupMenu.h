#pragma once
// The context menu an editor control makes for itself. It starts without items; its commands act on
// its editor, and the owner adds the items that call them.
#include <QMenu>
#include <QPointer>

class QAction;
class TEditor;

class TEditorPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TEditorPopupMenu(TEditor* Editor);

    TEditor* Editor() const { return FEditor; }
    // The checkable item that switches box selection; none unless the owner sets one.
    QAction* BoxModeItem() const { return FBoxModeItem; }
    void SetBoxModeItem(QAction* Item) { FBoxModeItem = Item; }

    // The commands. Sender's data() is the Tag: the row mark of the row-mark commands.
    virtual void RowMarkClick(QAction* Sender);
    virtual void GotoRowMarkClick(QAction* Sender);
    virtual void UndoClick(QAction* Sender);
    virtual void RedoClick(QAction* Sender);
    virtual void CutClick(QAction* Sender);
    virtual void CopyClick(QAction* Sender);
    virtual void PasteClick(QAction* Sender);
    virtual void BoxPasteClick(QAction* Sender);
    virtual void DeleteClick(QAction* Sender);
    virtual void SelectAllClick(QAction* Sender);
    virtual void BoxModeClick(QAction* Sender);

private:
    TEditor* FEditor;
    QPointer<QAction> FBoxModeItem;
};

/*
 * Keeps at most one customize dialog for a window, edits the toolbars by drag and drop while it is
 * up, and turns toolbars into named layouts and back. Show installs the event filters, and the
 * dialog's destructor has them removed through FormDestroyed. In between, eventFilter makes a drag
 * out of a press and a move, and a drop ends in MoveItem or InsertItem. Layouts and drags know
 * items by name, so FKnownItems remembers toolbar items that ResolveItem could not find among the
 * commands. Toolbars and MenuBar are plain pointers, which the owner must keep valid.
 */
#include "base/menus/SpTBXCustomizer.h"

#include "base/menus/ShortcutItems.h"
#include "base/menus/SpTBXCustomizeForm.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QSet>
#include <QToolBar>
#include <QWidgetAction>

namespace {

constexpr int kMaxMenuDepth = 25;

// A box or button put on a toolbar as a widget goes by the widget's name.
QString LayoutNameOf(const QAction& Item) {
    if (Item.isSeparator())
        return QString::fromLatin1(kLayoutSeparator);
    if (!Item.objectName().isEmpty())
        return Item.objectName();
    const auto* Holder = qobject_cast<const QWidgetAction*>(&Item);
    return Holder && Holder->defaultWidget() ? Holder->defaultWidget()->objectName() : QString();
}

// True when the toolbar holds exactly these items in this order, a null standing for any separator.
bool HoldsInOrder(const QToolBar& Toolbar, const QList<QAction*>& Items) {
    const QList<QAction*> Held = Toolbar.actions();
    if (Held.size() != Items.size())
        return false;
    // Held Open, line, Save matches wanted Open, null, Save, whichever separator the line is.
    for (qsizetype i = 0; i < Held.size(); ++i)
        if (Items[i] ? Held[i] != Items[i] : !Held[i]->isSeparator())
            return false;
    return true;
}

// Frees a separator the toolbar is parent of, as those from ResolveItem are; commands and other
// parents' separators are left alone. With deleteLater the pointer stays good until control is
// back in the event loop.
void DropSeparator(QToolBar& Toolbar, QAction* Item) {
    if (Item->isSeparator() && Item->parent() == &Toolbar)
        Item->deleteLater();
}

} // namespace

TSpTBXCustomizer::TSpTBXCustomizer(QWidget* Owner) : QObject(Owner) { setObjectName(QStringLiteral("SpTBXCustomizer1")); }

TSpTBXCustomizer::~TSpTBXCustomizer() {
    // The owner is going: its toolbars may be gone already, and nobody is left to tell.
    Toolbars.clear();
    OnClose = nullptr;
    // This runs the dialog's destructor, which calls FormDestroyed and so EndEditing on this
    // object; with Toolbars emptied, no toolbar is touched there.
    if (FForm)
        delete FForm.data();
}

QWidget* TSpTBXCustomizer::OwnerForm() const { return qobject_cast<QWidget*>(parent()); }

void TSpTBXCustomizer::Show() {
    if (FForm || !OnGetCustomizeForm)
        return;
    CollectShortcutsList();
    TSpTBXCustomizeForm* Form = OnGetCustomizeForm(*this);
    if (!Form)
        return;
    // Set before OnShow, so that IsCustomizing already holds in the callback.
    FForm = Form;
    BeginEditing();
    if (OnShow)
        OnShow();
    Form->show();
}

// The dialog is deleted only once control returns to the event loop. Until then FForm stays set,
// and a Show right after this does nothing.
void TSpTBXCustomizer::Close() {
    if (FForm)
        FForm->close();
}

void TSpTBXCustomizer::FormDestroyed() {
    EndEditing();
    // Cleared first, so that OnClose finds no dialog up.
    FForm = nullptr;
    if (OnClose)
        OnClose();
}

void TSpTBXCustomizer::VisitMenuItems(const QList<QAction*>& Items,
                                      const std::function<void(QAction& Item, int Depth)>& Visit, int Depth) {
    for (QAction* Item : Items) {
        Visit(*Item, Depth);
        // Top items have depth 0. Items at depth 25 are still visited but their submenus are not
        // entered, which ends the walk even for a menu that contains itself.
        if (Item->menu() && Depth < kMaxMenuDepth)
            VisitMenuItems(Item->menu()->actions(), Visit, Depth + 1);
    }
}

void TSpTBXCustomizer::CollectShortcutsList() {
    FShortcuts.clear();
    if (!MenuBar)
        return;
    QSet<QAction*> Seen;
    VisitMenuItems(MenuBar->actions(), [this, &Seen](QAction& Item, int) {
        // An action found in several menus keeps its first place only. The owner's filter is asked
        // last, so it sees just plain visible items not yet listed; without a filter they are all
        // taken.
        if (IsPlainVisibleItem(Item) && !Seen.contains(&Item) && (!OnGetShortcutsList || OnGetShortcutsList(Item))) {
            Seen.insert(&Item);
            FShortcuts << &Item;
        }
    });
}

// ---- the layout ---------------------------------------------------------------------------------

QStringList TSpTBXCustomizer::ToolbarNames() const {
    QStringList Names;
    for (const QToolBar* Toolbar : Toolbars)
        Names << Toolbar->objectName();
    return Names;
}

TToolbarLayout TSpTBXCustomizer::CurrentLayout() const {
    TToolbarLayout Layout;
    for (const QToolBar* Toolbar : Toolbars) {
        TToolbarLayoutEntry Entry{Toolbar->objectName(), !Toolbar->isHidden(), {}};
        for (const QAction* Item : Toolbar->actions())
            if (const QString Name = LayoutNameOf(*Item); !Name.isEmpty())
                Entry.Items << Name;
        Layout.push_back(std::move(Entry));
    }
    return Layout;
}

// Call this once the window has filled its toolbars and before a stored layout is applied, or the
// altered state becomes the default.
void TSpTBXCustomizer::RememberDefaultLayout() {
    FDefaultLayout = CurrentLayout();
    NoteToolbarItems();
}

// Entries are added or replaced here and not taken out, so a button removed from its toolbar can
// still be found by name. When two items share a name, the one noted last counts.
void TSpTBXCustomizer::NoteToolbarItems() {
    for (const QToolBar* Toolbar : Toolbars)
        for (QAction* Item : Toolbar->actions())
            if (const QString Name = LayoutNameOf(*Item); !Item->isSeparator() && !Name.isEmpty())
                FKnownItems.insert(Name, Item);
}

void TSpTBXCustomizer::RestoreDefaultLayout() { ApplyLayout(FDefaultLayout); }

QAction* TSpTBXCustomizer::ResolveItem(const QString& Name, QToolBar* For) {
    if (Name == QLatin1String(kLayoutSeparator)) {
        auto* Line = new QAction(For);
        Line->setSeparator(true);
        return Line;
    }
    // Items seen on a toolbar come before the commands. One freed since reads as null, and the
    // search goes on.
    if (QAction* Known = FKnownItems.value(Name))
        return Known;
    for (QAction* Item : Items)
        if (Item->objectName() == Name)
            return Item;
    return nullptr;
}

void TSpTBXCustomizer::ApplyLayout(const TToolbarLayout& Layout) {
    // Must come before any removal below, so that buttons and boxes taken off can still be
    // resolved.
    NoteToolbarItems();
    // Spans the whole layout, while Placed starts anew for each toolbar: a plain command named
    // under two toolbars goes on both, but a widget stays with the first entry that names it.
    QSet<QAction*> PlacedWidgets;
    for (const TToolbarLayoutEntry& Entry : Layout) {
        QToolBar* Toolbar = nullptr;
        for (QToolBar* Candidate : Toolbars)
            if (Candidate->objectName().compare(Entry.Toolbar, Qt::CaseInsensitive) == 0)
                Toolbar = Candidate;
        if (!Toolbar)
            continue;
        // The items in their order, a null for each separator.
        QList<QAction*> Wanted;
        QSet<QAction*> Placed;
        for (const QString& Name : Entry.Items) {
            if (Name == QLatin1String(kLayoutSeparator)) {
                // Kept as null so that comparing makes no new actions; separators are created only
                // when the toolbar is rebuilt.
                Wanted << nullptr;
                continue;
            }
            QAction* Item = ResolveItem(Name, Toolbar);
            if (!Item || Placed.contains(Item) || PlacedWidgets.contains(Item))
                continue;
            // A box or split button lives on one toolbar at a time.
            if (qobject_cast<QWidgetAction*>(Item)) {
                for (QToolBar* Other : Toolbars)
                    if (Other != Toolbar)
                        Other->removeAction(Item);
                PlacedWidgets.insert(Item);
            }
            Placed.insert(Item);
            Wanted << Item;
        }
        // A toolbar that already holds the layout keeps its buttons.
        if (!HoldsInOrder(*Toolbar, Wanted)) {
            // All the old items come off before the wanted ones go on, so plain appending gives
            // the layout's order.
            const QList<QAction*> Old = Toolbar->actions();
            for (QAction* Item : Old)
                Toolbar->removeAction(Item);
            for (QAction* Item : Old)
                DropSeparator(*Toolbar, Item);
            for (QAction* Item : Wanted)
                Toolbar->addAction(Item ? Item : ResolveItem(QString::fromLatin1(kLayoutSeparator), Toolbar));
        }
        Toolbar->setVisible(Entry.Visible);
    }
}

bool TSpTBXCustomizer::LoadLayoutFromRegistry(const QString& Key) {
    const TToolbarLayout Layout = ReadToolbarLayoutFromRegistry(Key, ToolbarNames());
    if (Layout.empty())
        return false;
    ApplyLayout(Layout);
    return true;
}

bool TSpTBXCustomizer::LoadLayoutFromIni(const QString& FileName, const QString& Section) {
    const TToolbarLayout Layout = ReadToolbarLayoutFromIni(FileName, Section, ToolbarNames());
    if (Layout.empty())
        return false;
    ApplyLayout(Layout);
    return true;
}

void TSpTBXCustomizer::SaveLayoutToRegistry(const QString& Key) const { WriteToolbarLayoutToRegistry(Key, CurrentLayout()); }

// ---- editing the toolbars ---------------------------------------------------------------------

bool TSpTBXCustomizer::InsertItem(QToolBar& Toolbar, const QString& Name, int Index) {
    NoteToolbarItems();
    QAction* Item = ResolveItem(Name, &Toolbar);
    if (!Item)
        return false;
    // A command already on the target moves along it, but one found on another toolbar stays there
    // and is added here as well. A widget item is moved from wherever it is. A separator is new
    // and on no toolbar yet.
    if (!Item->isSeparator())
        for (QToolBar* Other : Toolbars)
            if (Other->actions().contains(Item) && (Other == &Toolbar || qobject_cast<QWidgetAction*>(Item))) {
                MoveItem(*Other, Item, Toolbar, Index);
                return true;
            }
    const QList<QAction*> Now = Toolbar.actions();
    Toolbar.insertAction(Index >= 0 && Index < Now.size() ? Now[Index] : nullptr, Item);
    return true;
}

void TSpTBXCustomizer::MoveItem(QToolBar& From, QAction* Item, QToolBar& To, int Index) {
    // Index counts with the item still in place. In A, B, C, moving A to 2 puts it before C and
    // gives B, A, C; moving it to 3 finds no item there and gives B, C, A.
    const QList<QAction*> Now = To.actions();
    QAction* Before = Index >= 0 && Index < Now.size() ? Now[Index] : nullptr;
    // Once removed, the item could not serve as its own insertion point and would land at the end.
    if (Before == Item)
        return;
    From.removeAction(Item);
    To.insertAction(Before, Item);
}

void TSpTBXCustomizer::RemoveItem(QToolBar& Toolbar, QAction* Item) {
    Toolbar.removeAction(Item);
    DropSeparator(Toolbar, Item);
}

int TSpTBXCustomizer::DropIndex(const QToolBar& Toolbar, const QPoint& Point) {
    const QList<QAction*> Now = Toolbar.actions();
    const bool Across = Toolbar.orientation() == Qt::Horizontal;
    for (int i = 0; i < Now.size(); ++i) {
        // Items without a place on the bar are passed over but still counted. With buttons at x
        // 0-19 and 20-39 the centres are 9 and 29, so a drop at 8 gives 0, at 15 gives 1 and at 35
        // gives 2.
        const QRect Place = Toolbar.actionGeometry(Now[i]);
        if (Place.isEmpty())
            continue;
        if (Across ? Point.x() < Place.center().x() : Point.y() < Place.center().y())
            return i;
    }
    return int(Now.size());
}

void TSpTBXCustomizer::BeginEditing() {
    for (QToolBar* Toolbar : Toolbars) {
        Toolbar->setAcceptDrops(true);
        Toolbar->installEventFilter(this);
    }
    // Presses and moves go to the buttons inside a toolbar, where a filter on the toolbar alone
    // would miss them.
    qApp->installEventFilter(this);
}

// Undoes BeginEditing and relies on Toolbars holding the same toolbars as then.
void TSpTBXCustomizer::EndEditing() {
    qApp->removeEventFilter(this);
    for (QToolBar* Toolbar : Toolbars) {
        Toolbar->removeEventFilter(this);
        Toolbar->setAcceptDrops(false);
    }
    // A drag still running in StartItemDrag then finds no item to remove when it returns.
    FDragItem = nullptr;
    FDragSource = nullptr;
}

QToolBar* TSpTBXCustomizer::CustomizedToolbarOf(QObject* Object) const {
    auto* Widget = qobject_cast<QWidget*>(Object);
    // The nearest toolbar decides; if it is not a customizable one, its buttons keep working as
    // usual.
    for (; Widget; Widget = Widget->parentWidget())
        if (auto* Toolbar = qobject_cast<QToolBar*>(Widget))
            return Toolbars.contains(Toolbar) ? Toolbar : nullptr;
    return nullptr;
}

void TSpTBXCustomizer::StartItemDrag(QToolBar& Toolbar, QAction* Item) {
    FDragItem = Item;
    FDragSource = &Toolbar;
    auto* Data = new QMimeData;
    Data->setData(QString::fromLatin1(kToolbarItemMimeType), LayoutNameOf(*Item).toUtf8());
    auto* Drag = new QDrag(&Toolbar);
    Drag->setMimeData(Data);
    if (QWidget* Button = Toolbar.widgetForAction(Item))
        Drag->setPixmap(Button->grab());
    // exec returns only when the drag ends. By then ToolbarDropEvent may have moved the item and
    // cleared FDragItem, or the item or its toolbar may be gone, so both pointers are tested
    // again.
    const Qt::DropAction Done = Drag->exec(Qt::MoveAction);
    // Dropped anywhere but on a toolbar: the item leaves its toolbar.
    if (Done == Qt::IgnoreAction && FDragItem && FDragSource)
        RemoveItem(*FDragSource, FDragItem);
    FDragItem = nullptr;
    FDragSource = nullptr;
}

bool TSpTBXCustomizer::ToolbarDropEvent(QToolBar& Toolbar, QEvent* Event) {
    // Drag enter and drag move events derive from QDropEvent, so one cast serves all three kinds.
    auto* Drop = static_cast<QDropEvent*>(Event);
    if (!Drop->mimeData()->hasFormat(QString::fromLatin1(kToolbarItemMimeType)))
        return false;
    if (Event->type() == QEvent::Drop) {
        const QString Name = QString::fromUtf8(Drop->mimeData()->data(QString::fromLatin1(kToolbarItemMimeType)));
        const int Index = DropIndex(Toolbar, Drop->position().toPoint());
        // A drag begun on a toolbar moves that very item, which matters for a separator, whose
        // name would only make a new one. A drag from the command list has nothing but the name.
        if (FDragItem && FDragSource)
            MoveItem(*FDragSource, FDragItem, Toolbar, Index);
        else
            InsertItem(Toolbar, Name, Index);
        FDragItem = nullptr;
    }
    Drop->setDropAction(Qt::MoveAction);
    Drop->accept();
    return true;
}

bool TSpTBXCustomizer::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (auto* Toolbar = qobject_cast<QToolBar*>(Watched); Toolbar && Toolbars.contains(Toolbar))
            return ToolbarDropEvent(*Toolbar, Event);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (!Watched->isWidgetType())
            return false;
        QToolBar* Toolbar = CustomizedToolbarOf(Watched);
        // Events on the toolbar's own area, outside its buttons, go through.
        if (!Toolbar || Watched == Toolbar)
            return false;
        auto* Mouse = static_cast<QMouseEvent*>(Event);
        const QPoint At = Toolbar->mapFromGlobal(Mouse->globalPosition().toPoint());
        if (Event->type() == QEvent::MouseButtonPress && Mouse->button() == Qt::LeftButton) {
            FPressItem = Toolbar->actionAt(At);
            FPressPoint = Mouse->globalPosition().toPoint();
        } else if (Event->type() == QEvent::MouseMove && (Mouse->buttons() & Qt::LeftButton) && FPressItem &&
                   (Mouse->globalPosition().toPoint() - FPressPoint).manhattanLength() >=
                       QApplication::startDragDistance()) {
            // Cleared before the drag, whose event loop could otherwise deliver further moves here
            // and start a second one.
            QAction* Item = FPressItem;
            FPressItem = nullptr;
            StartItemDrag(*Toolbar, Item);
        } else if (Event->type() == QEvent::MouseMove) {
            // Moves that start no drag still reach the button; presses, double clicks and releases
            // stop at the return below.
            return false;
        }
        // While customizing, the buttons are dragged, not pressed.
        return true;
    }
    default:
        return false;
    }
}

/*
 * Builds the shortcut sheet of the customize dialog and carries out the changes made on it.
 * FormCreate comes first and fills the menu choice in step with FMenus; FillShortcuts then picks
 * the first menu, and FillShortcutList walks it into FCaptions and FItems, whose indexes are the
 * list's rows. Choosing a row moves the focus to the key field, where the event filter turns key
 * presses into shortcut text that the assign button reads back. Menus that change meanwhile cause
 * a delayed refill which keeps the chosen command.
 */
#include "base/menus/CustomizeShortcutPage.h"

#include "base/messages/MessageDialogs.h"
#include "platform/PostedMessage.h"
#include "base/menus/ShortcutItems.h"
#include "base/menus/SpTBXCustomizeForm.h"
#include "base/menus/SpTBXCustomizer.h"
#include "base/controls/StatusToolbars.h"
#include "base/system/StringHelpers.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/ThemedEdits.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/FlatButtons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kShortcutTextRole = Qt::UserRole + 1;
// The chosen menu is depth 0, so menus down to depth 25 are walked; the limit also ends the walk
// when a menu contains itself.
constexpr int kMaxShortcutMenuDepth = 25;

// An entry of the shortcut list: the caption on the left, the current shortcut on the right.
class TShortcutEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::paint(Painter, Option, Index);
        const QString Keys = Index.data(kShortcutTextRole).toString();
        if (Keys.isEmpty())
            return;
        // The painter is shared by the entries drawn after this one, so the changed pen must not
        // outlive the call.
        Painter->save();
        Painter->setPen(Option.palette.color(Option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        Painter->drawText(Option.rect.adjusted(0, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter, Keys);
        Painter->restore();
    }
};

// The display caption without its accelerator suffix such as "(&F)".
QString EntryCaptionOf(const QAction& Item) {
    QString Caption = Item.menu() ? Item.menu()->title() : Item.text();
    // Text after a tab is the shortcut column of a menu entry: "Open\tCtrl+O" leaves "Open".
    const qsizetype Tab = Caption.indexOf(u'\t');
    if (Tab >= 0)
        Caption.truncate(Tab);
    // The suffix has to go first: removing the ampersands before it would turn "(&F)" into "(F)",
    // which no longer looks like an accelerator.
    return StripAcceleratorSuffix(Caption).remove(u'&');
}

// 16, 17 and 18 are the virtual key codes of Shift, Ctrl and Alt. On the way to Ctrl+K, the press
// of Ctrl alone therefore leaves the key field empty.
bool IsModifierKey(int Key) { return Key == 0 || Key == 16 || Key == 17 || Key == 18; }

int AskConflictBox(QWidget* Owner, const QString& Taken, const QString& Wanted) {
    // Both captions go in with one arg call, so a caption that itself contains "%2" is not filled
    // in a second time.
    const QString Text = QStringLiteral("「%1」ですでに使われています。 「%2」に割り当てますか？").arg(Taken, Wanted);
    auto Box = CreateMessageFormW(Text, TMsgDlgType::mtWarning, ButtonBit(mbOK) | ButtonBit(mbCancel), Owner);
    Box->setWindowTitle(QStringLiteral("ショートカットの変更"));
    return Box->exec();
}

} // namespace

TCustomizeShortcutPage::TCustomizeShortcutPage(TSpTBXCustomizeForm& Form, std::function<bool(QAction&)> IncludeItem,
                                               std::function<bool(QAction&, QAction&)> ReportConflict,
                                               std::function<void(int)> Finish)
    : QObject(&Form), FForm(Form), FIncludeItem(std::move(IncludeItem)), FReportConflict(std::move(ReportConflict)),
      FFinish(std::move(Finish)) {
    // TBXButtonAssignClick asks through this member; any answer but mrOk leaves both items as they
    // were.
    AskConflict = [this](const QString& Taken, const QString& Wanted) { return AskConflictBox(&FForm, Taken, Wanted); };
    QWidget* Sheet = Form.SpTBXTabSheet3;
    // The cast is unchecked: the form must have given the sheet a QVBoxLayout before the page is
    // made.
    auto* SheetBox = static_cast<QVBoxLayout*>(Sheet->layout());

    MorvaSPTBXComboBox1 = new TMorvaSPTBXComboBox(Sheet);
    MorvaSPTBXComboBox1->setObjectName(QStringLiteral("MorvaSPTBXComboBox1"));
    // Rows as high as their text needs, never below the design's 12 pixels.
    MorvaSPTBXComboBox1->SetItemHeight(std::max(12, MorvaSPTBXComboBox1->fontMetrics().height() + 2));
    SheetBox->insertWidget(0, MorvaSPTBXComboBox1);
    // A view does not take ownership of its delegate, so the list is also made its parent.
    Form.lbShortcuts->setItemDelegate(new TShortcutEntryDelegate(Form.lbShortcuts));

    auto* KeyRow = new QHBoxLayout;
    SpTBXLabel4 = new TSpTBXMorvaLabel(Sheet);
    SpTBXLabel4->setObjectName(QStringLiteral("SpTBXLabel4"));
    SpTBXLabel4->SetCaption(QStringLiteral("ショートカット(&S)"));
    SpMorvaTBXEdit1 = new TSpMorvaTBXEdit(Sheet);
    SpMorvaTBXEdit1->setObjectName(QStringLiteral("SpMorvaTBXEdit1"));
    // Read-only keeps out typed and pasted text; what the field shows comes from
    // KeyShortCutToText, in the form TextToKeyShortCut reads.
    SpMorvaTBXEdit1->setReadOnly(true);
    SpTBXLabel4->setBuddy(SpMorvaTBXEdit1);
    TBXButtonClear = new TSpTBXMorvaButton(Sheet);
    TBXButtonClear->setObjectName(QStringLiteral("TBXButtonClear"));
    TBXButtonClear->setText(QStringLiteral("解除(&C)"));
    TBXButtonAssign = new TSpTBXMorvaButton(Sheet);
    TBXButtonAssign->setObjectName(QStringLiteral("TBXButtonAssign"));
    TBXButtonAssign->setText(QStringLiteral("割り当て(&A)"));
    // From here on the assign button follows the field's text, while the clear button waits for a
    // chosen entry that has a shortcut.
    TBXButtonClear->setEnabled(false);
    TBXButtonAssign->setEnabled(false);
    KeyRow->addWidget(SpTBXLabel4);
    KeyRow->addWidget(SpMorvaTBXEdit1, 1);
    KeyRow->addWidget(TBXButtonClear);
    KeyRow->addWidget(TBXButtonAssign);
    SheetBox->addLayout(KeyRow);
    Form.SpTBXPanel5->hide();

    TBXMorvaToolStatusBar1 = new TTBXMorvaToolStatusBar(&Form);
    TBXMorvaToolStatusBar1->setObjectName(QStringLiteral("TBXMorvaToolStatusBar1"));
    auto* Bar = new QHBoxLayout(TBXMorvaToolStatusBar1);
    Bar->setContentsMargins(4, 2, 20, 2);
    TBXButtonDefault = new TSpTBXMorvaButton(TBXMorvaToolStatusBar1);
    TBXButtonDefault->setObjectName(QStringLiteral("TBXButtonDefault"));
    TBXButtonDefault->setText(QStringLiteral("デフォルトに戻す"));
    TBXButtonClose = new TSpTBXMorvaButton(TBXMorvaToolStatusBar1);
    TBXButtonClose->setObjectName(QStringLiteral("TBXButtonClose"));
    TBXButtonClose->setText(QStringLiteral("閉じる"));
    Bar->addWidget(TBXButtonDefault);
    Bar->addStretch();
    Bar->addWidget(TBXButtonClose);
    // A status bar is as high as a line of status text; this one holds buttons and is as high as they
    // need, in whatever theme.
    TBXMorvaToolStatusBar1->setMinimumHeight(0);
    TBXMorvaToolStatusBar1->setMaximumHeight(QWIDGETSIZE_MAX);
    Form.layout()->addWidget(TBXMorvaToolStatusBar1);

    connect(MorvaSPTBXComboBox1, &QComboBox::currentIndexChanged, this, [this] { MorvaSPTBXComboBox1Change(); });
    connect(SpMorvaTBXEdit1, &QLineEdit::textChanged, this, [this] { SpMorvaTBXEdit1Change(); });
    connect(TBXButtonClear, &QPushButton::clicked, this, [this] { TBXButtonClearClick(); });
    connect(TBXButtonAssign, &QPushButton::clicked, this, [this] { TBXButtonAssignClick(); });
    connect(TBXButtonClose, &QPushButton::clicked, this, [this] { TBXButtonCloseClick(); });
    connect(TBXButtonDefault, &QPushButton::clicked, this, [this] { TBXButtonDefaultClick(); });
    SpMorvaTBXEdit1->installEventFilter(this);
    // A label has no double-click signal, so the event filter catches the event.
    SpTBXLabel4->installEventFilter(this);
    // Tab follows the page from the top: the menu choice, its commands, the key and its buttons.
    QWidget* const Chain[] = {MorvaSPTBXComboBox1, Form.lbShortcuts, SpMorvaTBXEdit1, TBXButtonClear, TBXButtonAssign,
                              TBXButtonDefault, TBXButtonClose};
    for (std::size_t Index = 1; Index < std::size(Chain); ++Index)
        QWidget::setTabOrder(Chain[Index - 1], Chain[Index]);
}

QAction* TCustomizeShortcutPage::EntryItem(int Index) const {
    // Null covers three cases: no current row (-1), a row past the end, and an action destroyed
    // since the list was filled.
    return Index >= 0 && Index < FItems.size() ? FItems[Index].data() : nullptr;
}

void TCustomizeShortcutPage::FormCreate() {
    TSpTBXCustomizer* Customizer = FForm.Customizer();
    if (Customizer && !Customizer->ImageSize.isEmpty()) {
        const QSize Icon = Customizer->ImageSize;
        FForm.lbCommands->setIconSize(Icon);
        FForm.lbShortcuts->setIconSize(Icon);
        // Two pixels of room above and below the icon: 16 pixel icons give rows of 20.
        FForm.lbCommands->setStyleSheet(QStringLiteral("QListView::item { height: %1px; }").arg(Icon.height() + 4));
        FForm.lbShortcuts->setStyleSheet(QStringLiteral("QListView::item { height: %1px; }").arg(Icon.height() + 4));
    }
    FForm.SpTBXTabControl1->setTabText(TSpTBXCustomizeForm::tabShortcuts, LocaleSJISToWide("\x83\x56\x83\x87\x81\x5b\x83\x67\x83\x4a\x83\x62\x83\x67"));
    FForm.ClosePanel->hide();
    // The first item added to an empty combo box becomes current and would signal a change before
    // its menu is in FMenus.
    const QSignalBlocker Quiet(MorvaSPTBXComboBox1);
    MorvaSPTBXComboBox1->clear();
    FMenus.clear();
    if (!Customizer || !Customizer->MenuBar)
        return;
    for (QAction* Item : Customizer->MenuBar->actions()) {
        const QString Caption = ItemDisplayCaption(*Item);
        if (!Item->menu() || Caption.isEmpty() || ItemComponentName(*Item) == QLatin1String("Window2"))
            continue;
        MorvaSPTBXComboBox1->addItem(Caption);
        // Appended together with the caption and never for a skipped menu, so a combo box index is
        // also an index into FMenus.
        FMenus << Item;
    }
}

void TCustomizeShortcutPage::FillShortcuts() {
    {
        // The list is filled by the call below instead of by the signal, which would not come when
        // the index is 0 already.
        const QSignalBlocker Quiet(MorvaSPTBXComboBox1);
        MorvaSPTBXComboBox1->setCurrentIndex(MorvaSPTBXComboBox1->count() > 0 ? 0 : -1);
    }
    TSpTBXCustomizer* Customizer = FForm.Customizer();
    if (Customizer && Customizer->MenuBar && !Customizer->MenuBar->actions().isEmpty())
        FillShortcutList(MorvaSPTBXComboBox1->currentIndex());
}

void TCustomizeShortcutPage::MorvaSPTBXComboBox1Change() {
    TSpTBXCustomizer* Customizer = FForm.Customizer();
    if (Customizer && Customizer->MenuBar && !Customizer->MenuBar->actions().isEmpty())
        FillShortcutList(MorvaSPTBXComboBox1->currentIndex());
}

void TCustomizeShortcutPage::FillShortcutList(int Index) {
    // Cleared before the index is looked at, so no choice, or a menu destroyed meanwhile, ends in
    // an empty list.
    FCaptions.clear();
    FItems.clear();
    TSpTBXCustomizer* Customizer = FForm.Customizer();
    QAction* Chosen = Index >= 0 && Index < FMenus.size() ? FMenus[Index].data() : nullptr;
    if (Customizer && Customizer->MenuBar && Chosen && Chosen->menu()) {
        // Depth first: an entry is followed directly by the contents of its submenu. The function
        // captures itself by reference, which holds because it runs only inside this block.
        std::function<void(QMenu&, int)> Walk = [this, &Walk](QMenu& Menu, int Depth) {
            // Installing the same filter again only moves it to the front, so repeated fills do
            // not multiply events. Menus shown earlier keep the filter, and a change in them also
            // leads to a refill.
            Menu.installEventFilter(this);
            for (QAction* Item : Menu.actions()) {
                // A submenu's own entry may be left out by AddShortcutItem, yet its contents are
                // still walked.
                AddShortcutItem(*Item, &Menu, Depth > 0);
                if (Item->menu() && Depth < kMaxShortcutMenuDepth)
                    Walk(*Item->menu(), Depth + 1);
            }
        };
        Walk(*Chosen->menu(), 0);
    }
    QListWidget* List = FForm.lbShortcuts;
    // While the rows are rebuilt they do not match FItems, so no change of the current row may be
    // reported.
    const QSignalBlocker Quiet(List);
    List->clear();
    for (int i = 0; i < FCaptions.size(); ++i)
        new QListWidgetItem(FItems[i] ? FItems[i]->icon() : QIcon(), FCaptions[i], List);
    UpdateEntryTexts();
}

void TCustomizeShortcutPage::AddShortcutItem(QAction& Item, const QMenu* Parent, bool Nested) {
    if (!IsPlainVisibleItem(Item) || !FIncludeItem(Item))
        return;
    // Entries of submenus name the menu that holds them, since the list is flat: "Open(&O)" in the
    // submenu "Folder(&D)" is listed as "Open (Folder)".
    QString Caption = EntryCaptionOf(Item);
    if (Nested && Parent)
        Caption += QStringLiteral(" (") + EntryCaptionOf(*Parent->menuAction()) + u')';
    FCaptions << Caption;
    FItems << &Item;
}

void TCustomizeShortcutPage::UpdateEntryTexts() {
    // Rewrites only the key texts, leaving rows, selection and scroll position alone. An entry
    // whose action is gone gets an empty text, for which the delegate draws nothing.
    QListWidget* List = FForm.lbShortcuts;
    for (int i = 0; i < List->count() && i < FItems.size(); ++i)
        List->item(i)->setData(kShortcutTextRole, FItems[i] ? KeyShortCutToText(ItemShortCut(*FItems[i])) : QString());
}

// The list makes its first entry current, unselected, when Tab brings the focus into it: only a
// chosen (selected) entry sends the focus on to the key field.
void TCustomizeShortcutPage::lbShortcutsClick() {
    const QListWidgetItem* Entry = FForm.lbShortcuts->currentItem();
    QAction* Item = Entry && Entry->isSelected() ? EntryItem(FForm.lbShortcuts->currentRow()) : nullptr;
    if (!Item)
        return;
    SpMorvaTBXEdit1->setFocus();
    // The text change also sets the assign button, so an entry without a shortcut leaves both
    // buttons disabled.
    SpMorvaTBXEdit1->setText(KeyShortCutToText(ItemShortCut(*Item)));
    TBXButtonClear->setEnabled(!SpMorvaTBXEdit1->text().isEmpty());
}

void TCustomizeShortcutPage::SpMorvaTBXEdit1KeyDown(int Key, unsigned Shift) {
    // Each press starts afresh, so the field holds the last key pressed and never a sequence.
    SpMorvaTBXEdit1->clear();
    // The low byte is the key and the modifier bits lie above it: Ctrl+K is 0x4B combined with
    // scCtrl. Other bits of Shift are masked off.
    if (!IsModifierKey(Key))
        SpMorvaTBXEdit1->setText(KeyShortCutToText(TShortCut((Key & 0xFF) | (Shift & (scShift | scCtrl | scAlt)))));
}

void TCustomizeShortcutPage::SpMorvaTBXEdit1Change() { TBXButtonAssign->setEnabled(!SpMorvaTBXEdit1->text().isEmpty()); }

void TCustomizeShortcutPage::TBXButtonClearClick() {
    // Emptying the field disables the assign button through its change handler.
    SpMorvaTBXEdit1->clear();
    if (QAction* Item = EntryItem(FForm.lbShortcuts->currentRow())) {
        SetItemShortCut(*Item, NoShortCut());
        UpdateEntryTexts();
    }
}

void TCustomizeShortcutPage::TBXButtonAssignClick() {
    // The question below runs an event loop, in which either item may go.
    const QPointer<QAction> Item = EntryItem(FForm.lbShortcuts->currentRow());
    if (!Item)
        return;
    const TShortCut ShortCut = TextToKeyShortCut(SpMorvaTBXEdit1->text());
    // Text that reads as no shortcut takes the item's key away, with no search for conflicts.
    if (ShortCut == NoShortCut()) {
        SetItemShortCut(*Item, NoShortCut());
    } else {
        QPointer<QAction> Holder;
        const QString Action = ItemActionName(*Item);
        if (TSpTBXCustomizer* Customizer = FForm.Customizer()) {
            // The menus that fill themselves may have made new items and freed old ones since the
            // dialog came up: the search runs over the menu bar as it is now.
            Customizer->CollectShortcutsList();
            for (QAction* Other : Customizer->ShortcutsList()) {
                if (!Other || Other == Item || ItemShortCut(*Other) != ShortCut)
                    continue;
                // Items with the same non-empty action name stand for one command and may share a
                // key. Items without an action name are always compared.
                const QString OtherAction = ItemActionName(*Other);
                if (!Action.isEmpty() && Action == OtherAction)
                    continue;
                // The callback has the last word on whether two items may not share the key; on
                // false the search goes on.
                if (!FReportConflict(*Item, *Other))
                    continue;
                Holder = Other;
                break;
            }
        }
        if (Holder) {
            // The captions are read before the question opens. Afterwards the item is tested
            // again, because the menus may have freed it while the box was up.
            if (AskConflict(ItemDisplayCaption(*Holder), ItemDisplayCaption(*Item)) != mrOk || !Item)
                return;
            // The holder may have gone during the question too. It gives up the key before the
            // item receives it, so the two never hold it together.
            if (Holder)
                SetItemShortCut(*Holder, NoShortCut());
        }
        SetItemShortCut(*Item, ShortCut);
    }
    RefreshEntries();
}

// The three ways to finish differ only in the code handed to FFinish: 1 for the close button, 0
// for the default button, 2 for a double click on the label.
void TCustomizeShortcutPage::TBXButtonCloseClick() { FFinish(1); }
void TCustomizeShortcutPage::TBXButtonDefaultClick() { FFinish(0); }
void TCustomizeShortcutPage::SpTBXLabel4DblClick() { FFinish(2); }

void TCustomizeShortcutPage::RefreshEntries() {
    QListWidget* List = FForm.lbShortcuts;
    // Menu, top row and current row are read before the refills below, which rebuild what they are
    // read from. They are kept as numbers, unlike in FollowMenus, which looks for the actions
    // themselves.
    const int Menu = MorvaSPTBXComboBox1->currentIndex();
    const QModelIndex Top = List->indexAt(QPoint(1, 1));
    const int TopRow = Top.isValid() ? Top.row() : 0;
    const int Selected = List->currentRow();
    FForm.FillShortcutsList();
    {
        // Setting the index silently leaves the single refill to the call that follows.
        const QSignalBlocker Quiet(MorvaSPTBXComboBox1);
        MorvaSPTBXComboBox1->setCurrentIndex(Menu);
    }
    FillShortcutList(Menu);
    // The refilled list may be shorter than before, so both remembered rows are checked against
    // its new length.
    if (TopRow >= 0 && TopRow < List->count())
        List->scrollToItem(List->item(TopRow), QAbstractItemView::PositionAtTop);
    if (Selected >= 0 && Selected < List->count()) {
        const QSignalBlocker Quiet(List);
        List->setCurrentRow(Selected);
    }
}

void TCustomizeShortcutPage::ScheduleFollowMenus() {
    // A menu that refills itself sends one event for each action; the flag folds them into a
    // single refill once control is back in the event loop.
    if (FFollowPending)
        return;
    FFollowPending = true;
    // With the page as context object, the timer does not fire into a page that has been
    // destroyed.
    QTimer::singleShot(0, this, [this] {
        // Reset before the refill, so that a menu change during it can schedule another.
        FFollowPending = false;
        FollowMenus();
    });
}

void TCustomizeShortcutPage::FollowMenus() {
    QListWidget* List = FForm.lbShortcuts;
    // The action is remembered instead of its row: when a new entry above moves it from row 3 to
    // row 4, row 4 becomes current.
    const QPointer<QAction> Chosen = EntryItem(List->currentRow());
    const QModelIndex Top = List->indexAt(QPoint(1, 1));
    QAction* TopItem = Top.isValid() ? EntryItem(Top.row()) : nullptr;
    FillShortcutList(MorvaSPTBXComboBox1->currentIndex());
    const qsizetype Row = Chosen ? FItems.indexOf(Chosen) : -1;
    const qsizetype TopRow = TopItem ? FItems.indexOf(TopItem) : -1;
    if (TopRow >= 0)
        List->scrollToItem(List->item(int(TopRow)), QAbstractItemView::PositionAtTop);
    const QSignalBlocker Quiet(List);
    // Row -1 leaves the list without a current entry. That is also the result when nothing was
    // chosen before, and the key field is then emptied as well.
    List->setCurrentRow(int(Row));
    if (Row < 0) {
        // The chosen command is gone: no key is shown for it, and none can be given to it.
        SpMorvaTBXEdit1->clear();
        // The assign button follows the field's text by itself; this one has to be switched off
        // here.
        TBXButtonClear->setEnabled(false);
    }
}

bool TCustomizeShortcutPage::eventFilter(QObject* Watched, QEvent* Event) {
    // The refill is only scheduled, because the menu is still in the middle of its change; the
    // event itself passes on to the menu.
    if ((Event->type() == QEvent::ActionAdded || Event->type() == QEvent::ActionRemoved) && qobject_cast<QMenu*>(Watched)) {
        ScheduleFollowMenus();
        return false;
    }
    if (Watched == SpTBXLabel4 && Event->type() == QEvent::MouseButtonDblClick) {
        SpTBXLabel4DblClick();
        return true;
    }
    if (Watched != SpMorvaTBXEdit1)
        return false;
    if (Event->type() != QEvent::ShortcutOverride && Event->type() != QEvent::KeyPress)
        return false;
    auto* Key = static_cast<QKeyEvent*>(Event);
    const Qt::KeyboardModifiers Modifiers = Key->modifiers();
    // A plain Esc is no key to assign: it closes the dialog.
    if (Key->key() == Qt::Key_Escape && !(Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Accepting the override makes Qt deliver the key as an ordinary press to the field. Otherwise
    // a key already in use, such as Ctrl+C, could run its command instead of being shown.
    if (Event->type() == QEvent::ShortcutOverride) {
        Event->accept();
        return true;
    }
    // Tab and Shift+Tab still move between the controls.
    if ((Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab) && !(Modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The keypad flag is passed along so that the key lookup can tell keypad keys from the others.
    SpMorvaTBXEdit1KeyDown(VirtualKeyOfQtKey(Key->key(), Modifiers & Qt::KeypadModifier), ShiftBitsOfModifiers(Modifiers));
    // The press ends here, so the line edit does not act on it, for example by copying on Ctrl+C.
    return true;
}

void PostCustomizeResult(const TSpTBXCustomizeForm& Form, unsigned Msg, int Result) {
    // Nothing is posted when the form's owner is not a customizer or has no owner form.
    auto* Customizer = qobject_cast<TSpTBXCustomizer*>(Form.Owner());
    // Posting returns at once and the owner form handles the message later from its queue. Both
    // parameters carry the same result.
    if (Customizer && Customizer->OwnerForm())
        PostMessage(Customizer->OwnerForm(), Msg, WPARAM(Result), LPARAM(Result));
}

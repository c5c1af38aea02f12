/*
 * Builds the dialog's three pages in the constructor and fills their lists from the customizer the
 * first time the dialog is shown. The toolbar check boxes act at once, the command entries leave
 * as drags that carry an item's name, and the shortcut entries lead back to the customizer's
 * candidates by index. Toolbar rows are matched to the customizer's list by position, so its order
 * must hold while the dialog is up. The destructor reports back, which ends the customizer's
 * editing state.
 */
#include "base/menus/SpTBXCustomizeForm.h"

#include "base/menus/ShortcutItems.h"
#include "base/menus/SpTBXCustomizer.h"
#include "base/controls/ThemedLabels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kItemNameRole = Qt::UserRole;
// A shortcut entry's place in the customizer's candidates.
constexpr int kCandidateIndexRole = Qt::UserRole + 1;
constexpr int kCustomizeFormWidth = 450;

// The command list: its entries are dragged out as toolbar items.
class TCustomizeCommandList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // The toolbars' drop handling accepts this type alone, so it replaces the list widget's own
    // format.
    QStringList mimeTypes() const override { return {QString::fromLatin1(kToolbarItemMimeType)}; }
    QMimeData* mimeData(const QList<QListWidgetItem*>& Entries) const override {
        if (Entries.isEmpty())
            return nullptr;
        auto* Data = new QMimeData;
        Data->setData(QString::fromLatin1(kToolbarItemMimeType), Entries.front()->data(kItemNameRole).toString().toUtf8());
        return Data;
    }
};

} // namespace

QString TSpTBXCustomizeForm::SeparatorEntryText() { return QStringLiteral("--[Separator]--"); }

TSpTBXCustomizeForm::TSpTBXCustomizeForm(TSpTBXCustomizer* Customizer, QObject* Owner)
    : QDialog(nullptr), FCustomizer(Customizer), FOwner(Owner) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The parent follows from FOwner, so the base starts without one and gets it here, once the
    // members are set.
    if (QWidget* Form = OwnerForm()) {
        setParent(Form, Qt::Tool);
    }
    FormLayout = new QVBoxLayout(this);
    FormLayout->setContentsMargins(4, 4, 4, 0);

    SpTBXTabControl1 = new QTabWidget(this);
    SpTBXTabControl1->setObjectName(QStringLiteral("SpTBXTabControl1"));
    SpTBXTabSheet2 = new QWidget;
    SpTBXTabSheet2->setObjectName(QStringLiteral("SpTBXTabSheet2"));
    SpTBXTabSheet1 = new QWidget;
    SpTBXTabSheet1->setObjectName(QStringLiteral("SpTBXTabSheet1"));
    SpTBXTabSheet3 = new QWidget;
    SpTBXTabSheet3->setObjectName(QStringLiteral("SpTBXTabSheet3"));
    // The order of these calls gives the tabs their indices: tabToolbars 0, tabCommands 1,
    // tabShortcuts 2.
    SpTBXTabControl1->addTab(SpTBXTabSheet2, QStringLiteral("Toolbars"));
    SpTBXTabControl1->addTab(SpTBXTabSheet1, QStringLiteral("Commands"));
    SpTBXTabControl1->addTab(SpTBXTabSheet3, QStringLiteral("Shortcuts"));
    FormLayout->addWidget(SpTBXTabControl1, 1);

    auto* ToolbarsBox = new QVBoxLayout(SpTBXTabSheet2);
    cbToolbars = new QListWidget(SpTBXTabSheet2);
    cbToolbars->setObjectName(QStringLiteral("cbToolbars"));
    ToolbarsBox->addWidget(cbToolbars);
    // Row n stands for Toolbars[n], as FillToolbarList adds them in that order. The signal comes
    // for other changes to an entry as well as its check mark, so code that edits entries must
    // block it.
    connect(cbToolbars, &QListWidget::itemChanged, this, [this](QListWidgetItem* Entry) {
        const int Row = cbToolbars->row(Entry);
        if (FCustomizer && Row >= 0 && Row < FCustomizer->Toolbars.size())
            FCustomizer->Toolbars[Row]->setVisible(Entry->checkState() == Qt::Checked);
    });

    auto* CommandsBox = new QVBoxLayout(SpTBXTabSheet1);
    SpTBXLabel3 = new TSpTBXMorvaLabel(SpTBXTabSheet1);
    SpTBXLabel3->setObjectName(QStringLiteral("SpTBXLabel3"));
    SpTBXLabel3->SetWordWrap(true);
    lbCommands = new TCustomizeCommandList(SpTBXTabSheet1);
    lbCommands->setObjectName(QStringLiteral("lbCommands"));
    lbCommands->setDragEnabled(true);
    lbCommands->setDragDropMode(QAbstractItemView::DragOnly);
    CommandsBox->addWidget(SpTBXLabel3);
    CommandsBox->addWidget(lbCommands, 1);

    // The pack's own key editor; the program's dialogs keep it hidden and use their own.
    auto* ShortcutsBox = new QVBoxLayout(SpTBXTabSheet3);
    lbShortcuts = new QListWidget(SpTBXTabSheet3);
    lbShortcuts->setObjectName(QStringLiteral("lbShortcuts"));
    ShortcutsBox->addWidget(lbShortcuts, 1);
    SpTBXPanel5 = new QWidget(SpTBXTabSheet3);
    SpTBXPanel5->setObjectName(QStringLiteral("SpTBXPanel5"));
    Panel1 = new QWidget(SpTBXPanel5);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* PackKeys = new QHBoxLayout(Panel1);
    HotKey1 = new QLineEdit(Panel1);
    HotKey1->setObjectName(QStringLiteral("HotKey1"));
    HotKey1->setReadOnly(true);
    ChangeShortcut = new QPushButton(QStringLiteral("変更"), Panel1);
    ChangeShortcut->setObjectName(QStringLiteral("ChangeShortcut"));
    PackKeys->addWidget(HotKey1);
    PackKeys->addWidget(ChangeShortcut);
    ShortcutsBox->addWidget(SpTBXPanel5);
    // Clicking the entry that is already current changes no row, and moving by keyboard clicks
    // nothing, so both signals are needed. One click can send both, so an override must bear being
    // run twice.
    connect(lbShortcuts, &QListWidget::itemClicked, this, [this] { lbShortcutsClick(); });
    connect(lbShortcuts, &QListWidget::currentRowChanged, this, [this] { lbShortcutsClick(); });

    ClosePanel = new QWidget(this);
    ClosePanel->setObjectName(QStringLiteral("ClosePanel"));
    auto* CloseBox = new QHBoxLayout(ClosePanel);
    CloseBox->addStretch();
    CloseButton = new QPushButton(QStringLiteral("閉じる"), ClosePanel);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseBox->addWidget(CloseButton);
    FormLayout->addWidget(ClosePanel);
    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

TSpTBXCustomizeForm::~TSpTBXCustomizeForm() {
    // QPointers to the dialog are cleared only after this body, so the comparison still holds
    // here. It keeps a dialog the customizer does not hold from ending the editing of another.
    if (FCustomizer && FCustomizer->GetCustomizeForm() == this)
        FCustomizer->FormDestroyed();
}

QWidget* TSpTBXCustomizeForm::OwnerForm() const {
    if (auto* Form = qobject_cast<QWidget*>(FOwner.data()))
        return Form->window();
    if (auto* Owner = qobject_cast<TSpTBXCustomizer*>(FOwner.data()))
        return Owner->OwnerForm();
    return nullptr;
}

void TSpTBXCustomizeForm::PlaceOverOwner() {
    QWidget* Form = OwnerForm();
    if (!Form)
        return;
    // The width is set first, as the position is worked out from it. An owner frame 1000 wide at
    // left 200 puts the dialog at 200 + (1000 - 450) / 2 = 475.
    resize(kCustomizeFormWidth, height());
    const QRect Frame = Form->frameGeometry();
    // Halves rounded towards zero, as the placement of the program's dialogs.
    move(Frame.left() + (Frame.width() - kCustomizeFormWidth) / 2, Frame.top() + (Frame.height() - height()) / 2);
}

void TSpTBXCustomizeForm::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    // Later shows, such as after a hide, keep the position and the lists as they are.
    if (FShown)
        return;
    FShown = true;
    PlaceOverOwner();
    FillToolbarList();
    FillCommandList();
    FillShortcutsList();
    FormShow();
    // The focus starts on the first control of the pages left shown, not on one of a hidden page.
    if (QWidget* Focused = focusWidget(); !Focused || !Focused->isVisibleTo(this)) {
        if (Focused)
            Focused->clearFocus();
        focusNextChild();
    }
}

void TSpTBXCustomizeForm::FillToolbarList() {
    // Without the blocker, setFlags below would report an entry that is still unchecked, the
    // itemChanged handler would hide its toolbar, and isHidden would then read true for a toolbar
    // that was showing.
    const QSignalBlocker Quiet(cbToolbars);
    cbToolbars->clear();
    if (!FCustomizer)
        return;
    for (const QToolBar* Toolbar : FCustomizer->Toolbars) {
        auto* Entry = new QListWidgetItem(Toolbar->windowTitle().isEmpty() ? Toolbar->objectName() : Toolbar->windowTitle(),
                                          cbToolbars);
        Entry->setFlags(Entry->flags() | Qt::ItemIsUserCheckable);
        // isHidden is the toolbar's own state; isVisible would also be false while only its window
        // is hidden.
        Entry->setCheckState(Toolbar->isHidden() ? Qt::Unchecked : Qt::Checked);
    }
}

void TSpTBXCustomizeForm::FillCommandList() {
    lbCommands->clear();
    auto* Separator = new QListWidgetItem(SeparatorEntryText(), lbCommands);
    Separator->setData(kItemNameRole, QString::fromLatin1(kLayoutSeparator));
    if (!FCustomizer)
        return;
    for (QAction* Item : FCustomizer->Items) {
        const QString Caption = ItemDisplayCaption(*Item);
        // The caption is what the entry shows and the object name is what its drag carries, so an
        // item needs both.
        if (Caption.isEmpty() || Item->objectName().isEmpty())
            continue;
        auto* Entry = new QListWidgetItem(Item->icon(), Caption, lbCommands);
        Entry->setData(kItemNameRole, Item->objectName());
    }
}

void TSpTBXCustomizeForm::FillShortcutsList() {
    lbShortcuts->clear();
    if (!FCustomizer)
        return;
    const QList<QPointer<QAction>>& Candidates = FCustomizer->ShortcutsList();
    for (int Index = 0; Index < Candidates.size(); ++Index)
        if (const QAction* Item = Candidates[Index]) {
            // Gone items get no entry, so rows and indices can differ: for candidates A, null, C
            // the rows are 0 and 1, the stored indices 0 and 2.
            auto* Entry = new QListWidgetItem(Item->icon(), ItemDisplayCaption(*Item), lbShortcuts);
            Entry->setData(kCandidateIndexRole, Index);
        }
}

void TSpTBXCustomizeForm::lbShortcutsClick() {
    const QListWidgetItem* Entry = lbShortcuts->currentItem();
    if (!FCustomizer || !Entry)
        return;
    const int Index = Entry->data(kCandidateIndexRole).toInt();
    const QList<QPointer<QAction>>& Candidates = FCustomizer->ShortcutsList();
    // The candidates may have been collected again since the list was filled, or the item freed;
    // HotKey1 then keeps the text it had.
    if (const QAction* Item = Index < Candidates.size() ? Candidates[Index].data() : nullptr)
        HotKey1->setText(KeyShortCutToText(ItemShortCut(*Item)));
}

// WA_DeleteOnClose turns this into the dialog's deletion, and its destructor then tells the
// customizer.
void TSpTBXCustomizeForm::CloseButtonClick() { close(); }

/*
 * Lets the user choose which status bar items are shown. FillList builds one checkable row per
 * entry of kStatusBarItems and ticks it from the controls of the owner window. ApplyClick turns
 * the ticked rows into the FStatusBtnList preference, saves it and tells all forms. The control
 * name stored in each row's user data links the two directions.
 */
#include "settings/dialogs/UnitStatusToolbar.h"

#include "base/dialogs/DialogRows.h"
#include "base/controls/FlatButtons.h"
#include "base/windows/FormBroadcast.h"
#include "platform/MessageNumbers.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "base/messages/StatusBarTexts.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Added to the point size for the row height: size 9 gives rows 17 high.
constexpr int kItemPadding = 8;

} // namespace

TFormStatusToolbar::TFormStatusToolbar(TPinlBasicForm* Owner, std::function<bool(QWidget*)> IsTabbed)
    : TFormOwnedForm(Owner, Owner, false), FIsTabbed(std::move(IsTabbed)) {
    setObjectName(QStringLiteral("FormStatusToolbar"));
    setWindowTitle(QStringLiteral("ステータスバー表示設定"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    ButtonApply = NewButton(this, QStringLiteral("適用"));
    ButtonClose = NewButton(this, QStringLiteral("閉じる"));
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(CheckListBox1);
    Layout->addLayout(ButtonRow({ButtonApply, ButtonClose}));
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { close(); });
    FillList();
}

void TFormStatusToolbar::FillList() {
    // The list is refilled on every show, so the old rows must go first.
    CheckListBox1->clear();
    const TQuilletSettingsParts* Main = MainSettingsForm();
    // Stays 0 without a main settings form, and pointSize() is -1 for a font sized in pixels; both
    // leave the list's font and row heights alone.
    const int Size = Main ? Main->UserProp->Font()->Font().pointSize() : 0;
    if (Size > 0) {
        QFont Font = CheckListBox1->font();
        Font.setPointSize(Size);
        CheckListBox1->setFont(Font);
    }
    QWidget* Owner = OwnerForm;
    // If the owner is gone or not a tabbed window, no control is looked up and every row is
    // unticked.
    const bool Tabbed = Owner && FIsTabbed && FIsTabbed(Owner);
    for (const TStatusBarItemName& Entry : kStatusBarItems) {
        auto* Item = new QListWidgetItem(QString::fromUtf8(Entry.Caption), CheckListBox1);
        Item->setData(Qt::UserRole, QString::fromLatin1(Entry.Control));
        Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        if (Size > 0)
            Item->setSizeHint(QSize(0, Size + kItemPadding));
        const QWidget* Component = Tabbed ? Owner->findChild<QWidget*>(QString::fromLatin1(Entry.Control)) : nullptr;
        // isVisibleTo ignores whether the owner itself is on screen, so a minimized or hidden
        // window does not untick its items.
        Item->setCheckState(Component && Component->isVisibleTo(Owner) ? Qt::Checked : Qt::Unchecked);
    }
    // Every entry in sight without scrolling.
    CheckListBox1->setMinimumHeight(CheckListBox1->sizeHintForRow(0) * CheckListBox1->count() +
                                    2 * CheckListBox1->frameWidth());
}

// Names come out in row order, which is the order of kStatusBarItems.
QStringList TFormStatusToolbar::CheckedNames() const {
    QStringList Names;
    for (int Row = 0; Row < CheckListBox1->count(); ++Row)
        if (const QListWidgetItem* Item = CheckListBox1->item(Row); Item->checkState() == Qt::Checked)
            Names << Item->data(Qt::UserRole).toString();
    return Names;
}

void TFormStatusToolbar::ApplyClick() {
    // Changed before the broadcast, so that forms answering the message find the new list. Without
    // a main settings form the change is kept in memory only.
    Prefs.FStatusBtnList.SetCommaText(CheckedNames().join(QLatin1Char(',')).toStdString());
    if (TQuilletSettingsParts* Main = MainSettingsForm()) {
        Main->RegisterSettings();
        WriteNamedPrefItem(*Main->RegManager1, "FStatusBtnList");
    }
    BroadcastToAllForms(WM_PREFSCHANGED);
}

void TFormStatusToolbar::showEvent(QShowEvent* Event) {
    // Reads the owner's state again, which also drops ticks that were not applied before the last
    // close.
    FillList();
    TFormOwnedForm::showEvent(Event);
}

void TFormStatusToolbar::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}

/*
 * Builds the theme chooser and carries a choice from the list to the program. The first show fills
 * the list and selects the stored name; the apply button, the "設定" button, a double click and
 * Enter all end in ApplyTheme. That sets Prefs.FThemeString and writes it before it calls
 * FApplyToProgram, which gets no argument and so has to find the name already stored. Closing the
 * dialog does not undo a theme that was applied.
 */
#include "settings/dialogs/UnitTheme.h"

#include "base/forms/DialogColors.h"
#include "engine/EditorProp.h"
#include "settings/PrefsVariables.h"
#include "base/controls/ThemeColors.h"
#include "settings/SettingsParts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormTheme::TFormTheme(TPinlBasicForm* Owner, std::function<void()> ApplyToProgram)
    : TFormOwnedForm(Owner, Owner, false), FApplyToProgram(std::move(ApplyToProgram)) {
    setObjectName(QStringLiteral("FormTheme"));
    setWindowTitle(QStringLiteral("テーマ設定"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSortingEnabled(true);
    ButtonApply = new QPushButton(QStringLiteral("適用"), this);
    ButtonOK = new QPushButton(QStringLiteral("設定"), this);
    ButtonClose = new QPushButton(QStringLiteral("閉じる"), this);
    // No button may become the default one by taking the focus: Enter belongs to keyPressEvent,
    // which applies and keeps the dialog open.
    for (QPushButton* Button : {ButtonApply, ButtonOK, ButtonClose})
        Button->setAutoDefault(false);
    auto* Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonApply);
    Buttons->addWidget(ButtonOK);
    Buttons->addWidget(ButtonClose);
    auto* Column = new QVBoxLayout(this);
    Column->addWidget(ListBox1);
    Column->addLayout(Buttons);
    resize(320, 420);
    connect(ButtonApply, &QPushButton::clicked, this, [this] { ApplyTheme(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        ApplyTheme();
        close();
    });
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ApplyTheme(); });
}

void TFormTheme::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    // A filled list means a later show, which keeps the rows and the selection as they are. An
    // empty list is filled again at the next show.
    if (ListBox1->count() > 0)
        return;
    // The editor's font size and the dialog colours; each row is the font size plus 4 high.
    QFont Font = ListBox1->font();
    const TEditorProp* Editor = MainEditorProp ? MainEditorProp() : nullptr;
    // pointSize() is -1 for a font sized in pixels; the list then keeps its own size.
    if (Editor && Editor->Font()->Font().pointSize() > 0)
        Font.setPointSize(Editor->Font()->Font().pointSize());
    ListBox1->setFont(Font);
    QPalette Colours = ListBox1->palette();
    Colours.setColor(QPalette::Base, DialogBackColor());
    Colours.setColor(QPalette::Text, DialogTextColor());
    ListBox1->setPalette(Colours);
    ListBox1->addItems(InstalledThemeNames());
    const int Height = QFontMetrics(Font).height() + 4;
    for (int Row = 0; Row < ListBox1->count(); ++Row)
        ListBox1->item(Row)->setSizeHint(QSize(0, Height));
    // MatchFixedString compares the whole text without regard to case. A stored name that is not
    // in the list selects nothing here.
    const QList<QListWidgetItem*> Current =
        ListBox1->findItems(QString::fromStdString(Prefs.FThemeString), Qt::MatchFixedString);
    if (!Current.isEmpty())
        ListBox1->setCurrentItem(Current.first());
}

void TFormTheme::ApplyTheme() {
    const QListWidgetItem* Selected = ListBox1->currentItem();
    if (!Selected)
        return;
    Prefs.FThemeString = Selected->text().toStdString();
    // Without a settings form the choice is not written, but it is still applied below.
    if (TQuilletSettingsParts* Host = MainSettingsForm())
        Host->RegManager1->GetFiler(QStringLiteral("FThemeString")).WriteString(Prefs.FThemeString);
    if (FApplyToProgram)
        FApplyToProgram();
}

void TFormTheme::keyPressEvent(QKeyEvent* Event) {
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ApplyTheme();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        TFormOwnedForm::keyPressEvent(Event);
    }
}

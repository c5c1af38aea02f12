/*
 * Builds the two windows for the fixed phrases: a dialog with one editor per phrase, each on its
 * own tab, and a small palette that previews five phrases at a time and sends the chosen number to
 * its owner window. Both take their editor settings from MakePhraseEditorProp and their texts from
 * FixedPhrase. The dialog fills its editors once it is shown, and Save writes the texts, has them
 * loaded again and closes it. The palette reads its position when built and writes it back on
 * closing.
 */
#include "tools/FixedPhraseForms.h"

#include "platform/Cp932.h"
#include "editor/DialogEditorExProp.h"
#include "base/dialogs/DialogRows.h"
#include "engine/EditorProp.h"
#include "engine/EditorStrings.h"
#include "tools/FixedPhraseRules.h"
#include "settings/FixedPhrases.h"
#include "base/controls/FlatButtons.h"
#include "base/windows/FormBroadcast.h"
#include "colouring/FountainLoader.h"
#include "platform/Guarded.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorExProp.h"
#include "editor/MorvaEditorsGeneral.h"
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"
#include "settings/SettingsParts.h"
#include "colouring/TextFountain.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Starts from the dialog editors' common settings and then overrides what a phrase editor needs
// differently, so that assignment has to stay ahead of the single settings. The caller owns the
// result.
std::unique_ptr<TMorvaEditorExProp> MakePhraseEditorProp() {
    std::unique_ptr<TMorvaEditorExProp> Prop(TEditorProp::Create<TMorvaEditorExProp>());
    AssignDialogEditorExProp(*Prop);
    Prop->Margin()->SetLeft(0);
    Prop->Leftbar()->SetVisible(false);
    Prop->Imagebar()->SetVisible(false);
    Prop->SetWordWrap(false);
    Prop->SetScrollBars(TEditor::ssBoth);
    Prop->Ruler()->SetVisible(false);
    return Prop;
}

namespace {

// Null when no loader exists; FillEditors then leaves the editors' scheme alone.
TFountain* PlainTextScheme() {
    TFountainLoader* Loader = CurrentFountainLoader();
    return Loader ? Loader->GetTextFountain() : nullptr;
}

} // namespace

// ---- settings dialog -----------------------------------------------------------------------------------

TFormSQL::TFormSQL(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, false) {
    setObjectName(QStringLiteral("FormSQL"));
    setWindowTitle(QStringLiteral("定型句の設定"));
    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    for (int Index = 0; Index < kFixedPhraseCount; ++Index) {
        auto* Editor = new TMorvaEditorsGeneralUse(TabControl1);
        Editor->setObjectName(QStringLiteral("Editor%1").arg(Index + 1));
        Editor->OnChange = [](TEditor* Sender) { RunGuarded([Sender] { FollowRows(Sender); }); };
        Editors[Index] = Editor;
        TabControl1->addTab(Editor, QString::number(Index + 1));
    }
    HelpItem = new QToolButton(TabControl1);
    HelpItem->setObjectName(QStringLiteral("HelpItem"));
    HelpItem->setText(QStringLiteral("?"));
    HelpItem->setAutoRaise(true);
    TabControl1->setCornerWidget(HelpItem, Qt::TopRightCorner);
    connect(HelpItem, &QToolButton::clicked, this, [this] { ShowHelp(); });
    connect(TabControl1, &QTabWidget::currentChanged, this,
            [this] { RunGuarded([this] { ActiveEditor()->UpdateEditorScrollBars(); }); });

    ButtonSave = NewButton(this, QStringLiteral("保存"));
    ButtonCancel = NewButton(this, QStringLiteral("キャンセル"));
    // Otherwise Enter in the dialog could press one of them.
    for (TSpTBXMorvaButton* Button : {ButtonSave, ButtonCancel})
        Button->setAutoDefault(false);
    connect(ButtonSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(TabControl1, 1);
    Layout->addLayout(ButtonRow({ButtonSave, ButtonCancel}));
    resize(480, 320);

    // The standard edit actions act on the active tab's editor; undo only when it can undo.
    const auto OnActive = [this](QAction* Item, void (*Work)(TMorvaEditorsGeneralUse&)) {
        // Drops the handlers already connected to the action, so that one trigger does not run
        // them as well. The editor is looked up when the action fires, not when it is connected,
        // and so follows the tab.
        disconnect(Item, &QAction::triggered, nullptr, nullptr);
        connect(Item, &QAction::triggered, this, [this, Work] { RunGuarded([&] { Work(*ActiveEditor()); }); });
    };
    for (QAction* Cut : {EditCutStd, EditCutStd2})
        OnActive(Cut, [](TMorvaEditorsGeneralUse& Editor) { Editor.CutToClipboard(); });
    for (QAction* Copy : {EditCopyStd, EditCopyStd2})
        OnActive(Copy, [](TMorvaEditorsGeneralUse& Editor) { Editor.CopyToClipboard(); });
    for (QAction* Paste : {EditPasteStd, EditPasteStd2})
        OnActive(Paste, [](TMorvaEditorsGeneralUse& Editor) { Editor.PasteFromClipboard(); });
    OnActive(EditSelectAllStd, [](TMorvaEditorsGeneralUse& Editor) { Editor.SelectAll(); });
    OnActive(EditUndoStd, [](TMorvaEditorsGeneralUse& Editor) {
        if (Editor.CanUndo())
            Editor.Undo();
    });
    // Runs when the message posted by showEvent arrives, not within the show event itself.
    TMessageHandlers::Of(this).SetGuarded(WM_AFTERSHOW, [this](TMessage&) { FillEditors(); });
    // Every editor window enables its phrase commands afresh whenever the dialog closes.
    connect(this, &QDialog::finished, this, [] { RunGuarded([] { BroadcastToAllForms(WM_PHRASESCHANGED); }); });
}

TFormSQL::~TFormSQL() = default;

TMorvaEditorsGeneralUse* TFormSQL::ActiveEditor() const {
    // currentIndex is -1 for a tab widget without a current page; 0 keeps the array access in
    // range.
    return Editors[std::max(0, TabControl1->currentIndex())];
}

void TFormSQL::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    PostMessage(this, WM_AFTERSHOW);
}

void TFormSQL::FillEditors() {
    for (TMorvaEditorsGeneralUse* Editor : Editors)
        Editor->SetText(std::string());
    // Phrases count from 1, editors from 0: phrase 1 goes to Editors[0].
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
        Editors[Number - 1]->SetText(FixedPhrase(Number));
    EditorProp = MakePhraseEditorProp();
    TFountain* Plain = PlainTextScheme();
    for (TMorvaEditorsGeneralUse* Editor : Editors) {
        EditorProp->AssignTo(Editor);
        if (Plain)
            Editor->SetFountain(Plain);
    }
    ActiveEditor()->UpdateEditorScrollBars();
}

void TFormSQL::Save() {
    RunGuarded([this] {
        // The texts are all read before anything is written, since FillEditors overwrites the
        // editors at the end.
        std::array<std::string, kFixedPhraseCount> Texts;
        for (int Index = 0; Index < kFixedPhraseCount; ++Index)
            Texts[Index] = Editors[Index]->Lines()->Text();
        SaveFixedPhrases(Texts);
        // The settings form's own loader is preferred; without the form or its LoadTeikei the
        // phrases are loaded directly. Either way the reload has to come before FillEditors, which
        // shows what FixedPhrase returns.
        if (const TQuilletSettingsParts* Main = MainSettingsForm(); Main && Main->LoadTeikei)
            Main->LoadTeikei();
        else
            LoadFixedPhrases();
        FillEditors();
    });
    close();
}

void TFormSQL::ShowHelp() { ShowMessageW(FixedPhraseHelpText(QDateTime::currentDateTime()), this); }

void TFormSQL::FollowRows(TEditor* Editor) {
    // With 10 rows and 6 visible the vertical bar appears; with 6 and 6 there is none.
    Editor->ShowScrollBars(Editor->GetRowCount() > Editor->VisibleRowCount() ? TEditor::ssVertical
                                                                               : TEditor::ssNone);
}

// ---- insertion palette ---------------------------------------------------------------------------------

TFormTeikeiIns::TFormTeikeiIns(QWidget* Owner, TMorvaEditorBase* Editor)
    : QWidget(Owner, Qt::Tool), FOwner(Owner) {
    setObjectName(QStringLiteral("FormTeikeiIns"));
    // The palette deletes itself when closed, so the pointer that ShowPhrasePalette returns must
    // not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("定型句挿入"));
    // The caret's top left corner in screen coordinates, moved 2 pixels to the right, is the
    // default handed to ReadPhrasePalettePosition and also picks the screen.
    if (Editor)
        FDefaultPosition = Editor->viewport()->mapToGlobal(Editor->CaretRect().topLeft()) + QPoint(2, 0);

    TabSet = new QTabBar(this);
    TabSet->setObjectName(QStringLiteral("TabSet1"));
    TabSet->addTab(QStringLiteral("1-5"));
    TabSet->addTab(QStringLiteral("6-10"));
    // Connected after the tabs are added: the first addTab already changes the current tab, and
    // ShowTab would then reach for previews that are not built yet.
    connect(TabSet, &QTabBar::currentChanged, this, [this](int Tab) { RunGuarded([&] { ShowTab(Tab); }); });
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(4, 4, 4, 4);
    Layout->addWidget(TabSet);
    for (int Index = 0; Index < 5; ++Index) {
        auto* Row = new QHBoxLayout;
        auto* Preview = new TMorvaEditorsGeneralUse(this);
        Preview->setObjectName(QStringLiteral("Editor%1").arg(Index + 1));
        Preview->setFixedHeight(44);
        Previews[Index] = Preview;
        auto* Button = NewButton(this, QStringLiteral("挿入"));
        Button->setObjectName(QStringLiteral("BtnTeikei%1").arg(Index + 1));
        Button->setProperty("Tag", Index + 1);
        Button->setAutoDefault(false);
        // The tag is captured by value, as Index goes on changing; it counts the rows from 1 to 5.
        connect(Button, &QPushButton::clicked, this, [this, Tag = Index + 1] { InsertPhrase(Tag); });
        Buttons[Index] = Button;
        Row->addWidget(Preview, 1);
        Row->addWidget(Button);
        Layout->addLayout(Row);
    }
    ButtonClose = NewButton(this, QStringLiteral("閉じる"));
    ButtonClose->setAutoDefault(false);
    connect(ButtonClose, &QPushButton::clicked, this, &QWidget::close);
    Layout->addLayout(ButtonRow({ButtonClose}));
    resize(320, 330);

    // screenAt gives null for a point outside every screen, and without even a primary screen the
    // stored position is used unchanged. The resize above has to come first, because size() goes
    // into the fitting.
    QScreen* Screen = QGuiApplication::screenAt(FDefaultPosition);
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    const QPoint Stored = ReadPhrasePalettePosition(FDefaultPosition);
    move(Screen ? FitPaletteToWorkArea(Stored, size(), Screen->availableGeometry()) : Stored);
}

TFormTeikeiIns::~TFormTeikeiIns() = default;

void TFormTeikeiIns::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    RunGuarded([this] {
        const std::unique_ptr<TMorvaEditorExProp> Prop = MakePhraseEditorProp();
        for (TMorvaEditorsGeneralUse* Preview : Previews) {
            // The shared settings ask for both scroll bars, so they are assigned before
            // ShowScrollBars takes the bars away.
            Prop->AssignTo(Preview);
            Preview->ShowScrollBars(TEditor::ssNone); // a disabled preview is never scrolled
            Preview->SetReadOnly(true);
            Preview->setEnabled(false);
        }
        ShowTab(TabSet->currentIndex());
    });
}

void TFormTeikeiIns::ShowTab(int Tab) {
    for (int Index = 0; Index < 5; ++Index) {
        Previews[Index]->SetText(FixedPhrase(PalettePhraseNumber(Tab, Index + 1)));
        Previews[Index]->SetTopRow(0);
    }
}

void TFormTeikeiIns::InsertPhrase(int Tag) {
    const int Number = PalettePhraseNumber(TabSet->currentIndex(), Tag);
    // The palette inserts nothing itself: the owner window gets the phrase number in both
    // parameters. Nothing here closes the palette, so several phrases can follow one another.
    SendMessage(FOwner, WM_INSERTPHRASE, WPARAM(Number), LPARAM(Number));
}

void TFormTeikeiIns::closeEvent(QCloseEvent* Event) {
    // The close button, Escape and the window frame all come through here, so the position is
    // written for each of them.
    WritePhrasePalettePosition(pos());
    QWidget::closeEvent(Event);
}

void TFormTeikeiIns::keyPressEvent(QKeyEvent* Event) {
    // A plain QWidget, unlike QDialog, does not close on Escape by itself.
    if (Event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(Event);
}

void ShowFixedPhraseSettings(TPinlBasicForm* Owner) { (new TFormSQL(Owner))->show(); }

TFormTeikeiIns* ShowPhrasePalette(QWidget* Owner, TMorvaEditorBase* Editor) {
    auto* Palette = new TFormTeikeiIns(Owner, Editor);
    Palette->show();
    return Palette;
}

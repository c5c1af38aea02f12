// The customize dialogs over a small window: the menu chooser, the key capture, assigning with the
// clash question, the refreshed list, the result codes posted when a dialog goes, the toolbar editing
// by drag and drop, and the stored layout.
#include "base/menus/CustomizeShortcutPage.h"
#include "base/store/MemIniFileW.h"
#include "base/messages/MessageDialogs.h"
#include "platform/PostedMessage.h"
#include "platform/Registry.h"
#include "base/menus/ShortcutItems.h"
#include "base/store/ShortcutTexts.h"
#include "base/menus/SpTBXCustomizer.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/ThemedEdits.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/FlatButtons.h"
#include "base/menus/UnitCustomize.h"
#include "base/menus/UnitToolbar.h"
#include "tests/support/WholeButtons.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a small main window for each test, with menus, a toolbar and a customizer, and takes the
// place of its surroundings: the setting it reads, the clash question and the handlers for the
// posted results. Tests steer it through Setting and Answer and read back Asked and Posted.
class CustomizeDialogs : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // Sends the registry calls into a temporary folder before anything else is made, so a test
        // neither sees nor leaves stored layouts elsewhere.
        SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
        Window = std::make_unique<QMainWindow>();
        Window->setObjectName(QStringLiteral("Owner"));
        Bar = Window->menuBar();
        Bar->setObjectName(QStringLiteral("SpTBXToolbar1"));
        QMenu* File = Menu(QStringLiteral("SpTBXSubmenuItem2"), QStringLiteral("ファイル(&F)"));
        Open = Command(File, QStringLiteral("ActionFileOpen"), QStringLiteral("開く...(&O)"), QStringLiteral("Ctrl+O"));
        Save = Command(File, QStringLiteral("ActionFileSave"), QStringLiteral("保存(&S)"), QStringLiteral("Ctrl+S"));
        File->addSeparator();
        auto* Recent = new QMenu(QStringLiteral("最近(&R)"), File);
        Recent->setObjectName(QStringLiteral("mnuRecent"));
        File->addMenu(Recent);
        // The caption carries an access key and a key text after a tab; the list is expected to
        // show neither.
        Nested = Command(Recent, QStringLiteral("ActionReopen"), QStringLiteral("再読込(&L)\tF5"), QString());
        Hidden = Command(File, QStringLiteral("ActionHidden"), QStringLiteral("隠し"), QString());
        // Has a name and a caption like its neighbours, so being hidden is the one reason for the
        // list to leave it out.
        Hidden->setVisible(false);
        Menu(QStringLiteral("Window2"), QStringLiteral("ウインドウ(&W)"));
        // Nothing is left of this title once the access mark is removed, so the chooser has no
        // caption to show for it.
        Menu(QStringLiteral("mnuBlank"), QStringLiteral("&"));
        QMenu* Tools = Menu(QStringLiteral("SpTBXSubmenuItem5"), QStringLiteral("ツール(&T)"));
        Compile = Command(Tools, QStringLiteral("mnuCompile"), QStringLiteral("コンパイル"), QStringLiteral("F9"));
        DiffNext = Command(Tools, QStringLiteral("mnuActionDiffNext"), QStringLiteral("次の相違点(&N)"), QString());
        // Thirty fillers make the list longer than a small dialog, which gives the scrolling test
        // something to scroll.
        for (int i = 0; i < 30; ++i)
            Last = Command(Tools, QStringLiteral("ActionTool%1").arg(i), QStringLiteral("道具%1").arg(i), QString());
        // An item of its own that runs the open command.
        OpenToo = new QAction(QStringLiteral("開く"), Tools);
        OpenToo->setObjectName(QStringLiteral("mnuOpenToo"));
        // Names the open action's object name. This is what ties the two items to one command
        // although they are separate actions.
        OpenToo->setProperty("Command", QStringLiteral("ActionFileOpen"));
        Tools->addAction(OpenToo);

        Toolbar = new QToolBar(Window.get());
        Toolbar->setObjectName(QStringLiteral("SpTBXToolbar2"));
        Window->addToolBar(Toolbar);
        Toolbar->addAction(Open);
        Toolbar->addSeparator();
        Toolbar->addAction(Save);
        // The toolbar wraps this widget in an action without an object name, so the widget's own
        // name has to stand for it in a layout.
        auto* Box = new QWidget;
        Box->setObjectName(QStringLiteral("TBXComboBoxISelect"));
        Toolbar->addWidget(Box);

        Customizer = new TSpTBXCustomizer(Window.get());
        Customizer->MenuBar = Bar;
        Customizer->Toolbars = {Toolbar};
        // The commands offered for the toolbar. The fillers are not among them, so the command
        // list stays short: these five and the separator entry.
        Customizer->Items = {Open, Save, Nested, Compile, DiffNext};
        // Has to come after the toolbar is filled, since this is the state RestoreDefaultLayout
        // goes back to.
        Customizer->RememberDefaultLayout();
        Customizer->OnGetShortcutsList = [](QAction& Item) { return !Item.objectName().isEmpty(); };
        // Gives the same answer whichever setting is asked for; it reads the member at the time of
        // the call, so a test can change it at any point.
        Customizer->ReadSetting = [this](const char*) { return Setting; };
        Customizer->OnGetCustomizeForm = [](TSpTBXCustomizer& Sender) -> TSpTBXCustomizeForm* {
            // Tag 1 asks for the toolbar dialog; other values give the key dialog, for which
            // ShowKeys uses 2.
            if (Sender.Tag == 1)
                return new TFormToolbar(&Sender, &Sender);
            return new TFormCustomize(&Sender, &Sender);
        };
        // Both result messages go into one list. Msg is captured by value, so each handler keeps
        // its own code after the loop moves on.
        for (unsigned Msg : {WM_TOOLBARCHOSEN, WM_SHORTCUTSCHOSEN})
            TMessageHandlers::Of(Window.get()).Set(Msg, [this, Msg](TMessage& Message) {
                Posted.emplace_back(Msg, Message.LParam);
                return 1;
            });
    }
    void TearDown() override {
        // The window goes first and takes its menus, toolbar and customizer along. Pending
        // deletions are then carried out while the registry folder is still set, and the folder is
        // given up last.
        Window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetRegistryFolder(QString());
    }

    QMenu* Menu(const QString& Name, const QString& Title) {
        auto* Made = new QMenu(Title, Bar);
        Made->setObjectName(Name);
        Bar->addMenu(Made);
        return Made;
    }
    // The action belongs to the menu it is added to. An empty key text leaves it without a
    // shortcut.
    static QAction* Command(QMenu* In, const QString& Name, const QString& Caption, const QString& Keys) {
        auto* Item = new QAction(Caption, In);
        Item->setObjectName(Name);
        Item->setProperty("Category", QStringLiteral("test"));
        Item->setShortcut(QKeySequence(Keys));
        In->addAction(Item);
        return Item;
    }
    TFormCustomize& ShowKeys() {
        Customizer->Tag = 2;
        Customizer->Show();
        auto* Form = qobject_cast<TFormCustomize*>(Customizer->GetCustomizeForm());
        // Not an ASSERT, because that needs a function returning void and this one returns a
        // reference.
        EXPECT_NE(Form, nullptr);
        // Replaces the question, so no message box can block the test. The two captions are
        // recorded as "taken|wanted" and the test's Answer is given back.
        Form->ShortcutPage->AskConflict = [this](const QString& Taken, const QString& Wanted) {
            Asked << Taken + QStringLiteral("|") + Wanted;
            return Answer;
        };
        return *Form;
    }
    void Choose(TFormCustomize& Form, const QString& Menu, const QString& Caption) {
        // The menu has to be chosen first, since it decides what the list holds.
        Form.ShortcutPage->MorvaSPTBXComboBox1->setCurrentText(Menu);
        const auto Found = Form.lbShortcuts->findItems(Caption, Qt::MatchExactly);
        // Requires exactly one entry with this caption. A failure leaves this helper, not the test
        // that called it.
        ASSERT_EQ(Found.size(), 1) << Caption.toStdString();
        Form.lbShortcuts->setCurrentItem(Found.front());
    }
    void Assign(TFormCustomize& Form, const QString& Keys) {
        // Writes the key as text and presses the button, without going through the capture of key
        // strokes.
        Form.ShortcutPage->SpMorvaTBXEdit1->setText(Keys);
        Form.ShortcutPage->TBXButtonAssign->click();
    }
    // Lets a closed dialog go and its posted result arrive.
    void Settle() {
        // Outside a running event loop processEvents does not carry out deleteLater, so deferred
        // deletions are sent by hand. They come first because the dialog posts its result as it
        // goes, and processEvents then delivers it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Describes a toolbar in the form the layouts use: "-" for a separator, else the action's
    // name, else the name of the widget it holds. An unnamed action must therefore be a
    // QWidgetAction, or the cast gives null.
    static QStringList Names(const QToolBar& Bar) {
        QStringList Result;
        for (const QAction* Item : Bar.actions())
            Result << (Item->isSeparator() ? QStringLiteral("-")
                       : !Item->objectName().isEmpty()
                           ? Item->objectName()
                           : qobject_cast<const QWidgetAction*>(Item)->defaultWidget()->objectName());
        return Result;
    }
    // Plays the end of a drag by sending its events straight to the toolbar. X chooses the place;
    // the height is always the middle of the bar.
    void Drop(const QString& Name, int X) {
        QMimeData Data;
        Data.setData(QString::fromLatin1(kToolbarItemMimeType), Name.toUtf8());
        // A drop goes to the widget that took the drag's entry.
        const QPoint At(X, Toolbar->height() / 2);
        QDragEnterEvent Enter(At, Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Toolbar, &Enter);
        // Without an accepted entry a real drag would never deliver the drop, so nothing is sent
        // after a refusal.
        ASSERT_TRUE(Enter.isAccepted());
        QDropEvent Event(QPointF(At), Qt::MoveAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Toolbar, &Event);
    }

    QTemporaryDir Dir;
    std::unique_ptr<QMainWindow> Window;
    QMenuBar* Bar = nullptr;
    QToolBar* Toolbar = nullptr;
    TSpTBXCustomizer* Customizer = nullptr;
    // Set in SetUp and owned by their menus; a test that deletes one must not use the pointer
    // again.
    QAction *Open, *Save, *Nested, *Hidden, *Compile, *DiffNext, *Last, *OpenToo;
    bool Setting = false;
    // By default the question is answered with consent, so a key held by another command moves.
    int Answer = mrOk;
    QStringList Asked;
    // The message and its LParam, in order of arrival.
    std::vector<std::pair<unsigned, LPARAM>> Posted;
};

TEST_F(CustomizeDialogs, TheChooserListsCaptionedMenusButNotWindow2AndTheListShowsPlainItems) {
    TFormCustomize& Form = ShowKeys();
    QStringList Menus;
    for (int i = 0; i < Form.ShortcutPage->MorvaSPTBXComboBox1->count(); ++i)
        Menus << Form.ShortcutPage->MorvaSPTBXComboBox1->itemText(i);
    // The chooser drops just the mark and keeps the letter: "ファイル(&F)" becomes "ファイル(F)". Of the
    // four menus, Window2 and the one without a caption are missing.
    EXPECT_EQ(Menus, (QStringList{QStringLiteral("ファイル(F)"), QStringLiteral("ツール(T)")}));
    // Hidden items, separators and submenus are left out; a nested item names its submenu.
    QStringList Entries;
    for (int i = 0; i < Form.lbShortcuts->count(); ++i)
        Entries << Form.lbShortcuts->item(i)->text();
    // Unlike in the chooser, the whole access key goes: "開く...(&O)" becomes "開く...". The nested
    // caption also loses the tab and what follows it, then gains its submenu's name in brackets.
    EXPECT_EQ(Entries,
              (QStringList{QStringLiteral("開く..."), QStringLiteral("保存"), QStringLiteral("再読込 (最近)")}));
    // The key dialog hides the two tabs that belong to toolbar editing.
    EXPECT_FALSE(Form.SpTBXTabControl1->isTabVisible(TSpTBXCustomizeForm::tabToolbars));
    EXPECT_FALSE(Form.SpTBXTabControl1->isTabVisible(TSpTBXCustomizeForm::tabCommands));
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("キー割り当て"));
    EXPECT_EQ(Form.SpTBXTabControl1->tabText(TSpTBXCustomizeForm::tabShortcuts), QStringLiteral("ショートカット"));
}

// At the size they open with, in the default theme and in a dark one, the key dialog and the toolbar
// dialog show every button whole: none is squeezed below the size its caption needs, nor runs past
// the edge of the dialog or of the bar that holds it.
TEST_F(CustomizeDialogs, TheDialogsOpenShowingEveryButtonWhole) {
    for (const char* Theme : {"Default", "Eos"}) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Theme)));
        // Kind 1 is the toolbar dialog and 2 the key dialog, as the fixture's form callback tells
        // them apart.
        for (const int Kind : {1, 2}) {
            Customizer->Tag = Kind;
            Customizer->Show();
            TSpTBXCustomizeForm* Form = Customizer->GetCustomizeForm();
            ASSERT_NE(Form, nullptr);
            // Lets the layout settle at the opening size before the buttons are measured.
            QApplication::processEvents();
            ExpectEveryButtonWhole(*Form, Theme + (" " + Form->windowTitle().toStdString()));
            Form->close();
            // The closed dialog has to be gone before the next round shows another one.
            Settle();
        }
    }
    // The theme is not part of the fixture, so it is put back for the tests that follow.
    ASSERT_TRUE(TBXSetTheme(QStringLiteral("Default")));
}

TEST_F(CustomizeDialogs, KeysAreCapturedWithTheirModifiersAndModifiersAloneGiveNothing) {
    TFormCustomize& Form = ShowKeys();
    Choose(Form, QStringLiteral("ファイル(F)"), QStringLiteral("保存"));
    EXPECT_EQ(Form.ShortcutPage->SpMorvaTBXEdit1->text(), QStringLiteral("Ctrl+S"));
    EXPECT_TRUE(Form.ShortcutPage->TBXButtonClear->isEnabled());
    // Sent to the field as one event with both modifiers. The text comes out in a fixed order,
    // Shift before Ctrl, whatever the order of the flags here.
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(Form.ShortcutPage->SpMorvaTBXEdit1, &Press);
    EXPECT_EQ(Form.ShortcutPage->SpMorvaTBXEdit1->text(), QStringLiteral("Shift+Ctrl+K"));
    EXPECT_TRUE(Form.ShortcutPage->TBXButtonAssign->isEnabled());
    // Shift alone wipes the key captured before and switches Assign off, so half a key combination
    // cannot be assigned.
    QKeyEvent ShiftOnly(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(Form.ShortcutPage->SpMorvaTBXEdit1, &ShiftOnly);
    EXPECT_EQ(Form.ShortcutPage->SpMorvaTBXEdit1->text(), QString());
    EXPECT_FALSE(Form.ShortcutPage->TBXButtonAssign->isEnabled());

    // Save is still the chosen entry, and clearing acts on its action at once, without Assign.
    Form.ShortcutPage->TBXButtonClear->click();
    EXPECT_EQ(Save->shortcut(), QKeySequence());
    // A text that names no key clears the entry's key.
    Choose(Form, QStringLiteral("ファイル(F)"), QStringLiteral("開く..."));
    Assign(Form, QStringLiteral("Ctrl+Nokey"));
    EXPECT_EQ(Open->shortcut(), QKeySequence());
}

// Tab walks the key page from the top down; Esc in the key field closes the dialog instead of being
// taken as a key.
TEST_F(CustomizeDialogs, TabWalksThePageTopDownAndEscInTheKeyFieldCloses) {
    TFormCustomize& Form = ShowKeys();
    // Becomes null if the dialog is deleted, so the end of the test can ask about it without
    // touching the reference.
    const QPointer<TFormCustomize> Alive(&Form);
    Form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    // Tab passes over disabled buttons, so an entry that has a key is chosen first, which enables
    // Clear.
    Choose(Form, QStringLiteral("ファイル(F)"), QStringLiteral("保存"));
    TCustomizeShortcutPage& Page = *Form.ShortcutPage;
    Page.MorvaSPTBXComboBox1->setFocus();
    QList<QWidget*> Reached{QApplication::focusWidget()};
    // Four steps from the chooser give five stops: menu, list, key field, Clear and Assign.
    for (int Step = 0; Step < 4; ++Step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Reached << QApplication::focusWidget();
    }
    EXPECT_EQ(Reached, (QList<QWidget*>{Page.MorvaSPTBXComboBox1, Form.lbShortcuts, Page.SpMorvaTBXEdit1,
                                        Page.TBXButtonClear, Page.TBXButtonAssign}));
    Page.SpMorvaTBXEdit1->setFocus();
    QTest::keyClick(Page.SpMorvaTBXEdit1, Qt::Key_Escape);
    // Had Esc been taken as a key or cleared the field into the command, Save would have lost
    // Ctrl+S.
    EXPECT_EQ(Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    Settle();
    // Closing may delete the dialog or merely hide it; either one passes.
    EXPECT_TRUE(Alive.isNull() || !Alive->isVisible());
}

TEST_F(CustomizeDialogs, AKeyHeldByAnotherCommandIsMovedOnlyAfterTheQuestion) {
    TFormCustomize& Form = ShowKeys();
    Choose(Form, QStringLiteral("ファイル(F)"), QStringLiteral("保存"));
    // A refusal has to leave both commands as they were: Save keeps Ctrl+S and Open keeps Ctrl+O.
    Answer = mrCancel;
    Assign(Form, QStringLiteral("Ctrl+O"));
    // The holder of the key comes first and the command that wants it second, both with their
    // access letters kept but without the mark.
    EXPECT_EQ(Asked, QStringList{QStringLiteral("開く...(O)|保存(S)")});
    EXPECT_EQ(Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    Answer = mrOk;
    // The same request with consent: Save takes Ctrl+O and Open is left without a key, so the key
    // never ends up on both.
    Assign(Form, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(Asked.size(), 2);
    EXPECT_EQ(Save->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(Open->shortcut(), QKeySequence());
}

TEST_F(CustomizeDialogs, TheSameCommandAndTheCompilePairShareAKeyUnasked) {
    TFormCustomize& Form = ShowKeys();
    Choose(Form, QStringLiteral("ツール(T)"), QStringLiteral("開く"));
    // This entry runs the open command itself, so sharing Ctrl+O is no clash and neither action
    // loses it.
    Assign(Form, QStringLiteral("Ctrl+O"));
    EXPECT_EQ(OpenToo->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(Open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    Choose(Form, QStringLiteral("ツール(T)"), QStringLiteral("次の相違点"));
    // F9 belongs to Compile. These two are the one pair of different commands allowed to hold the
    // same key.
    Assign(Form, QStringLiteral("F9"));
    EXPECT_EQ(DiffNext->shortcut(), QKeySequence(QStringLiteral("F9")));
    EXPECT_EQ(Compile->shortcut(), QKeySequence(QStringLiteral("F9")));
    // Covers both assignments above: neither led to a question.
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(CustomizeDialogs, AssigningKeepsTheMenuTheScrollAndTheEntryTheLastOneToo) {
    TFormCustomize& Form = ShowKeys();
    // Low enough that the 33 entries of the tools menu do not fit and the list has to scroll.
    Form.resize(409, 200);
    Choose(Form, QStringLiteral("ツール(T)"), QStringLiteral("開く"));
    // Compile, the next-difference command, thirty fillers and the second open item make 33
    // entries, so the last row is 32.
    const int LastRow = Form.lbShortcuts->count() - 1;
    ASSERT_EQ(Form.lbShortcuts->currentRow(), LastRow);
    Form.lbShortcuts->scrollToBottom();
    // The row under the list's top left corner, which stands for the scroll position.
    const int Top = Form.lbShortcuts->indexAt(QPoint(1, 1)).row();
    // Assigning refreshes the list. The menu, the chosen row and the top row are compared
    // afterwards, since a refill could reset any of them.
    Assign(Form, QStringLiteral("Alt+F1"));
    EXPECT_EQ(Form.ShortcutPage->MorvaSPTBXComboBox1->currentText(), QStringLiteral("ツール(T)"));
    EXPECT_EQ(Form.lbShortcuts->currentRow(), LastRow);
    EXPECT_EQ(Form.lbShortcuts->indexAt(QPoint(1, 1)).row(), Top);
    // The entry keeps its key text in this role, so the new key has to show there too.
    EXPECT_EQ(Form.lbShortcuts->item(LastRow)->data(Qt::UserRole + 1).toString(), QStringLiteral("Alt+F1"));
}

TEST_F(CustomizeDialogs, TheListFollowsCommandsThatLeaveOrJoinTheMenuWhileItIsShown) {
    TFormCustomize& Form = ShowKeys();
    Choose(Form, QStringLiteral("ツール(T)"), QStringLiteral("道具5"));
    const auto Listed = [&Form](const QString& Caption) { return !Form.lbShortcuts->findItems(Caption, Qt::MatchExactly).isEmpty(); };
    // Gives an empty text when no entry is chosen, so a lost choice fails the comparison instead
    // of crashing.
    const auto ChosenCaption = [&Form] {
        const QListWidgetItem* Entry = Form.lbShortcuts->currentItem();
        return Entry ? Entry->text() : QString();
    };

    // A command above the chosen one goes: the chosen entry stays on its own command.
    delete Compile;
    // The action is gone, so the fixture's pointer to it is cleared.
    Compile = nullptr;
    // Events run before the list is looked at, so a refresh that waits for the event loop counts
    // as well.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Listed(QStringLiteral("コンパイル")));
    // Filler 5 stood on row 7, after Compile, the next-difference command and fillers 0 to 4. With
    // Compile gone it is on row 6, so a choice kept by row number would now be on filler 6.
    EXPECT_EQ(ChosenCaption(), QStringLiteral("道具5"));
    Assign(Form, QStringLiteral("Alt+F2"));
    // Goes from the row back to its action, which shows that the key went to the command on
    // display and not to a neighbour.
    EXPECT_EQ(Form.ShortcutPage->EntryItem(Form.lbShortcuts->currentRow())->objectName(), QStringLiteral("ActionTool5"));
    EXPECT_EQ(ItemShortCut(*Form.ShortcutPage->EntryItem(Form.lbShortcuts->currentRow())), TextToKeyShortCut(QStringLiteral("Alt+F2")));

    // The chosen command itself goes: no entry is chosen and no key can be given.
    Form.ShortcutPage->lbShortcutsClick();
    delete Form.ShortcutPage->EntryItem(Form.lbShortcuts->currentRow());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Listed(QStringLiteral("道具5")));
    // The choice must not slide to the entry that moves up into the row, or the next key would go
    // to a command nobody picked.
    EXPECT_EQ(Form.lbShortcuts->currentRow(), -1);
    EXPECT_TRUE(Form.ShortcutPage->SpMorvaTBXEdit1->text().isEmpty());
    EXPECT_FALSE(Form.ShortcutPage->TBXButtonAssign->isEnabled());

    // A command that joins the menu is listed.
    Command(qobject_cast<QMenu*>(DiffNext->parent()), QStringLiteral("ActionNewPage"), QStringLiteral("新しい頁"), QString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Listed(QStringLiteral("新しい頁")));
}

TEST_F(CustomizeDialogs, EachWayOfClosingPostsItsResultCode) {
    // Closing by the window's box reports the setting as 0 or 1. The close button gives 1 with the
    // setting off and the default button gives 0 with it on, so these two do not follow it, and a
    // double click on the label gives 2.
    struct Case {
        bool Setting;
        const char* Way;
        LPARAM Result;
    } const Cases[] = {
        {false, "box", 0}, {true, "box", 1}, {false, "close", 1}, {true, "default", 0}, {true, "label", 2},
    };
    for (const Case& C : Cases) {
        Setting = C.Setting;
        // Emptied each round so that the check for exactly one message counts this closing alone.
        Posted.clear();
        TFormCustomize& Form = ShowKeys();
        const std::string Way = C.Way;
        if (Way == "box")
            Form.close();
        else if (Way == "close")
            Form.ShortcutPage->TBXButtonClose->click();
        else if (Way == "default")
            Form.ShortcutPage->TBXButtonDefault->click();
        else {
            // The label is not a button, so the double click is built by hand and sent to it.
            QMouseEvent Twice(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Form.ShortcutPage->SpTBXLabel4, &Twice);
        }
        Settle();
        EXPECT_FALSE(Customizer->IsCustomizing()) << C.Way;
        // One closing posts one result; a second message would make the receiver act twice.
        ASSERT_EQ(Posted.size(), 1u) << C.Way;
        EXPECT_EQ(Posted.front(), std::make_pair(WM_SHORTCUTSCHOSEN, C.Result)) << C.Way;
    }
    Setting = true;
    Customizer->Tag = 1;
    Customizer->Show();
    Customizer->Close();
    Settle();
    // Posted still holds the message of the last round above, so the toolbar dialog's result is
    // the second entry.
    ASSERT_EQ(Posted.size(), 2u);
    EXPECT_EQ(Posted.back(), std::make_pair(WM_TOOLBARCHOSEN, LPARAM(1)));
}

TEST_F(CustomizeDialogs, CommandsDroppedOnTheToolbarGoInPlaceAndMoveWhenThereAlready) {
    Customizer->Tag = 1;
    Customizer->Show();
    auto* Form = qobject_cast<TFormToolbar*>(Customizer->GetCustomizeForm());
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->lbCommands->item(0)->text(), QStringLiteral("--[Separator]--"));
    // The separator entry and the five commands given to the customizer.
    EXPECT_EQ(Form->lbCommands->count(), 6);
    // The drop place is found from the position on the bar, so the bar needs its real geometry.
    Window->show();
    Toolbar->setOrientation(Qt::Horizontal);
    EXPECT_EQ(Names(*Toolbar), (QStringList{"ActionFileOpen", "-", "ActionFileSave", "TBXComboBoxISelect"}));
    // A command not yet on the bar is inserted; position 0 puts it before the first button.
    Drop(QStringLiteral("mnuCompile"), 0);
    EXPECT_EQ(Names(*Toolbar), (QStringList{"mnuCompile", "ActionFileOpen", "-", "ActionFileSave", "TBXComboBoxISelect"}));
    // Already on the bar, so it moves to the front and leaves no second copy.
    Drop(QStringLiteral("ActionFileSave"), 0);
    // Far beyond the last button, so the separator goes to the end. Separators may repeat, so the
    // one already there stays.
    Drop(QStringLiteral("-"), 10000);
    // A name that belongs to no command changes nothing.
    Drop(QStringLiteral("NoSuchCommand"), 0);
    EXPECT_EQ(Names(*Toolbar),
              (QStringList{"ActionFileSave", "mnuCompile", "ActionFileOpen", "-", "TBXComboBoxISelect", "-"}));
    Customizer->Close();
    Settle();
    // The bar takes drops while the dialog is open and stops when it closes.
    EXPECT_FALSE(Toolbar->acceptDrops());
}

// The window applies the stored or default layout as it first shows: a toolbar that already holds it
// keeps its buttons, and a layout that differs, if only in a separator's place, is applied whole.
TEST_F(CustomizeDialogs, ALayoutTheToolbarHoldsKeepsItsButtonsAndAnyOtherIsApplied) {
    const QStringList Held = Names(*Toolbar);
    // Taking an action off a toolbar deletes its button, so finding the same button afterwards
    // shows that the bar was not emptied and refilled.
    QWidget* const OpenButton = Toolbar->widgetForAction(Open);
    ASSERT_NE(OpenButton, nullptr);
    Customizer->RestoreDefaultLayout();
    EXPECT_EQ(Names(*Toolbar), Held);
    EXPECT_EQ(Toolbar->widgetForAction(Open), OpenButton);

    // Applies a list to this one toolbar as a visible bar and returns what it then holds.
    const auto Apply = [this](const QStringList& Items) {
        Customizer->ApplyLayout({{Toolbar->objectName(), true, Items}});
        return Names(*Toolbar);
    };
    // Each list is applied over the one before. They differ in a separator's place, the order, a
    // missing widget and an extra separator; the widget left out by the third has to come back
    // with the fourth.
    for (const QStringList& Other :
         {QStringList{"ActionFileOpen", "ActionFileSave", "-", "TBXComboBoxISelect"},
          QStringList{"ActionFileSave", "-", "ActionFileOpen", "TBXComboBoxISelect"},
          QStringList{"ActionFileOpen", "-", "ActionFileSave"},
          QStringList{"ActionFileOpen", "-", "ActionFileSave", "TBXComboBoxISelect", "-"}})
        EXPECT_EQ(Apply(Other), Other);
    EXPECT_EQ(Apply(Held), Held);
}

TEST_F(CustomizeDialogs, TheLayoutRoundTripsThroughTheRegistryAndAnIniSectionAndDamageKeepsTheToolbar) {
    const QString Key = QStringLiteral("\\Software\\Morva\\Quillet\\FCustomToolbar2");
    // Index 1 is right after the open command, which puts Compile before the separator in the
    // stored text below.
    Customizer->InsertItem(*Toolbar, QStringLiteral("mnuCompile"), 1);
    // Hidden before saving, so that the stored Visible value is 0 and a restored layout can be
    // told from the default one.
    Toolbar->hide();
    Customizer->SaveLayoutToRegistry(Key);
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(Key, false));
    // Each toolbar stores two values, named after its object name.
    EXPECT_EQ(Registry.GetValueNames(), (QStringList{"SpTBXToolbar2.Visible", "SpTBXToolbar2.Items"}));
    EXPECT_EQ(Registry.ReadInteger(QStringLiteral("SpTBXToolbar2.Visible")), 0);
    const QString Items = Registry.ReadString(QStringLiteral("SpTBXToolbar2.Items"));
    EXPECT_EQ(Items, QStringLiteral("ActionFileOpen,mnuCompile,-,ActionFileSave,TBXComboBoxISelect"));

    // The values copied into a settings file's section read back as the same layout.
    const QString File = Dir.filePath(QStringLiteral("export.ini"));
    {
        // The inner block ends the ini object's life before the file is read back; UpdateFile is
        // what writes the values to disk.
        TMemIniFileW Ini(File);
        Ini.WriteString("FCustomToolbar2", "SpTBXToolbar2.Visible", "0");
        Ini.WriteString("FCustomToolbar2", "SpTBXToolbar2.Items", Items.toStdString());
        ASSERT_TRUE(Ini.UpdateFile());
    }
    Customizer->RestoreDefaultLayout();
    // The window itself is not shown in this test, so isVisible() would be false either way;
    // isVisibleTo asks whether the bar would show along with it.
    EXPECT_TRUE(Toolbar->isVisibleTo(Window.get()));
    ASSERT_TRUE(Customizer->LoadLayoutFromIni(File, QStringLiteral("FCustomToolbar2")));
    // Saved once more so that the loaded layout can be compared as the same text.
    Customizer->SaveLayoutToRegistry(Key);
    EXPECT_EQ(Registry.ReadString(QStringLiteral("SpTBXToolbar2.Items")), Items);
    EXPECT_TRUE(Toolbar->isHidden());

    // Unknown names are left out; a damaged value leaves the toolbar as it is.
    Registry.WriteString(QStringLiteral("SpTBXToolbar2.Items"), QStringLiteral("Gone,ActionFileSave,Gone2"));
    // The two unknown names are skipped and loading still succeeds, leaving the bar with the one
    // command that exists.
    ASSERT_TRUE(Customizer->LoadLayoutFromRegistry(Key));
    EXPECT_EQ(Names(*Toolbar), QStringList{"ActionFileSave"});
    // A space inside a name, an empty entry between commas, a 600-letter name with an empty entry
    // after it, and a list of 600 names. Each is refused as a whole, and the bar keeps what the
    // last good load gave it.
    for (const QString& Damage : {QStringLiteral("Action File"), QStringLiteral("a,,b"), QString(600, u'x') + ",",
                                  QStringList(600, QStringLiteral("ActionFileSave")).join(u',')}) {
        Registry.WriteString(QStringLiteral("SpTBXToolbar2.Items"), Damage);
        EXPECT_FALSE(Customizer->LoadLayoutFromRegistry(Key));
        EXPECT_EQ(Names(*Toolbar), QStringList{"ActionFileSave"});
    }
    // A number where a text belongs is refused like the damaged texts.
    Registry.WriteInteger(QStringLiteral("SpTBXToolbar2.Items"), 5);
    EXPECT_FALSE(Customizer->LoadLayoutFromRegistry(Key));
}

} // namespace

// The main window's close: the close styles and their question, Shift and the tray menu's exit, the
// exit and reopen questions, and the documents open at the exit reopened after a restart at their
// rows and in their encodings.
#include "tests/mainwindow/MainWindowFixture.h"

#include "platform/Cp932.h"
#include "mainwindow/ExitDialogs.h"
#include "platform/KeyboardState.h"
#include "mainwindow/LastFiles.h"
#include "mainwindow/TaskTray.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"

#include <QScopeGuard>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Closes the main window with scripted answers in place of its dialogs, then checks pages, tray
// icon and stored settings. Start() gives a window without pages and with the close preferences
// switched off; a test then turns on what it needs, plugs in its answers and calls close().
// Message boxes go through ShowNoticeBox, which records the text in Asked and takes its answer
// from Answers. The later tests store a list of open files and have RestoreLastFiles reopen it in
// another window. The constants are the Windows message box results for Yes, No and Cancel.
constexpr int kYes = 6, kNo = 7, kCancel = 2;

class ExitDecision : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A completed close empties the program-wide lists, as the restart test checks, so they
        // are created anew for each test.
        CreateGlobalLists();
    }
    void TearDown() override {
        // Keyboard state and ForcedExit live outside the fixture. Resetting them here covers a
        // test that stopped early at a failed ASSERT.
        SetKeyboardState({});
        ForcedExit = false;
        MainWindowTest::TearDown();
    }

    // A shown main window without pages; the questions answer from Notices' queue (yes when empty)
    // and record their texts.
    TKestMainForm& Start() {
        TKestMainForm& Window = MakeForm();
        // Start() overwrites these preferences, so a test has to set its own after calling it, not
        // before.
        Prefs.FSaveRowCol = Prefs.FSaveShiori = Prefs.FTabKaijo = false;
        Prefs.FExitConfirmSomeTabs = Prefs.FConfirmSetLastFiles = Prefs.FSetLastFiles = false;
        Prefs.FExitStyle = 0;
        Prefs.FSameFileDialog = false;
        Window.resize(700, 500);
        ShowAndSettle(Window);
        // Closing the first tab shifts the others down, so index 0 is right each time. The loop
        // relies on CloseDocumentTab removing the page before it returns.
        while (Window.FFirstTab->count() > 0)
            Window.FTabSets->CloseDocumentTab(Page(Window, 0)->GetMainEditor(), true, true, true, false);
        Asked.clear();
        // Installed after the clean-up, so closing the old pages leaves nothing in Asked. With
        // Answers = {kCancel} the first question gets 2 and a second one gets 6, as the queue is
        // then empty.
        Window.ShowNoticeBox = [this](const QString& Text, int, int) {
            Asked.append(Text);
            return Answers.isEmpty() ? kYes : Answers.takeFirst();
        };
        return Window;
    }
    // Gives null when the index has no page or the page is of another class.
    static TTBXMorvaDragPanel* Page(TKestMainForm& Window, int Index) {
        return qobject_cast<TTBXMorvaDragPanel*>(Window.FFirstTab->widget(Index));
    }
    // An untitled page has an empty file name and adds "", so the result shows page count and
    // order as well as names.
    static QStringList Names(TKestMainForm& Window) {
        QStringList Found;
        for (int Index = 0; Index < Window.FFirstTab->count(); ++Index)
            Found.append(QFileInfo(Page(Window, Index)->FFileName).fileName());
        return Found;
    }
    // The null check comes first, so a failed open is reported as a failed expectation instead of
    // being dereferenced in the wait. Null is still returned and callers have to test for it.
    TMorvaEditorSP* Open(TKestMainForm& Window, const QString& Path) {
        TMorvaEditorSP* Editor = Window.NewEditor(Path);
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }

    QStringList Asked;
    QList<int> Answers;
};

// Each row opens a.txt, sets one close style and closes the window. Style 1 asks, and the answer
// decides: 0 exits, 2 goes to the tray with the page kept, 3 goes to the tray with an untitled
// page in its place, 4 cancels. Shift turns style 2 into a real exit but leaves the stored style
// at 2, and the tray menu's exit skips the question of style 1.
TEST_F(ExitDecision, EachCloseStyleWithShiftAndTheTrayMenusExit) {
    constexpr int kNone = -1;
    const struct TCase {
        int Style, DialogAnswer;
        bool Shift, Forced;
        bool Closes, Tray, DialogShown;
        QStringList PagesAfter; // "" an untitled page
        int StyleAfter;
    } Cases[] = {
        {0, kNone, false, false, true, false, false, {}, 0},
        {1, 4, false, false, false, false, true, {"a.txt"}, 1}, // cancel, Esc or the dialog closed
        {1, 0, false, false, true, false, true, {}, 1},
        {1, 2, false, false, false, true, true, {"a.txt"}, 1},
        {1, 3, false, false, false, true, true, {""}, 1},
        {2, kNone, false, false, false, true, false, {"a.txt"}, 2},
        {2, kNone, true, false, true, false, false, {}, 2},
        {1, kNone, false, true, true, false, false, {}, 1},
        {3, kNone, false, false, false, true, false, {""}, 3},
        {4, kNone, false, false, true, false, false, {}, 0}, // stored as 99: exit, and exit from now on
    };
    // A desktop with a tray: without one the window only minimizes.
    const auto SavedTray = SystemTrayAvailable;
    // SystemTrayAvailable is a program-wide hook, so the guard puts the old one back even if the
    // test ends early.
    SystemTrayAvailable = [] { return true; };
    const auto RestoreTray = qScopeGuard([&] { SystemTrayAvailable = SavedTray; });
    for (const TCase& Case : Cases) {
        const std::string Label = "style " + std::to_string(Case.Style) + " answer " +
                                  std::to_string(Case.DialogAnswer) + (Case.Shift ? " shift" : "") +
                                  (Case.Forced ? " tray exit" : "");
        TKestMainForm& Window = Start();
        Window.NewEditor(Dir.filePath(QStringLiteral("a.txt")));
        // This must follow Start(), which sets the style to 0.
        Prefs.FExitStyle = Case.Style;
        bool DialogShown = false;
        // In rows that expect no dialog the answer would be -1, and DialogShown reveals an
        // unwanted call.
        Window.AskExitStyle = [&] {
            DialogShown = true;
            return Case.DialogAnswer;
        };
        TKeyboardState Keys;
        // The key state is stated either way: a key event of an earlier test may leave Shift down.
        Keys.Installed = true;
        // As in a Windows key state array, the high bit 0x80 means the key is down.
        Keys.Keys[VK_SHIFT] = Case.Shift ? 0x80 : 0;
        SetKeyboardState(Keys);
        ForcedExit = Case.Forced;
        EXPECT_EQ(Window.close(), Case.Closes) << Label;
        EXPECT_EQ(DialogShown, Case.DialogShown) << Label;
        EXPECT_EQ(TrayIconShown(), Case.Tray) << Label;
        EXPECT_EQ(Prefs.FExitStyle, Case.StyleAfter) << Label;
        // Pages are compared just for a refused close, where the window lives on. It must be
        // hidden exactly when the tray icon shows: a cancel leaves it visible, style 3 hides it.
        // FClosing has to be false again, or the window would still count as closing.
        if (!Case.Closes) {
            EXPECT_EQ(Names(Window), Case.PagesAfter) << Label;
            EXPECT_EQ(Window.isHidden(), Case.Tray) << Label;
            EXPECT_FALSE(Window.FTabSets->FClosing) << Label;
        }
        // The next pass starts by closing pages in Start(), which must not run under this row's
        // Shift key or forced exit.
        SetKeyboardState({});
        ForcedExit = false;
        RemoveTrayIcon();
    }
}

// Three closes of one window lead to three different questions. Two empty untitled pages get the
// plain message box, a modified page brings the dialog with the reopen choice, and a single tab
// skips the exit question but still asks about reopening. The first two are cancelled, so their
// pages remain for the next step.
TEST_F(ExitDecision, SeveralTabsAskFirstAndOnlyNamedOrModifiedDocumentsAskAboutReopening) {
    TKestMainForm& Window = Start();
    Prefs.FExitConfirmSomeTabs = Prefs.FConfirmSetLastFiles = true;
    int DialogShown = 0;
    // The false result means do not exit. The reopen flag is left untouched, as a cancelled exit
    // has no use for it.
    Window.AskConfirmExit = [&](bool&) {
        ++DialogShown;
        return false;
    };
    Window.NewEditor(QString());
    Window.NewEditor(QString());
    // Two untitled empty pages: the plain question; its cancel keeps both.
    Answers = {kCancel};
    EXPECT_FALSE(Window.close());
    EXPECT_EQ(Asked, QStringList{InstanceTitle + QStringLiteral("を終了しますか？")});
    EXPECT_EQ(Window.FFirstTab->count(), 2);
    // A modified one: the dialog with the reopen choice asks instead; its cancel keeps them too.
    Page(Window, 1)->GetMainEditor()->Modified = true;
    Asked.clear();
    EXPECT_FALSE(Window.close());
    EXPECT_EQ(DialogShown, 1);
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Window.FFirstTab->count(), 2);
    // Down to one tab: no exit question, only the reopen question for the modified document.
    Window.FTabSets->CloseDocumentTab(Page(Window, 0)->GetMainEditor(), true, true, true, false);
    // The remaining document is modified, so closing also asks about saving. That question has its
    // own hook and takes nothing from Answers.
    Window.AskSaveDocument = [](TMorvaEditorSP*) { return kNo; };
    // Needed because an empty queue answers yes; the no is what keeps FSetLastFilesTmp false in
    // the stored settings.
    Answers = {kNo};
    EXPECT_TRUE(Window.close());
    // The count is still 1 from the second close, so the dialog did not come up for the single
    // tab.
    EXPECT_EQ(DialogShown, 1);
    ASSERT_EQ(Asked.size(), 1);
    EXPECT_TRUE(Asked.front().endsWith(QStringLiteral("次回起動時に、今開いているファイルを再現しますか？")));
    EXPECT_FALSE(ReadStartupSettings().FSetLastFilesTmp);
}

TEST_F(ExitDecision, TheTwoDialogsDefaultsAnswersAndEscape) {
    TKestMainForm& Window = Start();
    // The key event goes straight to the dialog and is handled before sendEvent returns, so
    // neither focus nor a running event loop is needed.
    const auto Escape = [](QDialog& Dialog) {
        QKeyEvent Key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&Dialog, &Key);
    };
    const struct {
        int StyleDefault;
        const char* Focused;
    } Defaults[] = {{0, "終了(&E)"}, {2, "格納(&T)"}, {3, "閉じて格納(&C)"}, {7, "終了(&E)"}};
    // The preference is set before the dialog is built. A value without a button of its own, here
    // 7, falls back to the exit button just as 0 does.
    for (const auto& Case : Defaults) {
        Prefs.FExitStyleDefault = Case.StyleDefault;
        TFormTaskTrayConfirm Dialog(&Window);
        EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("終了処理の選択"));
        EXPECT_EQ(Dialog.Label1->text(), InstanceTitle + QStringLiteral("を終了しますか？\nタスクトレイに格納しますか？"));
        Dialog.show();
        EXPECT_TRUE(Dialog.DefaultButton()->isDefault());
        EXPECT_EQ(Dialog.DefaultButton()->text(), QString::fromUtf8(Case.Focused));
        // Choice holds the cancel value from the start, so a dialog dismissed without a button
        // click counts as cancelled.
        EXPECT_EQ(Dialog.Choice, TFormTaskTrayConfirm::CancelChoice);
        Escape(Dialog);
        EXPECT_EQ(Dialog.Choice, TFormTaskTrayConfirm::CancelChoice);
        EXPECT_FALSE(Dialog.isVisible());
    }
    // Pointers to members let one loop click the four buttons. The resulting numbers are the ones
    // AskExitStyle returns in the close style test: 0 exit, 2 store, 3 close and store, 4 cancel.
    const struct {
        QPushButton* TFormTaskTrayConfirm::*Button;
        int Choice;
    } Buttons[] = {{&TFormTaskTrayConfirm::ButtonExit, 0},
                   {&TFormTaskTrayConfirm::ButtonCloseAndStore, 3},
                   {&TFormTaskTrayConfirm::ButtonStore, 2},
                   {&TFormTaskTrayConfirm::ButtonCancel, 4}};
    for (const auto& Case : Buttons) {
        TFormTaskTrayConfirm Dialog(&Window);
        Dialog.show();
        (Dialog.*Case.Button)->click();
        EXPECT_EQ(Dialog.Choice, Case.Choice);
    }

    TFormConfirmExit Confirm(&Window);
    EXPECT_EQ(Confirm.windowTitle(), QStringLiteral("確認"));
    EXPECT_EQ(Confirm.ChkLastFikes->text(), QStringLiteral("終了時のファイルを再現"));
    EXPECT_FALSE(Confirm.ChkLastFikes->isChecked());
    Confirm.show();
    EXPECT_TRUE(Confirm.ButtonYes->isDefault());
    Escape(Confirm);
    EXPECT_EQ(Confirm.Answer, 0);
    // A fresh dialog is used because Escape has already dismissed the first. Its answer of 1
    // differs from the 0 that Escape left.
    TFormConfirmExit Answered(&Window);
    Answered.show();
    Answered.ButtonYes->click();
    EXPECT_EQ(Answered.Answer, 1);
}

// Shift-JIS lines with kana, 200 of them.
QByteArray SjisLines(const QString& Mark) {
    // The lines are encoded as code page 932 bytes. Mark differs per file, so a document restored
    // into the wrong tab shows in its first line.
    QByteArray Text;
    for (int Line = 0; Line < 200; ++Line)
        Text += QByteArray::fromStdString(cp932::FromUnicode(Mark + QStringLiteral("の行 %1 です\r\n").arg(Line)));
    return Text;
}

// The first block plays the session that ends: it opens three files, places caret and view, and
// closes with reopening requested. The second part plays the next start, reading the stored
// settings and comparing order, encoding, first line, row and top row with the Files table.
TEST_F(ExitDecision, TheDocumentsOfTheExitReopenAfterARestartInTheirOrderRowsAndEncodings) {
    const QString A = WriteTestFile(Dir, "a.txt", SjisLines(QStringLiteral("あ")));
    // The three bytes are the UTF-8 byte order mark, and the file is expected back with encoding
    // code 1, not 0 like its neighbours.
    QByteArray Utf8("\xEF\xBB\xBF");
    for (int Line = 0; Line < 200; ++Line)
        Utf8 += QStringLiteral("い行 %1 ○\r\n").arg(Line).toUtf8();
    const QString B = WriteTestFile(Dir, "b.txt", Utf8);
    const QString C = WriteTestFile(Dir, "c.txt", SjisLines(QStringLiteral("う")));
    // Row and top row differ in each file, so restoring the caret alone would not satisfy the
    // test: row 120 with top row 100 needs both values stored.
    const struct {
        QString Path;
        int Row, TopRow, Encoding;
        QString FirstLine;
    } Files[] = {{A, 120, 100, 0, QStringLiteral("あの行 0 です")},
                 {B, 50, 40, 1, QStringLiteral("い行 0 ○")},
                 {C, 7, 0, 0, QStringLiteral("うの行 0 です")}};
    {
        TKestMainForm& Window = Start();
        Prefs.FExitConfirmSomeTabs = Prefs.FConfirmSetLastFiles = true;
        for (const auto& File : Files) {
            TMorvaEditorSP* Editor = Open(Window, File.Path);
            ASSERT_TRUE(Editor);
            // The tab is made current and events are processed before scrolling, so the editor is
            // on show when the top row is set. The ASSERT after it stops the test if the position
            // did not take, as the later comparison would then mean nothing.
            Window.FFirstTab->setCurrentIndex(Window.FFirstTab->count() - 1);
            QCoreApplication::processEvents();
            Editor->SetRowCol(File.Row, 0);
            Editor->SetTopRow(File.TopRow);
            ASSERT_EQ(Editor->TopRow(), File.TopRow);
        }
        // The dialog's check box asks for reopening; the "no" of the question after it keeps that.
        Window.AskConfirmExit = [](bool& Reopen) {
            Reopen = true;
            return true;
        };
        Answers = {kNo};
        // Without this check the zero count after the close would also pass if the list had been
        // empty from the beginning.
        ASSERT_GT(GlobalLists()->RecentFiles.Count(), 0);
        ASSERT_TRUE(Window.close());
        EXPECT_EQ(Asked.size(), 1) << Asked.join(QStringLiteral(" | ")).toStdString();
        // Stored first, then the program-wide lists are let go.
        EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 0);
    }
    EXPECT_TRUE(ReadStartupSettings().FSetLastFilesTmp);

    // The restart: one empty document, then the stored ones.
    TKestMainForm& Window = Start();
    // Start() has set FSetLastFiles back to false, so the request to reopen comes from the flag
    // stored at the exit, read here into StartupSettings.
    StartupSettings = ReadStartupSettings();
    Window.NewEditor(QString());
    RestoreLastFiles(Window);
    // Three and not four: the untitled document opened above does not remain beside the restored
    // ones.
    ASSERT_EQ(Window.FFirstTab->count(), 3);
    EXPECT_EQ(Names(Window), (QStringList{"a.txt", "b.txt", "c.txt"}));
    for (int Index = 0; Index < 3; ++Index) {
        TMorvaEditorSP* Editor = Page(Window, Index)->GetMainEditor();
        // The files load while events are pumped, so encoding, text and position are read after
        // loading has ended.
        ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        const auto& File = Files[Index];
        EXPECT_EQ(Editor->FFileName, File.Path);
        EXPECT_EQ(Editor->FEncoding, File.Encoding) << Index;
        // The editor returns its lines as code page 932 bytes even for the UTF-8 file, so the
        // expected text is converted first.
        EXPECT_EQ(Editor->GetListString(0), cp932::FromUnicode(File.FirstLine)) << Index;
        EXPECT_EQ(Editor->Row(), File.Row) << Index;
        EXPECT_EQ(Editor->TopRow(), File.TopRow) << Index;
    }
    // The request is cleared in the stored settings and in memory. If either stayed set, a later
    // start or a second call could open the files again.
    EXPECT_FALSE(ReadStartupSettings().FSetLastFilesTmp);
    EXPECT_FALSE(StartupSettings.FSetLastFilesTmp);
    // Once only: the next start opens nothing more.
    RestoreLastFiles(Window);
    EXPECT_EQ(Window.FFirstTab->count(), 3);
}

// Names and rows are stored as parallel lists, and their lengths decide how a missing file is
// treated. Two names with no rows do not match, so gone.txt is reported; two names with two rows
// do match, and it is skipped without a word. In each case x.txt ends as the single page, with no
// untitled one beside it.
TEST_F(ExitDecision, ListsThatDoNotMatchOpenEveryNameAndReportTheMissingOnes) {
    const QString X = WriteTestFile(Dir, "x.txt", "1\r\n2\r\n3\r\n");
    const QString Missing = Dir.filePath(QStringLiteral("gone.txt"));
    const struct {
        QStringList Names, Rows;
        QStringList Reported;
        int Row;
    } Cases[] = {
        // No rows stored: every name opens without a position, missing ones are reported.
        {{Missing, X}, {}, {Missing + QStringLiteral("\nが存在しません。")}, 0},
        // Matching lists pass a missing file over silently; a row that is no number is row 0.
        {{Missing, X}, {QStringLiteral("1"), QStringLiteral("zwei")}, {}, 0},
        {{X}, {QStringLiteral("2")}, {}, 2},
    };
    for (const auto& Case : Cases) {
        TKestMainForm& Window = Start();
        // Start() turns this off, so it is set again in each pass before the lists are saved.
        Prefs.FSetLastFiles = true;
        LastFilesLists() = {Case.Names, Case.Rows, {}};
        SaveLastFiles();
        Window.NewEditor(QString());
        RestoreLastFiles(Window);
        // Start() empties Asked in each pass, so the comparison covers the messages of this
        // restore alone.
        EXPECT_EQ(Asked, Case.Reported);
        ASSERT_EQ(Names(Window), QStringList{"x.txt"});
        TMorvaEditorSP* Editor = Page(Window, 0)->GetMainEditor();
        ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        // The text "2" restores row 2, while "zwei" cannot be read as a number and gives row 0,
        // the same as no stored row.
        EXPECT_EQ(Editor->Row(), Case.Row);
    }
}

} // namespace

// What the preferences and the editors' own events reach: every editor of every kind of page takes the
// settings at the settings-changed broadcast, the wheel scrolls in the settings' steps, a triple click
// selects by its setting, and the status bar follows the active editor.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/EditorStrings.h"
#include "mainwindow/ExclusiveLockCommands.h"
#include "editor/MorvaEditorExProp.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsSave.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/TabSets.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

namespace {

using SettingsReachEditors = MainWindowTest;

// Changes Prefs or the shared user properties and checks that the open editors and the status bar
// act on them. Some settings are read at the moment of use, as with the wheel, while others are
// handed to open editors by BroadcastPrefsChanged, so a test has to broadcast after changing them.
// The tests build a main window, get an editor from it, send it events or move the caret, and read
// the result from the editor or from labels found by name. Prefs outlives a test, and the wheel
// and click tests put their setting back to 0.
TMorvaEditorSP* EditorWithText(TKestMainForm& Window, const std::string& Text) {
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->Lines()->SetText(Text);
    Editor->SetRowCol(0, 0);
    return Editor;
}

// A label that does not exist gives (missing) and not an empty text, because some checks expect a
// label to be there and empty.
QString LabelText(TKestMainForm& Window, const char* Name) {
    const auto* Label = Window.findChild<QLabel*>(QString::fromLatin1(Name));
    return Label ? Label->text() : QStringLiteral("(missing)");
}

TEST_F(SettingsReachEditors, TheBroadcastGivesEveryEditorOfEveryPageTheStoredSettings) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Plain = Window.NewEditor(QString());
    TMorvaEditorSP* Split = Window.NewEditor(QString());
    auto* SplitPage = qobject_cast<TTBXMorvaEditorBasicPanel*>(Window.GetDiffPage(Split));
    ASSERT_TRUE(SplitPage && SplitPage->ToggleSplit());
    TTBXMorvaDiffPanel* Compare = Window.FTabSets->CreateDiffPage(false, -1);
    ASSERT_TRUE(Plain && Compare && SplitPage->SecondEditor());
    const QList<TMorvaEditorSP*> Editors{Plain, Split, SplitPage->SecondEditor(), Compare->LeftPane(),
                                         Compare->RightPane()};

    // The preferences write the store; the settings are read back from it and announced.
    Prefs.UserDefFlgEx = true;
    Prefs.FUndoMax = 77;
    Prefs.FSmartIndent = true;
    Prefs.FTripleClickEvent = 1;
    Prefs.FRegExpRange = 9;
    Prefs.FScrollEOF = true;
    SaveAllSettings(*MainSettingsForm());
    // Other values overwrite the saved ones, so 77 and the rest can only come back from the store
    // when the settings are reloaded.
    Prefs.FUndoMax = 5;
    Prefs.FSmartIndent = false;
    Prefs.FTripleClickEvent = 0;
    Prefs.FRegExpRange = 2;
    Prefs.FScrollEOF = false;
    ReloadSettings(false);
    ASSERT_EQ(Prefs.FUndoMax, 77);
    // The tab width is set in the user properties, not in Prefs, and the same broadcast has to
    // carry it.
    MainSettingsForm()->UserProp->Caret()->SetTabSpaceCount(6);
    Window.BroadcastPrefsChanged();
    for (TMorvaEditorSP* Editor : Editors) {
        const std::string Which = Editor->metaObject()->className();
        EXPECT_EQ(Editor->UndoListMax(), 77) << Which;
        EXPECT_TRUE(Editor->SmartIndent) << Which;
        EXPECT_FALSE(Editor->CanTripleClick) << Which;
        EXPECT_EQ(Editor->FindLineFeedCount(), 9) << Which;
        EXPECT_EQ(Editor->Caret()->TabSpaceCount(), 6) << Which;
    }
    // Compare panes keep what their kind needs over the user properties.
    EXPECT_FALSE(Compare->LeftPane()->WordWrap());
    EXPECT_FALSE(Compare->LeftPane()->Leftbar()->ShowNumber());
}

TEST_F(SettingsReachEditors, TheWheelScrollsByTheRowsOrPagesTheSettingsName) {
    TKestMainForm& Window = MakeForm();
    Window.resize(800, 600);
    ShowAndSettle(Window);
    std::string Text;
    // Enough lines that two pages down from row 10 do not reach the end, which would cut the step
    // short.
    for (int Line = 0; Line < 400; ++Line)
        Text += "line\r\n";
    TMorvaEditorSP* Editor = EditorWithText(Window, Text);
    QApplication::processEvents();
    const int Visible = Editor->VisibleRowCount();
    ASSERT_GT(Visible, 4);
    // One notch down: an angle delta of -120 is a standard wheel step, negative when turned
    // towards the user. The event goes straight to the viewport, with its middle given in both
    // local and global coordinates.
    const auto TurnDown = [&] {
        const QPoint At(Editor->viewport()->width() / 2, Editor->viewport()->height() / 2);
        QWheelEvent Wheel(At, Editor->viewport()->mapToGlobal(At), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Editor->viewport(), &Wheel);
    };
    // Mode 1 scrolls by Rows. Mode 2 goes by Page instead: 0 is half a page rounded down, 1 a
    // page, 3 two pages. With 31 visible rows these move the top row from 10 to 25, 41 and 72.
    const struct {
        int Mode, Rows, Page, Expected;
    } Cases[] = {{1, 4, 0, 4}, {1, 7, 0, 7}, {2, 3, 0, Visible / 2}, {2, 3, 1, Visible}, {2, 3, 3, 2 * Visible}};
    for (const auto& Case : Cases) {
        Prefs.FMouseWheelScroll = Case.Mode;
        Prefs.FMouseWheelGyo = Case.Rows;
        Prefs.FMouseWheelPage = Case.Page;
        // Each case starts from the same row; no broadcast is needed, as the wheel reads Prefs
        // when it turns.
        Editor->SetTopRow(10);
        TurnDown();
        EXPECT_EQ(Editor->TopRow(), 10 + Case.Expected) << Case.Mode << " " << Case.Rows << " " << Case.Page;
    }
    Prefs.FMouseWheelScroll = 0;
}

TEST_F(SettingsReachEditors, ATripleClickSelectsTheLineAsTheSettingSays) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = EditorWithText(Window, "alpha beta\r\nsecond\r\n");
    QApplication::processEvents();
    // Seven characters and a pixel in is on the e of beta, half way down the first row, so a
    // double click there lands inside a word.
    const QPoint At(Editor->GetLeftMargin() + Editor->CharWidth() * 7 + 1,
                    Editor->GetTopMargin() + Editor->RowHeight() / 2);
    // Setting 0 takes the line with its break, 2 the line without it.
    const struct {
        int Setting;
        std::string Selected;
    } Cases[] = {{0, "alpha beta\r\n"}, {2, "alpha beta"}, {1, ""}}; // 1: the third click is a plain click
    // A loaded machine may take long between the clicks; each case's first press forgets the last.
    const int SavedInterval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(10000);
    for (const auto& Case : Cases) {
        Prefs.FTripleClickEvent = Case.Setting;
        // The editor keeps its own triple-click flag, so a changed setting has to be broadcast
        // before the clicks.
        Window.BroadcastPrefsChanged();
        Editor->SetRowCol(1, 0);
        QTest::mouseDClick(Editor->viewport(), Qt::LeftButton, {}, At);
        QTest::mouseClick(Editor->viewport(), Qt::LeftButton, {}, At);
        EXPECT_EQ(Editor->GetSelText(), Case.Selected) << Case.Setting;
    }
    QApplication::setDoubleClickInterval(SavedInterval);
    Prefs.FTripleClickEvent = 0;
}

TEST_F(SettingsReachEditors, TheStatusBarFollowsTheCaretTheSelectionAndTheFileLock) {
    TKestMainForm& Window = MakeForm();
    Prefs.FStatusBtnList.SetCommaText("TBXToolWindow1,TBXLabelSelLength,TBXLabelWideSelCount,TBXLabelSelGyoCount,"
                                      "TBXLabelShare,TBXLabelIME,TBXLabelCaps,TBXLabelNum");
    ShowAndSettle(Window);
    Window.ApplyStatusBarItems();
    const QString Path = WriteTestFile(Dir, "locked.txt", "ab\r\ncd\r\n");
    Window.OpenFileList(nullptr, {Path});
    TMorvaEditorSP* Editor = nullptr;
    // The file loads while events run, so the active editor is usable once it carries the path and
    // is no longer loading.
    ASSERT_TRUE(PumpUntil([&] {
        Editor = Window.GetActiveEditor();
        return Editor && Editor->FFileName == Path && !Editor->FLoading;
    }));
    Editor->setFocus();
    QApplication::processEvents();

    Editor->SetRowCol(1, 1);
    // The label counts from 1, the editor from 0.
    EXPECT_EQ(LabelText(Window, "TBXToolWindow1"), QStringLiteral("2 : 2"));
    EXPECT_EQ(LabelText(Window, "TBXLabelIME"), QStringLiteral("A"));
    // Nothing selected: the three counts stay empty.
    EXPECT_EQ(LabelText(Window, "TBXLabelSelLength"), QString());
    // Two letters, a line break and two letters: 6 bytes, 4 characters, 2 rows.
    Editor->SetSelStart(0);
    Editor->SetSelLength(6);
    EXPECT_EQ(LabelText(Window, "TBXLabelSelLength"), QStringLiteral("6"));
    EXPECT_EQ(LabelText(Window, "TBXLabelWideSelCount"), QStringLiteral("4"));
    EXPECT_EQ(LabelText(Window, "TBXLabelSelGyoCount"), QStringLiteral("2"));
    EXPECT_EQ(Window.findChild<QLabel*>(QStringLiteral("TBXLabelWideSelCount"))->toolTip(),
              QStringLiteral("選択文字数 4"));

    ToggleExclusiveLock(&Window, Editor);
    ASSERT_TRUE(Editor->IsLocked());
    EXPECT_EQ(LabelText(Window, "TBXLabelShare"), QStringLiteral("排他"));
    ToggleExclusiveLock(&Window, Editor);
    // Without the lock the label holds three full-width spaces, not an empty text.
    EXPECT_EQ(LabelText(Window, "TBXLabelShare"), QStringLiteral("　　　"));
    CloseForm();
}


TEST_F(SettingsReachEditors, TheSecondViewOfASplitPageLooksAsTheFirst) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TEditorProp* User = MainSettingsForm()->UserProp;
    User->Caret()->SetTabSpaceCount(6);
    // Flipped, not set, so the value differs from the one before, whatever that was.
    User->Marks()->EofMark()->SetVisible(!User->Marks()->EofMark()->Visible());
    const bool EofShown = User->Marks()->EofMark()->Visible();
    const auto LooksLikeTheUsers = [&](TMorvaEditorSP* Editor, const char* Which) {
        EXPECT_EQ(Editor->Caret()->TabSpaceCount(), 6) << Which;
        EXPECT_EQ(Editor->Marks()->EofMark()->Visible(), EofShown) << Which;
    };

    // The properties changed before this page was made and nothing is broadcast, so both views
    // must take them as they are created.
    TMorvaEditorSP* Split = Window.NewEditor(QString());
    auto* SplitPage = qobject_cast<TTBXMorvaEditorBasicPanel*>(Window.GetDiffPage(Split));
    ASSERT_TRUE(SplitPage && SplitPage->ToggleSplit() && SplitPage->SecondEditor());
    LooksLikeTheUsers(Split, "first view");
    LooksLikeTheUsers(SplitPage->SecondEditor(), "second view");
}

} // namespace

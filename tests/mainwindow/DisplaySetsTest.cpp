// The main window and the per-file-type display sets: a loaded document takes the set of its
// extension, the set menus list the sets and apply them by hand, and the status-bar items dialog
// decides which items the status bar shows.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/CommandGroups.h"
#include "platform/Cp932.h"
#include "settings/ExtPrefsObj.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "base/controls/StatusPanels.h"
#include "settings/dialogs/UnitStatusToolbar.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include <utility>

namespace {

// Each test starts with a form already made and one stored set, which gives ".txt" files a tab
// width of three. An editor's FExtPrefsIndex is 0 for the standard set and 1 for this added one,
// the same order the menus use. The set is saved as well as added, because the first show of the
// window drops what is in memory and reads the store. The sets and the status-item list are
// global, so TearDown clears the one and restores the other.
class DisplaySets : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        FreeExtPrefsObjects();
        TExtPrefsObj* Set = AddExtPrefsObject();
        Set->ViewName = cp932::FromUnicode(QStringLiteral("幅広"));
        Set->OrgTab = true;
        Set->TabSpaceCount = 3;
        TStringList Extensions;
        // Lower case on purpose: a later test loads "notes.TXT" and expects a match, so the
        // comparison must ignore case.
        Extensions.Add(".txt");
        Set->SetFileExtList(Extensions);
        SaveExtPrefsObjects();
        FSavedStatusItems.Assign(Prefs.FStatusBtnList);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        FreeExtPrefsObjects();
        Prefs.FStatusBtnList.Assign(FSavedStatusItems);
    }

    // Returns only after the pump has seen FLoading fall, so callers can read the editor at once.
    // The checks are EXPECT because gtest's ASSERT cannot be used in a function that returns a
    // value; after a failed load the editor still comes back.
    TMorvaEditorSP* Load(const char* Name) {
        const QString Path = WriteTestFile(Dir, Name, "a\tb\r\n");
        TMorvaEditorSP* Editor = Form->NewEditor(QString());
        EXPECT_TRUE(Form->LoadChecked(Editor, Path, -1, {}, 0, 0, 0, 9, 0, 0));
        EXPECT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }

    // A checked entry gets a "*" after its text, so one list comparison covers the order, the
    // captions and the mark.
    static QStringList Captions(QMenu& Menu) {
        QStringList Texts;
        for (const QAction* Item : Menu.actions())
            Texts << Item->text() + (Item->isChecked() ? "*" : "");
        return Texts;
    }

private:
    TStringList FSavedStatusItems;
};

TEST_F(DisplaySets, ADocumentTakesTheSetOfItsExtensionAndOthersKeepTheStandard) {
    TMorvaEditorSP* Text = Load("notes.TXT");
    EXPECT_EQ(Text->FExtPrefsIndex, 1);
    EXPECT_EQ(Text->Caret()->TabSpaceCount(), 3);

    TMorvaEditorSP* Code = Load("main.c");
    // No set names ".c", so the document falls back to index 0 and its tab width of 8.
    EXPECT_EQ(Code->FExtPrefsIndex, 0);
    EXPECT_EQ(Code->Caret()->TabSpaceCount(), 8);
}

TEST_F(DisplaySets, TheMenusListTheSetsAndApplyTheChosenOneByHand) {
    // The first show reads the sets from the store again.
    FreeExtPrefsObjects();
    ShowAndSettle(*Form);
    // One object although the menus show two entries: the standard set is not held in this list.
    ASSERT_EQ(ExtPrefsObjects().size(), 1u);
    TMorvaEditorSP* Editor = Load("main.c");
    QMenu* ViewMenu = Form->findChild<QMenu*>(QStringLiteral("TBXSubmenuItemSubPrefs"));
    ASSERT_TRUE(ViewMenu);
    // Emitting the signal stands in for opening the menu, so the captions are compared without a
    // popup on screen.
    emit ViewMenu->aboutToShow();
    EXPECT_EQ(Captions(*ViewMenu), (QStringList{"標準*", "幅広"}));
    emit Form->TBXSubPrefsMenu->aboutToShow();
    EXPECT_EQ(Captions(*Form->TBXSubPrefsMenu), (QStringList{"標準*", "幅広"}));

    // By its extension main.c would keep index 0, so the 1 below can come only from this entry.
    // FExtPrefsFixed then marks the set as chosen by hand.
    Form->TBXSubPrefsMenu->actions().at(1)->trigger();
    EXPECT_EQ(Editor->FExtPrefsIndex, 1);
    EXPECT_TRUE(Editor->FExtPrefsFixed);
    EXPECT_EQ(Editor->Caret()->TabSpaceCount(), 3);
    EXPECT_EQ(Form->StatusItem(QStringLiteral("TBXSubPrefs"))->text(), QStringLiteral("幅広"));

    // A colouring chosen again leaves the hand-chosen set alone.
    FreeExtPrefsObjects();
    Form->SetFountainByIndex(Editor, 0);
    EXPECT_EQ(Editor->FExtPrefsIndex, 1);
}

TEST_F(DisplaySets, TheStatusBarDialogShowsAndStoresTheChosenItems) {
    Prefs.FStatusBtnList.SetCommaText("TBXSubPrefs,TBXFountain,TBXLabelMoji");
    Form->ApplyStatusBarItems();
    CommandNamed(*Form, "ActionStatusbar")->trigger();
    auto* Dialog = Form->findChild<TFormStatusToolbar*>();
    ASSERT_TRUE(Dialog);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("ステータスバー表示設定"));
    ASSERT_EQ(Dialog->CheckListBox1->count(), 13);
    EXPECT_EQ(Dialog->CheckedNames(), (QStringList{"TBXSubPrefs", "TBXFountain", "TBXLabelMoji"}));

    // "強調表示" off, "選択バイト数" on.
    Dialog->CheckListBox1->item(5)->setCheckState(Qt::Unchecked);
    Dialog->CheckListBox1->item(2)->setCheckState(Qt::Checked);
    Dialog->ApplyClick();
    // The stored order is that of the dialog's rows, not of the clicks: row 2 was checked last but
    // comes first, and row 5 has dropped out.
    EXPECT_EQ(Prefs.FStatusBtnList.CommaText(), "TBXLabelSelLength,TBXSubPrefs,TBXLabelMoji");
    // isVisibleTo asks whether the item would show inside the form, so the answer does not depend
    // on the form itself being on screen.
    EXPECT_FALSE(Form->StatusItem(QStringLiteral("TBXFountain"))->isVisibleTo(Form.get()));
    EXPECT_TRUE(Form->StatusItem(QStringLiteral("TBXLabelSelLength"))->isVisibleTo(Form.get()));
    EXPECT_TRUE(Dialog->isVisible()) << "the dialog stays open";
    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + "\\MAIN", false));
    EXPECT_EQ(Registry.ReadString(QStringLiteral("FStatusBtnList")), QStringLiteral("TBXLabelSelLength,TBXSubPrefs,TBXLabelMoji"));

    for (int Row = 0; Row < Dialog->CheckListBox1->count(); ++Row)
        Dialog->CheckListBox1->item(Row)->setCheckState(Qt::Unchecked);
    // With nothing checked the list must be stored empty, rather than fall back to some default
    // selection.
    Dialog->ApplyClick();
    EXPECT_EQ(Prefs.FStatusBtnList.Count(), 0);
    EXPECT_FALSE(Form->StatusItem(QStringLiteral("TBXSubPrefs"))->isVisibleTo(Form.get()));
}

TEST_F(DisplaySets, TheSelectionCountsCarryTheirHintsBeforeAnythingIsCounted) {
    // No document is loaded and nothing is selected, so the hints must be there once the form is
    // made. std::pair turns the literals into const char*, which lets names of different lengths
    // share one list.
    for (const auto& [Name, Hint] : {std::pair{"TBXLabelSelLength", "選択バイト数数"},
                                     std::pair{"TBXLabelWideSelCount", "選択文字数"},
                                     std::pair{"TBXLabelSelGyoCount", "選択行数"}})
        EXPECT_EQ(Form->StatusItem(QString::fromLatin1(Name))->toolTip(), QString::fromUtf8(Hint)) << Name;
}

} // namespace

// In mainwindow_tests: the commands run from the main window's HTML menu and toolbar.
// The HTML menu and toolbar of the main window: every command of the table does its insertion on a
// document, the user tag submenu, the table dialog, the palette on a selected colour code, and the
// toolbar shown by the setting and the toggle.
#include "tools/HtmlCommands.h"

#include "platform/Cp932.h"
#include "engine/EditorStrings.h"
#include "tools/FormTable.h"
#include "tools/HtmlColorPalette.h"
#include "tools/HtmlTags.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "platform/TStringList.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

// Document text is compared byte for byte in code page 932, so Japanese expectations written as
// UTF-8 have to be converted first.
std::string CommandSjis(const char* Utf8) { return cp932::FromUnicode(QString::fromUtf8(Utf8)); }

class HtmlCommandsOnADocument : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The settings are global. They are captured before the form is made and before any test
        // changes them, so that TearDown can put them back.
        Saved = CapturePrefs();
        MakeForm();
        Editor = Form->NewEditor(QString());
        ASSERT_TRUE(Editor);
        // Lower-case tags are the starting point of every test here; the ones that need capitals
        // turn this off themselves.
        Prefs.FLittleTag = true;
    }
    void TearDown() override {
        RestorePrefs(Saved);
        // The user tag list is global as well and is not left to the settings snapshot: entries
        // added by one test would otherwise still be there for the next.
        FreeUserTagList();
        MainWindowTest::TearDown();
    }
    // The document's text after the command ran over the selection Selected of Text.
    std::string Run(const char* Command, const std::string& Text, const std::string& Selected = {}) {
        Editor->Lines()->SetText(Text);
        // Without a selection the caret goes behind the last character. Otherwise the first
        // occurrence is selected, so Selected has to occur in Text.
        const std::size_t At = Selected.empty() ? Text.size() : Text.find(Selected);
        Editor->SetSelStart(static_cast<int>(At));
        Editor->SetSelLength(static_cast<int>(Selected.size()));
        QAction* Item = Form->Action(QString::fromLatin1(Command));
        // A fatal assertion cannot be used in a function that returns a value, so a missing action
        // is reported here and then skipped by the test below.
        EXPECT_TRUE(Item) << Command;
        if (Item)
            Item->trigger();
        return Editor->Lines()->Text();
    }
    // The document that SetUp opens in the form; the fixture does not delete it.
    TMorvaEditorSP* Editor = nullptr;
    TPrefsSnapshot Saved;
};

// The expected texts pin where the selection ends up: between the tags for ActionBold, inside the
// value attribute for ActionTextTag, in front of the insertion for ActionBR and behind it for
// ActionWWWImg. The closing line break of each result is the document's own, which lies outside
// the selection.
TEST_F(HtmlCommandsOnADocument, TagsWrapTheSelectionInTheirCaseAndTheSelectionKeepsItsOwn) {
    const struct {
        const char* Command;
        std::string Expected;
    } Cases[] = {
        {"ActionBold", "<b>Abc</b>\r\n"},
        {"ActionH3", "<h3>Abc</h3>\r\n"},
        {"ActionFont", "<font color=\"\">Abc</font>\r\n"},
        {"ActionCenter", "<div align=\"center\">\r\nAbc\r\n</div>\r\n"},
        {"ActionTextTag", "<input type=\"text\" size=\"\" maxlength=\"\" name=\"\" value=\"Abc\">\r\n"},
        {"ActionBR", "Abc<br>\r\n"},
        {"ActionHTMLComment", "<!--Abc-->\r\n"},
        {"ActionHREF", "<a href=\"\">Abc</a>\r\n"},
        {"ActionWWWImg", "<img src=\"\" alt=\"\">Abc\r\n"},
        {"ActionListbox", "<select name=\"\" size=\"3\">\r\n\t<option value=\"\"></option>\r\n</select>\r\nAbc\r\n"},
        {"ActionSubmitTag", CommandSjis("<input type=\"submit\" name=\"\" value=\"送信\">Abc\r\n")},
        {"ActionRadioButton", "<input type=\"radio\" name=\"\" value=\"\">\r\nAbc\r\n"},
        {"ActionLT", "Abc&lt;\r\n"},
        {"ActionCP", "Abc&copy;\r\n"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Run(Case.Command, "Abc\r\n", "Abc"), Case.Expected) << Case.Command;
    // With the setting off the tags turn to capitals, but the entity must not: names such as &amp;
    // are case-sensitive in HTML.
    Prefs.FLittleTag = false;
    EXPECT_EQ(Run("ActionItalic", "Abc\r\n", "Abc"), "<I>Abc</I>\r\n");
    EXPECT_EQ(Run("ActionAmp", "Abc\r\n", "Abc"), "Abc&amp;\r\n");
}

TEST_F(HtmlCommandsOnADocument, HRListsFramesAndTheBasicPageBuildTheirLines) {
    // The caret stands at the end of an unfinished line, so the rule is added right there with a
    // break after it.
    EXPECT_EQ(Run("ActionHR", "ab"), "ab<hr>\r\n");
    // After a selection the rule gets a line of its own: "x", then a break, the tag and a break,
    // then the break the document already had. That makes two breaks at the end.
    EXPECT_EQ(Run("ActionHR", "x\r\n", "x"), "x\r\n<hr>\r\n\r\n");
    // Two lines and their final break: five lines, no empty item.
    EXPECT_EQ(Run("ActionBULLET1", "a\r\nb\r\n", "a\r\nb\r\n"), "<ul>\r\n\t<li>a</li>\r\n\t<li>b</li>\r\n</ul>\r\n");
    // With nothing selected only the list's own two lines appear, without an item.
    EXPECT_EQ(Run("ActionBULLET2", ""), "<ol>\r\n</ol>\r\n");
    // This command inserts the Yoko template, whose frameset is divided by rows; the Tate one is
    // divided by cols.
    EXPECT_EQ(Run("ActionFrameJoge", ""), DefaultFrameYokoTemplate());
    // A stored page would be inserted in place of the built-in skeleton, so it is emptied first.
    Prefs.FKihonHTML.clear();
    EXPECT_EQ(Run("ActionHTMLFirst", ""), KihonHTMLText());
}

TEST_F(HtmlCommandsOnADocument, AReadOnlyOrLoadingDocumentTakesNothing) {
    Editor->Lines()->SetText("Abc");
    Editor->SetReadOnly(true);
    Form->Action(QStringLiteral("ActionBold"))->trigger();
    EXPECT_EQ(Editor->Lines()->Text(), "Abc");
    Editor->SetReadOnly(false);
    // The read-only state was lifted just before, so the loading flag alone has to stop this
    // second command. It is lowered again before the fixture closes the form.
    Editor->FLoading = true;
    Form->Action(QStringLiteral("ActionP"))->trigger();
    Editor->FLoading = false;
    EXPECT_EQ(Editor->Lines()->Text(), "Abc");
}

TEST_F(HtmlCommandsOnADocument, TheHtmlMenuHoldsTheTableInItsOrderWithTheBrowsersAndTheTagSettings) {
    QMenu* Menu = Form->mnuHTML;
    ASSERT_TRUE(Menu);
    EXPECT_EQ(Menu->title(), QStringLiteral("HTML(&M)"));
    EXPECT_TRUE(Form->SpTBXToolbar1->actions().contains(Menu->menuAction()));
    // Entries are listed by object name, or by their text if they have none. That is why the
    // heading submenu is found under its Japanese title at position 1.
    QStringList Top;
    for (QAction* Item : Menu->actions())
        if (!Item->isSeparator())
            Top << (Item->objectName().isEmpty() ? Item->text() : Item->objectName());
    EXPECT_EQ(Top.first(), QStringLiteral("ActionHTMLFirst"));
    EXPECT_EQ(Top.at(1), QStringLiteral("<H1>..<H6>タグの挿入"));
    // These are checked for presence only; the order is pinned just for the first two entries.
    for (const char* Name : {"ActionHTMLColor", "ActionGetFilepath", "mnuHTMLTag", "ActionIE", "ActionNN",
                             "SpTBXItemBrowserPreview1", "ActionHTMLComment"})
        EXPECT_TRUE(Top.contains(QString::fromLatin1(Name))) << Name;
    EXPECT_EQ(Form->Action(QStringLiteral("ActionBold"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+B")));
    EXPECT_TRUE(Form->findChild<QAction*>(QStringLiteral("mnuHTMLTag2")));
    // The toolbar, whose buttons are made when it first shows: the comment right after the table.
    EXPECT_TRUE(Form->SpTBXDockHTML->actions().isEmpty());
    Form->SpTBXDockHTML->show();
    const QList<QAction*> Buttons = Form->SpTBXDockHTML->actions();
    const qsizetype Table = Buttons.indexOf(Form->Action(QStringLiteral("ActionTable")));
    // A missing button would give -1, and the next line would then look at the first button
    // instead of failing for the right reason.
    ASSERT_GE(Table, 0);
    // value() gives null past the end, so a table button in last place fails the comparison
    // without reading out of range.
    EXPECT_EQ(Buttons.value(Table + 1), Form->Action(QStringLiteral("ActionHTMLComment")));
}

// The submenu is covered through its menu action, since its picture is set there and not on a
// command.
TEST_F(HtmlCommandsOnADocument, TheCommandsPicturesShowTheirLabelsWhenAskedFor) {
    for (QAction* Item : {Form->Action(QStringLiteral("ActionBold")), Form->Action(QStringLiteral("ActionTable")),
                          Form->SpTBXSubmenuItemUserTag->menuAction()}) {
        ASSERT_TRUE(Item);
        const QImage Picture = Item->icon().pixmap(32, 32).toImage();
        // An icon may hand out a smaller picture than asked for, or none. The size is settled
        // first because the pixel reads below rely on 32 by 32.
        ASSERT_EQ(Picture.size(), QSize(32, 32)) << Item->objectName().toStdString();
        EXPECT_EQ(Picture.pixelColor(0, 0).alpha(), 0); // outside the rounded face
        EXPECT_EQ(Picture.pixelColor(4, 4), QColor(0xF4, 0xF7, 0xFC));
        // Only pixels of exactly the label colour count. Smoothed edges are blends and drop out,
        // so the test asks for a handful of full ones and not for a certain shape.
        int Label = 0;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X)
                Label += Picture.pixelColor(X, Y) == QColor(0x1F, 0x3A, 0x6E);
        EXPECT_GT(Label, 5) << Item->objectName().toStdString();
        EXPECT_FALSE(Item->icon().pixmap(16, 16, QIcon::Disabled).isNull());
    }
}

TEST_F(HtmlCommandsOnADocument, TheToolbarShowsForSettingZeroAndTheToggleHidesIt) {
    Prefs.FShowHTMLMenu = 0;
    // A widget counts as visible only while its window is shown, so the form must be up before the
    // toolbar is asked.
    ShowAndSettle(*Form);
    // Changing the setting does nothing by itself; the toolbar follows it when this is called.
    Form->UpdateHTMLToolbar();
    EXPECT_TRUE(Form->SpTBXDockHTML->isVisible());
    QAction* Toggle = Form->Action(QStringLiteral("SpTBXVisibilityToggleItem1"));
    EXPECT_TRUE(Toggle->isChecked());
    Toggle->trigger();
    EXPECT_FALSE(Form->SpTBXDockHTML->isVisible());
    // The toggle has already hidden the toolbar, so this shows that the value 2 does not bring it
    // back.
    Prefs.FShowHTMLMenu = 2;
    Form->UpdateHTMLToolbar();
    EXPECT_FALSE(Form->SpTBXDockHTML->isVisible());
}

TEST_F(HtmlCommandsOnADocument, UserTagsInsertWithTheCaretBetweenTheirTexts) {
    UserTags().Clear();
    // Entries go in threes: start text, end text, name. These six make one full tag and one blank
    // tag, and the padding supplies the rest.
    for (const char* Entry : {"<SPAN>", "</SPAN>", "span", "", "", ""})
        UserTags().Add(Entry);
    PadUserTagList();
    // The menu is built from the list, so it has to be rebuilt after the list has changed.
    Form->BuildUserTagMenu();
    const QList<QAction*> Items = Form->SpTBXSubmenuItemUserTag->actions();
    ASSERT_EQ(Items.size(), kUserTagCount);
    EXPECT_EQ(Items[0]->text(), QStringLiteral("span(&A)"));
    // A tag without a name gets a numbered label. Labels count from 1 and object names from 0, so
    // index 2 is number 3, letter C and suffix 2.
    EXPECT_EQ(Items[2]->text(), QStringLiteral("ユーザータグ3(&C)"));
    EXPECT_EQ(Items[2]->objectName(), QStringLiteral("SpTBXSubmenuItemUserTag2"));

    Editor->Lines()->SetText("ab");
    Editor->SetSelStart(1);
    Items[0]->trigger();
    EXPECT_EQ(Editor->Lines()->Text(), "a<SPAN></SPAN>b");
    // The insertion began at 1 and the start text is 6 long, so the caret lands at 7, between the
    // two texts.
    EXPECT_EQ(Editor->GetSelStart(), 7);
    Editor->SetSelStart(7);
    Editor->SetSelLength(0);
    Editor->Lines()->SetText("xy");
    Editor->SetSelStart(0);
    Editor->SetSelLength(2);
    Items[0]->trigger();
    EXPECT_EQ(Editor->Lines()->Text(), "<SPAN>xy</SPAN>");
    // With a selection the caret goes behind everything: 6 + 2 + 7 = 15.
    EXPECT_EQ(Editor->GetSelStart(), 15);
}

TEST_F(HtmlCommandsOnADocument, TheTableDialogGivesRowsOfCells) {
    const auto SavedRun = RunTableDialog;
    RunTableDialog = [](TFormTable& Dialog) {
        // The first field is the number of rows and the second the number of columns: 1 and 3 give
        // one tr holding three td.
        Dialog.NumberEdit1->setValue(1);
        Dialog.NumberEdit2->setValue(3);
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(Run("ActionTable", ""),
              "<table border=\"1\">\r\n\t<tbody>\r\n\t\t<tr>\r\n\t\t\t<td></td>\r\n\t\t\t<td></td>\r\n\t\t\t<td></td>\r\n"
              "\t\t</tr>\r\n\t</tbody>\r\n</table>\r\n");
    // A cancelled dialog must leave the document as it was.
    RunTableDialog = [](TFormTable&) { return int(QDialog::Rejected); };
    EXPECT_EQ(Run("ActionTable", "keep"), "keep");
    RunTableDialog = SavedRun;

    TFormTable Dialog;
    EXPECT_EQ(Dialog.Rows(), 2);
    EXPECT_EQ(Dialog.NumberEdit2->minimum(), 1);
}

// The hash is remembered from the selected code and decides the form of the code that replaces it.
// The digits come back in capitals even though lower-case tags are on.
TEST_F(HtmlCommandsOnADocument, ThePaletteKeepsOrDropsTheHashAsTheSelectedCodeDid) {
    for (const auto& [Text, Hash] : {std::pair{"ff0000", false}, std::pair{"#ff0000", true}}) {
        Run("ActionHTMLColor", Text, Text);
        THtmlColorPalette* Palette = Form->MorvaColorPalette1;
        ASSERT_TRUE(Palette->PoppedUp());
        EXPECT_EQ(Palette->WithHash, Hash) << Text;
        EXPECT_EQ(Palette->Palette()->ForegroundColor(), QColor(255, 0, 0)) << Text;
        Palette->InsertPaletteColor(Qt::LeftButton);
        EXPECT_EQ(Editor->Lines()->Text(), std::string(Hash ? "#FF0000" : "FF0000")) << Text;
    }
}

} // namespace

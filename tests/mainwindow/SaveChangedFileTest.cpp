// A save over a file that changed on disk since the window read or last wrote it: asked first,
// whatever the change watch says. And the stamp the change watch compares with follows every save,
// a first save from an untitled document and the upper editor of a split page included.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/EditorStrings.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/WindowListMenus.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

QByteArray Contents(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
}

// What another program's save does: new bytes, and a time that is not the one the window knows.
void WriteElsewhere(const QString& Path, const QByteArray& Bytes, int SecondsLater = 5) {
    const QDateTime Known = QFileInfo(Path).lastModified();
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Bytes);
    ASSERT_TRUE(File.setFileTime(Known.addSecs(SecondsLater), QFileDevice::FileModificationTime));
}

class SaveChangedFile : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SaveServices().AskYesCancel = [this](QWidget*, const QString& Message) {
            Questions << Message;
            return Answer;
        };
        MakeForm();
        ShowAndSettle(*Form);
        Path = WriteTestFile(Dir, "shared.txt", "first\r\n");
    }

    TTBXMorvaEditorBasicPanel* Open(const QString& File) {
        TMorvaEditorSP* Editor = Form->NewEditor(File);
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor));
    }
    // What the user types: the whole text replaced, which marks the document modified.
    void Type(TMorvaEditorSP* Editor, const char* Text) {
        Editor->SelectAll();
        Editor->SetSelText(Text);
        QAction* Save = Form->Action(QStringLiteral("ActionFileSave"));
        EXPECT_TRUE(PumpUntil([Save] { return Save->isEnabled(); }));
    }
    void Save() { Form->Action(QStringLiteral("ActionFileSave"))->trigger(); }

    QString Path;
    QStringList Questions;
    int Answer = mrCancel;
};

TEST_F(SaveChangedFile, TheLaterOfTwoEditorsAsksBeforeWritingOverTheOthersSave) {
    Prefs.FWatch = false;
    TTBXMorvaEditorBasicPanel* Page = Open(Path);
    ASSERT_TRUE(Page);
    TMorvaEditorSP* Mine = Page->MainEditor();
    // The other editor reads the same file, edits and saves it.
    TMorvaEditorSP Other;
    Other.SetText("theirs\r\n");
    Other.FLineEnd = Mine->FLineEnd;
    ASSERT_TRUE(Other.Save(Path, Mine->FEncoding, Mine->FLineEnd, false, false));
    WriteElsewhere(Path, Contents(Path));
    Type(Mine, "mine\r\n");

    Save();
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], Path + QStringLiteral("\r\n") + MessageText(122) + QStringLiteral("\r\n") + MessageText(76));
    EXPECT_EQ(Contents(Path), "theirs\r\n");
    EXPECT_TRUE(Mine->Modified);

    Answer = mrYes;
    Save();
    EXPECT_EQ(Questions.size(), 2);
    EXPECT_EQ(Contents(Path), "mine\r\n");
    EXPECT_FALSE(Mine->Modified);
    // The window's own save is no change by someone else: the next save asks nothing.
    Type(Mine, "mine again\r\n");
    Save();
    EXPECT_EQ(Questions.size(), 2);
    EXPECT_EQ(Contents(Path), "mine again\r\n");
    EXPECT_FALSE(Page->CheckFileChanged());
}

TEST_F(SaveChangedFile, ASizeChangeAloneCountsAndAFileGoneSinceIsWrittenWithoutAQuestion) {
    TTBXMorvaEditorBasicPanel* Page = Open(Path);
    ASSERT_TRUE(Page);
    TMorvaEditorSP* Mine = Page->MainEditor();
    WriteElsewhere(Path, "first and more\r\n", 0);
    Type(Mine, "mine\r\n");
    Save();
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(Contents(Path), "first and more\r\n");
    ASSERT_TRUE(QFile::remove(Path));
    Save();
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_EQ(Contents(Path), "mine\r\n");
}

TEST_F(SaveChangedFile, AFirstSaveFromUntitledIsWatchedAndListedUnderItsName) {
    TTBXMorvaEditorBasicPanel* Page = Open(QString());
    ASSERT_TRUE(Page);
    TMorvaEditorSP* Editor = Page->MainEditor();
    Type(Editor, "new text\r\n");
    const QString Named = Dir.filePath(QStringLiteral("named.txt"));
    SaveServices().ChooseSaveName = [&](QWidget*, TMorvaEditorSP*, TSaveChoice& Choice) {
        Choice.FileName = Named;
        return true;
    };
    Form->Action(QStringLiteral("ActionFileSaveAs"))->trigger();
    ASSERT_EQ(Contents(Named), "new text\r\n");
    EXPECT_FALSE(Page->CheckFileChanged());
    QMenu Menu;
    FillTabListMenu(*Form, Menu, 0, true);
    ASSERT_EQ(Menu.actions().size(), 1);
    EXPECT_EQ(Menu.actions()[0]->text(), QStringLiteral("named.txt"));
    EXPECT_EQ(Menu.actions()[0]->toolTip(), Named);
    WriteElsewhere(Named, "changed\r\n");
    EXPECT_TRUE(Page->CheckFileChanged());
}

TEST_F(SaveChangedFile, TheUpperEditorOfASplitPageSeesChangesAndItsOwnSaves) {
    TTBXMorvaEditorBasicPanel* Page = Open(Path);
    ASSERT_TRUE(Page);
    ASSERT_TRUE(Page->ToggleSplit());
    TMorvaEditorSP* Upper = Page->SecondEditor();
    Upper->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return Page->GetFocusedEditor() == Upper; }));
    EXPECT_FALSE(Page->CheckFileChanged());
    WriteElsewhere(Path, "changed\r\n");
    EXPECT_TRUE(Page->CheckFileChanged());
    // Saving from the upper editor is the window's own change, for both editors.
    Answer = mrYes;
    Type(Upper, "saved from above\r\n");
    Save();
    EXPECT_EQ(Contents(Path), "saved from above\r\n");
    EXPECT_FALSE(Page->CheckFileChanged());
    Page->MainEditor()->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return Page->GetFocusedEditor() == Page->MainEditor(); }));
    EXPECT_FALSE(Page->CheckFileChanged());
}

} // namespace

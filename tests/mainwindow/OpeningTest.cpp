// Opening documents: the hand-over list and its parameters, the check for a file already open and
// its choices, the stored caret, the open dialog's files and the recent lists.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/CommandLineOpen.h"
#include "settings/DocumentMemory.h"
#include "mainwindow/DocumentOpening.h"
#include "services/FormSameFile.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Opens documents through hand-over texts, NewEditor and the open dialog's result, then compares
// the window's pages, carets and search settings with what was asked for. Entries of a hand-over
// text are joined by this separator, and a trailing one adds no further document. Loads end
// asynchronously, so a test calls Settled before it reads carets or text. The question about a
// file already open goes through the AskSameFileChoice hook, which the fixture replaces with one
// that records the call in Asked and returns Answer.
const QString Sep = QStringLiteral("*?\\?*");

class Opening : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Moves the user's data folder into the test directory. The caret history is freed right
        // after, so that one made under the former folder is not carried on.
        qputenv("XDG_DATA_HOME", Dir.filePath(QStringLiteral("data")).toUtf8());
        FreeCaretHistory();
        CreateGlobalLists();
        Window = &MakeForm();
        Prefs.FSameFileDialog = true;
        Prefs.FSaveRowCol = false;
        Prefs.FSaveShiori = false;
        // Reads Answer at the time of the call, so a test can change the reply between two
        // openings. Asked keeps the ReopenAllowed flag of each question, and its length is the
        // number of questions.
        AskSameFileChoice = [this](TTabEditorBasicForm&, bool ReopenAllowed) {
            Asked.append(ReopenAllowed);
            return Answer;
        };
        for (const char* Name : {"a.txt", "b.txt"})
            WriteLines(QString::fromLatin1(Name), 8);
    }
    void TearDown() override {
        // The replaced hook holds this fixture's pointer and must not outlive it.
        AskSameFileChoice = Default;
        FreeCaretHistory();
        qunsetenv("XDG_DATA_HOME");
        MainWindowTest::TearDown();
    }

    // Numbers the lines from 1 while editor rows count from 0, so row 0 reads "1 line of text".
    // WriteOnly truncates, so a second call with the same name replaces the content, which the
    // reload test uses as a change on disk.
    QString WriteLines(const QString& Name, int Count, const QByteArray& Line = "line of text") {
        QFile Out(Dir.filePath(Name));
        EXPECT_TRUE(Out.open(QIODevice::WriteOnly));
        for (int i = 1; i <= Count; ++i)
            Out.write(QByteArray::number(i) + ' ' + Line + "\r\n");
        return Out.fileName();
    }
    QString PathOf(const char* Name) const { return Dir.filePath(QString::fromLatin1(Name)); }
    // Lists the names in page order; an untitled document shows up as an empty string.
    QStringList Files() const {
        QStringList Names;
        for (TMorvaEditorSP* Editor : Window->PageEditors())
            Names.append(Editor->FFileName);
        return Names;
    }
    bool Settled() const {
        // The list is taken once, before pumping, so a page added during the wait is not waited
        // for.
        const auto Editors = Window->PageEditors();
        return PumpUntil([&] {
            return std::none_of(Editors.begin(), Editors.end(), [](TMorvaEditorSP* E) { return E->FLoading; });
        });
    }
    // Matches the full path exactly, case included, and gives nullptr when no page has it.
    TMorvaEditorSP* EditorOf(const QString& Path) const {
        for (TMorvaEditorSP* Editor : Window->PageEditors())
            if (Editor->FFileName == Path)
                return Editor;
        return nullptr;
    }

    TKestMainForm* Window = nullptr;
    int Answer = TFormSameFile::NoChoice;
    QList<bool> Asked;
    // Initialised when the fixture is constructed, before SetUp replaces the hook, and so holds
    // the original for TearDown.
    const std::function<int(TTabEditorBasicForm&, bool)> Default = AskSameFileChoice;
};

TEST_F(Opening, TheSeparatorsGiveTheSameListAndAnEmptyTextOpensNothing) {
    OpenHandOverText(*Window, QString(), Dir.path());
    EXPECT_TRUE(Files().isEmpty());
    // One text ends in a separator and the other does not; both must give two documents. The bare
    // names are resolved against the directory passed along.
    for (const QString& Text : {QStringLiteral("a.txt") + Sep + QStringLiteral("b.txt") + Sep,
                                QStringLiteral("a.txt") + Sep + QStringLiteral("b.txt")}) {
        OpenHandOverText(*Window, Text, Dir.path());
        ASSERT_TRUE(Settled());
        EXPECT_EQ(Files(), (QStringList{PathOf("a.txt"), PathOf("b.txt")}));
        Prefs.FSameFileDialog = false; // the second round finds both open
    }
    // In the first round neither file was open, and in the second the question was switched off.
    EXPECT_TRUE(Asked.isEmpty());
}

TEST_F(Opening, OnlyTheFirstArgumentTakesAnUntouchedEmptyTab) {
    Window->NewEditor(QString());
    OpenHandOverText(*Window, PathOf("a.txt") + Sep + PathOf("b.txt") + Sep, QString());
    ASSERT_TRUE(Settled());
    // Two pages and not three: a.txt took over the empty tab and b.txt got one of its own.
    EXPECT_EQ(Files(), (QStringList{PathOf("a.txt"), PathOf("b.txt")}));
    // A tab that was typed in is no longer untouched.
    Prefs.FSameFileDialog = false;
    TMorvaEditorSP* Typed = Window->NewEditor(QString());
    Typed->SetText("x");
    WriteLines(QStringLiteral("c.txt"), 1);
    OpenHandOverText(*Window, PathOf("c.txt"), QString());
    ASSERT_TRUE(Settled());
    // a.txt, b.txt, the typed tab and c.txt.
    EXPECT_EQ(Files().size(), 4);
    EXPECT_EQ(Files().back(), PathOf("c.txt"));
}

TEST_F(Opening, AMissingNameOpensAsANewDocumentUnderItsNameUnlessTheStartWasSilent) {
    SilentStart = true;
    // During a silent start missing names are dropped without a page; the same kind of name opens
    // one as soon as the flag is off.
    OpenHandOverText(*Window, PathOf("gone.txt") + Sep + PathOf("also gone") + Sep, QString());
    EXPECT_TRUE(Files().isEmpty());
    SilentStart = false;
    OpenHandOverText(*Window, PathOf("gone.txt") + Sep, QString());
    EXPECT_EQ(Files(), QStringList{PathOf("gone.txt")});
    // A name of something that is no file opens an empty document.
    OpenHandOverText(*Window, Dir.path() + Sep, QString());
    EXPECT_EQ(Files(), (QStringList{PathOf("gone.txt"), QString()}));
    // A whole tail that names a file ends the silent start.
    SilentStart = true;
    // The text has no separator, only a quoted path, and is recognised as one file name as a
    // whole.
    OpenHandOverText(*Window, QLatin1Char('"') + PathOf("a.txt") + QLatin1Char('"'), QString());
    EXPECT_FALSE(SilentStart);
    ASSERT_TRUE(Settled());
    // Only the last page is compared, which holds whether a.txt took the empty document's tab or a
    // new one.
    EXPECT_EQ(Files().back(), PathOf("a.txt"));
}

TEST_F(Opening, JumpsGoToTheLineAndColumnAndSearchTheText) {
    // Lines and columns are handed over counting from 1 and stored from 0, so 5,3 becomes row 4,
    // column 2. In the /g form the fields are parted by ->\<- and the sequence -<\>- inside the
    // search text stands for a double quote. The 7 gives row 6 and the closing 4 gives column 3.
    OpenHandOverText(*Window,
                     QStringLiteral("/I=a.txt=5,3") + Sep +
                         QStringLiteral("/g=b.txt->\\<-te-<\\>-xt->\\<-0->\\<-100->\\<-7->\\<-9->\\<-4") + Sep,
                     Dir.path());
    ASSERT_TRUE(Settled());
    TMorvaEditorSP* A = EditorOf(PathOf("a.txt"));
    TMorvaEditorSP* B = EditorOf(PathOf("b.txt"));
    ASSERT_TRUE(A && B);
    EXPECT_EQ(A->Row(), 4);
    EXPECT_EQ(A->Col(), 2);
    EXPECT_EQ(B->Row(), 6);
    EXPECT_EQ(B->Col(), 3);
    EXPECT_EQ(B->FindString(), "te\"xt");
    EXPECT_EQ(unsigned(B->ExSearchOptions()), unsigned(moMatchCase));
    // A jump into a file that is open already moves its caret there without a question.
    OpenHandOverText(*Window, QStringLiteral("/I=a.txt=2"), Dir.path());
    EXPECT_TRUE(Asked.isEmpty());
    EXPECT_EQ(Window->PageEditors().size(), 2);
    EXPECT_EQ(A->Row(), 1);
    EXPECT_EQ(A->Col(), 0);
    EXPECT_EQ(Window->FFirstTab->currentWidget(), PageOfWidget(A));
}

TEST_F(Opening, ASearchTextShiftJisCannotHoldIsRefusedWithAMessage) {
    QString Shown;
    // The message is modal, so its answer is queued before the opening starts. The timer waits for
    // the box, gathers the text of its labels and closes it with mrOk.
    QTimer::singleShot(0, [&] {
        PumpUntil([] { return QApplication::activeModalWidget() != nullptr; });
        if (auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget())) {
            for (QLabel* Label : Box->findChildren<QLabel*>())
                Shown += Label->text();
            Box->done(mrOk);
        }
    });
    OpenHandOverText(*Window, QStringLiteral("/G=a.txt=한글=0=0=3=9=0"), Dir.path());
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Shown.contains(QStringLiteral("Shift-JIS"))) << Shown.toStdString();
    TMorvaEditorSP* A = EditorOf(PathOf("a.txt"));
    ASSERT_TRUE(A);
    EXPECT_EQ(A->Row(), 2);
    EXPECT_TRUE(A->FindString().empty());
}

// The grep tool hands over its find text as typed: 〜 ‖ − — are searched as their code page 932 twins.
TEST_F(Opening, ASearchTextOfJisFormsIsSearchedAsTheirTwins) {
    OpenHandOverText(*Window, QStringLiteral("/G=a.txt=\u301C\u2016\u2212\u2014=0=0=3=9=0"), Dir.path());
    ASSERT_TRUE(Settled());
    TMorvaEditorSP* A = EditorOf(PathOf("a.txt"));
    ASSERT_TRUE(A);
    // Two bytes for each character in order: U+301C gives 81 60, U+2016 gives 81 61, U+2212 gives
    // 81 7C and U+2014 gives 81 5C.
    EXPECT_EQ(A->FindString(), "\x81\x60\x81\x61\x81\x7C\x81\x5C");
}

// A file with characters Shift-JIS lacks opens with a notice; a grep hit in it is jumped to once the
// notice is answered, at the column of the line as the editor shows it ("?" for each such character).
TEST_F(Opening, AJumpIntoAFileThatOpensWithANoticeIsMadeAfterIt) {
    const QString Text = QStringLiteral("one\r\n\u301C\u2016 ab\r\n");
    WriteTestFile(Dir, "u8.txt", Text.toUtf8());
    // The byte order mark FF FE announces little-endian text, while utf16() gives the host's
    // order, so this file is well formed on a little-endian machine.
    WriteTestFile(Dir, "u16.txt",
                  QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2));
    QStringList Notices;
    // Answers the notice at once and keeps its text, so no box has to be closed and the notices
    // can be counted for each file.
    Window->ShowNoticeBox = [&Notices](const QString& Shown, int, int) {
        Notices << Shown;
        return int(mrOk);
    };
    for (const char* Name : {"u8.txt", "u16.txt"}) {
        Notices.clear();
        OpenHandOverText(*Window,
                         QStringLiteral("/G=%1->\\<-ab->\\<-0->\\<-0->\\<-2->\\<-9->\\<-4").arg(QString::fromLatin1(Name)),
                         Dir.path());
        ASSERT_TRUE(Settled()) << Name;
        TMorvaEditorSP* Editor = EditorOf(PathOf(Name));
        ASSERT_TRUE(Editor) << Name;
        EXPECT_EQ(Notices.size(), 1) << Name;
        EXPECT_TRUE(Editor->ReadOnly()) << Name;
        EXPECT_EQ(Editor->Row(), 1) << Name;
        EXPECT_EQ(Editor->Col(), 3) << Name;
        EXPECT_EQ(Editor->GetListString(1).substr(std::size_t(Editor->Col()), 2), "ab") << Name;
    }
}

TEST_F(Opening, SameFileChoices) {
    TMorvaEditorSP* A = Window->NewEditor(PathOf("a.txt"));
    ASSERT_TRUE(Settled());
    A->SetRowCol(3, 2);
    const struct {
        int Answer;
        bool Activates;
    } Cases[] = {{TFormSameFile::ActivateChoice, true}, {TFormSameFile::NothingChoice, false}, {TFormSameFile::NoChoice, false}};
    TMorvaEditorSP* B = Window->NewEditor(PathOf("b.txt"));
    ASSERT_TRUE(Settled());
    for (const auto& Case : Cases) {
        // Brings b.txt to the front before each case; otherwise a.txt could be in front already
        // and activation would prove nothing.
        Window->FFirstTab->setCurrentWidget(PageOfWidget(B));
        Answer = Case.Answer;
        // NewEditor returns nullptr when it makes no new editor, whatever the answer was.
        EXPECT_EQ(Window->NewEditor(PathOf("a.txt")), nullptr);
        EXPECT_EQ(Window->FFirstTab->count(), 2);
        EXPECT_EQ(Window->FFirstTab->currentWidget(), PageOfWidget(Case.Activates ? A : B)) << Case.Answer;
    }
    EXPECT_EQ(Asked, (QList<bool>{true, true, true}));
    // Without the question the tab is only activated.
    Prefs.FSameFileDialog = false;
    Window->FFirstTab->setCurrentWidget(PageOfWidget(B));
    EXPECT_EQ(Window->NewEditor(PathOf("a.txt")), nullptr);
    EXPECT_EQ(Window->FFirstTab->currentWidget(), PageOfWidget(A));
    EXPECT_EQ(Asked.size(), 3);
    // Opening the same name in another case is another file.
    QFile::copy(PathOf("a.txt"), PathOf("A.TXT"));
    EXPECT_NE(Window->NewEditor(PathOf("A.TXT")), nullptr);
    EXPECT_EQ(Window->FFirstTab->count(), 3);
}

// Names handed over hold the tabs' painting back while they open; the question about one already
// open is asked over tabs that paint, as every other question of an opening is.
TEST_F(Opening, TheSameFileQuestionOfAHandOverIsAskedOverTabsThatPaint) {
    Window->NewEditor(PathOf("a.txt"));
    ASSERT_TRUE(Settled());
    QList<bool> Painting;
    AskSameFileChoice = [&](TTabEditorBasicForm&, bool) {
        // Both the tab widget and its bar have to accept updates at the moment the question is
        // asked.
        Painting << (Window->FFirstTab->updatesEnabled() && Window->FFirstTab->tabBar()->updatesEnabled());
        return int(TFormSameFile::NothingChoice);
    };
    // b.txt comes first, so the hand-over is already under way when a.txt, which is open, raises
    // the question.
    OpenHandOverText(*Window, PathOf("b.txt") + Sep + PathOf("a.txt") + Sep, QString());
    ASSERT_TRUE(Settled());
    // One entry that is true checks two things: the question came once, and the tabs were
    // painting.
    EXPECT_EQ(Painting, QList<bool>{true});
    EXPECT_EQ(Files(), (QStringList{PathOf("a.txt"), PathOf("b.txt")}));
    EXPECT_FALSE(Window->FTabSets->TabsUpdating());
}

TEST_F(Opening, CloseAndOpenAgainReloadsTheOnlyTabInPlaceAndReplacesOneOfSeveral) {
    TMorvaEditorSP* A = Window->NewEditor(PathOf("a.txt"));
    ASSERT_TRUE(Settled());
    A->SetRowCol(3, 2);
    // The text on disk changes but the editor's does not, so the new first line below can only
    // come from a reload.
    WriteLines(QStringLiteral("a.txt"), 8, "changed on disk");
    Answer = TFormSameFile::ReopenChoice;
    // The reload happens in the existing editor, so there is no new one to return; the page, its
    // caret and its name stay.
    EXPECT_EQ(Window->NewEditor(PathOf("a.txt")), nullptr);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Window->FFirstTab->count(), 1);
    EXPECT_EQ(Window->FFirstTab->widget(0), PageOfWidget(A));
    EXPECT_EQ(A->GetListString(0), "1 changed on disk");
    EXPECT_EQ(A->Row(), 3);
    EXPECT_EQ(A->Col(), 2);
    EXPECT_EQ(A->FFileName, PathOf("a.txt"));

    Window->NewEditor(PathOf("b.txt"));
    ASSERT_TRUE(Settled());
    // With b.txt open as well, the old page is closed and a new one is added at the end, so the
    // order becomes b.txt, a.txt.
    TMorvaEditorSP* Again = Window->NewEditor(PathOf("a.txt"));
    ASSERT_TRUE(Again);
    // A may be destroyed by now; its address is compared but never followed.
    EXPECT_NE(Again, A);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Files(), (QStringList{PathOf("b.txt"), PathOf("a.txt")}));
}

TEST_F(Opening, TheSameFileDialogsTextsAndChoices) {
    TFormSameFile Dialog(Window);
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("動作選択"));
    EXPECT_EQ(Dialog.Button1->text(), QStringLiteral("閉じてから開く(&L)"));
    EXPECT_EQ(Dialog.Button2->text(), QStringLiteral("アクティブにする(&A)"));
    EXPECT_EQ(Dialog.Button3->text(), QStringLiteral("何もしない(&N)"));
    Dialog.show();
    EXPECT_EQ(Dialog.Label1->text(),
              QStringLiteral("開いているファイルを再度開こうとしています。\nQuilletは同じファイルを複数表示できません。"));
    Dialog.Button2->click();
    EXPECT_EQ(Dialog.Choice, TFormSameFile::ActivateChoice);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    TFormSameFile Escaped(Window);
    Escaped.show();
    QKeyEvent Escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&Escaped, &Escape);
    // Escape leaves the choice at NoChoice, which differs from pressing the button for doing
    // nothing: that one has NothingChoice.
    EXPECT_EQ(Escaped.Choice, TFormSameFile::NoChoice);
    EXPECT_EQ(Escaped.result(), QDialog::Rejected);
}

TEST_F(Opening, AStoredCaretIsTakenWhenTheUserKeepsThemAndNotForAJump) {
    // The first two numbers are the row and the column. The files have eight lines, so row 6
    // exists and the caret need not be clamped.
    ASSERT_TRUE(CaretHistory().WritePosition(PathOf("a.txt"), {6, 4, 2, 0}));
    ASSERT_TRUE(CaretHistory().WritePosition(PathOf("b.txt"), {6, 4, 2, 0}));
    Prefs.FSaveRowCol = true;
    TMorvaEditorSP* A = Window->NewEditor(PathOf("a.txt"));
    OpenHandOverText(*Window, QStringLiteral("/I=b.txt=2"), Dir.path());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(A->Row(), 6);
    EXPECT_EQ(A->Col(), 4);
    EXPECT_EQ(EditorOf(PathOf("b.txt"))->Row(), 1);
    Prefs.FSaveRowCol = false;
    WriteLines(QStringLiteral("c.txt"), 8);
    ASSERT_TRUE(CaretHistory().WritePosition(PathOf("c.txt"), {6, 4, 2, 0}));
    TMorvaEditorSP* C = Window->NewEditor(PathOf("c.txt"));
    ASSERT_TRUE(Settled());
    // A position is stored for c.txt too, but with the preference off it is not used.
    EXPECT_EQ(C->Row(), 0);
}

TEST_F(Opening, DialogFilesFillAnUntouchedTabFirstAndAllTakeTheReadOnlyBox) {
    WriteLines(QStringLiteral("c.txt"), 1);
    const auto Saved = RunOpenDialog;
    // Stands in for the dialog and returns three files with the read-only box ticked and the third
    // filter chosen.
    RunOpenDialog = [this](TTabEditorBasicForm*, const QString&) {
        TOpenDialogResult Result;
        Result.Chosen = true;
        Result.Files = {PathOf("a.txt"), PathOf("b.txt"), PathOf("c.txt")};
        Result.FilterIndex = 3;
        Result.ReadOnly = true;
        return Result;
    };
    TMorvaEditorSP* Empty = Window->NewEditor(QString());
    OpenFilesFromDialog(*Window, Empty, QString());
    // Put back before the first ASSERT, so a failure cannot leave the hook pointing at this
    // fixture.
    RunOpenDialog = Saved;
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Files(), (QStringList{PathOf("a.txt"), PathOf("b.txt"), PathOf("c.txt")}));
    // The first file was loaded into the very editor that was empty, not into a new one placed in
    // front.
    EXPECT_EQ(Window->PageEditors().front(), Empty);
    for (TMorvaEditorSP* Editor : Window->PageEditors())
        EXPECT_TRUE(Editor->ReadOnly());
    EXPECT_EQ(Prefs.FDialogExtSelect, 3);
}

TEST_F(Opening, LoadedFilesEnterTheRecentListsExceptHandedOverPages) {
    WriteLines(QStringLiteral("page.htm"), 1);
    OpenHandOverText(*Window, QStringLiteral("a.txt") + Sep + QStringLiteral("/H=page.htm") + Sep, Dir.path());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Files().size(), 2);
    // Both files are open, but only a.txt is listed: the entry with /H= is left out.
    ASSERT_EQ(GlobalLists()->RecentFiles.Count(), 1);
    EXPECT_EQ(GlobalLists()->RecentFiles.Get(0), PathOf("a.txt"));
    EXPECT_EQ(GlobalLists()->RecentFolders.Get(0), Dir.path());
}

} // namespace

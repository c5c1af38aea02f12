// Loading a file into a tab: the checks before the load and their texts, the reuse of an untouched
// empty tab, the step after the load, and opening several dropped files.
#include "tests/mainwindow/MainWindowFixture.h"

#include "editor/FileLock.h"
#include "colouring/FountainLoader.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorExProp.h"
#include "mainwindow/PageNames.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/TabLoadTexts.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Loads files into tabs of a real main window and records the message boxes that come up on the
// way. The fixture puts its own function in place of ShowNoticeBox: it stores text, kind and
// buttons in Notices and returns Answer, so a test sets Answer before a load and reads Notices
// after it. Load makes a new empty tab, starts the checked load and pumps events until reading has
// ended; tests about tab reuse or open requests call the form directly. Prefs and the settings
// form are shared beyond one test, so changed values are saved first and put back.
struct TNotice {
    QString Text;
    int Kind, Buttons;
};

class TabLoad : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Taken before anything in the test can change them, as TearDown writes them back.
        FSavedShareMode = Prefs.ShareMode;
        FSavedFDropFileCount = Prefs.FDropFileCount;
        // Creates the lists that the tests later read through GlobalLists(), such as the recent
        // files and folders.
        CreateGlobalLists();
        MakeForm();
        // The hook belongs to the form, so it is set once the form exists. It reads Answer at the
        // time of the call, which lets a test change its reply between two loads.
        Form->ShowNoticeBox = [this](const QString& Text, int Kind, int Buttons) {
            Notices.push_back({Text, Kind, Buttons});
            return Answer;
        };
    }
    void TearDown() override {
        // The base fixture is taken down while the test's own settings still hold; only then do
        // the old values return.
        MainWindowTest::TearDown();
        Prefs.ShareMode = FSavedShareMode;
        Prefs.FDropFileCount = FSavedFDropFileCount;
    }

    // Writes a file of exactly the given number of bytes. The file is closed when File goes out of
    // scope, so its content is on disk before the path is used.
    QString MakeFile(const QString& Name, qint64 Bytes) {
        const QString Path = Dir.filePath(Name);
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray Line(63, 'x');
        Line.append('\n');
        // Lines are 64 bytes with their line feed, and the last one is cut to what is left: 100
        // bytes become 64 + 36. Left then drops to -28 and ends the loop; 0 bytes give an empty
        // file.
        for (qint64 Left = Bytes; Left > 0; Left -= Line.size())
            File.write(Line.constData(), std::min<qint64>(Left, Line.size()));
        return Path;
    }

    // Loads into a new empty tab and waits for the read to end.
    bool Load(const QString& Path, TMorvaEditorSP*& Editor) {
        Editor = Form->NewEditor(QString());
        // The result only says whether the load was started; how it ended is in the editor's
        // FLoadSucceeded.
        const bool Started = Form->LoadChecked(Editor, Path, -1, {}, 0, 0, 0, 9, 0, 0);
        // A refused load closes the tab made for it, so the pointer is tested for null before
        // FLoading is read.
        EXPECT_TRUE(PumpUntil([&] { return !Editor || !Editor->FLoading; }));
        return Started;
    }

    // Null when the editor sits on no page of this class.
    TTBXMorvaEditorBasicPanel* PageOf(TMorvaEditorSP* Editor) {
        return qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor));
    }

    std::vector<TNotice> Notices;
    // The button that the next message box reports as pressed.
    int Answer = mrOk;

private:
    decltype(Prefs.ShareMode) FSavedShareMode{};
    decltype(Prefs.FDropFileCount) FSavedFDropFileCount{};
};

TEST_F(TabLoad, AMissingFileAPipeAndAFolderAreRefusedAsMissing) {
    const QString Fifo = Dir.filePath(QStringLiteral("pipe"));
    // A pipe exists on disk but is no regular file. Opening one for reading without a writer
    // blocks, so it has to be refused before it is opened.
    ASSERT_EQ(mkfifo(Fifo.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("folder")));
    Form->NewEditor(QString()); // the last tab closed would open a new empty one
    for (const QString& Path : {Dir.filePath(QStringLiteral("none.txt")), Fifo, Dir.filePath(QStringLiteral("folder"))}) {
        // Cleared for each path, so that the count of 1 below belongs to this path alone.
        Notices.clear();
        // Counted before Load adds its own tab; the same count afterwards shows that the tab has
        // gone again.
        const int TabsBefore = Form->FFirstTab->count();
        TMorvaEditorSP* Editor = nullptr;
        EXPECT_FALSE(Load(Path, Editor));
        ASSERT_EQ(Notices.size(), 1u) << Path.toStdString();
        EXPECT_EQ(Notices[0].Text, Path + QStringLiteral("\r\nファイルが存在しません。"));
        EXPECT_EQ(Notices[0].Kind, 1);
        EXPECT_EQ(Notices[0].Buttons, 16);
        // The failed load leaves no empty tab behind.
        EXPECT_EQ(Form->FFirstTab->count(), TabsBefore) << Path.toStdString();
    }
}

TEST_F(TabLoad, AFileOfTheSizeLimitAsksFirstAndOneByteLessDoesNot) {
    TQuilletSettingsParts* Parts = MainSettingsForm();
    ASSERT_TRUE(Parts && Parts->UserProp);
    // The settings form is shared, so its limit is kept here and written back at the end of the
    // test.
    const int Saved = Parts->UserProp->MaxReadSize;
    Parts->UserProp->MaxReadSize = 2;
    // The setting counts megabytes: 2 gives 2 * 1024 * 1024 = 2097152 bytes. A file of 2097151
    // bytes loads without a question, one of 2097152 asks, so the limit itself already counts as
    // large.
    const qint64 Limit = 2 * 1024 * 1024;
    const QString Small = MakeFile(QStringLiteral("small.txt"), Limit - 1);
    TMorvaEditorSP* Editor = nullptr;
    EXPECT_TRUE(Load(Small, Editor));
    EXPECT_TRUE(Notices.empty());
    EXPECT_TRUE(Editor->FLoadSucceeded);

    const QString Big = MakeFile(QStringLiteral("big.txt"), Limit);
    // Has to be set before the load, because the question is answered while LoadChecked runs.
    Answer = mrCancel;
    const int TabsBefore = Form->FFirstTab->count();
    EXPECT_FALSE(Load(Big, Editor));
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Text, Big + QStringLiteral("\r\n\r\nこのファイルは、サイズが約 2MBです。\r\n"
                                                   "読み込み処理に時間がかかる可能性があります。\r\n\r\n処理を継続しますか?"));
    EXPECT_EQ(Notices[0].Kind, 0);
    EXPECT_EQ(Notices[0].Buttons, 9);
    // Cancel abandons the load: the tab made for it is closed.
    EXPECT_EQ(Form->FFirstTab->count(), TabsBefore);

    Notices.clear();
    // The same file is asked about again, once, since the earlier answer is not remembered; Yes
    // lets the load run to its end.
    Answer = mrYes;
    EXPECT_TRUE(Load(Big, Editor));
    EXPECT_EQ(Notices.size(), 1u);
    EXPECT_TRUE(Editor->FLoadSucceeded);
    Parts->UserProp->MaxReadSize = Saved;
}

TEST_F(TabLoad, SizesAreMeasuredIn64Bits) {
    // 5 GB are 5368709120 bytes, more than 32 bits hold; the result must be 5120 and not what is
    // left after an overflow.
    EXPECT_EQ(WholeMegabytes(5LL * 1024 * 1024 * 1024), 5 * 1024);
    // 3 << 30 is 3221225472, above the largest signed 32-bit number, 2147483647. The text must
    // name 3072MB, and name it once.
    EXPECT_EQ(LargeFileQuestionText(QStringLiteral("f"), WholeMegabytes(3LL << 30)).count(QStringLiteral("3072MB")), 1);
}

TEST_F(TabLoad, AReadOnlyFileOpensProtectedWithoutAQuestion) {
    const QString Path = MakeFile(QStringLiteral("ro.txt"), 100);
    ASSERT_TRUE(QFile::setPermissions(Path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    int Probes = 0;
    // Counts its calls and returns 1. It must stay at 0: a file without write permission is
    // settled before the probe would be asked.
    Form->FileOpenModeProbe = [&](const QString&) { return ++Probes, 1; };
    TMorvaEditorSP* Editor = nullptr;
    EXPECT_TRUE(Load(Path, Editor));
    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(Probes, 0);
    EXPECT_TRUE(Editor->ReadOnly());
    EXPECT_TRUE(Editor->FNotSave);
    // The editor holds no lock on a file that it will not write.
    EXPECT_FALSE(Editor->IsLocked());
}

TEST_F(TabLoad, WhetherAFileOpensReadOnlyIsThisProcesssOwnAccess) {
    // A user allowed to write everything writes a file that others may write, whatever its owner's
    // bit; anyone else who owns it may not.
    const bool WritesAll = ::geteuid() == 0;
    // Each case gives the permission bits and whether the editor must come up read-only. With no
    // write bit at all the answer is true even for a user who may write everything; the middle
    // case is the one that depends on WritesAll.
    const struct {
        const char* Name;
        QFileDevice::Permissions Mode;
        bool ReadOnly;
    } Cases[] = {
        {"owner writes", QFileDevice::ReadOwner | QFileDevice::WriteOwner, false},
        {"others write, the owner not", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther, !WritesAll},
        {"nobody writes", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, true},
    };
    for (const auto& Case : Cases) {
        const QString Path = MakeFile(QString::fromLatin1(Case.Name) + QStringLiteral(".txt"), 10);
        // Set after the content is written, since MakeFile itself needs write access.
        ASSERT_TRUE(QFile::setPermissions(Path, Case.Mode));
        TMorvaEditorSP* Editor = nullptr;
        EXPECT_TRUE(Load(Path, Editor)) << Case.Name;
        EXPECT_EQ(Editor->ReadOnly(), Case.ReadOnly) << Case.Name;
        // FNotSave follows ReadOnly in each case, so a read-only document is also barred from
        // being saved over its file.
        EXPECT_EQ(Editor->FNotSave, Case.ReadOnly) << Case.Name;
    }
    // Opening read-only because of permissions is silent, unlike a lock held by someone else.
    EXPECT_TRUE(Notices.empty());
}

TEST_F(TabLoad, AFileHeldByAnotherEditorOpensReadOnlyAfterTheWarning) {
    const QString Path = MakeFile(QStringLiteral("held.txt"), 100);
    // Set before both the foreign lock and the load, as the sharing mode is what this case depends
    // on.
    Prefs.ShareMode = 1;
    // Stays in scope to the end of the test, so the file is held throughout the load.
    TFileLock Other;
    ASSERT_TRUE(Other.Acquire(Path));
    TMorvaEditorSP* Editor = nullptr;
    // The warning only informs: the load still starts and succeeds, but the document is read-only.
    EXPECT_TRUE(Load(Path, Editor));
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Text, Path + QStringLiteral("\r\n\r\n他のアプリケーションによって、書き込みが禁止されています。\r\n"
                                                    "リードオンリー＆排他制御無しで読み込みます。"));
    EXPECT_EQ(Notices[0].Kind, 1);
    EXPECT_EQ(Notices[0].Buttons, 4);
    EXPECT_TRUE(Editor->FLoadSucceeded);
    EXPECT_TRUE(Editor->ReadOnly());
    EXPECT_TRUE(Editor->FNotSave);
    // The lock belongs to Other; the editor has not taken one of its own.
    EXPECT_FALSE(Editor->IsLocked());
}

TEST_F(TabLoad, AFileThatCannotBeReadStopsTheLoad) {
    const QString Path = MakeFile(QStringLiteral("locked.txt"), 100);
    // Replaces the real check, so the result does not depend on file permissions. With 9 the load
    // ends in the notice that reading is forbidden.
    Form->FileOpenModeProbe = [](const QString&) { return 9; };
    // Into a reused empty tab: the tab stays with its former caption.
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    const QString Caption = Form->FFirstTab->tabText(Form->FFirstTab->currentIndex());
    // More than a question: a true answer also marks the page as reused. The mark has to be there
    // before the load, since it tells a tab that was already open from one made for the file.
    ASSERT_TRUE(Form->MayReuseActiveTab(Editor));
    EXPECT_FALSE(Form->LoadChecked(Editor, Path, -1, {}, 0, 0, 0, 9, 0, 0));
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Text, Path + QStringLiteral("\r\n\r\n他のアプリケーションによって、読み込みが禁止されています。\r\n"
                                                    "読み込み処理を中止します。"));
    EXPECT_EQ(Notices[0].Buttons, 4);
    EXPECT_EQ(Form->FFirstTab->count(), 1);
    EXPECT_EQ(Form->FFirstTab->tabText(0), Caption);
    // The failed load takes the mark off again, so the empty tab can be offered for the next file.
    EXPECT_FALSE(PageOf(Editor)->FReused);
    // Into a tab made for it: the tab goes.
    TMorvaEditorSP* Fresh = Form->NewEditor(QString());
    // Typed text makes the tab one that must not be overwritten, so it cannot be reused.
    Fresh->SetText("typed");
    EXPECT_FALSE(Form->MayReuseActiveTab(Fresh));
    TMorvaEditorSP* ForLoad = Form->NewEditor(QString());
    EXPECT_FALSE(Form->LoadChecked(ForLoad, Path, -1, {}, 0, 0, 0, 9, 0, 0));
    // The reused empty tab and the one with typed text remain; only the tab made for this load has
    // been closed.
    EXPECT_EQ(Form->FFirstTab->count(), 2);
}

TEST_F(TabLoad, ALoadedFileNamesItsPageAndGoesToTheRecentLists) {
    const QString Path = MakeFile(QStringLiteral("doc.txt"), 200);
    TMorvaEditorSP* Editor = nullptr;
    ASSERT_TRUE(Load(Path, Editor));
    TTBXMorvaEditorBasicPanel* Page = PageOf(Editor);
    EXPECT_EQ(Page->FFileName, Path);
    EXPECT_EQ(Page->FDocumentPath, Path);
    EXPECT_EQ(Form->FFirstTab->tabText(Form->FFirstTab->indexOf(Page)), QStringLiteral("doc.txt"));
    // Filling the editor from the file does not count as a change by the user.
    EXPECT_FALSE(Editor->Modified);
    // The time on disk is kept with the document and must equal what the file reports now.
    EXPECT_EQ(Editor->FStoredFileTime, QFileInfo(Path).lastModified());
    // Index 0 is the newest entry; the folder list gets the file's folder next to it.
    EXPECT_EQ(GlobalLists()->RecentFiles.Get(0), Path);
    EXPECT_EQ(GlobalLists()->RecentFolders.Get(0), Dir.path());
    // A quiet open leaves the lists alone.
    const QString Quiet = MakeFile(QStringLiteral("quiet.txt"), 10);
    TMorvaEditorSP* Second = Form->NewEditor(QString());
    // The last two arguments are 1 here and 0 in Load, which makes this the quiet open.
    ASSERT_TRUE(Form->LoadChecked(Second, Quiet, -1, {}, 0, 0, 0, 9, 1, 1));
    EXPECT_TRUE(PumpUntil([&] { return !Second->FLoading; }));
    // The first document is still on top, so quiet.txt was not entered.
    EXPECT_EQ(GlobalLists()->RecentFiles.Get(0), Path);
}

TEST_F(TabLoad, AnOpenAtALineMovesTheCaretThereAfterTheLoad) {
    const QString Path = Dir.filePath(QStringLiteral("lines.txt"));
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    for (int i = 0; i < 50; ++i)
        File.write("line\r\n");
    // Closed by hand because File lives on to the end of the test, and buffered lines must be on
    // disk before the load.
    File.close();
    TOpenRequest Request(Path);
    Request.Jump = true;
    Request.Line = 31; // lines count from 1
    Request.JumpColumn = 3;
    TMorvaEditorSP* Editor = Form->NewEditor(Request);
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
    EXPECT_EQ(Editor->Row(), 30);
    // The jump is used up once the caret has moved and will not run again.
    EXPECT_FALSE(PageOf(Editor)->FPendingSearch);
}

// The browser's page sources come as cache files of any name: opened as a page source ("/H=") they are
// coloured as HTML, while the same kind of file opened plainly takes the scheme of its extension.
TEST_F(TabLoad, APageSourceIsColouredAsHTMLWhateverItsName) {
    // Compared by address further down: the editor has to use this very object to count as
    // coloured as HTML.
    TFountain* Html = CurrentFountainLoader()->Fountain(TFountainLoader::tiHTML);
    for (const bool ViewSource : {false, true}) {
        const QString Path = Dir.filePath(ViewSource ? QStringLiteral("source.tmp") : QStringLiteral("plain.tmp"));
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("<html><body>text</body></html>\r\n");
        File.close();
        TOpenRequest Request(Path);
        Request.ViewSource = ViewSource;
        TMorvaEditorSP* Editor = Form->NewEditor(Request);
        ASSERT_TRUE(Editor);
        ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        // Both files hold the same HTML text and end in .tmp, so the request flag alone makes the
        // difference.
        EXPECT_EQ(Editor->Fountain() == Html, ViewSource) << ViewSource;
    }
}

TEST_F(TabLoad, ASecondFileWhileTheFirstLoadsIntoAReusedTabGetsItsOwnTab) {
    const QString First = MakeFile(QStringLiteral("one.txt"), 100);
    const QString Second = MakeFile(QStringLiteral("two.txt"), 100);
    TMorvaEditorSP* Empty = Form->NewEditor(QString());
    ASSERT_TRUE(Form->MayReuseActiveTab(Empty));
    // The page already carries the reuse mark.
    EXPECT_FALSE(Form->MayReuseActiveTab(Empty));
    // Only started, not waited for, so that the next file arrives while this load may still be
    // running.
    ASSERT_TRUE(Form->OpenFileInEditor(Empty, First, -1, 0, {}, 0, -1, 0, 9, 0, 0));
    Form->OpenChosenFile(Second);
    EXPECT_EQ(Form->FFirstTab->count(), 2);
    EXPECT_TRUE(PumpUntil([&] {
        const auto Editors = Form->PageEditors();
        // True once neither page is loading, so both names can be read afterwards.
        return std::none_of(Editors.begin(), Editors.end(), [](TMorvaEditorSP* E) { return E->FLoading; });
    }));
    // The first file kept the reused tab; the second did not replace it.
    EXPECT_EQ(Empty->FFileName, First);
    EXPECT_EQ(Form->PageEditors()[1]->FFileName, Second);
}

TEST_F(TabLoad, DroppedFilesOpenTheFilesOnlyAndAskWhenTheyAreMany) {
    const QString A = MakeFile(QStringLiteral("a.txt"), 10);
    const QString B = MakeFile(QStringLiteral("b.txt"), 10);
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("sub")));
    TMorvaEditorSP* Target = Form->NewEditor(QString());
    // Three entries exceed a limit of 2, so the question comes. It counts the folder too and says
    // 3, although only two of them can be opened.
    Prefs.FDropFileCount = 2;
    Answer = mrCancel;
    const QStringList Dropped = {A, Dir.filePath(QStringLiteral("sub")), B};
    Form->OpenFileList(Target, Dropped);
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Text, QStringLiteral("3個のファイルを開こうとしてます。読み込み処理に時間がかかる可能性があります。"
                                              "\r\n\r\n処理を継続しますか?"));
    // Cancel applies to the whole drop: not even the first file goes into the empty tab.
    EXPECT_EQ(Form->FFirstTab->count(), 1);

    Answer = mrYes;
    Form->OpenFileList(Target, Dropped);
    // The first goes into the empty target, the second into a new tab; the folder is passed over.
    ASSERT_EQ(Form->FFirstTab->count(), 2);
    EXPECT_TRUE(PumpUntil([&] {
        const auto Editors = Form->PageEditors();
        return std::none_of(Editors.begin(), Editors.end(), [](TMorvaEditorSP* E) { return E->FLoading; });
    }));
    // The target takes the first file of the drop and the new tab the next one, so the order of
    // the drop is kept although a folder stood between them.
    EXPECT_EQ(Target->FFileName, A);
    EXPECT_EQ(Form->PageEditors()[1]->FFileName, B);
}

} // namespace

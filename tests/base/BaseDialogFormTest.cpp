/*
 * Drops files on a panel and steers file dialogs from it, checking both directions of the link
 * between the two. Fake dialogs, handed out by kind number through the hook MainFileDialogOf,
 * write every request into a list of strings, while a panel subclass keeps the folders a drop
 * gives it. Each test walks a table of cases, empties the recordings first and compares the whole
 * list, so an extra or misordered request fails just as an absent one does.
 */
#include "base/filedialogs/BaseDialogForm.h"
#include "tests/base/TempTree.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A file dialog that records what the panel asks of it.
class TFakeDialog : public TFileDialogAccess {
public:
    bool IsShowing() const override { return Showing; }
    QString GetCurrentFolder() const override { return Folder; }
    void NavigateToFolder(const QString& To) override {
        Calls.push_back("navigate " + To.toStdString());
        // The fake really moves, so a later GetCurrentFolder answers the new folder.
        Folder = To;
    }
    void SetFileNameText(const QString& Name) override { Calls.push_back("name " + Name.toStdString()); }
    void ClearFileName() override { Calls.push_back("clear"); }

    bool Showing = true;
    QString Folder;
    std::vector<std::string> Calls;
};

class TRecordingPanel : public TFormBaseDialog {
public:
    void FolderDropped(const QString& Folder) override { Dropped.push_back(Folder); }
    std::vector<QString> Dropped;
};

class FormBaseDialog : public TempTree {
protected:
    void SetUp() override {
        TempTree::SetUp();
        MakeFolder(QStringLiteral("docs"));
        MakeFolder(QStringLiteral("other"));
        MakeFile(QStringLiteral("docs/a.txt"));
        MakeFile(QStringLiteral("other/b.txt"));
        // Indexing the map creates a fake on first use, for unknown kinds too. Map nodes keep
        // their address when others are added, so a pointer handed out holds until
        // Dialogs.clear().
        MainFileDialogOf = [this](int Kind) { return &Dialogs[Kind]; };
        // The panel is never shown here, so the polish step that Qt runs before a first show is
        // run by hand.
        Panel.ensurePolished();
    }
    // The hook captured this fixture and must not outlive it.
    void TearDown() override { MainFileDialogOf = nullptr; }

    void Drop(const QStringList& Names) {
        QMimeData Data;
        QList<QUrl> Urls;
        for (const QString& Name : Names)
            Urls.append(QUrl::fromLocalFile(Name));
        Data.setUrls(Urls);
        // A drop follows an accepted drag enter, so both are sent in that order. Both events only
        // point at Data, which lives until the synchronous sends have returned.
        QDragEnterEvent Enter(QPoint(5, 5), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Panel, &Enter);
        ASSERT_TRUE(Enter.isAccepted());
        QDropEvent Event(QPointF(5, 5), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Panel, &Event);
    }
    // The form with a trailing slash; PathOf gives the one without, and the tables below tell the
    // two apart.
    QString Folder(const QString& Name) const { return PathOf(Name) + u'/'; }

    std::map<int, TFakeDialog> Dialogs;
    TRecordingPanel Panel;
};

// A dropped file yields its folder with a trailing slash, a dropped folder comes back as it was
// given. The shortcut lies in the root of the tree but yields "other/", the folder of its target.
// In the last case the first name is missing, and the existing folder after it is not tried
// instead.
TEST_F(FormBaseDialog, DroppedFileTurnsToItsFolderAndOnlyTheFirstNameCounts) {
    MakeLink(PathOf(QStringLiteral("other/b.txt")), QStringLiteral("b.lnk"));
    struct Case {
        const char* Name;
        QStringList Dropped;
        std::vector<QString> Folders;
    } Cases[] = {
        {"file", {PathOf("docs/a.txt")}, {Folder("docs")}},
        {"several files", {PathOf("other/b.txt"), PathOf("docs/a.txt")}, {Folder("other")}},
        {"shortcut to a file", {PathOf("b.lnk")}, {Folder("other")}},
        {"folder", {PathOf("docs")}, {PathOf("docs")}},
        {"missing name", {PathOf("gone.txt"), PathOf("docs")}, {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Panel.Dropped.clear();
        Drop(C.Dropped);
        EXPECT_EQ(Panel.Dropped, C.Folders);
    }
}

// Kinds 0 and 4 get a fake from the hook as well, so their empty lists show that the panel itself
// refuses the kind. "Already there" compares a target without a trailing slash to a current folder
// with one, and they must count as equal. Kind 1 also has its file name cleared after the move,
// kind 3 does not.
TEST_F(FormBaseDialog, NavigationActsOnlyOnAShownDialogOfAKnownKind) {
    const std::string Docs = PathOf("docs").toStdString();
    struct Case {
        const char* Name;
        int Kind;
        QString To;
        bool Showing;
        QString Current;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"main open dialog", 1, PathOf("docs"), true, PathOf("other"), {"navigate " + Docs, "clear"}},
        {"plain open dialog", 3, PathOf("docs"), true, PathOf("other"), {"navigate " + Docs}},
        {"already there", 1, PathOf("docs"), true, Folder("docs"), {}},
        {"kind 0", 0, PathOf("docs"), true, PathOf("other"), {}},
        {"kind 4", 4, PathOf("docs"), true, PathOf("other"), {}},
        {"dialog not shown", 2, PathOf("docs"), false, PathOf("other"), {}},
        {"missing folder", 2, PathOf("gone"), true, PathOf("other"), {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Dialogs.clear();
        Dialogs[C.Kind].Showing = C.Showing;
        Dialogs[C.Kind].Folder = C.Current;
        Panel.NavigateDialogTo(C.Kind, C.To);
        EXPECT_EQ(Dialogs[C.Kind].Calls, C.Calls);
    }
}

TEST_F(FormBaseDialog, ShowingAFileOrItsFolderUsesTheMainOpenAndSaveDialogsOnly) {
    const std::string Docs = Folder("docs").toStdString();
    struct Case {
        const char* Name;
        // Kept as a call and not run while the table is built, since the fakes are reset for each
        // case first.
        std::function<void()> Act;
        int Kind;
        std::vector<std::string> Calls;
    } Cases[] = {
        {"file in save dialog", [&] { Panel.ShowFileInDialog(2, PathOf("docs/a.txt")); }, 2,
         {"navigate " + Docs, "name a.txt"}},
        {"file in plain open dialog", [&] { Panel.ShowFileInDialog(3, PathOf("docs/a.txt")); }, 3, {}},
        {"missing file", [&] { Panel.ShowFileInDialog(1, PathOf("docs/gone.txt")); }, 1, {}},
        {"folder of a missing file", [&] { Panel.ShowFolderOfInDialog(1, PathOf("docs/gone.txt")); }, 1,
         {"navigate " + Docs}},
        {"folder that is missing", [&] { Panel.ShowFolderOfInDialog(2, PathOf("gone/x.txt")); }, 2, {}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Dialogs.clear();
        Dialogs[C.Kind].Folder = PathOf("other");
        C.Act();
        EXPECT_EQ(Dialogs[C.Kind].Calls, C.Calls);
    }
}

} // namespace

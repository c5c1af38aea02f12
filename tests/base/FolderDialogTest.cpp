/*
 * Exercises the folder tree and the folder dialog around it on a temporary tree. The tree shows
 * its root as a single node, leaves archive-named folders out and turns a path into a selection.
 * Its file-system model fills in the background, so tests call fetchMore and then pump events
 * until the expected rows are there. Dialog tests register a show callback before Execute, because
 * Execute blocks; the callback acts as the user and presses button 1 to accept or 2 to cancel. The
 * last test applies one shared check of file-type icons to the tree and the open dialog.
 */
#include "tests/base/InputEvents.h"
#include "base/filedialogs/MorvaUnicodeFolderDlg.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/grids/ShellTreeViewQu.h"
#include "tests/support/FileTypesCheck.h"
#include "tests/base/TempTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>

#include <stdexcept>

namespace {

// Runs the event loop until Done holds (the file-system model lists folders in the background),
// at most ten seconds.
template <class F> void WaitFor(F Done) {
    // Running out of time is not reported here, so callers check the condition again after the
    // wait.
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Counts only the rows the model has loaded so far, and sorts the names because row order is not
// what is being tested.
QStringList ChildNames(TShellTreeViewQu& Tree, const QModelIndex& Node) {
    QStringList Names;
    for (int r = 0; r < Tree.model()->rowCount(Node); ++r)
        Names << Tree.model()->index(r, 0, Node).data().toString();
    Names.sort();
    return Names;
}

using FolderDialog = TempTree;

} // namespace

TEST_F(FolderDialog, TreeLeavesArchivesOutAndSelectsADeepRememberedFolder) {
    MakeFolder("one/two/three/four");
    // Archive folders are told by extension in any letter case, so pack.ZIP and old.lzh are left
    // out, while "zipped" has no extension and stays. The plain file is not shown either.
    MakeFolder("pack.ZIP");
    MakeFolder("old.lzh");
    MakeFolder("zipped");
    MakeFile("file.txt");
    TShellTreeViewQu Tree;
    Tree.Reload(Base);
    ASSERT_TRUE(Tree.SelectPath(PathOf("one/two/three/four")));
    EXPECT_EQ(Tree.GetSelectedPath(), PathOf("one/two/three/four")) << "the last folder of the path is selected";
    // The model lists folders in the background and may rearrange its rows meanwhile: the index is kept up to date.
    const QPersistentModelIndex Root = Tree.currentIndex().parent().parent().parent().parent();
    EXPECT_EQ(Tree.GetNodePath(Root), Base);
    // The model loads a folder's children on demand; selecting a deep path need not have listed
    // everything beside it.
    Tree.model()->fetchMore(Root);
    const QStringList Expected = {"one", "zipped"};
    WaitFor([&] { return ChildNames(Tree, Root) == Expected; });
    EXPECT_EQ(ChildNames(Tree, Root), Expected);
    // A path outside the root is not reached; a file selects its folder.
    EXPECT_FALSE(Tree.SelectPath(QDir::rootPath()));
    // Selecting a file succeeds and lands on its folder, here the root itself.
    EXPECT_TRUE(Tree.SelectPath(PathOf("file.txt")));
    EXPECT_EQ(Tree.GetSelectedPath(), Base);
    EXPECT_TRUE(IsArchiveName("a.Lzh"));
    EXPECT_FALSE(IsArchiveName("a.lzhx"));
}

TEST_F(FolderDialog, TheTreeShowsNothingBesideItsRootAndTheDialogStaysInIt) {
    MakeFolder("a");
    MakeFolder("b/inner");
    MakeFolder("c");
    // Set to the model of whichever tree is being examined, first the bare tree's and then the
    // dialog's, so that one wait serves both.
    QFileSystemModel* Listed = nullptr;
    // Until the folders beside the root are listed, so that they would show if they could.
    const auto WaitForSiblings = [&] {
        // Three rows are a, b and c. Without this wait, missing siblings could merely mean that
        // they had not been loaded yet.
        WaitFor([&] { return Listed->rowCount(Listed->index(Base)) == 3; });
        ASSERT_EQ(Listed->rowCount(Listed->index(Base)), 3);
    };
    TShellTreeViewQu Tree;
    Tree.Reload(PathOf("b"));
    Listed = Tree.FileModel();
    Tree.model()->fetchMore(Tree.rootIndex());
    WaitForSiblings();
    // The view's root index is the hidden parent of b, and b must be its single visible child
    // although the model underneath knows all three.
    ASSERT_EQ(Tree.model()->rowCount(Tree.rootIndex()), 1);
    EXPECT_EQ(Tree.GetNodePath(Tree.model()->index(0, 0, Tree.rootIndex())), PathOf("b"));

    // The keys that move past the root's top and end stay on the root.
    TMorvaUnicodeFolderDialog Dialog;
    Dialog.SetInitialDir(PathOf("b"));
    // Runs while Execute is blocking, so the keys and the button press reach a dialog that is
    // open.
    Dialog.SetShowCallback([&] {
        TShellTreeViewQu* Shown = Dialog.Tree();
        Listed = Shown->FileModel();
        Shown->model()->fetchMore(Shown->rootIndex());
        WaitForSiblings();
        EXPECT_TRUE(Shown->SelectPath(PathOf("b")));
        // With b selected, Up would go to a sibling or the parent if one could be reached; the
        // Directory check below shows that the selection stayed.
        input::Key(Shown, Qt::Key_Up);
        input::Key(Shown, Qt::Key_Home);
        Dialog.PressButton(1);
    });
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Dialog.Directory, PathOf("b"));
}

TEST_F(FolderDialog, CanCloseKeepsTheDialogOpenAndOkReturnsTheFolder) {
    MakeFolder("sub/deeper");
    TMorvaUnicodeFolderDialog Dialog;
    Dialog.Title = QStringLiteral("フォルダの選択");
    Dialog.SetInitialDir(Base);
    bool Allow = false;
    int Asked = 0;
    Dialog.OnCanClose = [&](QObject*, bool& CanClose) {
        ++Asked;
        CanClose = Allow;
    };
    // Moves the selection away from the initial folder, so the final Directory proves that the
    // selection is returned and not the starting point.
    Dialog.OnShow = [&](QObject*) { Dialog.SetSelection(PathOf("sub/deeper")); };
    Dialog.SetShowCallback([&] {
        EXPECT_EQ(Dialog.DialogWindow()->windowTitle(), QStringLiteral("フォルダの選択"));
        // Allow is still false, so this press is refused and the dialog stays. The second press is
        // allowed, which makes two questions in all.
        Dialog.PressButton(1);
        EXPECT_TRUE(Dialog.DialogWindow()->isVisible());
        Allow = true;
        Dialog.PressButton(1);
    });
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Dialog.Directory, PathOf("sub/deeper"));
    EXPECT_EQ(Dialog.DisplayName, "deeper");
    EXPECT_TRUE(Dialog.SelectedPath.isEmpty());
}

TEST_F(FolderDialog, CustomSelectionWithoutAFormHidesTheTreeAndBadRootsRaise) {
    TMorvaUnicodeFolderDialog Dialog;
    Dialog.SetInitialDir(Base);
    // The custom type hides the tree even though no form was supplied to take its place.
    Dialog.SetSelectionType(stCustom);
    Dialog.SetShowCallback([&] {
        EXPECT_FALSE(Dialog.Tree()->isVisible());
        Dialog.PressButton(2);
    });
    EXPECT_FALSE(Dialog.Execute());

    Dialog.SetInitialDir(PathOf("missing"));
    try {
        Dialog.Execute();
        ADD_FAILURE() << "a missing root raises";
    } catch (const std::runtime_error& Error) {
        EXPECT_STREQ(Error.what(), "Error parsing folder name to PIDL");
    }
    // Choosing a special folder clears the initial folder set before it. The recycle bin gives no
    // usable root here, so Execute raises as it does for a missing folder.
    Dialog.SetSpecialIniFolder(ftRecycleBin);
    EXPECT_TRUE(Dialog.InitialDir().isEmpty());
    EXPECT_THROW(Dialog.Execute(), std::runtime_error);
}

TEST_F(FolderDialog, EveryListOfFilesTellsTypesByNameWithoutReadingTheFiles) {
    TShellTreeViewQu Tree;
    // Both icon providers must pass the same check, so a change to either one has to keep telling
    // types by name.
    ExpectTypesByName(Tree.FileModel()->iconProvider(), Base, "the folder tree");
    TUnicodeOpenLiteDialog Open;
    ExpectTypesByName(Open.iconProvider(), Base, "the open dialog");
}

// The main unit's routines: quoting and wrapping pasted text, bookmarks, going to a line, and the
// folder lists.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/ChgEncodeForm.h"
#include "engine/EditorStrings.h"
#include "engine/EditorWrap.h"
#include "mainwindow/MainUnit.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "settings/PrefsVariables.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTabWidget>

// Quotes each row of the table and compares the whole result byte for byte. Wrapping counts bytes
// and the mark uses up part of the width: at width 5 the mark "> " leaves 3, so "abcdefgh" breaks
// into abc, def and gh. An empty line inside the text still gets its mark, while empty text gives
// no line at all.
TEST(QuoteLines, EveryLineGetsTheMarkAndCrLfAfterWrappingAtTheWidthLessTheMark) {
    const struct {
        std::string Text, Quote;
        bool Wrap;
        int Width;
        std::string Quoted;
    } Cases[] = {
        {"abc\ndef", "> ", false, 80, "> abc\r\n> def\r\n"},
        {"abcdefgh", "> ", true, 5, "> abc\r\n> def\r\n> gh\r\n"},
        // A double-byte character is never split: it starts the next line.
        {"ab\x93\xfa\x96\x7b", ">", true, 4, ">ab\r\n>\x93\xfa\r\n>\x96\x7b\r\n"},
        // A mark as wide as the line leaves one character per line, not an endless wrap.
        {"abc", ">>>>", true, 3, ">>>>a\r\n>>>>b\r\n>>>>c\r\n"},
        {"x\r\n\r\ny", "|", false, 80, "|x\r\n|\r\n|y\r\n"},
        {"", "> ", true, 80, ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(QuoteLines(Case.Text, Case.Quote, Case.Wrap, Case.Width), Case.Quoted) << Case.Text;
}

class EditorRoutines : public MainWindowTest {
protected:
    // Gives each test a shown window with one editor. Row n, counted from 0, holds "line n+1",
    // which the expected rows and selections below rely on.
    TMorvaEditorSP& Editor(int Lines) {
        TKestMainForm& Window = MakeForm();
        Window.resize(600, 400);
        ShowAndSettle(Window);
        TMorvaEditorSP* Made = Window.NewEditor(QString());
        std::string Text;
        for (int i = 1; i <= Lines; ++i)
            Text += "line " + std::to_string(i) + "\r\n";
        Made->Lines()->SetText(Text);
        // A fixed size and a round of events settle the layout before a test asks for visible rows
        // or wrapping.
        Made->resize(500, 200);
        QCoreApplication::processEvents();
        return *Made;
    }
};

TEST_F(EditorRoutines, ClearingBookmarksRemovesAllTen) {
    TMorvaEditorSP& Doc = Editor(20);
    // Bookmark n goes on row n, so one loop over the rows can check all ten.
    for (int Number = 0; Number <= 9; ++Number) {
        Doc.SetRowCol(Number, 0);
        ToggleBookmark(&Doc, Number);
    }
    Doc.PutRowMark(15, 12); // not a bookmark: stays
    // Row marks are a bit mask with mark n at bit n. Without this check the zeros expected later
    // would also pass if no bookmark had ever been set.
    ASSERT_TRUE(Doc.GetRowMarks(9) & (1u << 9));
    ClearBookmarks(&Doc);
    for (int Row = 0; Row < 10; ++Row)
        EXPECT_EQ(Doc.GetRowMarks(Row), 0) << Row;
    EXPECT_EQ(Doc.GetRowMarks(15), 1u << 12);
    // Bookmarks are also kept as a row per number, with -1 for unset, and this table must be
    // cleared along with the row marks.
    for (int Row : Doc.FBookmarkRows)
        EXPECT_EQ(Row, -1);
}

TEST_F(EditorRoutines, GoingToALineKeepsTheCaretInsideTheView) {
    TMorvaEditorSP& Doc = Editor(200);
    ASSERT_GT(Doc.VisibleRowCount(), 4);
    for (int Line : {1, 2, 4, 5, 100, 200}) {
        // Kind 2 goes to a line counted from 1, while rows count from 0, so 200 ends on line index
        // 199.
        ApplyNumberInput(&Doc, 2, Line);
        EXPECT_EQ(Doc.RowToLine(Doc.Row()), Line - 1) << Line;
        EXPECT_GE(Doc.Row(), Doc.TopRow()) << Line;
        EXPECT_LT(Doc.Row(), Doc.TopRow() + Doc.VisibleRowCount()) << Line;
        if (Line <= 4) {
            EXPECT_EQ(Doc.TopRow(), 0) << Line;
        }
    }
    const int Row = Doc.Row();
    // A negative number must leave the caret where the loop's last step put it.
    ApplyNumberInput(&Doc, 2, -1);
    EXPECT_EQ(Doc.Row(), Row);
}

TEST_F(EditorRoutines, WrappingAtAByteCountEndsAutoWrapSoThatAResizeKeepsTheWidth) {
    TMorvaEditorSP& Doc = Editor(20);
    Doc.SetAutoWrapMode(true);
    ASSERT_TRUE(Doc.AutoWrapActive());
    // Kind 3 sets the wrap width in bytes. Auto wrap is switched on beforehand so that its ending
    // can be seen.
    ApplyNumberInput(&Doc, 3, 40);
    EXPECT_FALSE(Doc.AutoWrapActive());
    EXPECT_TRUE(Doc.WordWrap());
    EXPECT_EQ(Doc.WrapOption()->WrapByte(), 40);
    // A width still tied to the view would be worked out again here and move off 40.
    Doc.resize(560, 240);
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc.WrapOption()->WrapByte(), 40);
}

TEST(FolderLists, MasksAreSortedAndEachPathComesOnce) {
    QTemporaryDir Dir;
    // The names are created out of order so that sorting shows, and "d" has no extension, to prove
    // that an empty mask does not require a dot.
    for (const char* Name : {"b.txt", "a.txt", "c.log", "d"})
        QFile(Dir.filePath(QString::fromLatin1(Name))).open(QIODevice::WriteOnly);
    QDir(Dir.path()).mkdir(QStringLiteral("sub"));
    const auto Path = [&Dir](const char* Name) { return Dir.filePath(QString::fromLatin1(Name)); };
    // a.txt matches "*.txt" and "a.*" but may be listed only once.
    EXPECT_EQ(ListFilesByMasks(Dir.path(), QStringLiteral("*.txt;*.TXT;a.*")), (QStringList{Path("a.txt"), Path("b.txt")}));
    // An empty mask takes every file but leaves out the folder "sub".
    EXPECT_EQ(ListFilesByMasks(Dir.path(), QString()),
              (QStringList{Path("a.txt"), Path("b.txt"), Path("c.log"), Path("d")}));
    EXPECT_EQ(ListSubfolders(Dir.path()), QStringList{Path("sub")});
    EXPECT_EQ(GetParentFolder(Path("sub")), Dir.path());
    EXPECT_EQ(GetParentFolder(QStringLiteral("/")), QString());
}

TEST_F(EditorRoutines, TheCommandPromptStartsInTheFolderTheSettingChooses) {
    TMorvaEditorSP& Document = Editor(1);
    const QString Fixed = Dir.filePath(QStringLiteral("fixed"));
    QDir(Dir.path()).mkdir(QStringLiteral("fixed"));
    // Prefs is shared by the whole program, so the old values are put back at the end. The loop
    // uses EXPECT, not ASSERT, so a failed case still reaches that restore.
    const auto Saved = std::make_pair(Prefs.FDosFolderSelect, Prefs.FDosFolder);
    // Select 0 means the document's folder, 1 the current folder and 2 the fixed one. With no file
    // name, or a fixed folder that does not exist ("gone" is never created), the current folder is
    // used instead.
    const struct {
        int Select;
        QString File, DosFolder, Folder;
    } Cases[] = {
        {0, Dir.filePath(QStringLiteral("a.txt")), Fixed, Dir.path()},
        {0, QString(), Fixed, QDir::currentPath()}, // a document without a file
        {1, Dir.filePath(QStringLiteral("a.txt")), Fixed, QDir::currentPath()},
        {2, Dir.filePath(QStringLiteral("a.txt")), Fixed, Fixed},
        {2, Dir.filePath(QStringLiteral("a.txt")), Dir.filePath(QStringLiteral("gone")), QDir::currentPath()},
    };
    for (const auto& Case : Cases) {
        Prefs.FDosFolderSelect = Case.Select;
        Prefs.FDosFolder = Case.DosFolder.toStdString();
        Document.FFileName = Case.File;
        EXPECT_EQ(CommandPromptFolder(&Document), Case.Folder) << Case.Select << " " << Case.File.toStdString();
    }
    std::tie(Prefs.FDosFolderSelect, Prefs.FDosFolder) = Saved;
}

TEST_F(MainWindowTest, AToolDialogsEditActionsTakeTheMainWindowsShortcuts) {
    TKestMainForm& Window = MakeForm();
    ASSERT_EQ(GetMainForm(), &Window);
    // The user gave cut a key of their own and a second one; copy keeps one key only.
    Window.Action(QStringLiteral("EditCut1"))
        ->setShortcuts({QKeySequence(QStringLiteral("Ctrl+K")), QKeySequence(QStringLiteral("Shift+Del"))});
    Window.Action(QStringLiteral("EditCopy1"))->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Ins"))});
    // A shortcut the user removed must stay empty in the dialog and not return to a default.
    Window.Action(QStringLiteral("EditSelectAll1"))->setShortcut(QKeySequence());
    TFormChgEncode Dialog(&Window);
    // Polishing normally happens on first show; forcing it lets the actions be checked without
    // showing the dialog.
    Dialog.ensurePolished();
    EXPECT_EQ(Dialog.EditCutStd->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(Dialog.EditCutStd2->shortcut(), QKeySequence(QStringLiteral("Shift+Del")));
    EXPECT_EQ(Dialog.EditCopyStd->shortcut(), QKeySequence(QStringLiteral("Ctrl+Ins")));
    // Copy has a single key in the main window, so its second action must hold none.
    EXPECT_TRUE(Dialog.EditCopyStd2->shortcut().isEmpty());
    EXPECT_EQ(Dialog.EditPasteStd->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_TRUE(Dialog.EditSelectAllStd->shortcut().isEmpty());
}

TEST_F(EditorRoutines, ThePendingCaretIsAppliedOnceAndCleared) {
    TMorvaEditorSP& Doc = Editor(60);
    // The cast is not checked at run time; it relies on NewEditor making an object of this class.
    auto& Pending = static_cast<TMorvaEditorSPQuBasic&>(Doc);
    // Nothing pending: the caret and the view stay where they are.
    Doc.SetRowCol(3, 2);
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), 3);
    EXPECT_EQ(Doc.Col(), 2);
    Pending.FRestoreRow = 33;
    Pending.FRestoreCol = 4;
    Pending.FRestoreTopRow = 30;
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), 33);
    EXPECT_EQ(Doc.Col(), 4);
    EXPECT_EQ(Doc.TopRow(), 30);
    EXPECT_EQ(Pending.FRestoreRow + Pending.FRestoreCol + Pending.FRestoreTopRow, 0);
    // Cleared: a second call moves nothing.
    Doc.SetRowCol(1, 0);
    // Had the pending values survived, the caret would jump back to row 33.
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), 1);
    // Two rows select the lines between them; a row past the end stops at the last one.
    Pending.FRestoreRow = 5;
    Pending.FRestoreRow2 = 8;
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.GetSelText(), "line 6\r\nline 7\r\nline 8\r\n");
    EXPECT_EQ(Pending.FRestoreRow2, 0);
    // The second row was reset to 0 by the call before, so this is a plain caret move again.
    Pending.FRestoreRow = 500;
    ApplyPendingCaret(&Doc);
    EXPECT_EQ(Doc.Row(), Doc.GetRowCount() - 1);
}

TEST_F(EditorRoutines, DraggingWithShiftOrCtrlSelectsABoxAndWithoutLeavesIt) {
    TMorvaEditorSP& Doc = Editor(10);
    Doc.setFocus();
    QCoreApplication::processEvents();
    // The drag checks need this editor to be the form's active one, hence the focus and the events
    // processed first.
    ASSERT_EQ(Form->GetActiveEditor(), &Doc);
    const auto Drag = [&Doc](Qt::MouseButtons Buttons, Qt::KeyboardModifiers Keys) {
        // A move is caused by no button, so the first button argument is NoButton and the held
        // ones go in the second. sendEvent delivers at once, so the mode can be read straight
        // after.
        QMouseEvent Move(QEvent::MouseMove, QPointF(40, 20), Doc.viewport()->mapToGlobal(QPointF(40, 20)),
                         Qt::NoButton, Buttons, Keys);
        QCoreApplication::sendEvent(Doc.viewport(), &Move);
        return Doc.SelectionMode();
    };
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::ControlModifier), 1);
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::ShiftModifier), 1);
    EXPECT_EQ(Drag(Qt::NoButton, Qt::NoModifier), 1); // only a drag changes it
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::NoModifier), 0);
    // The mode was already 1 at the earlier Shift drag; starting from 0 shows that Shift alone
    // switches to the box.
    EXPECT_EQ(Drag(Qt::LeftButton, Qt::ShiftModifier), 1);
}

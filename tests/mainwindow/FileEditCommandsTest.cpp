// The File and Edit commands: the rules that enable and show them, the clipboard commands, overwrite
// protection, inserting files at the caret and opening with the desktop's program.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/BoxClipboard.h"
#include "engine/EditorStrings.h"
#include "mainwindow/FileEditCommands.h"
#include "base/controls/FlatButtons.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "settings/PrefsVariables.h"
#include "base/controls/SJISComboBox.h"
#include "base/dialogs/StrInputDlg.h"
#include "services/TabItems.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QUrl>

namespace {

// Puts Text on the clipboard as plain text. BoxMarker adds a second format beside it, so a test
// can offer one row such as "XY" either as ordinary text or as a box.
void SetClipboard(const QString& Text, bool BoxMarker = false) {
    auto* Data = new QMimeData;
    Data->setText(Text);
    if (BoxMarker)
        Data->setData(BoxTypeClipboardFormat(), QByteArray(1, '\0'));
    // setMimeData takes ownership of Data, so it must not be deleted or reused after this call.
    QGuiApplication::clipboard()->setMimeData(Data);
}

// Saves the one preference and the two replaceable hooks that these tests overwrite, and puts them
// back after each test. The hooks are global and the tests assign lambdas that capture their own
// locals by reference, so a hook left in place would refer to variables that no longer exist.
class FileEditCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedAfterCopyClear = Prefs.FAfterCopyClear;
        FSavedDialog = RunInsertFilesDialog;
        FSavedOpener = OpenDesktopUrl;
    }
    // Runs after the test body has ended, even when an ASSERT cut it short, which is why the
    // restoring is done here and not at the end of each test.
    void TearDown() override {
        Prefs.FAfterCopyClear = FSavedAfterCopyClear;
        RunInsertFilesDialog = FSavedDialog;
        OpenDesktopUrl = FSavedOpener;
        MainWindowTest::TearDown();
    }

    // A shown window with one untitled document holding Text.
    TMorvaEditorSP& Document(const std::string& Text) {
        // The tests call Document first: the window made here is the one Command and the direct
        // Form calls then work on.
        TKestMainForm& Window = MakeForm();
        ShowAndSettle(Window);
        TMorvaEditorSP* Made = Window.NewEditor(QString());
        Made->Lines()->SetText(Text);
        Made->setFocus();
        // Lets the pending show and focus events be handled, so the editor is settled before a
        // test reads or changes its state.
        QCoreApplication::processEvents();
        return *Made;
    }
    QAction* Command(const char* Name) { return Form->Action(QString::fromLatin1(Name)); }

private:
    bool FSavedAfterCopyClear = true;
    decltype(RunInsertFilesDialog) FSavedDialog;
    decltype(OpenDesktopUrl) FSavedOpener;
};

TEST_F(FileEditCommands, TheEditCommandsFollowTheEditorsState) {
    TMorvaEditorSP& Doc = Document("alpha beta\r\ngamma\r\n");
    // The rows run in order on the same document, and each starts from the state the previous one
    // left. A row moved or inserted must therefore set the read-only flag and the selection mode
    // it relies on.
    const struct {
        const char* State;
        std::function<void()> Make;
        bool Copy, Cut, CopyPlusShown, PopCutShown, Delete, FormatSelection;
    } Cases[] = {
        {"no selection", [&] { Doc.CleanSelection(); }, false, false, false, false, false, false},
        {"selection",
         [&] {
             Doc.SetSelStart(0);
             Doc.SetSelLength(5);
         },
         true, true, true, true, true, true},
        {"read-only with a selection",
         [&] {
             // Read-only takes away Cut and its popup entry only; copying stays, and the expected
             // row keeps Delete and the format commands enabled as well.
             Doc.SetReadOnly(true);
             Doc.SetSelStart(0);
             Doc.SetSelLength(5);
         },
         true, false, true, false, true, true},
        {"box selection",
         [&] {
             // Undoes the read-only flag of the row before. Without it Cut would still be expected
             // off here, and the row would not show what box mode does.
             Doc.SetReadOnly(false);
             Doc.SetSelectionMode(1);
             Doc.SetSelStart(0);
             Doc.SetSelLength(8);
         },
         true, true, true, true, true, true},
    };
    for (const auto& Case : Cases) {
        Case.Make();
        // The update is called directly, so the expectations do not depend on when the window
        // would refresh its actions by itself.
        Form->UpdateEditActions(&Doc);
        EXPECT_EQ(Command("EditCopy1")->isEnabled(), Case.Copy) << Case.State;
        EXPECT_EQ(Command("EditCut1")->isEnabled(), Case.Cut) << Case.State;
        EXPECT_EQ(Command("ActionCopyPlus")->isVisible(), Case.CopyPlusShown) << Case.State;
        // The popup's copy entry shares the column of the append-copy command, as the two are
        // shown under the same conditions in these cases.
        EXPECT_EQ(Command("ActionPopCopy")->isVisible(), Case.CopyPlusShown) << Case.State;
        EXPECT_EQ(Command("ActionPopCut")->isVisible(), Case.PopCutShown) << Case.State;
        EXPECT_EQ(Command("ActionSelDelete")->isEnabled(), Case.Delete) << Case.State;
        EXPECT_EQ(Command("ActionUpper")->isEnabled(), Case.FormatSelection) << Case.State;
        // The delete submenu is checked against the same column as ActionUpper: both need a
        // selection, and neither is turned off by read-only.
        EXPECT_EQ(Form->findChild<QMenu*>(QStringLiteral("mnuSelectDelete"))->isEnabled(), Case.FormatSelection)
            << Case.State;
        EXPECT_EQ(Command("ActionPrintSelect")->isEnabled(), Case.Copy) << Case.State; // a selection and the PDF file
    }
    // Without a document nothing can be copied, cut or undone, and an untitled page has no backup.
    Form->UpdateEditActions(nullptr);
    for (const char* Name : {"EditCopy1", "EditCut1", "EditUndo1", "EditRedo1", "ActionAllUndo", "ActionSelDelete",
                             "ActionBackupFileSave", "ActionOpenFileExec"})
        EXPECT_FALSE(Command(Name)->isEnabled()) << Name;
}

TEST_F(FileEditCommands, TheFileMenuAndTheBackupFollowTheDocument) {
    TMorvaEditorSP& Doc = Document("text\r\n");
    auto* ReOpen = Form->findChild<QMenu*>(QStringLiteral("mnuReOpen"));
    QAction* CloseTab = Command("SpTBXItem29");
    // Emitting aboutToShow runs whatever is connected to the menu's opening without popping the
    // menu up. The states read below are those of a document with no file name.
    emit Form->findChild<QMenu*>(QStringLiteral("SpTBXSubmenuItem2"))->aboutToShow();
    EXPECT_FALSE(ReOpen->isEnabled()) << "an untitled document has nothing to reopen";
    EXPECT_TRUE(CloseTab->isEnabled());
    EXPECT_FALSE(Command("ActionBackupFileSave")->isEnabled());
    EXPECT_FALSE(Command("ActionOpenFileExec")->isEnabled());

    const QString Name = Dir.filePath(QStringLiteral("named.txt"));
    // The temporary QFile creates an empty file and closes it again when it is destroyed at the
    // end of the statement. The name given to the document thus belongs to a file that exists.
    QFile(Name).open(QIODevice::WriteOnly);
    Doc.FFileName = Name;
    // This editor class keeps a document name of its own beside FFileName, so both are set to the
    // same path to keep them in step.
    if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(&Doc))
        Document->FDocumentName = Name;
    // Setting the fields directly changes no action, so the refresh is asked for here before the
    // enabled states are read.
    Form->RefreshActions();
    EXPECT_TRUE(Command("ActionBackupFileSave")->isEnabled());
    EXPECT_TRUE(Command("ActionBackupFileSaveToolbar")->isEnabled());
    EXPECT_TRUE(Command("ActionOpenFileExec")->isEnabled());
    QWidget* Page = Form->GetDiffPage(&Doc);
    // A QTabWidget holds its pages in an inner stacked widget, so the tab widget is two parents
    // above the page. The cast gives null if that nesting ever changes, and the ASSERT then stops
    // the test before the pointer is used.
    auto* TabSet = qobject_cast<QTabWidget*>(Page->parentWidget()->parentWidget());
    ASSERT_NE(TabSet, nullptr);
    SetTabItemLocked({TabSet, TabSet->indexOf(Page)}, true);
    // The menu has to be opened again after the lock: the close entry was enabled at the first
    // opening, and this second one brings it up to date.
    emit Form->findChild<QMenu*>(QStringLiteral("SpTBXSubmenuItem2"))->aboutToShow();
    EXPECT_TRUE(ReOpen->isEnabled());
    EXPECT_FALSE(CloseTab->isEnabled()) << "a locked tab is not closed from the menu";
}

TEST_F(FileEditCommands, AOneRowEditorWithTheFocusDecidesCopyAndCut) {
    TMorvaEditorSP& Doc = Document("document text\r\n");
    Doc.SetSelStart(0);
    // Selects "document", the first 8 characters. With this selection in place, a disabled Copy
    // further down can only mean that the box was asked and not the document.
    Doc.SetSelLength(8);
    // The form is the parent and deletes the box with itself, so the test does not free it.
    auto* Box = new TMorvaEditorBaseOneRow(Form.get());
    Box->SetText("abc");
    Box->show();
    Box->setFocus();
    QCoreApplication::processEvents();
    // Everything after this rests on the box having the focus within the form; if the focus did
    // not move, the later checks would be about the document instead.
    ASSERT_EQ(Form->focusWidget(), Box);
    Form->UpdateEditActions(&Doc);
    EXPECT_FALSE(Command("EditCopy1")->isEnabled()) << "the box has no selection, the document's does not count";
    Box->SetSelStart(0);
    // Selects "ab" in the box. The document passed to the update is the same as before, so the
    // change to enabled comes from the box alone.
    Box->SetSelLength(2);
    Form->UpdateEditActions(&Doc);
    EXPECT_TRUE(Command("EditCopy1")->isEnabled());
    EXPECT_TRUE(Command("EditCut1")->isEnabled());
    EXPECT_FALSE(Command("ActionPopUrlCopy")->isVisible());
}

TEST_F(FileEditCommands, ThePasteCommandsFollowTheClipboard) {
    Document("x\r\n");
    // Any text enables the plain paste commands. The box paste needs either more than one row,
    // with "\n" counting the same as "\r\n", or the box marker, which makes even the single row
    // "marked" a box.
    const struct {
        QString Text;
        bool Marker, Paste, Box;
    } Cases[] = {
        {QString(), false, false, false},
        {QStringLiteral("one row"), false, true, false},
        {QStringLiteral("two\r\nrows"), false, true, true},
        {QStringLiteral("two\nrows"), false, true, true},
        {QStringLiteral("marked"), true, true, true},
    };
    for (const auto& Case : Cases) {
        // The empty case uses mime data with no text format at all, not a text of length zero.
        if (Case.Text.isEmpty())
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
        else
            SetClipboard(Case.Text, Case.Marker);
        Form->UpdatePasteActions();
        // These four commands all need clipboard text and nothing more, so one column of the table
        // covers them.
        for (const char* Name : {"EditPaste1", "ActionInyoPaste", "ActionConcatiGyoEndN", "ActionConcatiGyoEndO"})
            EXPECT_EQ(Command(Name)->isEnabled(), Case.Paste) << Name << " " << Case.Text.toStdString();
        EXPECT_EQ(Command("ActionPopPaste")->isVisible(), Case.Paste) << Case.Text.toStdString();
        EXPECT_EQ(Command("ActionKukei")->isEnabled(), Case.Box) << Case.Text.toStdString();
        EXPECT_EQ(Command("ActionPopKukei")->isVisible(), Case.Box) << Case.Text.toStdString();
    }
    // A change of the clipboard reaches the window by itself.
    SetClipboard(QStringLiteral("a\nb"));
    EXPECT_TRUE(PumpUntil([&] { return Command("ActionKukei")->isEnabled(); }));
}

TEST_F(FileEditCommands, TheClipboardCommands) {
    TMorvaEditorSP& Doc = Document("first\r\nsecond\r\nthird\r\n");
    // Both clearing checks below need this setting: the selection that goes after the append-copy,
    // and the box mode that is left after a copy.
    Prefs.FAfterCopyClear = true;

    // Append-copy: the clipboard's text, then the selection; the selection goes.
    SetClipboard(QStringLiteral("head-"));
    // Offsets count the line break as two characters: "first\r\n" takes 0 to 6, so 7 with a length
    // of 6 is exactly "second".
    Doc.SetSelStart(7);
    Doc.SetSelLength(6);
    Command("ActionCopyPlus")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("head-second"));
    EXPECT_FALSE(Doc.HasSelection());

    // Copying in box selection mode leaves that mode when the selection is to be cleared.
    Doc.SetSelectionMode(1);
    // The mode was set first, so these calls make a box selection. It has to exist for the copy to
    // have something to take and then clear.
    Doc.SetSelStart(0);
    Doc.SetSelLength(3);
    Form->CopyFromEditor(&Doc);
    EXPECT_EQ(Doc.SelectionMode(), 0);

    // The caret line with its break, the caret where it was.
    Doc.SetRowCol(2, 3);
    Command("ActionGyoCopy")->trigger();
    // Folding "\r\n" to "\n" lets the check accept either form of line break from the clipboard;
    // what matters is that one break follows the text.
    EXPECT_EQ(QGuiApplication::clipboard()->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("third\n"));
    EXPECT_EQ(Doc.Row(), 2);
    EXPECT_EQ(Doc.Col(), 3);
    EXPECT_FALSE(Doc.HasSelection());

    // A box paste puts each clipboard row under the one before, from the caret's column; the caret stays.
    SetClipboard(QStringLiteral("AB\r\nCD"));
    // QAction ignores trigger() while it is explicitly disabled, so the paste commands are brought
    // up to date with the new clipboard before one is triggered.
    Form->UpdatePasteActions();
    // Rows and columns count from 0. With the caret at column 1, "AB" goes between "f" and "irst"
    // in row 0, and "CD" between "s" and "econd" in row 1.
    Doc.SetRowCol(0, 1);
    Command("ActionKukei")->trigger();
    EXPECT_EQ(Doc.GetRowString(0), "fABirst");
    EXPECT_EQ(Doc.GetRowString(1), "sCDecond");
    EXPECT_EQ(Doc.Row(), 0);
    EXPECT_EQ(Doc.Col(), 1);

    // A paste of a box keeps the caret where it was; a plain paste moves it past the text.
    SetClipboard(QStringLiteral("XY"), true);
    Form->UpdatePasteActions();
    Doc.SetRowCol(2, 0);
    Command("EditPaste1")->trigger();
    EXPECT_EQ(Doc.Row(), 2);
    EXPECT_EQ(Doc.Col(), 0);
    SetClipboard(QStringLiteral("XY"));
    Form->UpdatePasteActions();
    // Puts the caret back at the same start as for the box paste, so that the two results differ
    // only by the marker: column 0 there, and column 2 here, after the two characters of "XY".
    Doc.SetRowCol(2, 0);
    Command("EditPaste1")->trigger();
    EXPECT_EQ(Doc.Col(), 2);

    // Nothing lands in a read-only document.
    Doc.SetReadOnly(true);
    // Read after the pastes above, which have already changed this row, so the comparison is with
    // its present text and not with "third".
    const std::string Before = Doc.GetRowString(2);
    Command("EditPaste1")->trigger();
    Command("ActionKukei")->trigger();
    EXPECT_EQ(Doc.GetRowString(2), Before);
}

TEST_F(FileEditCommands, TheTypedTextJoinsTheClipboardsLinesToTheLineEnds) {
    const std::string Text = "a\r\nb\r\nc\r\n";
    TMorvaEditorSP& Doc = Document(Text);
    SetClipboard(QStringLiteral("one\ntwo"));
    Form->UpdatePasteActions();
    // From the caret's line on, with a selection or none (the caret ends a selection), and a line added
    // for each clipboard line past the text's end.
    const struct {
        // The first case starts at row 0: "a" gets "XY" and "one", "b" gets "XY" and "two", and
        // "c" stays. In the second, offset 3 with length 4 covers "b\r\nc" and leaves the caret in
        // row 2, so "c" takes "one" and "two" needs a new row that holds only "XYtwo".
        const char* Case;
        std::function<void()> Place;
        std::vector<std::string> Rows;
    } Cases[] = {
        {"no selection", [&] { Doc.SetRowCol(0, 0); }, {"aXYone", "bXYtwo", "c"}},
        {"lines selected",
         [&] {
             Doc.SetSelStart(3);
             Doc.SetSelLength(4);
         },
         {"a", "b", "cXYone", "XYtwo"}},
    };
    for (const auto& Case : Cases) {
        // Each case starts from the original text again, which the wait below also needs, since it
        // detects the result by comparing with that text.
        Doc.Lines()->SetText(Text);
        Case.Place();
        Command("ActionConcatiGyoEndO")->trigger();
        // The dialog is looked up right after the trigger, which works because the command returns
        // while the dialog is still open.
        auto* Dialog = Form->findChild<TStrInputDlg*>();
        ASSERT_NE(Dialog, nullptr) << Case.Case;
        Dialog->Edit1->setText(QStringLiteral("XY"));
        Dialog->CuteButton1->click();
        // The joined text may arrive only after further events, so the test pumps until the
        // document differs from the start text.
        ASSERT_TRUE(PumpUntil([&] { return Doc.Lines()->Text() != Text; })) << Case.Case;
        for (std::size_t Row = 0; Row < Case.Rows.size(); ++Row)
            EXPECT_EQ(Doc.GetRowString(static_cast<int>(Row)), Case.Rows[Row]) << Case.Case << " row " << Row;
        // Carries out pending deleteLater calls, so that a closed dialog waiting for deletion is
        // not the one findChild returns in the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FileEditCommands, OverwriteProtectionNeedsAFileAndAWritableOneToBeLifted) {
    TMorvaEditorSP& Doc = Document("text\r\n");
    QStringList Notices;
    // The notices are gathered over the whole test. The count of one at the end therefore also
    // shows that the untitled document and the writable file raised none.
    Form->ShowNoticeBox = [&Notices](const QString& Text, int, int) {
        Notices << Text;
        return 2;
    };
    QAction* NotSave = Command("ActionNotSave");

    // An untitled document: nothing happens.
    NotSave->trigger();
    EXPECT_FALSE(Doc.FNotSave);
    EXPECT_FALSE(NotSave->isChecked());

    // A writable file: on and off again.
    const QString Name = Dir.filePath(QStringLiteral("kept.txt"));
    QFile(Name).open(QIODevice::WriteOnly);
    Doc.FFileName = Name;
    // The action was last brought up to date for an untitled document; it has to learn of the file
    // name before it is triggered.
    Form->RefreshActions();
    NotSave->trigger();
    EXPECT_TRUE(Doc.FNotSave);
    EXPECT_TRUE(NotSave->isChecked());
    NotSave->trigger();
    EXPECT_FALSE(Doc.FNotSave);

    // A file read-only on disk: it can be switched on, but not off.
    NotSave->trigger();
    // The permissions change only after protection is on, so the next trigger is an attempt to
    // lift it from a file that can no longer be written.
    ASSERT_TRUE(QFile::setPermissions(Name, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    NotSave->trigger();
    EXPECT_TRUE(Doc.FNotSave);
    // The check mark must stay in step with FNotSave: a refused switch leaves both on, although
    // triggering a checkable action would toggle its mark.
    EXPECT_TRUE(NotSave->isChecked());
    ASSERT_EQ(Notices.size(), 1);
    EXPECT_EQ(Notices.front(), Name + QStringLiteral("\n\nこのファイルは、読み取り専用に設定されています。\n"
                                                     "上書き禁止モードを解除できません。"));
}

TEST_F(FileEditCommands, FilesChosenForTheCaretAreInsertedThere) {
    TMorvaEditorSP& Doc = Document("[]\r\n");
    const QString First = Dir.filePath(QStringLiteral("one.txt"));
    const QString Second = Dir.filePath(QStringLiteral("two.txt"));
    QFile One(First);
    ASSERT_TRUE(One.open(QIODevice::WriteOnly));
    One.write("\x82\xa0"); // Shift-JIS hiragana a
    One.close();
    QFile Two(Second);
    ASSERT_TRUE(Two.open(QIODevice::WriteOnly));
    Two.write("b");
    Two.close();
    QString AskedIn;
    // Stands in for the dialog: it notes the folder it was asked to start in and returns three
    // paths. The middle one does not exist, so the test also covers a file that cannot be read
    // between two that can.
    RunInsertFilesDialog = [&](TTabEditorBasicForm&, const QString& Folder) {
        AskedIn = Folder;
        return TInsertFilesChoice{{First, Dir.filePath(QStringLiteral("gone.txt")), Second}, 0};
    };
    // Column 1 lies between the two brackets, so the inserted text must appear inside them.
    Doc.SetRowCol(0, 1);
    Command("ActionOpenCursor")->trigger();
    // The two files follow each other in the chosen order with nothing for the missing one, and
    // the Shift-JIS bytes stay as they are. The literal is split because "\xa0b" would be read as
    // one longer hex escape.
    EXPECT_EQ(Doc.GetRowString(0), "[\x82\xa0" "b]");

    // The document's folder is where the dialog starts when the settings name none.
    Prefs.FDefaultDirectory = false;
    Doc.FFileName = First;
    // This inserts the files a second time; only the folder handed to the dialog is looked at now.
    Command("ActionOpenCursor")->trigger();
    EXPECT_EQ(AskedIn, QFileInfo(First).absolutePath());
}

TEST_F(FileEditCommands, OpeningWithTheDesktopProgramAsksAboutChangesFirst) {
    TMorvaEditorSP& Doc = Document("text\r\n");
    const QString Name = Dir.filePath(QStringLiteral("doc.txt"));
    QFile(Name).open(QIODevice::WriteOnly);
    Doc.FFileName = Name;
    QList<QUrl> Opened;
    OpenDesktopUrl = [&Opened](const QUrl& Url) {
        Opened << Url;
        return true;
    };
    int Answer = mrCancel;
    QString Asked;
    // Answer is captured by reference, so the same box replies cancel first and no later without
    // being set again.
    Form->ShowNoticeBox = [&](const QString& Text, int, int) {
        Asked = Text;
        return Answer;
    };
    Doc.Modified = true;
    OpenWithAssociatedProgram(*Form, &Doc);
    // Only the end of the message is compared, which leaves whatever comes before the question
    // open.
    EXPECT_TRUE(Asked.endsWith(QStringLiteral("\nファイルは変更されています。保存しますか？")));
    EXPECT_TRUE(Opened.isEmpty()) << "cancel stops";
    Answer = mrNo;
    // The document is still marked as changed, so the question comes again; no goes on to open the
    // file.
    OpenWithAssociatedProgram(*Form, &Doc);
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened.front(), QUrl::fromLocalFile(Name));
    // A document whose file has gone is not handed over.
    Doc.Modified = false;
    QFile::remove(Name);
    OpenWithAssociatedProgram(*Form, &Doc);
    // The count is still the one from the no answer above, so the call with the removed file added
    // nothing.
    EXPECT_EQ(Opened.size(), 1);
}

} // namespace

namespace {

TEST_F(FileEditCommands, BoxMovesAndTheFirstAndLastLine) {
    TMorvaEditorSP& Doc = Document("abcdef\r\nghijkl\r\nmnopqr\r\n");
    Doc.SetRowCol(0, 1);
    // From row 0, column 1, one step down and one to the right end at row 1, column 2. The
    // commands turn box mode on themselves; nothing was selected before.
    Command("ActionBoxDown")->trigger();
    Command("ActionBoxRight")->trigger();
    EXPECT_EQ(Doc.SelectionMode(), 1) << "box selection is switched on";
    EXPECT_TRUE(Doc.HasSelection());
    EXPECT_EQ(Doc.Row(), 1);
    EXPECT_EQ(Doc.Col(), 2);

    // Leaves box mode and drops the selection, so the moves to the last and first line start from
    // an ordinary caret.
    Doc.SetSelectionMode(0);
    Doc.CleanSelection();
    Command("SpTBXItem55")->trigger();
    // The text ends with a line break, so the last line may be "mnopqr" in row 2 or an empty row
    // after it; both are accepted.
    EXPECT_GE(Doc.Row(), 2);
    Command("SpTBXItem56")->trigger();
    EXPECT_EQ(Doc.Row(), 0);
    EXPECT_EQ(Doc.Col(), 0);
}

} // namespace

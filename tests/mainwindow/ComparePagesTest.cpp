// Compare pages and the documents they hold: comparing two open documents takes their pages over,
// and no way of closing the compare page loses what was typed into it.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/CommandLineOpen.h"
#include "engine/EditorStrings.h"
#include "base/messages/MessageDialogs.h"
#include "services/OpenRequest.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TabClosing.h"
#include "services/TabItems.h"
#include "mainwindow/TabSets.h"
#include "base/windows/WindowHandles.h"
#include "engine/EditorMarks.h"
#include "settings/SettingsParts.h"

#include <QCoreApplication>
#include <QFile>
#include <QTabWidget>

namespace {

// Follows typed text through the ways a compare page can go: its tab closed, the exit, or the
// second tab set removed. SetUp replaces the form's save question with one that notes the file
// name in Asked and returns Answer, so a test sets Answer before it closes anything and then reads
// Asked, the file or the returned document. Pages made from two open documents give them back on
// closing and ask nothing, while pages made from files ask about the edited pane. DocumentOf and
// ComparePage tell the two states apart by searching the first tab set.
class ComparePages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        // Answer is read when the question comes, not when the callback is set, so a test can
        // change it between two closes.
        Form->AskSaveDocument = [this](TMorvaEditorSP* About) {
            Asked << About->FFileName;
            return Answer;
        };
    }

    TMorvaEditorSP* Open(const char* Name, const QByteArray& Text) {
        TMorvaEditorSP* Editor = Form->NewEditor(TOpenRequest(WriteTestFile(Dir, Name, Text)));
        // The text may still be loading when NewEditor returns, and the edits and compares that
        // follow need it complete.
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }
    TTBXMorvaDiffBasicPanel* ComparePage() const {
        for (int i = 0; i < Form->FFirstTab->count(); ++i)
            if (auto* Page = qobject_cast<TTBXMorvaDiffBasicPanel*>(Form->FFirstTab->widget(i)))
                return Page;
        return nullptr;
    }
    // The document page of a file in the first set.
    TMorvaEditorSP* DocumentOf(const char* Name) const {
        for (int i = 0; i < Form->FFirstTab->count(); ++i) {
            // A compare page passes this cast as well, so it is ruled out by its own type.
            // Otherwise a document held by a compare page would be taken for one open on its own
            // page.
            auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Form->FFirstTab->widget(i));
            if (Page && !qobject_cast<TTBXMorvaDiffBasicPanel*>(Page) && Page->GetMainEditor() &&
                Page->GetMainEditor()->FFileName == Dir.filePath(QString::fromLatin1(Name)))
                return Page->GetMainEditor();
        }
        return nullptr;
    }
    // Two documents compared: one.txt on the left, two.txt (with an unsaved change) on the right;
    // with MarkTabs one.txt's tab has colour 3 and two.txt's tab is locked.
    TTBXMorvaDiffBasicPanel* CompareTwoDocuments(bool MarkTabs = false) {
        TMorvaEditorSP* Left = Open("one.txt", "a\r\nb\r\nc\r\n");
        TMorvaEditorSP* Right = Open("two.txt", "a\r\nx\r\nc\r\n");
        // The right text becomes A, x, c while the file keeps a, x, c. The tests that type on the
        // page later expect this capital A.
        Right->SetSelStart(0);
        Right->SetSelLength(1);
        Right->SetSelText("A");
        // The marks must be set before the compare, because the source pages and their tabs go
        // with it.
        if (MarkTabs) {
            SetTabItemColorIndex(Form->FTabSets->GetEditorTabItem(Left), 3);
            SetTabItemLocked(Form->FTabSets->GetEditorTabItem(Right), true);
        }
        // The pages are named by the window handles of their panels, not by their editors.
        return Form->FTabSets->CompareTwoPages(WindowHandleOf(Form->FTabSets->GetEditorDragPanel(Left)),
                                               WindowHandleOf(Form->FTabSets->GetEditorDragPanel(Right)));
    }
    // Types into a right pane of two lines or more: its second line (one letter) becomes "typed".
    static void TypeInto(TMorvaEditorSP* Pane) {
        // Offset 3 holds only while the first line is a single letter: "A\r\n" fills offsets 0 to
        // 2.
        Pane->SetSelStart(3);
        Pane->SetSelLength(1);
        Pane->SetSelText("typed");
    }
    // The tab close of the page, as the tab's close button runs it.
    bool CloseTab(TTBXMorvaDragPanel* Page) { return Form->FTabSets->CloseTabKeepActive(Page->GetMainEditor()); }
    QByteArray Contents(const char* Name) const {
        QFile File(Dir.filePath(QString::fromLatin1(Name)));
        // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
        // one.
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }

    // Names gather here in the order of the questions until a test clears them.
    QStringList Asked;
    // Unless a test chooses otherwise, a question is answered with cancel, so an unexpected one
    // holds up the close instead of dropping text.
    int Answer = mrCancel;
};

TEST_F(ComparePages, ComparingTakesTheDocumentsOverAndClosingGivesThemBackWithTheirEdits) {
    TTBXMorvaDiffBasicPanel* Page = CompareTwoDocuments(true);
    ASSERT_TRUE(Page);
    // The two source pages are gone: the compare page holds their documents, unsaved change included.
    EXPECT_EQ(DocumentOf("one.txt"), nullptr);
    EXPECT_EQ(DocumentOf("two.txt"), nullptr);
    EXPECT_TRUE(Page->RightPane()->Modified);
    EXPECT_FALSE(Page->LeftPane()->Modified);
    // The right document now carries two edits, the A from before the compare and "typed" from the
    // page itself. Both must be in the text that comes back.
    TypeInto(Page->RightPane());

    ASSERT_TRUE(CloseTab(Page));
    EXPECT_TRUE(Asked.isEmpty()); // nothing is lost: the documents come back
    EXPECT_EQ(ComparePage(), nullptr);
    TMorvaEditorSP* Left = DocumentOf("one.txt");
    TMorvaEditorSP* Right = DocumentOf("two.txt");
    ASSERT_TRUE(Left && Right);
    EXPECT_EQ(Left->Lines()->Text(), "a\r\nb\r\nc\r\n");
    EXPECT_FALSE(Left->Modified);
    // The colour and the lock were set on tabs that no longer exist, so they must have been
    // carried through the compare page to the new tabs.
    EXPECT_EQ(TabItemColorIndex(Form->FTabSets->GetEditorTabItem(Left)), 3);
    EXPECT_EQ(Right->Lines()->Text(), "A\r\ntyped\r\nc\r\n");
    EXPECT_TRUE(Right->Modified);
    EXPECT_TRUE(IsTabItemLocked(Form->FTabSets->GetEditorTabItem(Right)));

    // Closed in its turn, the document is asked about and its edits reach the file.
    Answer = mrYes;
    ASSERT_TRUE(Form->FTabSets->CloseDocumentTab(Right, true, false, true, false));
    EXPECT_EQ(Asked, QStringList{Dir.filePath(QStringLiteral("two.txt"))});
    EXPECT_EQ(Contents("two.txt"), "A\r\ntyped\r\nc\r\n");
}

TEST_F(ComparePages, AComparePageOfFilesAsksAboutItsEditedPane) {
    const struct {
        int Answer;
        bool Closed;
        QByteArray File;
    } Cases[] = {
        {mrCancel, false, "a\r\nx\r\n"},
        {mrNo, true, "a\r\nx\r\n"},
        {mrYes, true, "a\r\ntyped\r\n"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Answer);
        // Both files are written afresh for each case, so what an earlier case saved does not
        // change the next one's compare.
        OpenCompareFiles(*Form, WriteTestFile(Dir, "one.txt", "a\r\nb\r\n"), WriteTestFile(Dir, "two.txt", "a\r\nx\r\n"));
        TTBXMorvaDiffBasicPanel* Page = ComparePage();
        ASSERT_TRUE(Page);
        TypeInto(Page->RightPane());
        // The list keeps growing across cases, and the check below expects exactly one name.
        Asked.clear();
        Answer = C.Answer;
        EXPECT_EQ(CloseTab(Page), C.Closed);
        EXPECT_EQ(Asked, QStringList{Dir.filePath(QStringLiteral("two.txt"))});
        EXPECT_EQ(ComparePage() == nullptr, C.Closed);
        EXPECT_EQ(Contents("two.txt"), C.File);
        if (!C.Closed) {
            // After a cancel the page is still open and Answer is still mrCancel, so another
            // question would refuse this close too. With the mark cleared nothing is asked, and
            // the next case finds only its own page.
            Page->RightPane()->Modified = false;
            ASSERT_TRUE(CloseTab(Page));
        }
        // Runs the pending deleteLater calls now, since the loop never returns to an event loop
        // that would do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ComparePages, TheExitAsksAboutWhatWasTypedOnAComparePage) {
    TTBXMorvaDiffBasicPanel* Page = CompareTwoDocuments();
    ASSERT_TRUE(Page);
    TypeInto(Page->RightPane());
    Answer = mrCancel;
    EXPECT_FALSE(CloseAllDocuments(*Form, true, false));
    // One question is enough: one.txt was never changed.
    EXPECT_EQ(Asked, QStringList{Dir.filePath(QStringLiteral("two.txt"))});
    // DocumentOf passes over compare pages, so finding two.txt shows that the document came back
    // to a page of its own although the exit was cancelled, with the typed text in it.
    TMorvaEditorSP* Right = DocumentOf("two.txt");
    ASSERT_TRUE(Right);
    EXPECT_EQ(Right->Lines()->Text(), "A\r\ntyped\r\nc\r\n");
}

TEST_F(ComparePages, AComparePageMetWhileTheExitClosesDocumentsAsksForItself) {
    TTBXMorvaDiffBasicPanel* Page = CompareTwoDocuments();
    ASSERT_TRUE(Page);
    TypeInto(Page->RightPane());
    // Set by hand to put the tab sets in the state of an exit without running one. In that state
    // the close asks and saves at once, and does not open the documents again, as the last check
    // shows.
    Form->FTabSets->FClosing = true;
    Answer = mrYes;
    EXPECT_TRUE(CloseTab(Page));
    Form->FTabSets->FClosing = false;
    EXPECT_EQ(Asked, QStringList{Dir.filePath(QStringLiteral("two.txt"))});
    EXPECT_EQ(Contents("two.txt"), "A\r\ntyped\r\nc\r\n");
    EXPECT_EQ(DocumentOf("two.txt"), nullptr);
}

TEST_F(ComparePages, EditsMadeInTheSecondSetsCopyStayWhenTheSetIsRemoved) {
    TTBXMorvaDiffBasicPanel* Page = CompareTwoDocuments();
    ASSERT_TRUE(Page);
    Form->FTabSets->ToggleSecondTabSet(true);
    auto* Twin = qobject_cast<TTBXMorvaDiffBasicPanel*>(Form->FTabSets->FindPairedPanel(Page));
    ASSERT_TRUE(Twin);
    EXPECT_EQ(Page->RightPane()->FFileName, Dir.filePath(QStringLiteral("two.txt")));
    EXPECT_EQ(Twin->LeftPane()->FFileName, Dir.filePath(QStringLiteral("one.txt")));
    // The edit goes into the twin only. The first set's page must have it once the sets are
    // joined.
    TypeInto(Twin->RightPane());
    Form->FTabSets->ToggleSecondTabSet(true); // joined again
    ASSERT_FALSE(Form->FTabSets->HasSecondTabSet());
    // Lets the removed set's pending deletes run first, so the text read next does not depend on a
    // twin still waiting to go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Page->RightPane()->GetDocumentText(true), "A\r\ntyped\r\nc\r\n");
    EXPECT_TRUE(Page->RightPane()->Modified);
    ASSERT_TRUE(CloseTab(Page));
    TMorvaEditorSP* Right = DocumentOf("two.txt");
    ASSERT_TRUE(Right);
    EXPECT_EQ(Right->Lines()->Text(), "A\r\ntyped\r\nc\r\n");
    EXPECT_TRUE(Right->Modified);
}

TEST_F(ComparePages, SavingAPaneWritesItsOwnLinesUnderItsOwnName) {
    // Lines that exist only on the left stand as filler rows in the right pane.
    const QString Right = WriteTestFile(Dir, "two.txt", "a\r\nb\r\nc");
    OpenCompareFiles(*Form, WriteTestFile(Dir, "one.txt", "a\r\nleft 1\r\nleft 2\r\nb\r\nc"), Right);
    TTBXMorvaDiffBasicPanel* Page = ComparePage();
    ASSERT_TRUE(Page);
    TMorvaEditorSP* Pane = Page->RightPane();
    // The right file has three lines, so a fourth row can only be filler. The two left-only lines
    // should give the rows a, filler, filler, b, c.
    ASSERT_GT(Pane->GetRowCount(), 3);
    QTabWidget* Tabs = Form->FFirstTab;
    const QString TabName = Tabs->tabText(Tabs->indexOf(Page));
    Pane->SetSelStart(0);
    Pane->SetSelText("x");
    // The save command works on the active editor, so the pane needs the focus before the trigger.
    Pane->setFocus();
    ASSERT_EQ(Form->GetActiveEditor(), Pane);
    Form->Action(QStringLiteral("ActionFileSave"))->trigger();
    // Neither filler row reaches the file, and the last line still ends without a line break.
    EXPECT_EQ(Contents("two.txt"), "xa\r\nb\r\nc");
    EXPECT_FALSE(Pane->Modified);
    EXPECT_EQ(Pane->FFileName, Right);
    EXPECT_EQ(Tabs->tabText(Tabs->indexOf(Page)), TabName);
}

TEST_F(ComparePages, ADocumentGivenBackLooksAsEveryOtherDocumentDoes) {
    TEditorProp* User = MainSettingsForm()->UserProp;
    User->Caret()->SetTabSpaceCount(6);
    // Turned round rather than set to a fixed value, so the expected state differs from the one
    // before, whatever that was.
    User->Marks()->EofMark()->SetVisible(!User->Marks()->EofMark()->Visible());
    TTBXMorvaDiffBasicPanel* Page = CompareTwoDocuments();
    ASSERT_TRUE(Page);
    ASSERT_TRUE(CloseTab(Page));
    for (const char* Name : {"one.txt", "two.txt"}) {
        // These are the documents handed back by the closed page. They must show the user's
        // settings, not a look taken on while they were compared.
        TMorvaEditorSP* Given = DocumentOf(Name);
        ASSERT_TRUE(Given) << Name;
        EXPECT_EQ(Given->Caret()->TabSpaceCount(), 6) << Name;
        EXPECT_EQ(Given->Marks()->EofMark()->Visible(), User->Marks()->EofMark()->Visible()) << Name;
    }
}

} // namespace

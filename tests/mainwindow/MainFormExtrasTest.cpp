// The main window's hints over tabs and other controls, the status item that names the page under
// the mouse, the question about documents changed on disk, the stored find state, the browser
// actions and the colour palette of the window.
#include "tests/mainwindow/MainWindowFixture.h"

#include "tools/BrowserPreview.h"
#include "platform/Cp932.h"
#include "print/PageSetupDialog.h"
#include "engine/EditorStrings.h"
#include "base/FindStoreComponent.h"
#include "base/HintWindows.h"
#include "tools/HtmlColorPalette.h"
#include "base/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/QuilletHidden.h"
#include "base/StatusPanels.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"
#include "base/WindowHandles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>

namespace {

// The image has more than one colour: something was drawn.
bool HasContent(const QImage& Image) {
    // The top left pixel is the reference, so the image must have at least one pixel.
    const QRgb First = Image.pixel(0, 0);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) != First)
                return true;
    // Reached when no pixel differed from the first, which is how a blank widget looks.
    return false;
}

// With QUILLET_SCREENSHOT_DIR set, the widget is saved there too.
QImage Shot(QWidget& Widget, const char* Name) {
    // The grab renders the widget itself, so whatever lies over it on the screen is not in the
    // image.
    const QImage Image = Widget.grab().toImage();
    if (const QString Folder = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR"); !Folder.isEmpty())
        Image.save(Folder + u'/' + QLatin1String(Name) + QStringLiteral(".png"));
    return Image;
}

// Gives the tests one shown main window of known size, together with its status label and helpers
// for opening files and asking for tab hints.
class MainFormExtras : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Window = &MakeForm();
        ShowAndSettle(*Window);
        Window->resize(900, 600);
        Status = Window->StatusItem(QStringLiteral("LabelMessage"));
        ASSERT_TRUE(Status);
        // A long path is shortened when the label is too narrow for it. The generous fixed width
        // lets the tests compare the whole text.
        Status->setFixedWidth(800);
    }
    // Gives null for an index outside the tab set and for a page of another type, because both the
    // widget lookup and the cast can yield null.
    TTBXMorvaDragPanel* Page(int Index) const {
        return qobject_cast<TTBXMorvaDragPanel*>(Window->FFirstTab->widget(Index));
    }
    // Returns once loading has ended, so the text can be read or edited at once. A failed load is
    // reported here, but the editor is still returned; tests that depend on it check it for null.
    TMorvaEditorSP* Open(const char* Name) {
        TMorvaEditorSP* Editor = Window->NewEditor(WriteTestFile(Dir, Name, "text\r\n"));
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }
    // Asks for the hint of a tab as the application would after the mouse rested on it.
    bool HintOverTab(int Index) {
        // The centre of the tab is turned into a global position, as the handler is given screen
        // coordinates. The result tells whether a hint was shown.
        QTabBar* Bar = Window->FFirstTab->tabBar();
        return Window->ApplicationEvents1ShowHint(Bar, Bar->mapToGlobal(Bar->tabRect(Index).center()));
    }
    // The class name of the hint window tells which kind of hint was chosen; with no hint showing,
    // the result is an empty string.
    QString ShownKind() const {
        TOwnedHint* Shown = Window->ShownHintWindow();
        return Shown ? QString::fromLatin1(Shown->metaObject()->className()) : QString();
    }

    TKestMainForm* Window = nullptr;
    QLabel* Status = nullptr;
};

// Each kind of tab is asked for its hint in turn, and three things must agree: the hint text, the
// class of the hint window and the text in the status label.
TEST_F(MainFormExtras, ANamedACompareAndAnUntitledTabEachShowTheirNameInTheirHintAndStatusItem) {
    TMorvaEditorSP* A = Open("a.txt");
    TMorvaEditorSP* B = Open("b.txt");
    TMorvaEditorSP* C = Open("c.txt");
    ASSERT_TRUE(A && B && C);
    auto* Untitled = Window->FTabSets->GetEditorDragPanel(Window->NewEditor(QString()));
    ASSERT_TRUE(Untitled);
    // The compare page takes the pages of b.txt and c.txt over.
    TTBXMorvaDiffPanel* Compare = Window->FTabSets->CompareTwoPages(
        WindowHandleOf(Window->FTabSets->GetEditorDragPanel(B)), WindowHandleOf(Window->FTabSets->GetEditorDragPanel(C)));
    ASSERT_TRUE(Compare);
    // The indexes are looked up after the compare page has been made, because taking over two
    // pages shifts the tabs behind them. A page that is not in the tab set gives -1, which the
    // checks below catch.
    const int Named = Window->FFirstTab->indexOf(Window->FTabSets->GetEditorDragPanel(A));
    const int UntitledIndex = Window->FFirstTab->indexOf(Untitled);
    const int CompareIndex = Window->FFirstTab->indexOf(Compare);
    ASSERT_GE(Named, 0);
    ASSERT_GE(UntitledIndex, 0);
    ASSERT_GE(CompareIndex, 0);

    ASSERT_TRUE(HintOverTab(Named));
    // A page with a file shows its full path in the hint and in the status label, while
    // HintFileName carries the bare name.
    EXPECT_EQ(HintText, A->FFileName);
    EXPECT_EQ(HintFileName, QStringLiteral("a.txt"));
    EXPECT_EQ(ShownKind(), QStringLiteral("TFileThemeHintWindow"));
    EXPECT_EQ(Status->text(), A->FFileName);
    EXPECT_TRUE(HasContent(Shot(*Window->ShownHintWindow(), "tab-hint-file")));

    ASSERT_TRUE(HintOverTab(CompareIndex));
    // The hint of a compare page starts with DIFF and names the files compared; the status label
    // shows the word alone.
    EXPECT_TRUE(HintText.startsWith(QStringLiteral("DIFF"))) << HintText.toStdString();
    EXPECT_TRUE(HintText.contains(QStringLiteral("b.txt"))) << HintText.toStdString();
    EXPECT_EQ(ShownKind(), QStringLiteral("TDIFFThemeHintWindow"));
    EXPECT_EQ(Status->text(), QStringLiteral("DIFF"));
    EXPECT_TRUE(HasContent(Shot(*Window->ShownHintWindow(), "tab-hint-compare")));

    ASSERT_TRUE(HintOverTab(UntitledIndex));
    // With no path to show, the caption stands in for it. The check for an empty text keeps the
    // comparison from passing on two empty strings.
    EXPECT_EQ(HintText, Untitled->GetCaptionText());
    EXPECT_FALSE(HintText.isEmpty());
    EXPECT_EQ(ShownKind(), QStringLiteral("TNormalHintWindow"));
    EXPECT_EQ(Status->text(), Untitled->GetCaptionText());
}

// Shows a tab's hint first and then asks for a button's hint: the old one must go at once, and the
// new one must appear only after a pause.
TEST_F(MainFormExtras, AnotherControlsHintWaitsHalfASecondAfterATabHint) {
    Open("a.txt");
    ASSERT_TRUE(HintOverTab(0));
    ASSERT_TRUE(Window->ShownHintWindow());
    QToolButton* All = Window->SpTBXItemTabAll;
    ASSERT_FALSE(All->toolTip().isEmpty());
    // A tool tip event is sent by hand, with the position given both within the button and on the
    // screen, as Qt does when the mouse rests.
    QHelpEvent Request(QEvent::ToolTip, QPoint(2, 2), All->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(All, &Request);
    // sendEvent returns after the event has been handled, so the tab's hint must already be gone
    // here without any events pumped.
    EXPECT_EQ(Window->ShownHintWindow(), nullptr);
    // A quarter of a second is well inside the pause, so nothing may show yet; the wait that
    // follows allows up to two seconds for the hint.
    PumpFor(250);
    EXPECT_EQ(Window->ShownHintWindow(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Window->ShownHintWindow() != nullptr; }, 2000));
    EXPECT_EQ(HintText, All->toolTip());
    EXPECT_EQ(ShownKind(), QStringLiteral("TNormalHintWindow"));
}

// Two of three open documents are rewritten on disk. Cancel must leave the editors as they are,
// and yes must reload the document that was listed.
TEST_F(MainFormExtras, DocumentsChangedOnDiskAreListedInOneQuestionThenReloadedOrKept) {
    TMorvaEditorSP* A = Open("a.txt");
    TMorvaEditorSP* B = Open("b.txt");
    TMorvaEditorSP* Same = Open("c.txt");
    ASSERT_TRUE(A && B && Same);
    QStringList Questions;
    int Answer = mrYes;
    Window->AskReloadChangedDocuments = [&](const QString& Question) {
        Questions.append(Question);
        return Answer;
    };
    // Truncating drops the old content, and the file is closed at the end of the call, so the
    // check that follows sees the finished file.
    const auto Rewrite = [](const QString& Path, const QByteArray& Text) {
        QFile Out(Path);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Out.write(Text);
    };
    Rewrite(A->FFileName, "changed a\r\n");
    Rewrite(B->FFileName, "changed b, longer\r\n");

    Answer = mrCancel;
    Window->CheckFileAges();
    // One question covers both files, and c.txt, which was not rewritten, is missing from it.
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], A->FFileName + u'\n' + B->FFileName + QStringLiteral("\n\n") +
                                QString::fromUtf8("他のアプリケーションで変更されている可能性があります。\n"
                                                  "編集中の内容をすべて破棄して、再度ファイルを読み直しますか？\n"
                                                  "　＊「はい」を選択すると、編集中の内容はすべて破棄され、UNDOできません。\n"));
    // Kept: the texts stay, and the same change is not asked about again.
    PumpFor(200);
    EXPECT_EQ(A->Lines()->Text(), "text\r\n");
    Window->CheckFileAges();
    EXPECT_EQ(Questions.size(), 1);

    // Only a.txt is written again, so the next question starts with its path followed directly by
    // the blank line: b.txt, already kept, is not listed.
    Rewrite(A->FFileName, "changed again\r\n");
    Answer = mrYes;
    Window->CheckFileAges();
    ASSERT_EQ(Questions.size(), 2);
    EXPECT_TRUE(Questions[1].startsWith(A->FFileName + QStringLiteral("\n\n")));
    // The new text is waited for rather than read at once, which allows for a load that ends after
    // CheckFileAges has returned.
    EXPECT_TRUE(PumpUntil([&] { return A->Lines()->Text() == "changed again\r\n"; }));
    EXPECT_EQ(Same->Lines()->Text(), "text\r\n");
}

// A state set in the store must reach the window's own three fields at once; no events are pumped
// in between.
TEST_F(MainFormExtras, TheWindowsFindStateFollowsTheStoredOne) {
    TMorvaExSearchOptions Options;
    Options.setFlag(moRegexp);
    // The values differ from an empty search, so a window that ignored the store would fail on the
    // text as well as on the options.
    Window->FindStoreComponent1->SetSearchState("ab+", TSearchOptions(sfrMatchCase), Options);
    EXPECT_EQ(Window->FindString, "ab+");
    EXPECT_EQ(Window->SearchOptions, TSearchOptions(sfrMatchCase));
    EXPECT_EQ(Window->ExSearchOptions, Options);
}

// The two actions differ in their configured path and the two pages in having a file name; an
// action must be enabled only when both are there.
TEST_F(MainFormExtras, TheBrowserActionsNeedASavedDocumentAndAConfiguredBrowser) {
    // These globals are shared with other tests, hence the copies that are written back at the
    // end.
    const std::string SavedFirst = Prefs.FIEPath, SavedSecond = Prefs.FNNPath;
    const QString Browser = WriteTestFile(Dir, "browser", "#!/bin/sh\n");
    Prefs.FIEPath = cp932::FromUnicode(Browser);
    Prefs.FNNPath.clear();
    std::vector<TBrowserLaunch> Started;
    const auto SavedStart = StartBrowser;
    // The launcher is replaced by one that records, so the script written above is not run.
    StartBrowser = [&](const TBrowserLaunch& Launch) { Started.push_back(Launch); };
    QAction* First = Window->Action(QStringLiteral("ActionIE"));
    QAction* Second = Window->Action(QStringLiteral("ActionNN"));
    ASSERT_TRUE(First && Second);

    TMorvaEditorSP* Named = Open("page.html");
    Window->UpdateBrowserActions(true, false, true);
    // The same arguments enable one action and not the other, because the second browser has an
    // empty path.
    EXPECT_TRUE(First->isEnabled());
    EXPECT_FALSE(Second->isEnabled());
    First->trigger();
    Second->trigger();
    ASSERT_EQ(Started.size(), 1u);
    // The launch must name the configured browser and pass the document's file as its one
    // argument.
    EXPECT_EQ(Started[0], (TBrowserLaunch{Browser, {Named->FFileName}}));

    Window->NewEditor(QString());
    Window->UpdateBrowserActions(true, false, false);
    EXPECT_FALSE(First->isEnabled());
    First->trigger();
    // Still one launch: triggering the disabled action adds none.
    EXPECT_EQ(Started.size(), 1u);

    StartBrowser = SavedStart;
    Prefs.FIEPath = SavedFirst;
    Prefs.FNNPath = SavedSecond;
}

// Picks a colour with real grid coordinates and checks that it replaces the selection in the
// editor that was active when the palette opened.
TEST_F(MainFormExtras, ThePaletteOpensBesideTheWindowAndWritesThePickedColourIntoTheActiveEditor) {
    TMorvaEditorSP* Editor = Window->NewEditor(QString());
    ASSERT_TRUE(Editor);
    Editor->Lines()->SetText("color: ff0000;");
    // Seven characters come before the code and the code has six, so the selection covers ff0000
    // and leaves the semicolon outside.
    Editor->SetSelStart(7);
    Editor->SetSelLength(6);
    EXPECT_EQ(Window->MorvaColorPalette1, nullptr) << "the palette is made when it first shows";
    Window->Action(QStringLiteral("ActionHTMLColor"))->trigger();
    THtmlColorPalette* Palette = Window->MorvaColorPalette1;
    ASSERT_TRUE(Palette);
    ASSERT_TRUE(Palette->PoppedUp());
    EXPECT_EQ(Palette->PaletteTargetEditor, Editor);
    EXPECT_FALSE(Palette->WithHash);
    // Lets the freshly opened popup settle, as the cell below is computed from the grid's actual
    // width and height.
    QApplication::processEvents();
    TMorvaColorPalette* Grid = Palette->Palette();
    const QRect Cell(Grid->width() / TMorvaColorPalette::Columns * 3, 0, Grid->width() / TMorvaColorPalette::Columns,
                     Grid->height() / TMorvaColorPalette::Rows);
    // The expected colour is read back through the grid's own index lookup, so the test does not
    // depend on which colours the grid holds.
    const QColor Picked = TMorvaColorPalette::ColorAt(Grid->IndexAt(Cell.center().x(), Cell.center().y()));
    Window->MorvaColorPalette1MouseMove(Cell.center());
    EXPECT_EQ(Palette->CodeText(), Picked.name().toUpper());
    EXPECT_TRUE(HasContent(Shot(*Palette->PopupForm(), "colour-palette")));
    // The press goes to the grid as a mouse event, while the release is passed to the window's
    // handler, which is where the pick is completed.
    QMouseEvent Press(QEvent::MouseButtonPress, Cell.center(), Grid->mapToGlobal(Cell.center()), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Grid, &Press);
    Window->MorvaColorPalette1MouseUp(Qt::LeftButton);
    EXPECT_FALSE(Palette->PoppedUp());
    // The name of the picked colour starts with a hash, which is cut off because the palette
    // opened on a code without one.
    EXPECT_EQ(QString::fromStdString(Editor->Lines()->Text()),
              QStringLiteral("color: ") + Picked.name().toUpper().mid(1) + QStringLiteral(";"));
}

// Runs the command twice and changes the orientation inside the dialog, then reads it from the
// window's printer, where it has to remain for the next dialog.
TEST_F(MainFormExtras, ThePageSetUpOpensOverTheWindowAndKeepsItsChoiceForTheNextTime) {
    Window->move(0, 0);
    Open("a.txt");
    QAction* Command = Window->Action(QStringLiteral("ActionPrinterSetup"));
    ASSERT_TRUE(Command && Command->isEnabled());
    int Runs = 0;
    // Stands in for the modal run of the dialog, so the test can inspect it without a user and
    // return its result.
    Window->RunPrinterSetupDialog = [&](QDialog& Dialog) {
        ++Runs;
        // The system's page set-up where the printer is the system's, our own page layout for a PDF file.
        QPrinter* Printer = nullptr;
        if (auto* Own = qobject_cast<TPageLayoutDialog*>(&Dialog))
            Printer = Own->printer();
        else if (auto* System = qobject_cast<QPageSetupDialog*>(&Dialog))
            Printer = System->printer();
        // The dialog must work on the window's own printer and not on a copy, or the orientation
        // set below would be lost.
        EXPECT_EQ(Printer, Window->Printer());
        EXPECT_EQ(Dialog.parentWidget(), Window);
        // The window was moved to the corner of the screen, where a dialog placed relative to it
        // could most easily fall outside the usable area.
        const QRect Area = Window->screen()->availableGeometry();
        EXPECT_TRUE(Area.contains(Dialog.frameGeometry().topLeft())) << "placed off the screen";
        if (Printer)
            Printer->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    };
    Command->trigger();
    Command->trigger();
    EXPECT_EQ(Runs, 2);
    EXPECT_EQ(Window->Printer()->pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace

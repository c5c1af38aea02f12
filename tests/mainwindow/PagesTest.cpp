// Document pages: the split into two editors and its collapse, the whitespace mark levels, the
// untitled caption, the tabs' widths, and the question asked when a document's file changed on disk.
#include "tests/mainwindow/MainWindowFixture.h"

#include "encoding/EncodingCodes.h"
#include "colouring/FountainLoader.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSPQuBasic.h"

#include "mainwindow/PageNames.h"
#include "mainwindow/PageSplitRules.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabSets.h"

#include <QApplication>
#include <QAction>
#include <QFile>
#include <QImage>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Tests document pages both as bare panels built on the stack and as pages opened in a main window
// through OpenPage. Splits are made and undone with ToggleSplit, and the two editors are then
// compared for text, undo and settings. The change check compares the time and size stored in the
// editor with those that ReadFileStamp finds; a difference puts the editor in FWaitingEditors
// until an answer arrives as a posted message. Loads, posted answers and collapses take effect
// only when events are pumped, so their results are awaited. WriteLines replaces a file with
// numbered lines counted from 0, so line n matches editor row n.
void WriteLines(const QString& Path, int Count, const QByteArray& Prefix) {
    QFile File(Path);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int i = 0; i < Count; ++i)
        File.write(Prefix + QByteArray::number(i) + "\r\n");
}

class Pages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedJoge = Prefs.FSpritJoge;
        FSavedIncFileNo = Prefs.FIncFileNo;
        FSavedStamp = TTBXMorvaDragPanel::ReadFileStamp;
    }
    void TearDown() override {
        Prefs.FSpritJoge = FSavedJoge;
        Prefs.FIncFileNo = FSavedIncFileNo;
        // The hook is static and shared by all panels. The change test sets it to a lambda that
        // refers to its own locals, so it must not stay in place after the test.
        TTBXMorvaDragPanel::ReadFileStamp = FSavedStamp;
        MainWindowTest::TearDown();
    }

    // The page of a document opened in the window, once its load has ended.
    TTBXMorvaEditorBasicPanel* OpenPage(const QString& Path) {
        TMorvaEditorSP* Editor = Form->NewEditor(Path);
        EXPECT_TRUE(Editor);
        if (!Editor)
            return nullptr;
        EXPECT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        return qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor));
    }

private:
    bool FSavedJoge = true, FSavedIncFileNo = false;
    std::function<TTBXMorvaDragPanel::TFileStamp(const QString&)> FSavedStamp;
};

TEST_F(Pages, SplittingGivesTheSecondEditorHalfTheHeightLessTwentyAndUnsplitsAgain) {
    Prefs.FSpritJoge = true;
    const struct {
        // Half the page height in whole pixels, less 20: 100 gives 30, 300 gives 130, and 201
        // gives 100 - 20 = 80.
        int PageHeight, SecondHeight;
    } Cases[] = {{100, 30}, {300, 130}, {201, 80}};
    for (const auto& Case : Cases) {
        TTBXMorvaEditorPanel Page;
        Page.resize(400, Case.PageHeight);
        Page.show();
        // ToggleSplit returns the state it leaves behind: true once split, false once back to one
        // editor.
        ASSERT_TRUE(Page.ToggleSplit());
        // The layout gives the second editor its height only when events run.
        QApplication::processEvents();
        ASSERT_TRUE(Page.SecondEditor());
        EXPECT_EQ(Page.SecondEditor()->height(), Case.SecondHeight) << Case.PageHeight;
        EXPECT_TRUE(Page.Splitter());
        // Both editors show the one document.
        Page.MainEditor()->SetText("shared\r\ntext");
        EXPECT_EQ(Page.SecondEditor()->GetListString(0), "shared");
        EXPECT_FALSE(Page.ToggleSplit());
        EXPECT_FALSE(Page.SecondEditor());
        EXPECT_FALSE(Page.Splitter());
        EXPECT_EQ(Page.GetFocusedEditor(), Page.MainEditor());
    }
}

TEST_F(Pages, TheSplitPartnerSharesTheTextAndItsUndoAndTakesTheSettings) {
    MakeForm();
    ShowAndSettle(*Form);
    const QString Path = Dir.filePath(QStringLiteral("split.txt"));
    WriteLines(Path, 40, "line");
    TTBXMorvaEditorBasicPanel* Page = OpenPage(Path);
    ASSERT_TRUE(Page);
    TMorvaEditorSP* Main = Page->MainEditor();
    TFountain* Html = CurrentFountainLoader()->Fountain(TFountainLoader::tiHTML);
    // These settings are made before the split, because the second editor takes them over when it
    // is created. Values set afterwards would test nothing here.
    Main->SetFountain(Html);
    Main->FEncoding = 4;
    Main->FLineEnd = 3;
    Main->SetReadOnly(true);
    Main->FNotSave = true;
    ASSERT_TRUE(Page->ToggleSplit());
    TMorvaEditorSP* Second = Page->SecondEditor();
    ASSERT_TRUE(Second);
    EXPECT_FALSE(Second->AutoWrapActive());
    EXPECT_EQ(Second->Fountain(), Html);
    EXPECT_EQ(Second->FFileName, Path);
    EXPECT_EQ(qobject_cast<TMorvaEditorSPQuBasic*>(Second)->FDocumentName, Path);
    EXPECT_EQ(Second->FEncoding, 4);
    EXPECT_EQ(Second->FLineEnd, 3);
    EXPECT_TRUE(Second->ReadOnly());
    EXPECT_TRUE(Second->FNotSave);

    // One text: an edit in either editor shows in the other, and undoing it in the other takes it back.
    Main->SetReadOnly(false);
    Second->SetReadOnly(false);
    Second->SetRowCol(0, 0);
    Second->SetSelText("X");
    EXPECT_EQ(Main->GetListString(0), "Xline0");
    // The edit was made in the second editor and is undone from the first, which works only if the
    // two share one undo list.
    Main->Undo();
    EXPECT_EQ(Second->GetListString(0), "line0");
}

TEST_F(Pages, DoubleClickingTheSplitterUnsplitsThePageInItsWindow) {
    MakeForm();
    ShowAndSettle(*Form);
    TTBXMorvaEditorBasicPanel* Page = OpenPage(QString());
    ASSERT_TRUE(Page);
    ASSERT_TRUE(Page->ToggleSplit());
    TTBXMorvaSplitter* Bar = Page->Splitter();
    ASSERT_TRUE(Bar);
    QMouseEvent Click(QEvent::MouseButtonDblClick, QPointF(2, 2), Bar->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Bar, &Click);
    // The page may unsplit after the event has been handled, so the result is awaited. Bar belongs
    // to the split and is not used again.
    EXPECT_TRUE(PumpUntil([&] { return !Page->IsSplit(); }));
}

TEST_F(Pages, ASplitCollapsesWhenAnEditorOrTheSplitterReachesTheEdge) {
    const struct {
        TSplitGeometry Geometry;
        bool Collapsed;
    } Cases[] = {
        {{true, 100, 14, 200, 86}, false},
        {{true, 14, 14, 200, 0}, true},   // the splitter at the caption strip
        {{true, 100, 14, 14, 86}, true},  // the main editor no taller than the strip
        {{true, 100, 14, 200, 14}, true}, // the second editor no taller than the strip
        {{true, 100, 14, 15, 15}, false},
        {{false, 0, 14, 200, 0}, true},   // side by side: the splitter at the left edge
        {{false, 120, 14, 0, 120}, true},
        {{false, 120, 14, 5, 120}, false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(IsSplitCollapsed(Case.Geometry), Case.Collapsed)
            << Case.Geometry.TopBottom << ' ' << Case.Geometry.SplitterPos << ' ' << Case.Geometry.MainSize << ' '
            << Case.Geometry.SecondSize;
}

TEST_F(Pages, ACollapsedSplitPostsTheCollapseToThePage) {
    Prefs.FSpritJoge = true;
    TTBXMorvaEditorPanel Page;
    Page.resize(400, 300);
    Page.show();
    int Collapses = 0;
    // Adds one only when the page reports itself as the sender.
    Page.OnSplitCollapse = [&](TTBXMorvaDragPanel* Sender) { Collapses += Sender == &Page; };
    ASSERT_TRUE(Page.ToggleSplit());
    QApplication::processEvents();
    TTBXMorvaSplitter* Bar = Page.Splitter();
    // Y is relative to the splitter. A release is sent with no button held, the other events with
    // the left one down.
    const auto Send = [&](QEvent::Type Type, int Y) {
        QMouseEvent Event(Type, QPointF(2, Y), Bar->mapToGlobal(QPointF(2, Y)), Qt::LeftButton,
                          Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Bar, &Event);
    };
    Send(QEvent::MouseButtonPress, 2);
    Send(QEvent::MouseMove, -10); // a small move leaves both editors in view
    QApplication::processEvents();
    // The events have just been processed, so a collapse posted by the small move would have been
    // counted by now.
    EXPECT_EQ(Collapses, 0);
    // 400 is more than the page's height of 300, so the splitter reaches its limit wherever it
    // started.
    Send(QEvent::MouseMove, -400); // the second editor dragged shut
    Send(QEvent::MouseButtonRelease, -400);
    EXPECT_TRUE(PumpUntil([&] { return Collapses == 1; }));
}

TEST_F(Pages, WhitespaceMarkLevelsShowTheirMarks) {
    const struct {
        int Level;
        bool DBSpace, Space, Tab;
    } Cases[] = {{0, false, false, false}, {1, false, false, true},  {2, false, true, false}, {3, false, true, true},
                 {4, true, false, false},  {5, true, false, true},   {7, true, true, true}};
    for (const auto& Case : Cases) {
        const TWhitespaceMarks Marks = WhitespaceMarksOfLevel(Case.Level);
        EXPECT_EQ(Marks.DBSpace, Case.DBSpace) << Case.Level;
        EXPECT_EQ(Marks.Space, Case.Space) << Case.Level;
        EXPECT_EQ(Marks.Tab, Case.Tab) << Case.Level;
    }
    TTBXMorvaEditorPanel Page;
    Page.ShowWhitespaceMarks(5, QColor(Qt::red));
    EXPECT_TRUE(Page.MainEditor()->ExMarks()->DBSpaceMark()->Visible());
    EXPECT_EQ(Page.MainEditor()->ExMarks()->DBSpaceMark()->Color(), QColor(Qt::red));
    EXPECT_FALSE(Page.MainEditor()->ExMarks()->SpaceMark()->Visible());
    EXPECT_TRUE(Page.MainEditor()->ExMarks()->TabMark()->Visible());
}

TEST_F(Pages, AnUntitledPageIsNamedWithItsNumberWhenNumberingIsOn) {
    TTBXMorvaEditorPanel Page;
    Page.SetCaptionText(UntitledName());
    // The number is kept even while numbering is off; the caption takes it in as soon as the
    // preference is set, with no further call.
    Page.SetUntitledNumber(QStringLiteral("3"));
    Prefs.FIncFileNo = false;
    EXPECT_EQ(Page.GetCaptionText(), UntitledName());
    Prefs.FIncFileNo = true;
    EXPECT_EQ(Page.GetCaptionText(), UntitledName() + QStringLiteral("3"));
    EXPECT_EQ(Page.GetFullName(), UntitledName() + QStringLiteral("3"));
    Page.SetCaptionFromPath(QStringLiteral("/tmp/R&D.txt"));
    // The ampersand is doubled because Qt would take a single one as a shortcut mark; the hint and
    // the full name keep the path as it is. Numbering is still on, but a page with a path gets no
    // number.
    EXPECT_EQ(Page.GetCaptionText(), QStringLiteral("R&&D.txt"));
    EXPECT_EQ(Page.Hint(), QStringLiteral("/tmp/R&D.txt"));
    EXPECT_EQ(Page.GetFullName(), QStringLiteral("/tmp/R&D.txt"));
}

// Any difference of time or size is a change, an older time too; a missing file, an untitled page
// and a page of the second tab set report none.
TEST_F(Pages, TheChangeCheckNoticesAnyChangeOfTimeOrSize) {
    const QDateTime Stored = QDateTime::fromSecsSinceEpoch(1700000000);
    const struct {
        const char* Label;
        QString Path;
        int Tag;
        TTBXMorvaDragPanel::TFileStamp Disk;
        bool Changed;
    } Cases[] = {
        {"same", QStringLiteral("/d/a.txt"), 10002, {true, Stored, 10}, false},
        {"later", QStringLiteral("/d/a.txt"), 10002, {true, Stored.addSecs(5), 10}, true},
        {"earlier", QStringLiteral("/d/a.txt"), 10002, {true, Stored.addSecs(-3600), 10}, true},
        {"size only", QStringLiteral("/d/a.txt"), 10002, {true, Stored, 11}, true},
        {"missing", QStringLiteral("/d/a.txt"), 10002, {false, {}, -1}, false},
        {"untitled", UntitledName(), 10002, {true, Stored.addSecs(5), 10}, false},
        {"second set", QStringLiteral("/d/a.txt"), 20002, {true, Stored.addSecs(5), 10}, false},
    };
    for (const auto& Case : Cases) {
        TTBXMorvaEditorPanel Page;
        Page.Tag = Case.Tag;
        Page.FDocumentPath = Case.Path;
        Page.MainEditor()->FStoredFileTime = Stored;
        Page.MainEditor()->FStoredFileSize = 10;
        // Replaced in each round, because the lambda refers to the current Case.
        TTBXMorvaDragPanel::ReadFileStamp = [&](const QString&) { return Case.Disk; };
        EXPECT_EQ(Page.CheckFileChanged(), Case.Changed) << Case.Label;
        // The editor is put on the waiting list exactly when a change is reported.
        EXPECT_EQ(Page.FWaitingEditors[0] == Page.MainEditor(), Case.Changed) << Case.Label;
    }
}

TEST_F(Pages, ReloadingAChangedFileKeepsTheCaretAndKeepingAcceptsTheNewTime) {
    MakeForm();
    const QString Path = Dir.filePath(QStringLiteral("watched.txt"));
    WriteLines(Path, 40, "old ");
    TTBXMorvaEditorBasicPanel* Page = OpenPage(Path);
    ASSERT_TRUE(Page);
    TMorvaEditorSP* Editor = Page->MainEditor();
    EXPECT_FALSE(Page->CheckFileChanged());
    Editor->SetRowCol(12, 3);

    // A restored older version with other text.
    WriteLines(Path, 40, "new ");
    QFile Changed(Path);
    ASSERT_TRUE(Changed.open(QIODevice::ReadWrite));
    // One hour before the stored time. This makes the change certain even if both writes fall
    // within one tick of the file system's clock, and shows that an older time counts as well.
    ASSERT_TRUE(Changed.setFileTime(Editor->FStoredFileTime.addSecs(-3600), QFileDevice::FileModificationTime));
    Changed.close();
    ASSERT_TRUE(Page->CheckFileChanged());
    // Answer 0 reloads the file; answer 1, used further down, keeps the edited text.
    PostMessage(Page, WM_FILECHANGEDANSWER, 0);
    // The reload can start and end within one pump, so wait for its result, not its flag.
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading && Editor->GetListString(0) == "new 0"; }));
    EXPECT_EQ(Editor->Row(), 12);
    EXPECT_EQ(Editor->Col(), 3);
    // The reload has stored the file's new time and size, so the same change is not reported
    // twice.
    EXPECT_FALSE(Page->CheckFileChanged());

    // Keeping the edited text: the file as it is now counts as seen, the text stays.
    Editor->SetText("edited");
    // One line more and a longer prefix, so the size differs even if the time does not.
    WriteLines(Path, 41, "newer ");
    ASSERT_TRUE(Page->CheckFileChanged());
    PostMessage(Page, WM_FILECHANGEDANSWER, 1);
    // The waiting entry is cleared once the posted answer has been handled.
    ASSERT_TRUE(PumpUntil([&] { return !Page->FWaitingEditors[0]; }));
    EXPECT_EQ(Editor->FStoredFileTime, QFileInfo(Path).lastModified());
    EXPECT_EQ(Editor->FStoredFileSize, QFileInfo(Path).size());
    EXPECT_EQ(Editor->GetListString(0), "edited");
    EXPECT_FALSE(Page->CheckFileChanged());
}

TEST_F(Pages, KeepingTheEditedTextAnswersForBothEditorsOfASplitPage) {
    MakeForm();
    ShowAndSettle(*Form);
    const QString Path = Dir.filePath(QStringLiteral("split.txt"));
    WriteLines(Path, 10, "old ");
    TTBXMorvaEditorBasicPanel* Page = OpenPage(Path);
    ASSERT_TRUE(Page);
    ASSERT_TRUE(Page->ToggleSplit());
    TMorvaEditorSP* Second = Page->SecondEditor();
    ASSERT_TRUE(Second);
    Page->MainEditor()->SetText("edited");
    WriteLines(Path, 11, "newer ");
    int Asked = 0;
    // Replaces the question; mrCancel means that the edited text is kept.
    Form->AskReloadChangedDocuments = [&Asked](const QString&) {
        ++Asked;
        return mrCancel;
    };
    // The question comes from whichever editor has the focus; one answer holds for the page.
    for (TMorvaEditorSP* Focused : {Page->MainEditor(), Second}) {
        Focused->setFocus();
        // The check depends on which editor has the focus, so the focus must really have arrived.
        ASSERT_TRUE(PumpUntil([&] { return Focused->hasFocus(); }));
        Form->CheckFileAges();
        ASSERT_TRUE(PumpUntil([&] { return !Page->FWaitingEditors[0]; }));
    }
    // The first round's answer must update both editors. If it updated only the focused one, the
    // second round would ask again and the count would be 2.
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Second->GetListString(0), "edited");
}

// Ten documents with long names: the window keeps its width, each tab stays within its bounds
// (100 to 300 pixels with wide tabs, and shrinking), the rest scroll, and the hint names the file.
TEST_F(Pages, TabsNeverWidenTheWindowAndKeepTheirWidthRules) {
    MakeForm();
    const auto Saved = std::pair{Prefs.FShrinkTab, Prefs.FWideTab};
    Prefs.FShrinkTab = Prefs.FWideTab = true;
    // The form exists already, so the changed preferences have to be applied to its tab bar by
    // hand.
    Form->FTabSets->ApplyTabBarSettings();
    Form->resize(800, 600);
    ShowAndSettle(*Form);
    QStringList Names;
    for (int i = 0; i < 10; ++i) {
        Names << Dir.filePath(QStringLiteral("european-expenses-report-%1.txt").arg(i));
        WriteLines(Names.back(), 1, "x");
        ASSERT_TRUE(OpenPage(Names.back()));
        PumpFor(20);
        EXPECT_EQ(Form->width(), 800) << i;
    }
    // A larger minimum would let the layout push the window wider later on, even if it still
    // measures 800 now.
    EXPECT_LE(Form->minimumSizeHint().width(), 800);
    QTabWidget* Tabs = Form->FTabSets->FirstTabSet();
    ASSERT_EQ(Tabs->count(), 10);
    for (int i = 0; i < Tabs->count(); ++i) {
        const int Width = Tabs->tabBar()->tabRect(i).width();
        EXPECT_GE(Width, 100) << i;
        EXPECT_LE(Width, 300) << i;
        // A shortened tab may not show the whole name, so the hint has to give the full path.
        EXPECT_EQ(Tabs->tabToolTip(i), Names[i]);
    }
    std::tie(Prefs.FShrinkTab, Prefs.FWideTab) = Saved;
}

// Closing the active tab: every status label shows the page that is active now, not the closed one.
TEST_F(Pages, TheStatusBarFollowsTheActivePageAfterAClose) {
    MakeForm();
    ShowAndSettle(*Form);
    // UTF-16 text with its byte order mark. The length is given because the data contains zero
    // bytes, and the literal is split so that the "a" is not read as part of the \xfe escape.
    const QString Wide = WriteTestFile(Dir, "wide.txt", QByteArray("\xff\xfe" "a\0\n\0", 6));
    const QString Narrow = WriteTestFile(Dir, "narrow.txt", "plain\r\n");
    TTBXMorvaEditorBasicPanel* Kept = OpenPage(Wide);
    // The narrow file is opened last and so is the active page, the one that is closed below.
    ASSERT_TRUE(Kept && OpenPage(Narrow));
    const auto* Encoding = Form->findChild<QLabel*>(QStringLiteral("TBXLabelMoji"));
    const auto* LineEnd = Form->findChild<QLabel*>(QStringLiteral("TBXLabelICr"));
    ASSERT_TRUE(Encoding && LineEnd);
    TMorvaEditorSP* Remaining = Kept->MainEditor();
    // The label must differ before the close; otherwise the check after it would pass without any
    // update.
    ASSERT_NE(Encoding->text(), GetEncodingNameW(Remaining->FEncoding, false));
    Form->Action(QStringLiteral("ActionCloseActiveTab"))->trigger();
    ASSERT_TRUE(PumpUntil([&] { return Form->PageEditors() == QList<TMorvaEditorSP*>{Remaining}; }));
    EXPECT_EQ(Encoding->text(), GetEncodingNameW(Remaining->FEncoding, false));
    int Code = Remaining->FLineEnd;
    EXPECT_EQ(LineEnd->text(), QString::fromLatin1(GetLineEndName(Code)));
}

} // namespace

TEST(PageCaptionStrip, IsTallEnoughForEveryLetterOfItsFont) {
    TTBXMorvaDragCaption Strip;
    EXPECT_GE(Strip.height(), TTBXMorvaDragCaption::kHeight);
    EXPECT_GE(Strip.height(), Strip.fontMetrics().height());
    QFont Large = Strip.font();
    Large.setPixelSize(30);
    // Setting a font after construction must make the strip grow too: 30 pixels need more than the
    // default height.
    Strip.setFont(Large);
    EXPECT_GE(Strip.height(), QFontMetrics(Large).height()) << "descenders of p and _ are not cut";
}

// The page's frame line runs under its caption strip and covers none of the caption: every letter the
// strip draws, underscores and the descenders of g, y and p included, shows in the page unchanged.
TEST(PageCaptionStrip, TheFrameLineCoversNoneOfTheCaption) {
    TTBXMorvaDragPanel Page;
    // Gives the client panel some content, so the page is laid out as it would be around a
    // document.
    Page.GetClientPanel()->layout()->addWidget(new QWidget(Page.GetClientPanel()));
    Page.ShowPathCaption(true);
    // Red in both states, so a frame line running over the caption would change the pixels
    // compared below.
    Page.SetIndicatorColors(Qt::red, Qt::red);
    Page.SetIndicator(true);
    Page.UpdateCaptionStrip(QStringLiteral("/tmp/under_score_gyp.txt"));
    Page.resize(400, 200);
    Page.show();
    QApplication::processEvents();
    TTBXMorvaDragCaption* Strip = Page.CaptionStrip();
    const QImage Alone = Strip->grab().toImage();
    const QImage InPage = Page.grab().toImage();
    // The strip's offset within the page, which turns a pixel of Alone into the matching one of
    // InPage.
    const QPoint At = Strip->mapTo(&Page, QPoint());
    // Ink: what differs from the strip's own ground at the right end of the same row.
    int InkBottom = -1, Inked = 0;
    for (int Y = 0; Y < Alone.height(); ++Y)
        for (int X = 0; X < Alone.width() - 8; ++X) {
            // The ground is read afresh in every row, so a background that changes from top to
            // bottom does not count as ink. The loop stops 8 pixels short of the right edge, which
            // keeps that sample out of the range tested.
            if (Alone.pixel(X, Y) == Alone.pixel(Alone.width() - 6, Y))
                continue;
            ++Inked;
            InkBottom = Y;
            ASSERT_EQ(InPage.pixel(At + QPoint(X, Y)), Alone.pixel(X, Y)) << "covered at " << X << "," << Y;
        }
    // With no ink found the comparison above would never have run, and the test would pass on an
    // empty caption.
    ASSERT_GT(Inked, 0);
    const QFontMetrics Metrics = Strip->fontMetrics();
    // Assumes that the text is centred vertically in LineRect. With a top of 0, a height of 20, a
    // font height of 16 and an ascent of 12, the baseline is 0 + 2 + 12 = 14.
    const int Baseline = Strip->LineRect().top() + (Strip->LineRect().height() - Metrics.height()) / 2 + Metrics.ascent();
    // Ink has to reach below the baseline; otherwise no descender was drawn and the comparison
    // would say nothing about them.
    EXPECT_GT(InkBottom, Baseline) << "the strip draws the underscores and descenders";
}

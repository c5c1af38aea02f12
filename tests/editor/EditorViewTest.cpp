// In editor_tests: the view is driven through the document editor of editor/, which a test subclasses.
// The document editor's view: its mark set and vertical lines, wrapping at the window width, the
// select-all that keeps the view, the redraw lock, preview mode, and the lines painted over the rows.
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorBase.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

std::string NumberedLines(int Count) {
    std::string text;
    for (int i = 0; i < Count; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    return text;
}

// The editor is built but not shown in SetUp. Tests that need a real viewport call Open, which
// leaves room to check what happens before the window exists.
struct ViewFixture : testing::Test {
    void SetUp() override {
        InitializeEngine();
        Editor = std::make_unique<TMorvaEditorBase>();
        Editor->resize(800, 240);
        Editor->setFocusPolicy(Qt::NoFocus);
    }
    void Open() {
        Editor->show();
        QApplication::processEvents();
    }
    QImage Render() {
        QApplication::processEvents();
        return Editor->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Rows of pixels in the text area (below the ruler, if shown) where Column shows Colour.
    int PixelsAt(const QImage& Shot, int X, const QColor& Colour) {
        // Counting starts below the top margin, so a line drawn over the full height gives exactly
        // the shot's height less that margin, and a missing line gives 0.
        int count = 0;
        for (int y = Editor->GetTopMargin(); y < Shot.height(); ++y)
            count += Shot.pixelColor(X, y) == Colour;
        return count;
    }
    std::unique_ptr<TMorvaEditorBase> Editor;
};

TEST(ExMarks, AssignCopiesEveryMarkAndPutsUncolouredHighlightAndCaretRowBack) {
    TMorvaEditorExMarks source, target;
    EXPECT_EQ(target.CurrentLine()->Color(), TMorvaEditorExMarks::kSkyBlue);
    EXPECT_TRUE(target.ParenMark()->Visible());
    EXPECT_FALSE(target.TabMark()->Visible());

    source.TabMark()->SetColor(Qt::blue);
    source.TabMark()->SetVisible(true);
    source.Hit()->SetBkColor(Qt::yellow);
    // An invalid QColor means no colour. Assign copies the other marks as they are but gives this
    // one black on green and the caret row its sky blue, so neither ends up without a colour.
    source.SyntaxWordMark()->SetColor(QColor()); // no colour
    source.CurrentLine()->SetColor(QColor());
    int changes = 0;
    target.OnChange = [&](QObject*) { ++changes; };
    target.Assign(&source);
    // Several marks change, yet the owner is told once for the whole assignment.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target.TabMark()->Color(), QColor(Qt::blue));
    EXPECT_TRUE(target.TabMark()->Visible());
    EXPECT_EQ(target.Hit()->BkColor(), QColor(Qt::yellow));
    EXPECT_EQ(target.SyntaxWordMark()->Color(), QColor(Qt::black));
    EXPECT_EQ(target.SyntaxWordMark()->BkColor(), QColor(Qt::green));
    EXPECT_EQ(target.CurrentLine()->Color(), TMorvaEditorExMarks::kSkyBlue);
}

TEST_F(ViewFixture, VerticalLinesStartWithOneHiddenLineAtEightyAndIgnoreBadValues) {
    TVerticalLines& lines = *Editor->VerticalLines();
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines.Items(0)->Position(), 80);
    EXPECT_EQ(lines.Items(0)->Color(), kSilver);
    EXPECT_FALSE(lines.Items(0)->Visible());

    // A negative position is ignored and the old 80 stays; the invalid colour below is ignored in
    // the same way.
    lines.Items(0)->SetPosition(-3);
    EXPECT_EQ(lines.Items(0)->Position(), 80);
    Editor->SetVerticalLineColor(QColor());
    EXPECT_EQ(Editor->VerticalLineColor(), kSilver);
    // The guide lines are hidden first to show that they take the new colour even while they are
    // not drawn.
    Editor->SetGuideLinesVisible(false);
    Editor->SetVerticalLineColor(Qt::magenta);
    EXPECT_EQ(lines.Items(0)->Color(), QColor(Qt::magenta));
    EXPECT_EQ(Editor->GuideLines()->Items(5)->Color(), QColor(Qt::magenta));

    TVerticalLines copy;
    copy.Add()->SetPosition(12);
    copy.Add()->SetPosition(40);
    // The given list replaces the old one instead of adding to it: one line before, two after. A
    // line made by Add is visible, unlike the one the editor starts with.
    Editor->SetVerticalLines(&copy);
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines.Items(1)->Position(), 40);
    EXPECT_TRUE(lines.Items(1)->Visible());
}

TEST_F(ViewFixture, PaintsVerticalCobolAndGuideLinesAtTheirColumns) {
    Editor->SetText(NumberedLines(3));
    Open();
    Editor->CobolMode = true;
    Editor->CobolColor = Qt::blue;
    // This must come before the line's own colour is set; the other way round it would turn the
    // magenta line red.
    Editor->SetVerticalLineColor(Qt::red); // the first vertical line takes it too
    Editor->SetGuideLinesVisible(true);
    TVerticalLine* line = Editor->VerticalLines()->Items(0);
    line->SetPosition(30);
    line->SetColor(Qt::magenta);
    line->SetVisible(true);
    const QImage shot = Render();
    const int rows = shot.height() - Editor->GetTopMargin();
    EXPECT_EQ(PixelsAt(shot, Editor->ColumnX(30), Qt::magenta), rows);
    // The left COBOL line stands one pixel before column 7, the right one exactly on column 72.
    EXPECT_EQ(PixelsAt(shot, Editor->ColumnX(7) - 1, Qt::blue), rows);
    EXPECT_EQ(PixelsAt(shot, Editor->ColumnX(72), Qt::blue), rows);
    // A guide line stands one pixel left of its column, beside a vertical line at the same column.
    EXPECT_EQ(PixelsAt(shot, Editor->ColumnX(40) - 1, Qt::red), rows);
    // At column 30 the guide line and the vertical line take neighbouring pixels, so neither
    // covers the other. Column 35 has no guide line.
    EXPECT_EQ(PixelsAt(shot, Editor->ColumnX(30) - 1, Qt::red), rows);
    EXPECT_EQ(PixelsAt(shot, Editor->ColumnX(35), Qt::red), 0);

    Editor->SetGuideLinesVisible(false);
    line->SetVisible(false);
    Editor->CobolMode = false;
    const QImage plain = Render();
    EXPECT_EQ(PixelsAt(plain, Editor->ColumnX(30), Qt::magenta), 0);
    EXPECT_EQ(PixelsAt(plain, Editor->ColumnX(40) - 1, Qt::red), 0);
    EXPECT_EQ(PixelsAt(plain, Editor->ColumnX(72), Qt::blue), 0);
}

TEST_F(ViewFixture, AutoWrapFollowsTheWindowWidthOnceTheWindowExists) {
    Editor->SetText(std::string(600, 'a') + "\r\n");
    // Without a window there is no width to wrap at, so the request is dropped, not remembered; it
    // has to be made again after Open.
    Editor->SetAutoWrapMode(true);
    EXPECT_FALSE(Editor->AutoWrapActive());
    EXPECT_FALSE(Editor->WordWrap());

    Open();
    // Both bars are switched on first, so that the check at the end shows that wrapping has taken
    // the horizontal one away.
    Editor->ShowScrollBars(TEditor::ssBoth);
    Editor->SetAutoWrapMode(true);
    ASSERT_TRUE(Editor->AutoWrapActive());
    ASSERT_TRUE(Editor->WordWrap());
    // Each row's width in pixels has to fit between the left margin and the viewport's edge. More
    // than one row is required as well, since the 600 characters must have been cut.
    const auto rowsFit = [&] {
        const int room = Editor->viewport()->width() - Editor->GetLeftMargin();
        for (int row = 0; row < Editor->GetRowCount(); ++row)
            if (Editor->ExpandedRowLength(row) * Editor->CharWidth() > room)
                return false;
        return Editor->GetRowCount() > 1;
    };
    EXPECT_TRUE(rowsFit());
    const int narrow = Editor->WrapOption()->WrapByte();

    // Only the window's width changes; the larger wrap width has to follow from the resize alone.
    Editor->resize(1000, 240);
    QApplication::processEvents();
    EXPECT_GT(Editor->WrapOption()->WrapByte(), narrow);
    EXPECT_TRUE(rowsFit());
    EXPECT_EQ(Editor->ScrollBars(), TEditor::ssVertical);
}

// An editor that counts the column attributes its store asks for: one for every row cut.
class TCountingEditor : public TMorvaEditorBase {
public:
    using TMorvaEditorBase::StrToAttributes;
    // Counts the call and passes it on unchanged, so the rows come out as in the plain editor.
    void StrToAttributes(std::string_view Text, std::string& Attributes) const override {
        ++Measured;
        TMorvaEditorBase::StrToAttributes(Text, Attributes);
    }
    // Mutable because the method that counts is const.
    mutable int Measured = 0;
};

TEST(AutoWrap, SwitchingOnCutsTheTextOnceAtTheWindowWidth) {
    InitializeEngine();
    std::string text;
    // Line lengths run from 300 to 349, so the rows left over after cutting differ from line to
    // line and a wrong width shows in the comparison.
    for (int i = 0; i < 50; ++i)
        text += std::string(300 + i, 'a') + "\r\n";
    // Wraps the text as the user's command does, or at a width set first; the rows cut and the rows.
    const auto wrap = [&text](bool Auto, int Width) {
        TCountingEditor editor;
        editor.resize(800, 240);
        editor.setFocusPolicy(Qt::NoFocus);
        editor.SetText(text);
        editor.show();
        QApplication::processEvents();
        // Loading and showing the text have asked for attributes too; only the wrapping itself is
        // to be counted.
        editor.Measured = 0;
        if (Auto) {
            editor.SetAutoWrapMode(true);
        } else {
            editor.WrapOption()->SetWrapByte(Width);
            editor.SetWordWrap(true);
        }
        std::vector<std::string> rows;
        for (int row = 0; row < editor.GetRowCount(); ++row)
            rows.push_back(editor.ScreenStrings().Get(row));
        return std::tuple{editor.Measured, editor.WrapOption()->WrapByte(), rows};
    };
    // The first run finds the width the window gives, and the second sets that width by hand
    // before wrapping. Equal counts mean the command did not first cut the text at the old width
    // and then again at the new one.
    const auto [autoMeasured, width, autoRows] = wrap(true, 0);
    // If the window happened to give 80, a needless first cut at the old width could not be told
    // apart from the right one.
    ASSERT_NE(width, 80); // the width before the command
    const auto [measured, sameWidth, rows] = wrap(false, width);
    EXPECT_EQ(sameWidth, width);
    EXPECT_EQ(autoRows, rows);
    EXPECT_GT(rows.size(), 100u);
    EXPECT_EQ(autoMeasured, measured);
}

TEST_F(ViewFixture, SelectAllKeepsTheViewAndEscapeReturnsTheCaret) {
    Editor->SetText(NumberedLines(200));
    Open();
    Editor->SetTopRow(60);
    Editor->SetRowCol(63, 2);
    Editor->SelectAll();
    // Selecting all covers the text from its start to its end, but the view must not scroll to
    // either.
    EXPECT_EQ(Editor->TopRow(), 60);
    EXPECT_EQ(Editor->GetSelStart(), 0);
    EXPECT_EQ(Editor->GetSelLength(), Editor->GetTextLength());
    EXPECT_TRUE(Editor->SelectAllActive());
    EXPECT_FALSE(Editor->DrawLocked());

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(Editor.get(), &escape);
    EXPECT_FALSE(Editor->HasSelection());
    EXPECT_FALSE(Editor->SelectAllActive());
    // Esc returns the caret to where it was before the selection, row 63, column 2, and the view
    // has not moved.
    EXPECT_EQ(Editor->Row(), 63);
    EXPECT_EQ(Editor->Col(), 2);
    EXPECT_EQ(Editor->TopRow(), 60);

    // Without a selection Esc hides the find mark, and reports it only when it was shown.
    int markChanges = 0;
    Editor->OnFindMarkChanged = [&](TMorvaEditorBase*) { ++markChanges; };
    Editor->ExMarks()->FindMark()->SetVisible(true);
    QApplication::sendEvent(Editor.get(), &escape);
    EXPECT_FALSE(Editor->ExMarks()->FindMark()->Visible());
    // The mark is already hidden by now, so this second Esc must not report anything and the count
    // stays at 1.
    QApplication::sendEvent(Editor.get(), &escape);
    EXPECT_EQ(markChanges, 1);
    // The editor outlives the test body, while the counter the handler refers to does not.
    Editor->OnFindMarkChanged = nullptr;

    Editor->Clear();
    // An empty document has nothing to select, so the select-all state is not entered.
    Editor->SelectAll();
    EXPECT_FALSE(Editor->SelectAllActive());
}

TEST_F(ViewFixture, RedrawLockIsNotCountedAndKeepsTheLinesBalanced) {
    Open();
    // The count before the lock is the measure, so the test does not depend on it being zero.
    const int updates = Editor->Lines()->UpdateCount();
    Editor->BeginDrawLock();
    // The second lock adds nothing: the lines are held by one update only, and a single
    // EndDrawLock releases everything.
    Editor->BeginDrawLock();
    EXPECT_TRUE(Editor->DrawLocked());
    EXPECT_FALSE(Editor->viewport()->updatesEnabled());
    EXPECT_EQ(Editor->Lines()->UpdateCount(), updates + 1);
    Editor->EndDrawLock();
    EXPECT_FALSE(Editor->DrawLocked());
    EXPECT_TRUE(Editor->viewport()->updatesEnabled());
    EXPECT_EQ(Editor->Lines()->UpdateCount(), updates);
    // Ending a lock that is not held must do nothing; otherwise the update count would fall below
    // where it began.
    Editor->EndDrawLock();
    Editor->EndDrawLock(true);
    EXPECT_EQ(Editor->Lines()->UpdateCount(), updates);
}

TEST_F(ViewFixture, PreviewModeSwitchesWrapCaretAndBracketsAndStopsAtTheLastPage) {
    Editor->SetText(NumberedLines(100));
    Open();
    Editor->SetUsePreview(true);
    EXPECT_FALSE(Editor->WordWrap());
    EXPECT_TRUE(Editor->AlwaysCaretHide);
    EXPECT_FALSE(Editor->Kakko());
    Editor->SetTopRow(99);
    // In preview the last page stays full: with 100 rows and 10 visible, asking for row 99 stops
    // at 90.
    EXPECT_EQ(Editor->TopRow(), Editor->GetRowCount() - Editor->VisibleRowCount());

    Editor->SetUsePreview(false);
    EXPECT_TRUE(Editor->WordWrap());
    EXPECT_FALSE(Editor->AlwaysCaretHide);
    EXPECT_TRUE(Editor->Kakko());
    Editor->SetTopRow(99);
    // Outside preview one more row may scroll past, so the same numbers stop at 91. Only
    // SetScrollBeyondEnd lets row 99 itself come to the top.
    EXPECT_EQ(Editor->TopRow(), Editor->GetRowCount() - Editor->VisibleRowCount() + 1);
    Editor->SetScrollBeyondEnd(true);
    Editor->SetTopRow(99);
    EXPECT_EQ(Editor->TopRow(), 99);
}

} // namespace

// The compare page on two small texts: rows and filler rows, codes and colours, counts, stepping
// between differences, scrolling in step, the layouts, and comparing again after an edit.
#include "editor/CaretPositionText.h"
#include "mainwindow/NumberInput.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "mainwindow/PageMarks.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/UnitDiffSubForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A pane that shows the colour it paints each row with.
class ColourPane : public TMorvaEditorSPQuDiff {
public:
    using TMorvaEditorSPQuDiff::TMorvaEditorSPQuDiff;
    using TMorvaEditorSPQuDiff::RowBkColor;
    using TMorvaEditorSPQuDiff::CaretLineNumber;
};

class ColourPage : public TTBXMorvaDiffBasicPanel {
public:
    // The panes are created here because a virtual call made while the base class is under
    // construction would not reach the CreatePane below and would yield plain panes.
    ColourPage() : TTBXMorvaDiffBasicPanel(nullptr, false) { CreatePanes(); }

protected:
    // The fixture casts the page's panes to ColourPane without a check, which is valid only as
    // long as this override makes them.
    TMorvaEditorSPQuDiff* CreatePane(QWidget* Parent) override { return new ColourPane(Parent); }
};

// Filler rows come out as empty strings, just like genuinely empty lines; Codes is what tells the
// two apart. The strings are the pane's raw bytes, not Unicode text.
std::vector<std::string> Rows(const TMorvaEditorSP* Pane) {
    std::vector<std::string> List;
    for (int Row = 0; Row < Pane->GetRowCount(); ++Row)
        List.push_back(Pane->GetRowString(Row));
    return List;
}

// How many pixels of the pane, as drawn, have exactly that colour.
int PixelsOf(QWidget* Pane, const QColor& Colour) {
    // Only exact matches count, so pixels blended at the edges of glyphs are left out. That makes
    // 0 a usable answer for a colour that nothing else on the pane is drawn with.
    const QImage Image = Pane->grab().toImage();
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += Image.pixelColor(X, Y) == Colour;
    return Count;
}

// Each row carries its compare code as a bit in its marks, beside the bookmark bits. In the
// expectations below 10 is equal, 11 is right only and 13 is changed. A row without a code adds
// nothing and a row with two adds two, so a list of the expected length also shows one code per
// row.
std::vector<int> Codes(const TMorvaEditorSPQuDiff* Pane) {
    std::vector<int> List;
    for (int Row = 0; Row < Pane->GetRowCount(); ++Row)
        for (int Code = drEqual; Code <= drChanged; ++Code)
            if (Pane->GetRowMarks(Row) & (1u << Code))
                List.push_back(Code);
    return List;
}

class DiffPage : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Page = std::make_unique<ColourPage>();
        // Three distinct pure colours, set before ApplyEditorProp and the first compare, so that a
        // painted row or map pixel can be matched exactly.
        Page->colorAdd = Qt::green;
        Page->colorDel = Qt::red;
        Page->colorMod = Qt::yellow;
        Page->ApplyEditorProp();
        Page->resize(800, 400);
        Page->show();
        Left = static_cast<ColourPane*>(Page->LeftPane());
        Right = static_cast<ColourPane*>(Page->RightPane());
    }

    QString Write(const char* Name, const QByteArray& Bytes) { return WriteTestFile(Dir, Name, Bytes); }

    // Writes both texts and compares them as files. A failed ASSERT here ends only this helper;
    // the calling test carries on and fails at its own checks.
    void CompareTexts(const QByteArray& LeftText, const QByteArray& RightText) {
        ASSERT_TRUE(Page->CompareFiles(Write("left.txt", LeftText), Write("right.txt", RightText)));
    }

    // The values come from the labels the user sees, not from the result structure. Text that is
    // not a number reads as 0.
    std::vector<int> Counts() {
        std::vector<int> List;
        for (QLabel* Label : Page->CountLabels())
            List.push_back(Label->text().toInt());
        return List;
    }

    // Members are destroyed in reverse order, so the page goes before the directory holding its
    // files. Left and Right point to panes that belong to the page and are not deleted here.
    QTemporaryDir Dir{QStringLiteral("/tmp/qdiff-XXXXXX")};
    std::unique_ptr<ColourPage> Page;
    ColourPane* Left = nullptr;
    ColourPane* Right = nullptr;
};

TEST_F(DiffPage, FillerRowsCodesColoursAndCounts) {
    // "b" is paired with "x" as a changed row, while "y" has no partner and gets a filler row on
    // the left. The last "c" counts as equal although only the left text ends in a line break.
    CompareTexts("a\r\nb\r\nc\r\n", "a\r\nx\r\ny\r\nc");
    EXPECT_EQ(Rows(Left), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Rows(Right), (std::vector<std::string>{"a", "x", "y", "c"}));
    EXPECT_EQ(Codes(Left), (std::vector<int>{10, 13, 11, 10}));
    EXPECT_EQ(Codes(Right), Codes(Left));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 1, 1})); // left only, changed, right only
    EXPECT_EQ(Right->RowBkColor(1), QColor(Qt::yellow));
    // This is the filler row opposite "y": it takes the added colour even though the left pane has
    // no text there.
    EXPECT_EQ(Left->RowBkColor(2), QColor(Qt::green));
    EXPECT_EQ(Right->RowBkColor(0), Right->Color());
    EXPECT_TRUE(Page->MapWindow()->isVisible());
    // The strip marks the changed row in its colour; the equal first row stays in the button face.
    const QImage& Map = Page->MapImage();
    ASSERT_FALSE(Map.isNull());
    // The strip spreads the four rows over its height, so row 1 begins at a quarter of it.
    EXPECT_EQ(Map.pixelColor(2, int(Map.height() * 1 / 4.0)), QColor(Qt::yellow));
    EXPECT_NE(Map.pixelColor(2, 0), QColor(Qt::yellow));
    EXPECT_EQ(Page->GetDiffResult().RightOnly, 1);
    EXPECT_TRUE(Left->ReadOnly());
    EXPECT_FALSE(Right->ReadOnly());
}

TEST_F(DiffPage, OwnTextLeavesTheFillerRowsOut) {
    // "b" and "c" exist only on the left, giving the right pane two filler rows; "e" exists only
    // on the right, giving the left pane one at its end.
    CompareTexts("a\r\nb\r\nc\r\nd\r\n", "a\r\nd\r\ne");
    EXPECT_EQ(Rows(Right), (std::vector<std::string>{"a", "", "", "d", "e"}));
    EXPECT_EQ(Counts(), (std::vector<int>{2, 0, 1}));
    // The right text ended without a line break and is saved that way, with no filler row.
    EXPECT_EQ(Right->GetDocumentText(true), "a\r\nd\r\ne");
    EXPECT_EQ(Left->GetDocumentText(true), "a\r\nb\r\nc\r\nd\r\n");
    EXPECT_EQ(Right->LineToRow(2), 3);
    EXPECT_EQ(Left->LineToRow(1), 0);
    Right->SetRowCol(4, 0);
    // Row 4 holds "e", the third line of the pane's own text once rows 1 and 2 are left out.
    EXPECT_EQ(Right->CaretLineNumber(), 3);
    EXPECT_EQ(CaretPositionText(Right), QStringLiteral("3 : 1")) << "the status bar counts the pane's own lines";
    // A copy of everything in the right pane holds its own lines only.
    Right->SelectAll();
    Right->CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("a\r\nd\r\ne"));
    const std::unique_ptr<QBuffer> Stream = Right->CreateTextStream(false);
    EXPECT_EQ(Stream->data(), QByteArray("a\r\nd\r\ne"));
}

TEST_F(DiffPage, GoingToALineFollowsThePanesLinesPastItsFillerRows) {
    CompareTexts("a\r\nb\r\nc\r\nd\r\n", "a\r\nd\r\ne");
    ASSERT_EQ(Rows(Right), (std::vector<std::string>{"a", "", "", "d", "e"}));
    // Line, then the row the caret lands on; a line past the last goes to the last.
    const std::pair<int, int> Cases[] = {{1, 0}, {2, 3}, {3, 4}, {9, 4}};
    // Both input kinds must reach the same row, so every case is run with each of them.
    for (const int Kind : {2, 4})
        for (const auto& [Line, Row] : Cases) {
            // The caret starts on filler row 1, which no case expects, so a call that moved
            // nothing would be noticed.
            Right->SetRowCol(1, 0);
            ApplyNumberInput(Right, Kind, Line);
            EXPECT_EQ(Right->Row(), Row) << "kind " << Kind << ", line " << Line;
        }
    ApplyNumberInput(Left, 2, 4);
    EXPECT_EQ(Left->Row(), 3);
}

TEST_F(DiffPage, SavingTheRightPaneWritesItsOwnLines) {
    CompareTexts("a\r\nb\r\nc\r\n", "a\r\nx\r\ny\r\nc");
    const QString Saved = Dir.filePath(QStringLiteral("saved.txt"));
    // The pane's own encoding is passed back in, so the file must match the right text byte for
    // byte, including the missing line break after the last "c".
    ASSERT_TRUE(Right->SaveToFileInEncoding(Saved, Right->FEncoding, 1, false)) << Right->FErrorText.toStdString();
    QFile File(Saved);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(File.readAll(), QByteArray("a\r\nx\r\ny\r\nc"));
}

TEST_F(DiffPage, NextAndPreviousDifference) {
    CompareTexts("a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n", "a\r\nB\r\nC\r\nd\r\ne\r\nf\r\ng\r\n");
    // There are two differences to step between: the changed block in rows 1 and 2, and the added
    // row 6.
    ASSERT_EQ(Codes(Right), (std::vector<int>{10, 13, 13, 10, 10, 10, 11}));
    Right->SetRowCol(0, 0);
    Right->GotoNextDifference();
    EXPECT_EQ(Right->Row(), 1);
    Right->GotoNextDifference(); // the rest of the changed block is skipped
    EXPECT_EQ(Right->Row(), 6);
    Right->GotoNextDifference(); // none further: the caret stays
    EXPECT_EQ(Right->Row(), 6);
    // Going back from row 6 lands on the first row of the changed block, row 1, not on its nearer
    // end at row 2.
    Right->GotoPrevDifference();
    EXPECT_EQ(Right->Row(), 1);
}

TEST_F(DiffPage, PanesScrollInStep) {
    QByteArray LeftText, RightText;
    for (int i = 0; i < 300; ++i) {
        LeftText += "line " + QByteArray::number(i) + "\r\n";
        // Every fiftieth line differs, from 0 to 250, but none is missing on either side. Without
        // filler rows a row number therefore means the same line in both panes.
        RightText += (i % 50 == 0 ? "changed " : "line ") + QByteArray::number(i) + "\r\n";
    }
    CompareTexts(LeftText, RightText);
    Right->SetTopRow(120);
    EXPECT_EQ(Left->TopRow(), 120);
    Left->SetTopRow(40);
    EXPECT_EQ(Right->TopRow(), 40);
    // The arguments are a position and a height: 50 of 100 on 300 rows gives 300 * 50 / 100 = 150
    // as the top row.
    Page->MapClicked(50, 100); // half way down the strip
    EXPECT_EQ(Right->TopRow(), 150);
    EXPECT_EQ(Left->TopRow(), 150);
}

TEST_F(DiffPage, DetachedPanesScrollAloneUntilAttachedAgain) {
    QByteArray Text;
    for (int i = 0; i < 300; ++i)
        Text += "line " + QByteArray::number(i) + "\r\n";
    CompareTexts(Text, Text + "more\r\n");
    TTBXMorvaDragPanel& AsPage = *Page;
    // From here each pane keeps its own top row. Both directions are tried, since a link left in
    // place on one side would show only when that side is scrolled.
    AsPage.DetachScrollSync();
    Right->SetTopRow(120);
    EXPECT_EQ(Left->TopRow(), 0);
    Left->SetTopRow(30);
    EXPECT_EQ(Right->TopRow(), 120);
    // The panes stand at 30 and 120 at this point. The checks cover the next scroll of either
    // pane, which must bring the other along again.
    AsPage.AttachScrollSync();
    Right->SetTopRow(100);
    EXPECT_EQ(Left->TopRow(), 100);
    Left->SetTopRow(60);
    EXPECT_EQ(Right->TopRow(), 60);
}

TEST_F(DiffPage, CharacterClassMarksReachBothPanesInTheirColours) {
    // Prefs is shared by the whole program, so the values are kept here and put back at the end.
    // The body has no ASSERT that could return before that.
    const int Saved[] = {Prefs.FZenkaku, Prefs.FHankaku, Prefs.FPlatformDependent, Prefs.FShiftCodeBack};
    // These numbers hold red in the lowest byte and blue in the highest, the reverse of the usual
    // RGB notation: 0xFF0000 is therefore compared with QColor(0, 0, 255) below.
    Prefs.FZenkaku = 0x0000FF;            // red
    Prefs.FHankaku = 0x008000;            // green
    Prefs.FPlatformDependent = 0xFF0000;  // blue
    Prefs.FShiftCodeBack = 0xFF00FF;      // magenta, the cells' background
    const QColor Back(255, 0, 255);
    const struct {
        int Kind;
        QByteArray Sample;
        QColor Colour; // invalid: the mark keeps its own colour
    } Cases[] = {
        {ccDoubleByte, "\x82\xA0\x82\xA2", QColor(255, 0, 0)},
        {ccHalfDoubleByte, "\xB1\xB2\xB3", QColor(0, 128, 0)},
        {ccHalfAlpha, "abc", QColor()},
        {ccHalfDigit, "123", QColor()},
        {ccPlatformDependent, "\x87\x40\x87\x41", QColor(0, 0, 255)},
    };
    for (const auto& Case : Cases) {
        // Both sides get the same text, so no row is painted in a difference colour that could
        // disturb the pixel counts.
        CompareTexts("= " + Case.Sample + "\r\n", "= " + Case.Sample + "\r\n");
        // The message is only queued by this call; processEvents has to run before the marks are
        // looked at.
        PostMessage(Page.get(), WM_DIFFLAYOUT, 1, 1); // as the window does after a compare of files
        QApplication::processEvents();
        TTBXMorvaDragPanel& AsPage = *Page;
        // Taken before the marks are switched on, so that kinds without a configured colour can be
        // shown to keep the one they had.
        const QColor Own[] = {CharClassMark(Left, Case.Kind)->Color(), CharClassMark(Right, Case.Kind)->Color()};
        AsPage.ShowCharClassMarks(Case.Kind, true);
        QApplication::processEvents();
        for (int Side = 0; Side < 2; ++Side) {
            ColourPane* Pane = Side == 0 ? Left : Right;
            const TEditorMark* Mark = CharClassMark(Pane, Case.Kind);
            EXPECT_TRUE(Mark->Visible()) << Case.Kind << ' ' << Side;
            EXPECT_EQ(Mark->Color(), Case.Colour.isValid() ? Case.Colour : Own[Side]) << Case.Kind << ' ' << Side;
            EXPECT_EQ(Pane->SeigyoBackColor, Back) << Case.Kind << ' ' << Side;
            EXPECT_GT(PixelsOf(Pane, Back), 0) << "the marked characters stand on the background " << Case.Kind << ' ' << Side;
        }
        AsPage.ShowCharClassMarks(Case.Kind, false);
        QApplication::processEvents();
        for (ColourPane* Pane : {Left, Right}) {
            EXPECT_FALSE(CharClassMark(Pane, Case.Kind)->Visible()) << Case.Kind;
            // Magenta is used for nothing else here, so a single remaining pixel would mean that a
            // pane was not redrawn after its mark was switched off.
            EXPECT_EQ(PixelsOf(Pane, Back), 0) << Case.Kind;
        }
    }
    Prefs.FZenkaku = Saved[0];
    Prefs.FHankaku = Saved[1];
    Prefs.FPlatformDependent = Saved[2];
    Prefs.FShiftCodeBack = Saved[3];
}

TEST_F(DiffPage, LayoutsSwap) {
    CompareTexts("a\r\n", "b\r\n");
    EXPECT_TRUE(Page->IsSideBySide());
    Page->SetTopBottom();
    EXPECT_FALSE(Page->IsSideBySide());
    // The new layout reaches the widgets through events, so the positions are read only after
    // these have run.
    QApplication::processEvents();
    // Both positions are mapped to the page, because coordinates relative to each pane's own
    // parent could not be compared.
    EXPECT_LT(Left->mapTo(Page.get(), QPoint(0, 0)).y(), Right->mapTo(Page.get(), QPoint(0, 0)).y());
    Page->SetSideBySide();
    EXPECT_TRUE(Page->IsSideBySide());
    QApplication::processEvents();
    EXPECT_LT(Left->mapTo(Page.get(), QPoint(0, 0)).x(), Right->mapTo(Page.get(), QPoint(0, 0)).x());
}

TEST_F(DiffPage, RecompareAfterAnEditTakesNoFillerRowAsALine) {
    CompareTexts("a\r\nb\r\nc\r\n", "a\r\nx\r\ny\r\nc\r\n");
    EXPECT_EQ(Right->LineToRow(4), 3); // the last line, with no filler row in this pane
    // The left pane shows "a", "b", a filler row and "c", so "c" is in row 3. The bit is added to
    // the marks already there, which keeps the row's compare code.
    Left->SetRowMarks(3, static_cast<TRowMarks>(Left->GetRowMarks(3) | (1u << 5))); // bookmark 5 on "c"
    // The offset counts the line break as two characters: "a" and its CR LF take 0 to 2, so "x" is
    // at 3.
    Right->SetSelStart(3); // the "x"
    Right->SetSelLength(1);
    Right->SetSelText("b");
    // The edit was never saved, so the "b" must come from the pane's text and not from the file.
    // The left filler row must not enter the comparison as an empty line; "y" is then the one
    // difference left.
    Page->Recompare(false);
    EXPECT_EQ(Rows(Left), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Codes(Right), (std::vector<int>{10, 10, 11, 10}));
    EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 1}));
    // Comparing again must not make the unsaved edit look saved.
    EXPECT_TRUE(Right->Modified);
    // The bookmark stays on its line.
    EXPECT_TRUE(Left->GetRowMarks(3) & (1u << 5));
    EXPECT_EQ(Left->FindFirstMarkedRow(5), 3);
}

TEST_F(DiffPage, OptionsMakeBlanksAndCaseEqual) {
    struct Case {
        bool IgnoreCase, IgnoreBlank;
        std::vector<int> Codes;
    };
    // The three lines differ by case, by a blank and by an ideographic space. Each option turns
    // only its own line from 13 to 10, and the third stays 13 even with both set.
    for (const Case& C : {Case{false, false, {13, 13, 13}}, Case{true, false, {10, 13, 13}}, Case{false, true, {13, 10, 13}},
                          Case{true, true, {10, 10, 13}}}) {
        // The boxes are set before the texts are compared, so each case is compared under its own
        // options.
        Page->IgnoreCaseBox()->setChecked(C.IgnoreCase);
        Page->IgnoreBlankBox()->setChecked(C.IgnoreBlank);
        // The last pair differs by an ideographic space, which is no blank.
        CompareTexts("Abc\r\na b\r\nxy\r\n", "abc\r\nab\r\n\x81\x40" "xy\r\n");
        EXPECT_EQ(Codes(Right), C.Codes) << C.IgnoreCase << C.IgnoreBlank;
    }
}

TEST_F(DiffPage, AFileThatCannotBeReadLeavesThePageAsItWas) {
    CompareTexts("a\r\n", "b\r\n");
    // Only the left file is missing. The right one could be read, yet its "z" must not appear, so
    // a failed compare may not replace one pane alone.
    EXPECT_FALSE(Page->CompareFiles(Dir.filePath(QStringLiteral("missing.txt")), Write("other.txt", "z\r\n")));
    EXPECT_EQ(Rows(Right), (std::vector<std::string>{"b"}));
}

TEST_F(DiffPage, TwinTakesTheStateOfItsPage) {
    CompareTexts("a\r\nb\r\n", "a\r\nc\r\nd");
    ColourPage Twin;
    // The twin has made no compare of its own, so the rows, codes, counts and name checked below
    // can come only from the page it is given.
    static_cast<TTBXMorvaDragPanel&>(Twin).AssignFromPage(Page.get());
    EXPECT_EQ(Rows(Twin.RightPane()), Rows(Right));
    EXPECT_EQ(Codes(Twin.RightPane()), Codes(Right));
    // The right text has no final line break, and that detail has to be carried over along with
    // the rows.
    EXPECT_EQ(Twin.RightPane()->GetDocumentText(true), "a\r\nc\r\nd");
    EXPECT_EQ(Twin.GetDiffResult().Changed, 1);
    EXPECT_EQ(Twin.GetDisplayName(), Page->GetDisplayName());
}

TEST_F(DiffPage, LineDialogShowsBothRowsAndAppliesTheEditedOne) {
    CompareTexts("a\r\nb\r\nc\r\n", "a\r\nx\r\nc\r\n");
    // The last argument is the row to show, counted from 0, so 1 is the row pairing "b" with "x".
    auto* Dialog = new TFormDiffSubForm(nullptr, Left, Right, 1);
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("行文字列表示"));
    EXPECT_EQ(Dialog->EditMoto->text(), QStringLiteral("b"));
    EXPECT_EQ(Dialog->EditGen->text(), QStringLiteral("x"));
    EXPECT_TRUE(Dialog->EditMoto->isReadOnly());
    EXPECT_FALSE(Dialog->Button1->isEnabled());
    // 〜 ‖ − — as input methods commit them go in as their code page 932 twins, not as "?".
    Dialog->EditGen->setText(QStringLiteral("ｘ全角\u301C\u2016\u2212\u2014"));
    // QLineEdit emits textEdited only for input by the user, not for setText. It is emitted by
    // hand here, since otherwise the button would stay disabled.
    emit Dialog->EditGen->textEdited(Dialog->EditGen->text());
    EXPECT_TRUE(Dialog->Button1->isEnabled());
    Dialog->Button1->click();
    // The row holds code page 932 bytes, two for each of the seven characters; U+301C, for
    // example, has become 81 60.
    EXPECT_EQ(Rows(Right), (std::vector<std::string>{"a", "\x82\x98\x91\x53\x8A\x70\x81\x60\x81\x61\x81\x7C\x81\x5C", "c"}));
    EXPECT_EQ(Codes(Right), (std::vector<int>{10, 13, 10}));

    // Cancel leaves the row; a read-only right pane gives a read-only edit box.
    Right->SetReadOnly(true);
    auto* Cancelled = new TFormDiffSubForm(nullptr, Left, Right, 1);
    EXPECT_TRUE(Cancelled->EditGen->isReadOnly());
    // A read-only QLineEdit still accepts setText from code, so Cancel does have a changed text to
    // discard.
    Cancelled->EditGen->setText(QStringLiteral("y"));
    Cancelled->Button2->click();
    EXPECT_EQ(Right->GetRowString(1), "\x82\x98\x91\x53\x8A\x70\x81\x60\x81\x61\x81\x7C\x81\x5C");
}

} // namespace

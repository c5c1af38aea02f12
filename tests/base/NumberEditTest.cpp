// The number edit's display format, its key filter and sign keys, the filtered paste, the fallback
// value of typed numbers out of range; the up-down's steps; the accelerator-suffix helper.
#include "base/controls/NumberEdit.h"
#include "base/controls/UpDown.h"

#include "tests/base/InputEvents.h"

#include <QFocusEvent>
#include <gtest/gtest.h>

namespace {

// Sends the focus event straight to the widget, so the tests need no active window and the handler
// has run when this returns.
void Focus(QWidget& Widget, bool In) {
    QFocusEvent Event(In ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&Widget, &Event);
}

// Rounding changes the stored value as well as the text: 3.141 with two figures and rmUp shows
// 3.15 and Value() returns 3.15 too.
TEST(NumberEdit, FormatsValueByFigureFixedCommaRoundingAndType) {
    struct Case {
        long double Value;
        // Number of decimals; -1 leaves the value unrounded, as 0.0012 shows.
        int Figure;
        // Fixed pads with zeros up to Figure, so 3 with two figures becomes 3.00. Comma groups the
        // digits in threes.
        bool Fixed, Comma;
        TRoundMode Mode;
        TNumberType Type;
        const char* Text;
        long double Kept; // Value after formatting
    } Cases[] = {
        {3, 2, true, false, rmDown, ntDecimal, "3.00", 3},
        {3.14159L, 2, false, false, rmDown, ntDecimal, "3.14", 3.14L},
        {3.146L, 2, false, false, rmRound, ntDecimal, "3.15", 3.15L},
        {3.141L, 2, false, false, rmUp, ntDecimal, "3.15", 3.15L},
        {7.9L, 0, false, false, rmDown, ntDecimal, "7", 7},
        {7.9L, 0, false, false, rmRound, ntDecimal, "8", 8},
        {0.0012L, -1, false, false, rmDown, ntDecimal, "0.0012", 0.0012L},
        {1200, -1, false, false, rmDown, ntDecimal, "1200", 1200},
        {0, -1, false, false, rmDown, ntDecimal, "0", 0},
        {0.5L, -1, false, false, rmDown, ntDecimal, "0.5", 0.5L},
        {-1234567, -1, false, true, rmDown, ntDecimal, "-1,234,567", -1234567},
        {123, -1, false, true, rmDown, ntDecimal, "123", 123},
        {1234.5L, 1, true, true, rmDown, ntDecimal, "1,234.5", 1234.5L},
        {255, -1, false, false, rmDown, ntHex, "FF", 255},
        {12.5L, 14, false, false, rmRound, ntDecimal, "12.5", 12.5L}, // many decimals do not overflow
    };
    for (const Case& C : Cases) {
        TTBXMorvaNumberEdit Edit;
        Edit.RoundMode = C.Mode;
        Edit.SetFixed(C.Fixed);
        Edit.SetComma(C.Comma);
        Edit.SetNumberType(C.Type);
        Edit.SetFigure(C.Figure);
        Edit.SetValue(C.Value);
        EXPECT_EQ(Edit.text().toStdString(), C.Text) << static_cast<double>(C.Value) << " figure " << C.Figure;
        EXPECT_NEAR(static_cast<double>(Edit.Value()), static_cast<double>(C.Kept), 1e-9) << C.Text;
    }
}

// Rounding works on the magnitude: up moves away from zero (-1.26 to -1.3) and down moves towards
// it (-1.26 to -1.2).
TEST(NumberEdit, RoundingKeepsNegativeValuesSymmetric) {
    EXPECT_NEAR(static_cast<double>(RoundValue(1, -1.26L, rmUp)), -1.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(RoundValue(1, -1.26L, rmRound)), -1.3, 1e-12);
    EXPECT_NEAR(static_cast<double>(RoundValue(1, -1.26L, rmDown)), -1.2, 1e-12);
    EXPECT_NEAR(static_cast<double>(RoundValue(12, 0.123456789012345L, rmDown)), 0.123456789012, 1e-15);
}

TEST(NumberEdit, KeysOutsideTheNumberAreSwallowedAndSignKeysSwitchTheSign) {
    TTBXMorvaNumberEdit Hex;
    Hex.SetNumberType(ntHex);
    // Empties the edit first, so the text checked below comes from the typed keys alone.
    Hex.setText("");
    input::Type(&Hex, "1fg");
    // The g is dropped, and the typed f stays lower case because typing does not reformat the
    // text.
    EXPECT_EQ(Hex.text(), "1f");

    TTBXMorvaNumberEdit Edit;
    Edit.setText("12");
    // The caret stands between 1 and 2 and must keep that place while signs come and go, which is
    // why the later point gives 1.2.
    Edit.setCursorPosition(1);
    struct Step {
        // The steps build on each other. The same sign pressed twice removes it, the other sign
        // replaces it, and a second point is swallowed.
        const char* Key;
        const char* Text;
    } Steps[] = {{"-", "-12"}, {"-", "12"}, {"-", "-12"}, {"+", "+12"}, {"+", "12"}, {"a", "12"}, {".", "1.2"}, {".", "1.2"}};
    for (const Step& S : Steps) {
        input::Key(&Edit, QChar::fromLatin1(S.Key[0]).unicode(), QString::fromLatin1(S.Key));
        EXPECT_EQ(Edit.text().toStdString(), S.Text) << "after " << S.Key;
    }
}

// The paste is filtered character by character, and what remains goes in at the caret: 3a4 pasted
// between 1 and 2 leaves 34 and gives 1342.
TEST(NumberEdit, PasteTakesOnlyTheCharactersOfANumber) {
    struct Case {
        const char* Text;
        int Caret;
        const char* Pasted;
        const char* Result;
        TNumberType Type;
    } Cases[] = {
        {"12", 1, "3a4", "1342", ntDecimal},
        {"12", 0, "-5", "-512", ntDecimal},
        {"12", 1, "-5", "152", ntDecimal},   // a sign only first and at the start
        {"1.5", 3, "2.7", "1.527", ntDecimal}, // one decimal separator
        {"-12", 0, "9", "-12", ntDecimal},   // nothing goes before the sign
        {"A", 1, "fz0", "Af0", ntHex},
    };
    for (const Case& C : Cases) {
        TTBXMorvaNumberEdit Edit;
        Edit.SetNumberType(C.Type);
        Edit.setText(C.Text);
        // Must follow setText, which moves the caret to the end.
        Edit.setCursorPosition(C.Caret);
        Edit.PasteText(C.Pasted);
        EXPECT_EQ(Edit.text().toStdString(), C.Result) << C.Text << " + " << C.Pasted;
    }
}

// The text may leave the limits while the user types, but Value() may not. With limits 1 to 10,
// typing 2 and then 5 shows 25 while Value() still returns 2.
TEST(NumberEdit, TypedValuesOutsideTheLimitsFallBackToTheLastValidOne) {
    TTBXMorvaNumberEdit Edit;
    Edit.SetMin(1);
    Edit.SetMax(10);
    int Changes = 0;
    Edit.OnChange = [&](QObject*) { ++Changes; };
    Edit.setText("");
    EXPECT_EQ(Changes, 0) << "clearing fires no change";
    // Before any valid number has been entered the value is 0, even though the minimum is 1.
    EXPECT_EQ(Edit.Value(), 0);
    input::Type(&Edit, "2");
    EXPECT_EQ(Edit.Value(), 2);
    input::Type(&Edit, "5");
    EXPECT_EQ(Edit.text(), "25");
    EXPECT_EQ(Edit.Value(), 2);
    // Both keys count as changes, including the one that took the text out of range.
    EXPECT_EQ(Changes, 2);
    // Leaving the field replaces the rejected 25 with the last valid value.
    Focus(Edit, false);
    EXPECT_EQ(Edit.text(), "2");
    Edit.setText("");
    Focus(Edit, false);
    EXPECT_EQ(Edit.text(), "2") << "an empty field shows the fallback when left";
    Edit.setText(".");
    EXPECT_EQ(Edit.Value(), 2) << "a text that is no number falls back too";
}

// Grouping is for display only: entering the field shows plain digits, all selected, and leaving
// it puts the commas back.
TEST(NumberEdit, LimitsPullTheValueAndFocusDropsTheGrouping) {
    TTBXMorvaNumberEdit Edit;
    Edit.SetComma(true);
    Edit.SetValue(5000);
    EXPECT_EQ(Edit.text(), "5,000");
    Focus(Edit, true);
    EXPECT_EQ(Edit.text(), "5000");
    EXPECT_EQ(Edit.selectedText(), "5000");
    Focus(Edit, false);
    EXPECT_EQ(Edit.text(), "5,000");
    // Lowering the maximum pulls the present 5000 down to 100 at once.
    Edit.SetMax(100);
    EXPECT_EQ(Edit.Value(), 100);
    Edit.SetMin(200);
    EXPECT_EQ(Edit.Min(), -2147483647.0L) << "a minimum above the maximum is ignored";
    EXPECT_EQ(Edit.AsInteger(), 100);
}

TEST(UpDown, StepsWithinTheLimitsAndWritesTheAssociatedEdit) {
    TTBXMorvaUpDown UpDown;
    QLineEdit Edit;
    UpDown.SetAssociate(&Edit);
    // The edit is filled as soon as it is associated, before any step.
    EXPECT_EQ(Edit.text(), "0");
    std::vector<TUDBtnType> Clicks;
    UpDown.OnUpDownClick = [&](QObject*, TUDBtnType Button) { Clicks.push_back(Button); };
    UpDown.Increment = 5;
    UpDown.SetPosition(99);
    // 99 + 5 would pass the limit of 100, so the step is refused whole: the position does not stop
    // at 100 and no click is reported.
    UpDown.StepUp();
    EXPECT_EQ(UpDown.Position(), 99);
    EXPECT_TRUE(Clicks.empty());
    UpDown.StepDown();
    EXPECT_EQ(UpDown.Position(), 94);
    EXPECT_EQ(Edit.text(), "94");
    EXPECT_EQ(Clicks, std::vector<TUDBtnType>{btPrev});
    UpDown.SetPosition(200);
    EXPECT_EQ(UpDown.Position(), 94) << "a position outside the limits is ignored";
    UpDown.SetPosition(100);
    // At the upper limit the button that can no longer step is disabled.
    EXPECT_FALSE(UpDown.UpButton()->isEnabled());
    EXPECT_TRUE(UpDown.DownButton()->isEnabled());
}

TEST(UpDown, HeldButtonRepeatsWhileThePointerStaysOnIt) {
    TTBXMorvaUpDown UpDown;
    UpDown.resize(16, 32);
    UpDown.show();
    // The press alone takes the position from 0 to 1; repeating then lasts until the release.
    input::Press(UpDown.UpButton(), QPoint(4, 4));
    EXPECT_EQ(UpDown.Position(), 1) << "the press steps once at once";
    EXPECT_TRUE(UpDown.UpButton()->Repeating());
    input::Release(UpDown.UpButton(), QPoint(4, 4));
    EXPECT_FALSE(UpDown.UpButton()->Repeating());
}

TEST(StripAcceleratorSuffix, CutsBeforeTheFirstOpeningParenthesisWithAnAmpersand) {
    EXPECT_EQ(StripAcceleratorSuffix(QString::fromUtf8("ファイル(&F)")), QString::fromUtf8("ファイル"));
    EXPECT_EQ(StripAcceleratorSuffix("Open ("), "Open (");
    // The cut looks for the parenthesis and ampersand together, so (b) stays, and so does the
    // blank before the cut.
    EXPECT_EQ(StripAcceleratorSuffix("a (b) (&c)"), "a (b) ");
}

} // namespace

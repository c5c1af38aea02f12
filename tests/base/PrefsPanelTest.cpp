// The preference panel, its radio group, the flat button, and a whole preference page rendered
// as a person would see it.
#include "base/controls/FlatButtons.h"
#include "base/controls/PrefsButtons.h"
#include "base/controls/PrefsPanel.h"
#include "base/controls/PrefsRadioGroup.h"
#include "base/controls/StatusPanels.h"
#include "base/system/SystemLocale.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "tests/base/ThemeFixture.h"
#include "base/controls/ThemedLabels.h"

#include <QApplication>
#include <QEnterEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The Japanese-locale flag outlives a single test, so the fixture keeps the value it found and
// puts it back afterwards. Tests may switch the flag freely.
class RadioGroupTest : public ThemeTest {
protected:
    void SetUp() override { WasJapanese = IsJapaneseSystemLocale(); }
    void TearDown() override {
        SetJapaneseSystemLocale(WasJapanese);
        ThemeTest::TearDown();
    }
    // Appends "Item 0" up to "Item Count-1" and leaves items that are already there.
    void Fill(TCustomSpTBXMorvaPrefsRadioGroup& Group, int Count) {
        for (int i = 0; i < Count; ++i)
            Group.Items().Add(QStringLiteral("Item %1").arg(i));
    }
    bool WasJapanese = false;
};

TEST_F(RadioGroupTest, LayoutWithoutCaption) {
    SetJapaneseSystemLocale(false);
    TSpTBXMorvaPrefsRadioGroup Group;
    Group.SetCaptionVisible(false);
    Group.resize(210, 100);
    Group.SetColumns(2);
    Fill(Group, 5);
    ASSERT_EQ(Group.ButtonCount(), 5);
    // Five items in two columns need three rows, and they fill column by column: items 0 to 2 go
    // down the column at x = 8, items 3 and 4 down the one at 8 + 100.
    const QRect Expected[] = {{8, 4, 100, 32}, {8, 36, 100, 32}, {8, 68, 100, 32}, {108, 4, 100, 32}, {108, 36, 100, 32}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Group.GetButton(i)->geometry(), Expected[i]) << i;
        EXPECT_FALSE(Group.GetButton(i)->isHidden());
        EXPECT_EQ(Group.GetButton(i)->text(), QStringLiteral("Item %1").arg(i));
    }

    // Mirroring puts a button at 210 - left - width, so item 0 moves from 8 to 102 and item 3 from
    // 108 to 2. The change of direction alone has to lay out the buttons again, as nothing is
    // resized here.
    Group.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(Group.GetButton(0)->geometry().left(), 210 - 8 - 100) << "mirrored";
    EXPECT_EQ(Group.GetButton(3)->geometry().left(), 210 - 108 - 100);
}

TEST_F(RadioGroupTest, MarginsWithCaption) {
    struct Case {
        bool Japanese;
        bool SmallTopMargin;
        int Margin;
    };
    // Outside a Japanese locale the margin is 2 whatever SmallTopMargin says. In a Japanese one
    // the flag picks between 4 and 8.
    const Case Cases[] = {{false, false, 2}, {false, true, 2}, {true, true, 4}, {true, false, 8}};
    for (const Case& C : Cases) {
        SetJapaneseSystemLocale(C.Japanese);
        TSpTBXMorvaPrefsRadioGroup Group;
        Group.resize(210, 120);
        Group.SetSmallTopMargin(C.SmallTopMargin);
        Fill(Group, 3);
        // Measured from the group's own font, so the expected numbers hold whichever font the
        // machine supplies.
        const int H = QFontMetrics(Group.font()).height();
        const int Usable = 120 - H - 2 * C.Margin;
        // The pixels left over by the division are split, half of them going above the first
        // button. With H = 15 and a margin of 2, Usable is 101, each button is 33 high, 2 pixels
        // are left and Top is 1 + 15 + 1 + 2 = 19, which puts the buttons at 19, 52 and 85.
        const int Top = (Usable % 3) / 2 + H + 1 + C.Margin;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Group.GetButton(i)->geometry(), QRect(8, i * (Usable / 3) + Top, 200, Usable / 3))
                << "japanese " << C.Japanese << " small " << C.SmallTopMargin << " button " << i;
    }
}

TEST_F(RadioGroupTest, ClampsAndClicks) {
    TSpTBXMorvaPrefsRadioGroup Group;
    Group.resize(200, 100);
    int Clicks = 0;
    Group.OnClick = [&] { ++Clicks; };

    // The column count is clamped to 1 to 16 rather than refused.
    for (const auto& [Set, Got] : {std::pair{0, 1}, {-5, 1}, {40, 16}, {3, 3}}) {
        Group.SetColumns(Set);
        EXPECT_EQ(Group.Columns(), Got) << Set;
    }
    Group.SetColumns(1);

    Fill(Group, 3);
    EXPECT_EQ(Group.ItemIndex(), -1);
    // The index is clamped to -1 up to the last item, so with three items 7 becomes 2 and -3
    // becomes -1. The last pair leaves item 1 selected, which the checks below start from.
    for (const auto& [Set, Got] : {std::pair{7, 2}, {-3, -1}, {1, 1}}) {
        Group.SetItemIndex(Set);
        EXPECT_EQ(Group.ItemIndex(), Got) << Set;
    }
    EXPECT_EQ(Clicks, 0) << "setting ItemIndex reports no click";
    EXPECT_TRUE(Group.GetButton(1)->isChecked());

    // The user's click checks the button, unchecks the old one and reports the change.
    Group.GetButton(2)->click();
    EXPECT_EQ(Group.ItemIndex(), 2);
    EXPECT_EQ(Clicks, 1);
    EXPECT_FALSE(Group.GetButton(1)->isChecked());
    // Clicking the checked button keeps it checked.
    Group.GetButton(2)->click();
    EXPECT_TRUE(Group.GetButton(2)->isChecked());

    // Deleting the checked last item moves ItemIndex to the new last one.
    Group.Items().Delete(2);
    EXPECT_EQ(Group.ButtonCount(), 2);
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_TRUE(Group.GetButton(1)->isChecked());
    EXPECT_FALSE(Group.GetButton(0)->isChecked());

    // The new list replaces the two remaining items; appending would give six buttons.
    Group.SetItemList({"a", "b", "c", "d"});
    EXPECT_EQ(Group.ButtonCount(), 4);
    EXPECT_EQ(Group.GetButton(3)->text(), "d");
    Group.Items().Clear();
    EXPECT_EQ(Group.ItemIndex(), -1);
    EXPECT_EQ(Group.ButtonCount(), 0);
}

// UpdateItemIndex takes the index from whichever button is checked, or -1 when none is. Unlike
// SetItemIndex it leads to OnClick: checking a button and then updating reports the change exactly
// once.
TEST_F(RadioGroupTest, UpdateItemIndexFollowsTheCheckedButton) {
    TSpTBXMorvaPrefsRadioGroup Group;
    Fill(Group, 3);
    int Clicks = 0;
    Group.OnClick = [&] { ++Clicks; };
    Group.GetButton(1)->setChecked(true);
    Group.UpdateItemIndex();
    EXPECT_EQ(Group.ItemIndex(), 1);
    EXPECT_EQ(Clicks, 1);
    Group.GetButton(1)->setChecked(false);
    Group.UpdateItemIndex();
    EXPECT_EQ(Group.ItemIndex(), -1);
}

TEST_F(ThemeTest, PanelFrameAndCaption) {
    TSpTBXMorvaPrefsPanel Panel;
    Panel.resize(200, 80);
    Panel.SetCaption(QString::fromUtf8("表示"));
    ASSERT_NE(Panel.CaptionStrip(), nullptr);
    EXPECT_EQ(Panel.CaptionStrip()->Caption(), QString::fromUtf8("表示"));
    EXPECT_EQ(Panel.CaptionStrip()->geometry().top(), 2) << "below the two bevels";
    EXPECT_GE(Panel.CaptionStrip()->height(), 14);
    // The top margin is the two bevels plus the caption strip, so a strip of 14 gives 16. It falls
    // to 2 once the caption is hidden and to 0 once the bevels are gone too.
    EXPECT_EQ(Panel.contentsMargins().top(), 2 + Panel.CaptionStrip()->height());

    Panel.SetCaptionVisible(false);
    EXPECT_FALSE(Panel.CaptionVisible());
    EXPECT_EQ(Panel.contentsMargins().top(), 2);

    // A lowered outer bevel: shadow at the top-left corner.
    EXPECT_EQ(Panel.grab().toImage().pixel(0, 40), clBtnShadow().rgb());
    Panel.SetNoFrame(true);
    EXPECT_EQ(Panel.BevelInner(), bvNone);
    EXPECT_EQ(Panel.BevelOuter(), bvNone);
    Panel.SetNoFrame(false);
    EXPECT_EQ(Panel.BevelInner(), bvNone) << "the bevels stay off";
    EXPECT_EQ(Panel.BevelOuter(), bvNone);
    EXPECT_EQ(Panel.contentsMargins().top(), 0);
}

TEST_F(ThemeTest, PanelFollowsTheThemeAndRepaintsItsChildren) {
    QWidget Window;
    // Window owns the panel and the panel owns the box, so nothing is deleted by hand.
    auto* Panel = new TSpTBXMorvaPrefsPanel(&Window);
    auto* Box = new TSpTBXMorvaPrefsCheckBox(Panel);
    Panel->resize(200, 80);
    Box->setGeometry(10, 30, 150, 20);
    Window.resize(220, 100);
    Window.show();
    // Lets the first paints finish before the counter is installed, so that it sees only those
    // caused by the theme change.
    QApplication::processEvents();

    struct Counter : QObject {
        bool eventFilter(QObject*, QEvent* Event) override {
            // Only counts; returning false lets every event go on to the box.
            Paints += Event->type() == QEvent::Paint;
            return false;
        }
        int Paints = 0;
    } BoxPaints;
    Box->installEventFilter(&BoxPaints);
    TBXSetTheme("Eos");
    // Widget updates are queued, so the repaint arrives only when events are processed.
    QApplication::processEvents();
    EXPECT_GE(BoxPaints.Paints, 1);
    EXPECT_EQ(Panel->Color, GetThemeToolbarColor());
    EXPECT_TRUE(Panel->ParentBackground);

    // Without visual styles the panel fills itself and hands its colour to its check boxes.
    SetUsingVisualStyles(false);
    TBXSetTheme("Whidbey");
    EXPECT_FALSE(Panel->ParentBackground);
    EXPECT_EQ(Box->Color, GetThemeToolbarColor());
    EXPECT_EQ(Panel->grab().toImage().pixel(100, 70), GetThemeToolbarColor().rgb());
}

TEST_F(ThemeTest, FlatButtonShowsItsFaceOnlyWhileHot) {
    TBXSetTheme("OfficeXP");
    TSpTBXMorvaButton Button;
    Button.setText("OK");
    Button.resize(80, 24);
    const QRgb Hot = CurrentTheme().Colors().HotFace;
    EXPECT_FALSE(HasColor(Button.grab().toImage(), Hot));

    // The mouse is simulated with events sent straight to the button, which handles them before
    // sendEvent returns.
    QEnterEvent Enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&Button, &Enter);
    EXPECT_TRUE(Button.Hot());
    EXPECT_EQ(Button.grab().toImage().pixel(40, 3), Hot);
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&Button, &Leave);
    EXPECT_FALSE(HasColor(Button.grab().toImage(), Hot));

    // With KeepHot set, a Leave event no longer cools the button.
    Button.KeepHot = true;
    QApplication::sendEvent(&Button, &Enter);
    QApplication::sendEvent(&Button, &Leave);
    EXPECT_TRUE(Button.Hot());
    EXPECT_EQ(Button.grab().toImage().pixel(40, 3), Hot);

    // Checked: a dotted frame 3 pixels inside.
    Button.KeepHot = false;
    // The earlier Leave was ignored, so another one is sent now that KeepHot is off.
    QApplication::sendEvent(&Button, &Leave);
    Button.setCheckable(true);
    Button.setChecked(true);
    const QImage Checked = Button.grab().toImage();
    // The frame is dotted, so a single pixel could fall into a gap; a whole strip one pixel wide
    // is searched instead. It is 18 high because the 24 pixel button loses 3 at each end.
    EXPECT_TRUE(HasColor(Checked.copy(3, 3, 1, 18), QColor(Qt::black).rgb()));
    EXPECT_FALSE(HasColor(Checked.copy(1, 3, 1, 18), QColor(Qt::black).rgb()));

    Button.SetDefaultButton(true);
    EXPECT_TRUE(Button.isDefault());
}

} // namespace

// The themed combo boxes: the font-size lists, the widths of the drop-down lists, the editable box's
// stored properties, drop-down and close-up; and the find-text store's events and stream.
#include "engine/ComponentStream.h"
#include "base/controls/EditableComboBoxes.h"
#include "base/store/FindStoreComponent.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/controls/ThemeDrawing.h"

#include "tests/base/InputEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QFontDatabase>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A family whose fonts the test lists.
class ListedFontSizes : public TMorvaSpTBXFontSizeComboBox {
public:
    // The records FamilyFonts hands back: a scalable flag, a height in pixels and a leading in
    // pixels. They have to be set before SetFontName, which fills the list from them.
    std::vector<TFontSizeRecord> Fonts;
    int Clicks = 0;
    ListedFontSizes() {
        // Counts the clicks the box reports while it fills its list, so a test can tell one report
        // from none.
        OnClick = [this](QObject*) { ++Clicks; };
    }

protected:
    std::vector<TFontSizeRecord> FamilyFonts(const QString&) const override { return Fonts; }
    // A fixed resolution keeps the expected point sizes the same on any screen: points are pixels
    // * 72 / 96.
    int ScreenPixelsPerInch() const override { return 96; }
};

// The texts in list order, so that one comparison covers the count, the order and duplicates.
QStringList Items(const QComboBox& Combo) {
    QStringList Texts;
    for (int i = 0; i < Combo.count(); ++i)
        Texts << Combo.itemText(i);
    return Texts;
}

TEST(FontSizeComboBox, ScalableFacesGetTheSixteenSizesAndBitmapFacesTheirOwn) {
    ListedFontSizes Scalable;
    Scalable.Fonts = {{true, 0, 0}, {true, 0, 0}};
    // Typed before there is a list to choose from; filling the list then has to find "12", the
    // fifth of the sixteen sizes, and select index 4.
    Scalable.setEditText("12");
    Scalable.SetFontName("Scalable");
    EXPECT_EQ(Items(Scalable), QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28",
                                            "36", "48", "72"}));
    EXPECT_EQ(Scalable.currentIndex(), 4) << "the size typed before stays chosen";
    EXPECT_EQ(Scalable.Clicks, 1);

    // Heights at 96 dpi: 16 px -> 12 pt, 13 px -> 9.75 -> 10, 12 px -> 9, 14 px - 2 leading -> 9,
    // 10 px -> 7.5 -> 8 (even), 22 px -> 16.5 -> 16 (even).
    ListedFontSizes Bitmap;
    // The records are neither sorted nor unique: 12 px and 14 px less 2 both come to 9, so six
    // records leave five entries in rising order.
    Bitmap.Fonts = {{false, 16, 0}, {false, 13, 0}, {false, 12, 0}, {false, 14, 2}, {false, 10, 0}, {false, 22, 0}};
    Bitmap.SetFontName("Bitmap");
    EXPECT_EQ(Items(Bitmap), QStringList({"8", "9", "10", "12", "16"}));
    EXPECT_EQ(Bitmap.Clicks, 1);

    // Without a family name the list stays empty and no click is reported, even though a font
    // record is on offer.
    ListedFontSizes Empty;
    Empty.Fonts = {{true, 0, 0}};
    Empty.SetFontName("");
    EXPECT_EQ(Empty.count(), 0);
    EXPECT_EQ(Empty.Clicks, 0);
}

TEST(FontSizeComboBox, RealScalableFamilyListsTheFixedSizes) {
    // value(0) gives an empty string when no family is installed, so a machine without fonts skips
    // the test instead of failing it.
    const QString Family = QFontDatabase::families().value(0);
    if (Family.isEmpty() || !QFontDatabase::isSmoothlyScalable(Family))
        GTEST_SKIP() << "no scalable font installed";
    // The class itself, without the overrides above, so the answer comes from the installed fonts.
    TMorvaSpTBXFontSizeComboBox Combo;
    Combo.SetFontName(Family);
    EXPECT_EQ(Combo.count(), 16);
}

TEST(ComboBoxes, DropDownListsAreAsWideAsTheLongestItemAndNoNarrowerThanTheBox) {
    TMorvaTntComboBox Plain;
    Plain.addItems({"short", QString::fromUtf8("とても長い項目の名前です"), "a much longer item name!"});
    Plain.showPopup();
    // The Japanese item is the longest in Shift-JIS bytes (24 against 24: the first wins).
    EXPECT_EQ(Plain.DropDownWidth(), DropDownWidthFor(Plain.fontMetrics(), QString::fromUtf8("とても長い項目の名前です")));
    Plain.hidePopup();

    QWidget Form;
    TMorvaSpTBXEditableComboBox2 Box(&Form);
    Box.resize(300, 24);
    Box.Items().Add("x");
    // Makes the inner parts without showing the form; ListPart() is used from here on.
    Box.CreateParts();
    Box.SetDroppedDown(true);
    EXPECT_EQ(Box.ListPart()->DropDownWidth(), 302) << "a short list is as wide as the box + 2";
    Box.SetDroppedDown(false);
    // Added while the list is closed, so the next opening has to measure again: 80 wide letters
    // need more than the 302 pixels of the first opening.
    Box.Items().Add(QString(80, u'W'));
    Box.SetDroppedDown(true);
    EXPECT_GT(Box.ListPart()->DropDownWidth(), 302);
    Box.SetDroppedDown(false);
    EXPECT_EQ(Box.ListPart()->width(), 1) << "the list part itself stays 1 pixel wide";
}

// An editable themed box (the display sets' font size) that is disabled writes its number in the theme's
// disabled colour, as the boxes beside it do, not in the colour of a box that takes input.
TEST(ComboBoxes, ADisabledEditableBoxWritesItsTextInTheDisabledColour) {
    // Grabs just the inner line edit, without the box's frame, and returns its lowest grey value.
    // That value is the text's as long as the text is darker than its background.
    const auto DarkestInk = [](TMorvaSpTBXFontSizeComboBox& Box) {
        const QImage Shot = Box.lineEdit()->grab().toImage();
        int Darkest = 255;
        for (int Y = 0; Y < Shot.height(); ++Y)
            for (int X = 0; X < Shot.width(); ++X)
                Darkest = std::min(Darkest, qGray(Shot.pixel(X, Y)));
        return Darkest;
    };
    QWidget Window;
    auto* Box = new TMorvaSpTBXFontSizeComboBox(&Window);
    Box->setEditable(true);
    Box->setCurrentText(QStringLiteral("9"));
    Box->setGeometry(4, 4, 160, 24);
    Window.resize(170, 32);
    Window.show();
    // Lets the window be shown and laid out before its pixels are read.
    QApplication::processEvents();
    // Thin smoothed strokes may not reach the full text colour, so up to 60 grey levels lighter
    // still counts as drawn.
    EXPECT_LE(DarkestInk(*Box), qGray(ThemeItemTextColor(true).rgb()) + 60) << "the number is drawn";
    Box->setEnabled(false);
    QApplication::processEvents();
    // Checked from the other side: nothing may be darker than the disabled colour, less 8 levels
    // of tolerance. A number still written in the darker enabled colour would fall below that.
    EXPECT_GE(DarkestInk(*Box), qGray(ThemeItemTextColor(false).rgb()) - 8);
}

TEST(EditableComboBox, KeepsItsPropertiesUntilThePartsExistThenPassesThemOn) {
    QWidget Form;
    TMorvaSpTBXEditableComboBox2 Box(&Form);
    Box.resize(200, 22);
    Box.SetText("typed");
    Box.Items().Add("alpha");
    Box.Items().Add("beta");
    // There are two items and no parts yet, so index 5 is just stored: it is neither clamped nor
    // refused, and the text stays "typed".
    Box.SetItemIndex(5);
    EXPECT_EQ(Box.ItemIndex(), 5);
    EXPECT_FALSE(Box.PartsReady());
    EXPECT_EQ(Box.Text(), "typed");
    // Replaces the stored 5 with an index that exists; once the parts are made it wins over the
    // text "typed".
    Box.SetItemIndex(1);
    Form.show(); // makes the parts
    ASSERT_TRUE(Box.PartsReady());
    EXPECT_EQ(Box.Text(), "beta") << "the stored index picks the text when the parts are made";
    EXPECT_EQ(Box.ListPart()->count(), 2);
    // A margin of 2 pixels on each side makes the height 22 - 4 = 18; the width gives up
    // ScrollBarWidth() as well.
    EXPECT_EQ(Box.TextPart()->geometry(), QRect(2, 2, 200 - ScrollBarWidth() - 4, 18));
    Box.SetItemIndex(7);
    EXPECT_EQ(Box.Text(), "beta") << "an index beyond the items is only stored";
    Box.Items().Add("gamma");
    EXPECT_EQ(Box.ListPart()->count(), 3) << "item changes reach the list part";
    // The handler is set after the earlier changes, so the count covers the one SetText below.
    int Changes = 0;
    Box.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &Box);
        ++Changes;
    };
    Box.SetText("new");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Box.Text(), "new");
}

// A label's access key for the box puts the focus into its text; Tab passes the box once.
TEST(EditableComboBox, ALabelsAccessKeyReachesTheText) {
    QDialog Form;
    // The widgets are created in the order Tab should visit them, because Qt's focus chain follows
    // creation order.
    auto* Before = new QLineEdit(&Form);
    auto* Label = new QLabel(QStringLiteral("検索する文字列(&T)"), &Form);
    auto* Box = new TMorvaSpTBXEditableComboBox2(&Form);
    auto* After = new QLineEdit(&Form);
    Label->setBuddy(Box);
    auto* Layout = new QVBoxLayout(&Form);
    for (QWidget* Control : {static_cast<QWidget*>(Before), static_cast<QWidget*>(Label), static_cast<QWidget*>(Box),
                             static_cast<QWidget*>(After)})
        Layout->addWidget(Control);
    Form.show();
    Form.activateWindow();
    // Keyboard focus exists only in an active window, so the checks below would mean nothing
    // without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    ASSERT_TRUE(Box->PartsReady());
    Before->setFocus();
    QTest::keyClick(&Form, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Box->TextPart());
    Before->setFocus();
    // One Tab goes from the field before straight into the text and the next one leaves for the
    // field after; neither the box nor its list part is a stop of its own.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box->TextPart());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), After);
}

TEST(EditableComboBox, OpeningChoosesTheItemOfTheTextAndChoosingTakesItsText) {
    QWidget Form;
    TMorvaSpTBXEditableComboBox2 Box(&Form);
    Box.resize(200, 22);
    for (const char* Item : {"alpha", "beta", "gamma"})
        Box.Items().Add(Item);
    int DropDowns = 0;
    Box.OnDropDown = [&](QObject*) { ++DropDowns; };
    Form.show();
    // "gamma" is the third item, so opening has to select index 2 from the text alone.
    Box.SetText("gamma");
    Box.ToggleDropDown();
    ASSERT_TRUE(Box.DroppedDown());
    EXPECT_EQ(DropDowns, 1);
    EXPECT_EQ(Box.ListPart()->currentIndex(), 2);
    Box.SetDroppedDown(false);
    EXPECT_EQ(Box.Text(), "gamma") << "closing without a choice keeps the text";
    EXPECT_EQ(Box.ListPart()->currentIndex(), -1);

    // The text is still "gamma", so the list opens on row 2; Up moves to row 1 and Return takes
    // "beta".
    Box.ToggleDropDown();
    QAbstractItemView* List = Box.ListPart()->view();
    input::Key(List, Qt::Key_Up);
    input::Key(List, Qt::Key_Return, "\r");
    EXPECT_FALSE(Box.DroppedDown());
    EXPECT_EQ(Box.Text(), "beta");
    EXPECT_EQ(Box.ListPart()->currentIndex(), -1) << "the next opening starts from the text again";
}

TEST(EditableComboBox, KeysOfTheEditReachTheBoxWhichMaySwallowThem) {
    QWidget Form;
    TMorvaSpTBXEditableComboBox2 Box(&Form);
    Form.show();
    std::vector<int> Downs;
    // The key is passed by reference: setting it to 0 here swallows the key before it can become a
    // character.
    Box.OnKeyDown = [&](QObject* Sender, int& Key, TShiftState) {
        EXPECT_EQ(Sender, &Box);
        Downs.push_back(Key);
        if (Key == Qt::Key_X)
            Key = 0;
    };
    Box.OnKeyPress = [&](QObject*, QChar& Key) {
        // The second place to stop a key: q gets through the key-down handler and is dropped as a
        // character by setting it to null.
        if (Key == u'q')
            Key = QChar();
    };
    input::Type(Box.TextPart(), "axqb");
    EXPECT_EQ(Box.Text(), "ab");
    // x and q leave no text, yet their key-downs are counted too: a, x, q and b make four.
    EXPECT_EQ(Downs.size(), 4u);
}

TEST(FindStoreComponent, OnlyTextAndExtendedOptionChangesFireButSetSearchStateAlwaysDoes) {
    TFindStoreComponent Store;
    int Fired = 0;
    Store.OnFindStringChange = [&](QObject*) { ++Fired; };
    Store.SetFindString("abc");
    // The same text again is no change, so the count stays at 1.
    Store.SetFindString("abc");
    EXPECT_EQ(Fired, 1);
    // A plain search option is stored without an event; the extended options below do fire, once
    // for the change and not for the repeat.
    Store.SetSearchOptions(sfrMatchCase);
    EXPECT_EQ(Fired, 1);
    Store.SetExSearchOptions(moRegexp);
    Store.SetExSearchOptions(moRegexp);
    EXPECT_EQ(Fired, 2);
    // These are the values the store already holds, and the event still comes, taking the count
    // from 2 to 3.
    Store.SetSearchState("abc", sfrMatchCase, moRegexp);
    EXPECT_EQ(Fired, 3);

    // Bytes above 0x7F and combined flags show whether the stream returns the string byte for byte
    // and both option sets whole.
    Store.SetSearchState("\x8C\x9F\x8D\xF5", sfrDown | sfrWholeWord, moMatchCase | moFuzzy);
    TFindStoreComponent Copy;
    ASSERT_TRUE(ReadComponentStream(ComponentStreamOf(Store), Copy));
    EXPECT_EQ(Copy.FindString(), "\x8C\x9F\x8D\xF5");
    EXPECT_EQ(Copy.SearchOptions(), sfrDown | sfrWholeWord);
    EXPECT_EQ(Copy.ExSearchOptions(), moMatchCase | moFuzzy);
}

} // namespace

// Shortcut texts as stored in shortcut lists, and shortcuts put on commands.
#include "base/menus/ShortcutItems.h"
#include "base/store/ShortcutTexts.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Key codes of the numeric pad run from 96 for 0 to 105 for 9, so 98 is its 2 and 101 its 5.
constexpr TShortCut NumPad2 = 98;
constexpr TShortCut NumPad5 = 101;

TEST(ShortcutTexts, EveryKeyAndModifierSetReadsBack) {
    // Counts the codes that have a text. Without the count the loop would pass even if every text
    // came back empty and was skipped.
    int Named = 0;
    for (int Code = 8; Code <= 0xFF; ++Code)
        for (int Modifiers = 0; Modifiers < 8; ++Modifiers) {
            // The modifiers sit in the three bits above the key byte, so 0 to 7 walks every set: 5
            // << 13 is 0xA000, which with S (0x53) gives 0xA053.
            const TShortCut ShortCut = TShortCut(Code | Modifiers << 13);
            const QString Text = KeyShortCutToText(ShortCut);
            if (Text.isEmpty())
                continue;
            ++Named;
            EXPECT_EQ(TextToKeyShortCut(Text), ShortCut) << Text.toStdString();
            EXPECT_EQ(TextToKeyShortCut(Text.toLower()), ShortCut) << Text.toStdString();
        }
    // Letters, digits, both pads, function keys and the named keys, each with every modifier set.
    EXPECT_GE(Named, 8 * (26 + 10 + 10 + 24 + 15));
}

// Written texts put Shift before Ctrl and Alt, and a code without a name, such as 7 or 0xFF, gives
// an empty text.
TEST(ShortcutTexts, FixedTexts) {
    const struct {
        TShortCut ShortCut;
        const char* Text;
    } Cases[] = {
        {TShortCut(scShift | scCtrl | NumPad5), "Shift+Ctrl+NUM5"},
        {TShortCut(scCtrl | 'S'), "Ctrl+S"},
        {TShortCut(scShift | scAlt | 13), "Shift+Alt+Enter"},
        {8, "BkSp"}, {27, "Esc"}, {33, "PgUp"}, {34, "PgDn"}, {45, "Ins"}, {46, "Del"},
        {53, "5"}, {112, "F1"}, {135, "F24"}, {TShortCut(scAlt | 96), "Alt+NUM0"},
        {0, ""}, {7, ""}, {0xFF, ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(KeyShortCutToText(C.ShortCut), C.Text) << C.Text;
}

// Modifiers are read in any of the listed orders and cases, and a leading "^" means Ctrl when a
// key follows. A missing or unknown key gives 0, not the modifiers alone.
TEST(ShortcutTexts, ReadingTexts) {
    const struct {
        const char* Text;
        TShortCut ShortCut;
    } Cases[] = {
        {"shift+ctrl+num5", TShortCut(scShift | scCtrl | NumPad5)},
        {"CTRL+SHIFT+NUM5", TShortCut(scShift | scCtrl | NumPad5)},
        {"Alt+Shift+Ctrl+F12", TShortCut(scShift | scCtrl | scAlt | 123)},
        {"^S", TShortCut(scCtrl | 'S')},
        {"Ctrl+", 0},
        {"Shift+", 0},
        {"", 0},
        {"5", 53},
        {"NoSuchKey", 0},
        {"Ctrl+NoSuchKey", 0},
        {"Ctrl+Ctrl", TShortCut(scCtrl | 17)},
        // The "^" key of a Japanese keyboard stays readable.
        {"^", 222},
        {"Ctrl+^", TShortCut(scCtrl | 222)},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(TextToKeyShortCut(QString::fromUtf8(C.Text)), C.ShortCut) << C.Text;
}

TEST(ShortcutTexts, NumericPadKeysAndCaptions) {
    EXPECT_TRUE(IsNumPadKey(NumPad2));
    // Modifiers do not count; 95 and 106 below are the codes just outside the pad's digits.
    EXPECT_TRUE(IsNumPadKey(TShortCut(scAlt | scCtrl | 105)));
    EXPECT_FALSE(IsNumPadKey(95));
    EXPECT_FALSE(IsNumPadKey(106));
    // The part after the tab is replaced for a pad key, and the new text ends in a NUL character.
    // For another shortcut that part is just cut off.
    EXPECT_EQ(CaptionWithShortCut("Down\tCtrl+D", NumPad2), QStringLiteral("Down\tNUM2") + QChar(u'\0'));
    EXPECT_EQ(CaptionWithShortCut("Down\tCtrl+D", TShortCut(scCtrl | 'S')), "Down");
    EXPECT_EQ(CaptionWithShortCut("Plain", TShortCut(scCtrl | 'S')), "Plain");
    EXPECT_EQ(NoShortCut(), 0);
    EXPECT_EQ(ShortCutKeyName(106), "Num *");
    EXPECT_EQ(ShortCutKeyName(7), "");
}

TEST(ShortcutTexts, ShortcutsOnCommands) {
    QAction Item(QStringLiteral("Down\tCtrl+D"));
    SetItemShortCut(Item, TShortCut(scCtrl | 'S'));
    // An ordinary shortcut leaves the command's text as it was.
    EXPECT_EQ(Item.text(), "Down\tCtrl+D");
    EXPECT_EQ(Item.shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(ItemShortCut(Item), TShortCut(scCtrl | 'S'));

    // A pad key goes into the caption as well as into the shortcut.
    SetItemShortCut(Item, NumPad2);
    EXPECT_EQ(Item.text(), QStringLiteral("Down\tNUM2") + QChar(u'\0'));
    EXPECT_EQ(Item.shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_2));
    EXPECT_EQ(ItemShortCut(Item), NumPad2);

    SetItemShortCut(Item, NoShortCut());
    EXPECT_TRUE(Item.shortcut().isEmpty());
    EXPECT_EQ(ItemShortCut(Item), 0);
    EXPECT_EQ(ShortCutToKeySequence(TShortCut(scShift | scAlt | 112)), QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F1));
}

} // namespace

// The colour dialog's custom colours as the settings store them.
#include "base/dialogs/ColorDialogRuns.h"
#include "encoding/EncodingCodes.h"
#include "settings/CustomColors.h"
#include "settings/PrefsVariables.h"

#include <QColorDialog>
#include <gtest/gtest.h>

namespace {

// The stored text holds blue, green and red in that order, so F0FBFF is red FF, green FB and blue
// F0. Eight digits of F give an invalid colour.
TEST(CustomColors, CustomColoursComeAndGoInTheStoredForm) {
    const std::string Saved = Prefs.FUserColorList;
    EXPECT_EQ(CustomColorFromText(QStringLiteral("F0FBFF")), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_FALSE(CustomColorFromText(QStringLiteral("FFFFFFFF")).isValid());
    EXPECT_EQ(CustomColorToText(QColor(0x12, 0x34, 0x56)), QStringLiteral("563412"));

    // The default as it is stored, blanks around "=" and all.
    Prefs.FUserColorList = "ColorA = F0FBFF,ColorC=563412";
    QColorDialog Dialog;
    LoadCustomColors(&Dialog);
    // The letter picks the slot: ColorA is slot 0 and ColorC slot 2.
    EXPECT_EQ(QColorDialog::customColor(0), QColor(0xFF, 0xFB, 0xF0));
    EXPECT_EQ(QColorDialog::customColor(2), QColor(0x12, 0x34, 0x56));
    // The colours are first kept from the dialog and then saved; sixteen items are written though
    // two were loaded, now without blanks.
    KeepCustomColors(&Dialog);
    SaveCustomColors();
    const QStringList Items = SJISToWide(Prefs.FUserColorList).split(u',');
    ASSERT_EQ(Items.size(), 16);
    EXPECT_EQ(Items[0], QStringLiteral("ColorA=F0FBFF"));
    EXPECT_EQ(Items[2], QStringLiteral("ColorC=563412"));
    Prefs.FUserColorList = Saved;
}

} // namespace

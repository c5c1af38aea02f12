/*
 * Checks the focus mode that FFocusedIME gives, with 5 as a number that falls back to NoChange,
 * and that applying the mode leaves input enabled.
 */
#include "services/ImeSwitching.h"
#include "settings/PrefsVariables.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ImeSwitching, FocusImeModeTable) {
    const int Saved = Prefs.FFocusedIME;
    const std::pair<int, TFocusImeMode> Modes[] = {
        {0, TFocusImeMode::NoChange}, {1, TFocusImeMode::Hiragana}, {2, TFocusImeMode::Disabled}, {5, TFocusImeMode::NoChange}};
    for (const auto& [Setting, Mode] : Modes) {
        Prefs.FFocusedIME = Setting;
        EXPECT_EQ(GetFocusImeMode(), Mode) << Setting;
        QWidget Control;
        // A plain QWidget starts without this attribute, so the check below would fail without
        // this line.
        Control.setAttribute(Qt::WA_InputMethodEnabled, true);
        ApplyFocusImeMode(&Control);
        // Whatever the mode, the control keeps taking input from the input method.
        EXPECT_TRUE(Control.testAttribute(Qt::WA_InputMethodEnabled)) << Setting;
    }
    Prefs.FFocusedIME = Saved;
}

} // namespace

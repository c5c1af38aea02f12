/*
 * Checks the link between system commands and window states in both directions: a command changes
 * the form, and a change of state is turned back into its command.
 */
#include "base/windows/MinimizeRestore.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowCommands, MinimizeAndRestore) {
    QWidget Form;
    Form.show();
    LRESULT Result = 0;
    // Windows uses the low four bits of a system command itself, so SC_MINIMIZE | 2 must still
    // minimise.
    EXPECT_TRUE(HandleMinimizeRestoreCommand(SC_MINIMIZE | 2, &Form, Result));
    EXPECT_EQ(Result, 1);
    EXPECT_TRUE(Form.isMinimized());
    EXPECT_TRUE(HandleMinimizeRestoreCommand(SC_RESTORE, &Form, Result));
    EXPECT_FALSE(Form.isMinimized());
    Result = 0;
    // Any other command is declined and must leave Result alone.
    EXPECT_FALSE(HandleMinimizeRestoreCommand(0xF060, &Form, Result));
    EXPECT_EQ(Result, 0);
}

// A window maximised before it was minimised comes back with SC_MAXIMIZE, not SC_RESTORE. The
// active flag and changes under a window that stays minimised give 0.
TEST(WindowCommands, StateChangeGivesTheCommandThatMadeIt) {
    const Qt::WindowStates Normal = Qt::WindowNoState, Min = Qt::WindowMinimized, Max = Qt::WindowMaximized,
                           Full = Qt::WindowFullScreen;
    const struct {
        Qt::WindowStates Before, After;
        unsigned Command;
    } Cases[] = {
        {Normal, Min, SC_MINIMIZE},     {Max, Min | Max, SC_MINIMIZE}, {Min, Normal, SC_RESTORE},
        {Max, Normal, SC_RESTORE},      {Full, Normal, SC_RESTORE},    {Normal, Max, SC_MAXIMIZE},
        {Min | Max, Max, SC_MAXIMIZE},  {Normal, Full, 0},             {Max, Max | Qt::WindowActive, 0},
        {Normal, Qt::WindowActive, 0},  {Min, Min | Max, 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(SystemCommandOfStateChange(Case.Before, Case.After), Case.Command)
            << Case.Before.toInt() << " -> " << Case.After.toInt();
}

} // namespace

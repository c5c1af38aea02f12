/*
 * Checks that a form made topmost loses that state while suspended and gets it back afterwards,
 * with two shared pointers recording which window is remembered and which is suspended.
 */
#include "base/hooks/NeighbourServices.h"
#include "base/windows/TopMostWindows.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TopMost, SuspendAndRestoreAroundADialog) {
    QWidget Form;
    Form.setGeometry(50, 60, 200, 100);
    Form.show();
    SetWindowTopMost(&Form);
    EXPECT_TRUE(IsTopMostAppWindow(&Form));
    EXPECT_EQ(Form.geometry(), QRect(50, 60, 200, 100));
    EXPECT_TRUE(Form.isVisible());

    // SuspendTopMost acts on the remembered window, so the pointer is set before the call.
    RememberedTopMostWindow = &Form;
    SuspendTopMost();
    EXPECT_FALSE(IsTopMostAppWindow(&Form));
    EXPECT_EQ(SuspendedTopMostWindow, &Form);
    RestoreTopMost();
    EXPECT_TRUE(IsTopMostAppWindow(&Form));
    EXPECT_EQ(RememberedTopMostWindow, &Form);
    EXPECT_EQ(SuspendedTopMostWindow, nullptr);

    // Without a suspension the remembered window is forgotten.
    RestoreTopMost();
    EXPECT_EQ(RememberedTopMostWindow, nullptr);

    // A child widget is no form of its own, so the request leaves it without the topmost state.
    QWidget Child(&Form);
    SetWindowTopMost(&Child);
    EXPECT_FALSE(IsTopMostAppWindow(&Child)) << "only the program's forms";
}

} // namespace

/*
 * Checks that HandleActivateApp turns WM_ACTIVATEAPP with parameter 1 into a posted CM_ACTIVATE
 * and with 0 into CM_DEACTIVATE, in call order, and turns down message 0x0006.
 */
#include "platform/MessageNumbers.h"
#include "services/ActivationMessages.h"
#include "tests/services/PostedMessageCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(ActivationMessages, ActivationOfTheApplicationIsPosted) {
    MessageCounter Window({CM_ACTIVATE, CM_DEACTIVATE, WM_FILEAGETICK});
    EXPECT_TRUE(HandleActivateApp(&Window, WM_ACTIVATEAPP, 1));
    EXPECT_TRUE(HandleActivateApp(&Window, WM_ACTIVATEAPP, 0));
    EXPECT_FALSE(HandleActivateApp(&Window, 0x0006, 1));
    EXPECT_EQ(Window.Deliver(), (QList<unsigned>{CM_ACTIVATE, CM_DEACTIVATE}));
}

} // namespace

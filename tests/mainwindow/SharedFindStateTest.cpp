// The window's find state follows the stored one.
#include "tests/mainwindow/ShownMainForm.h"

#include "base/store/FindStoreComponent.h"

namespace {

using SharedFindState = ShownMainForm;

// The window's fields are read straight after the call with no events processed in between, so
// SetSearchState has to hand on all three values before it returns.
TEST_F(SharedFindState, TheWindowsFindStateFollowsTheStoredOne) {
    TMorvaExSearchOptions Options;
    Options.setFlag(moRegexp);
    Window->FindStoreComponent1->SetSearchState("ab+", TSearchOptions(sfrMatchCase), Options);
    EXPECT_EQ(Window->FindString, "ab+");
    EXPECT_EQ(Window->SearchOptions, TSearchOptions(sfrMatchCase));
    EXPECT_EQ(Window->ExSearchOptions, Options);
}

} // namespace

/*
 * Checks the guards that say whether a form may still be used, and the monitor number remembered
 * when a form is moved. The guards take no state from the caller beyond the form itself; the tests
 * steer them through the globals MainWindowForm and ProgramClosing, which have to be set before a
 * guard is asked.
 */
#include "base/forms/BasicForm.h"
#include "base/windows/FormGuards.h"
#include "base/hooks/NeighbourServices.h"
#include "base/windows/Monitors.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class FormGuards : public testing::Test {
protected:
    // MainWindowForm points at a form owned by the test body, which is gone by now, so it must not
    // reach the next test.
    void TearDown() override {
        MainWindowForm = nullptr;
        ProgramClosing = false;
        SetMonitorSource(nullptr);
    }
};

// Asks the guards from its destructor, which runs while its form is being freed.
class TGuardProbe : public QObject {
public:
    TGuardProbe(QWidget* Form, bool* MainUsable, bool* FormUsable)
        : QObject(Form), FForm(Form), FMainUsable(MainUsable), FFormUsable(FormUsable) {}
    // Qt deletes children from the base-class destructor, so the TPinlBasicForm part of the parent
    // is already gone here. The answers go to variables of the test because the probe does not
    // outlive this call.
    ~TGuardProbe() override {
        *FMainUsable = IsMainFormUsable();
        *FFormUsable = IsFormUsable(FForm);
    }

private:
    QWidget* FForm;
    bool* FMainUsable;
    bool* FFormUsable;
};

TEST_F(FormGuards, FormIsUsableOnlyWhileShownAndTheProgramIsNotClosing) {
    auto Main = std::make_unique<TPinlBasicForm>();
    QWidget Shown, Hidden;
    Shown.show();
    // Creates the native window without showing it, so having a window handle is not enough to be
    // usable.
    Hidden.winId();
    struct Case {
        const char* Name;
        bool MainExists;
        bool Closing;
        const QWidget* Form;
        bool Usable;
    } Cases[] = {
        {"shown", true, false, &Shown, true},
        {"hidden", true, false, &Hidden, false},
        {"null", true, false, nullptr, false},
        {"program closing", true, true, &Shown, false},
        {"no main window", false, false, &Shown, false},
    };
    Main->show();
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        MainWindowForm = C.MainExists ? Main.get() : nullptr;
        ProgramClosing = C.Closing;
        EXPECT_EQ(IsFormUsable(C.Form), C.Usable);
        EXPECT_EQ(IsMainFormUsable(), C.MainExists && !C.Closing);
        // Closing alone does not count as destroying; only the null main window pointer does.
        EXPECT_EQ(MainFormDestroying(), !C.MainExists);
    }
}

TEST_F(FormGuards, MainWindowBeingFreedIsNoLongerUsable) {
    auto* Main = new TPinlBasicForm;
    Main->show();
    MainWindowForm = Main;
    ASSERT_TRUE(IsMainFormUsable());
    // Both start as true, so a false afterwards can only come from the probe.
    bool MainUsable = true, FormUsable = true;
    new TGuardProbe(Main, &MainUsable, &FormUsable);
    delete Main;
    EXPECT_FALSE(MainUsable);
    EXPECT_FALSE(FormUsable);
}

TEST_F(FormGuards, MovingTheMainWindowRemembersTheMonitorItLandsOn) {
    SetMonitorSource([] {
        return std::vector<TMonitor>{{QRect(0, 0, 1000, 800), QRect(0, 0, 1000, 760), true},
                                     {QRect(1000, 0, 800, 600), QRect(1000, 0, 800, 560), false}};
    });
    QWidget Form;
    Form.setGeometry(10, 10, 300, 200);
    struct Case {
        int Index;
        int Landed;
        bool OnSecond;
    } Cases[] = {{1, 1, true}, {5, 0, false}, {-1, 0, false}};
    for (const Case& C : Cases) {
        // No case expects -7, so a move that stores nothing is noticed. Index 1 lands on the
        // monitor starting at x = 1000; 5 and -1 lie outside 0..1 and fall back to monitor 0.
        MonitorNoSetting = -7;
        MoveMainFormToMonitor(&Form, C.Index);
        EXPECT_EQ(MonitorNoSetting, C.Landed) << C.Index;
        EXPECT_EQ(Form.frameGeometry().left() >= 1000, C.OnSecond) << C.Index;
    }
}

} // namespace

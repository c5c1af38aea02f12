// The input method reached through its controller on a private session bus: the setting that switches
// it when an editor takes the focus, and the open state read and restored around focus changes and
// message boxes. Input itself is never switched off.
#include "base/controls/InputMethodControl.h"
#include "base/messages/OwnedMessageBoxes.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "services/ImeSwitching.h"
#include "settings/PrefsVariables.h"
#include "tests/support/EventPump.h"
#include "tests/support/FakeImeController.h"
#include "tests/support/ModalAnswerer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {
struct EditorForm {
    QWidget Form;
    QLineEdit* Other = new QLineEdit(&Form);
    TEditor* Editor = new TEditor(&Form);
    EditorForm() {
        auto* Layout = new QVBoxLayout(&Form);
        Layout->addWidget(Other);
        Layout->addWidget(Editor);
        Form.resize(400, 300);
        Form.show();
        QApplication::setActiveWindow(&Form);
        Other->setFocus();
        QApplication::processEvents();
    }
};

struct FocusedImeSetting {
    int Saved = Prefs.FFocusedIME;
    explicit FocusedImeSetting(int Value) { Prefs.FFocusedIME = Value; }
    ~FocusedImeSetting() { Prefs.FFocusedIME = Saved; }
};
} // namespace

TEST(InputMethodSwitch, FocusedEditorSwitchesByTheSettingAndInputStaysOn) {
    const struct {
        int Setting;
        int Activations, Deactivations, StateAfter;
    } cases[] = {{0, 0, 0, 2}, {1, 1, 0, 2}, {2, 0, 1, 1}, {7, 0, 0, 2}};
    for (const auto& c : cases) {
        TFakeImeController Controller;
        Controller.StateValue = 2;
        FocusedImeSetting Setting(c.Setting);
        EditorForm W;
        ApplyFocusImeMode(W.Editor);
        ApplyFocusImeMode(W.Editor); // applied again with the settings: still one switch per focus
        W.Editor->setFocus();
        ASSERT_TRUE(W.Editor->hasFocus());
        EXPECT_EQ(Controller.Activations, c.Activations) << c.Setting;
        EXPECT_EQ(Controller.Deactivations, c.Deactivations) << c.Setting;
        EXPECT_EQ(Controller.StateValue, c.StateAfter) << c.Setting;

        // The user switches it on again, and Japanese goes in.
        EXPECT_TRUE(W.Editor->testAttribute(Qt::WA_InputMethodEnabled)) << c.Setting;
        Controller.Activate();
        QInputMethodEvent Commit;
        Commit.setCommitString(QStringLiteral("日本"));
        QApplication::sendEvent(W.Editor, &Commit);
        EXPECT_EQ(W.Editor->Lines()->Text(), "\x93\xFA\x96\x7B") << c.Setting;

        // Every later focus switches again.
        W.Other->setFocus();
        W.Editor->setFocus();
        EXPECT_EQ(Controller.Deactivations, 2 * c.Deactivations) << c.Setting;
    }
}

TEST(InputMethodSwitch, OpenStateIsReadAndReopenedAroundMessageBoxes) {
    TFakeImeController Controller;
    EditorForm W;
    Controller.StateValue = 2;
    EXPECT_TRUE(FocusAndGetImeOpen(W.Editor));
    EXPECT_TRUE(W.Editor->hasFocus());
    Controller.StateValue = 1;
    EXPECT_FALSE(FocusAndGetImeOpen(W.Editor));
    OpenImeOfWindow(&W.Form);
    EXPECT_EQ(Controller.StateValue, 2);
    EXPECT_EQ(Controller.Activations, 1);

    // Open before the box: it is switched on again after it, though the box's time switched it off.
    {
        ModalAnswerer Answerer({mrOk});
        QTimer::singleShot(0, [&Controller] { Controller.Deactivate(); });
        MessageBoxKeepIme(QStringLiteral("x"), TMsgDlgType::mtInformation, ButtonBit(mbOK), &W.Form, 0);
    }
    EXPECT_EQ(Controller.StateValue, 2);
    EXPECT_EQ(Controller.Activations, 2);
    // Off before the box: it stays off.
    Controller.Deactivate();
    {
        ModalAnswerer Answerer({mrOk});
        MessageBoxKeepIme(QStringLiteral("x"), TMsgDlgType::mtInformation, ButtonBit(mbOK), &W.Form, 0);
    }
    EXPECT_EQ(Controller.StateValue, 1);
    EXPECT_EQ(Controller.Activations, 2);

    // Without a controller nothing is read or set, and nothing waits for one: the bus answers at once
    // that nobody holds the name, where waiting for a reply would last the reply time of each call.
    Controller.Withdraw();
    constexpr qint64 ReplyTimeMs = 300;
    QElapsedTimer Clock;
    Clock.start();
    EXPECT_FALSE(FocusAndGetImeOpen(W.Editor));
    EXPECT_LT(Clock.restart(), ReplyTimeMs);
    OpenImeOfWindow(&W.Form);
    EXPECT_LT(Clock.elapsed(), ReplyTimeMs);
    EXPECT_EQ(Controller.Activations, 2);
}

TEST(InputMethodSwitch, TheOpenStateIsAskedWithoutWaitingForTheAnswer) {
    TFakeImeController Controller;
    const struct {
        int State;
        bool Offered;
        std::optional<bool> Open;
    } cases[] = {{2, true, true}, {1, true, false}, {2, false, std::nullopt}};
    for (const auto& c : cases) {
        Controller.StateValue = c.State;
        if (!c.Offered)
            Controller.Withdraw();
        QObject Context;
        std::optional<std::optional<bool>> Answer;
        AskInputMethodOpen(&Context, [&Answer](std::optional<bool> Open) { Answer = Open; });
        EXPECT_FALSE(Answer.has_value()) << "the asking call does not wait for the bus";
        ASSERT_TRUE(PumpUntil([&Answer] { return Answer.has_value(); })) << c.State << c.Offered;
        EXPECT_EQ(*Answer, c.Open) << c.State << c.Offered;
    }

    // An answer that comes after its asker has gone goes nowhere.
    Controller.Offer();
    bool Answered = false;
    {
        QObject Context;
        AskInputMethodOpen(&Context, [&Answered](std::optional<bool>) { Answered = true; });
    }
    PumpFor(300);
    EXPECT_FALSE(Answered);
}

// The user switches the input method on and off (Ctrl+Space in fcitx5): its input context tells the
// toolkit, which passes each switch on as a change of the input language. The editor with the focus
// reports every switch, as a composition's start and end, so that the status bar reads the new state
// then; an editor without the focus reports none.
TEST(InputMethodSwitch, TheFocusedEditorReportsEverySwitchAndTheNewStateIsRead) {
    struct TReportingEditor : TEditor {
        using TEditor::TEditor;
        void ImeNotifyHook() override {
            ++Reports;
            AskInputMethodOpen(this, [this](std::optional<bool> Open) { States.push_back(Open); });
        }
        int Reports = 0;
        std::vector<std::optional<bool>> States;
    };
    TFakeImeController Controller;
    QWidget Form;
    auto* Other = new QLineEdit(&Form);
    auto* Focused = new TReportingEditor(&Form);
    auto* Behind = new TReportingEditor(&Form);
    auto* Layout = new QVBoxLayout(&Form);
    for (QWidget* Part : std::initializer_list<QWidget*>{Other, Focused, Behind})
        Layout->addWidget(Part);
    Form.show();
    QApplication::setActiveWindow(&Form);
    Focused->setFocus();
    ASSERT_TRUE(Focused->hasFocus());

    QInputMethod* Input = QGuiApplication::inputMethod();
    for (const int State : {2, 1, 2, 1}) {
        Controller.StateValue = State;
        emit Input->localeChanged();
        const std::size_t Switches = Focused->States.size() + 1;
        ASSERT_TRUE(PumpUntil([&] { return Focused->States.size() == Switches; })) << State;
        EXPECT_EQ(Focused->States.back(), std::optional<bool>(State == 2));
    }
    EXPECT_EQ(Focused->Reports, 4);
    EXPECT_EQ(Behind->Reports, 0);

    Other->setFocus();
    emit Input->localeChanged();
    EXPECT_EQ(Focused->Reports, 4) << "a switch while another control has the focus";
}

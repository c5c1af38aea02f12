// The settings dialogs by the keyboard alone: Tab from the first focus reaches every enabled control,
// Tab and Shift+Tab leave every control (a text field the user writes in by Ctrl+Tab), each label's
// access key reaches its control, and Esc closes the dialog from every control with the settings as
// they were, each time.
#include "tests/settings/PrefsDialogFixture.h"
#include "tests/support/KeyboardWalk.h"

#include "settings/dialogs/About.h"
#include "settings/dialogs/SubPrefsForm.h"
#include "settings/dialogs/UnitDialofExt.h"
#include "settings/dialogs/UnitTheme.h"

#include <QPointer>
#include <QTest>

#include <functional>

namespace {

class DialogKeyboard : public PrefsDialog {
protected:
    // Walks a dialog that Make creates and closes it by Esc; every page of its tab controls is walked,
    // and Esc is pressed in every control of a fresh dialog.
    void ExpectKeyboardAlone(const std::function<QWidget*()>& Make) {
        const auto Before = StoredValues();
        QWidget* Dialog = ShowActive(Make());
        const QPointer<QWidget> Alive(Dialog);
        const std::string Title = Dialog->windowTitle().toStdString();
        const TKeyboardWalk Result = WalkEveryPage(*Dialog);
        EXPECT_TRUE(Result.Missed.isEmpty()) << Title << ": never reached " << Result.Missed.join(", ").toStdString();
        EXPECT_TRUE(Result.DeadAccessKeys.isEmpty())
            << Title << ": dead access keys " << Result.DeadAccessKeys.join(", ").toStdString();
        EXPECT_TRUE(Result.Traps.isEmpty()) << Title << ": not left by " << Result.Traps.join(", ").toStdString();
        EXPECT_TRUE(EscCloses(*Dialog)) << Title << ": Esc in " << ControlName(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(StoredValues(), Before) << Title;
        if (Alive && Alive->isVisible())
            Alive->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList Held = EscLeavesOpen([&] { return ShowActive(Make()); }, [&](const QString& Control) {
            EXPECT_EQ(StoredValues(), Before) << Title << ": Esc in " << Control.toStdString();
        });
        EXPECT_TRUE(Held.isEmpty()) << Title << ": Esc does not close from " << Held.join(", ").toStdString();
    }
};

TEST_F(DialogKeyboard, EverySettingsDialogWorksByTheKeyboardAlone) {
    {
        SCOPED_TRACE("preferences");
        ExpectKeyboardAlone([this] { return static_cast<QWidget*>(Open().release()); });
    }
    {
        SCOPED_TRACE("display sets");
        ExpectKeyboardAlone([] {
            auto* Dialog = new TSubPrefsForm(nullptr);
            Dialog->ConfirmDelete = [](QWidget*, const QString&) { return false; };
            return static_cast<QWidget*>(Dialog);
        });
    }
    {
        SCOPED_TRACE("theme");
        ExpectKeyboardAlone([] { return static_cast<QWidget*>(new TFormTheme(nullptr, nullptr)); });
    }
    {
        SCOPED_TRACE("about");
        ExpectKeyboardAlone([] { return static_cast<QWidget*>(new TAboutBox(nullptr)); });
    }
    {
        SCOPED_TRACE("filter entry");
        ExpectKeyboardAlone([] { return static_cast<QWidget*>(new TFormDlgExt(nullptr)); });
    }
}

} // namespace

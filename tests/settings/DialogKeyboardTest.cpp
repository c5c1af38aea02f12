// The settings dialogs by the keyboard alone: Tab from the first focus reaches every enabled control,
// each label's access key reaches its control, and Esc closes the dialog with the settings as they were.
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
    // Shows the dialog, walks it and closes it by Esc; every page of its tab controls is walked.
    void ExpectKeyboardAlone(QWidget* Dialog) {
        const QPointer<QWidget> Alive(Dialog);
        const auto Before = StoredValues();
        Dialog->show();
        Dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
        QApplication::processEvents();
        const QString Title = Dialog->windowTitle();
        const TKeyboardWalk Result = WalkEveryPage(*Dialog);
        EXPECT_TRUE(Result.Missed.isEmpty()) << Title.toStdString() << ": never reached "
                                             << Result.Missed.join(", ").toStdString();
        EXPECT_TRUE(Result.DeadAccessKeys.isEmpty()) << Title.toStdString() << ": dead access keys "
                                                     << Result.DeadAccessKeys.join(", ").toStdString();
        EXPECT_TRUE(EscCloses(*Dialog)) << Title.toStdString() << ": Esc in " << ControlName(QApplication::focusWidget()).toStdString();
        EXPECT_EQ(StoredValues(), Before) << Title.toStdString();
        if (Alive && Alive->isVisible())
            Alive->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(DialogKeyboard, EverySettingsDialogWorksByTheKeyboardAlone) {
    {
        SCOPED_TRACE("preferences");
        auto Dialog = Open();
        ExpectKeyboardAlone(Dialog.release());
    }
    {
        SCOPED_TRACE("display sets");
        auto* Dialog = new TSubPrefsForm(nullptr);
        Dialog->ConfirmDelete = [](QWidget*, const QString&) { return false; };
        ExpectKeyboardAlone(Dialog);
    }
    {
        SCOPED_TRACE("theme");
        ExpectKeyboardAlone(new TFormTheme(nullptr, nullptr));
    }
    {
        SCOPED_TRACE("about");
        ExpectKeyboardAlone(new TAboutBox(nullptr));
    }
    {
        SCOPED_TRACE("filter entry");
        ExpectKeyboardAlone(new TFormDlgExt(nullptr));
    }
}

} // namespace

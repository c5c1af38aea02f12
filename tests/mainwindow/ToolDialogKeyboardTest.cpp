// The editor window's tool and customizing dialogs, each opened by its command: by the keyboard alone,
// Tab from the first focus reaches every enabled control, each label's access key reaches its
// control, and Esc closes the dialog with the stored settings as they were; in the default theme and
// in a dark one, each opens with its buttons whole.
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/KeyboardWalk.h"
#include "tests/support/WholeButtons.h"

#include "base/ThemeColors.h"
#include "base/UnitCustomize.h"
#include "base/UnitToolbar.h"
#include "colouring/dialogs/UnitFountain.h"
#include "colouring/dialogs/UnitUserFountain.h"
#include "mainwindow/ToolbarCustomize.h"
#include "platform/Registry.h"
#include "tools/FixedPhraseForms.h"
#include "tools/FormHTMLTag.h"
#include "tools/SQLFormReplaces.h"
#include "tools/SQLFormSearchs.h"
#include "tools/UnitSearchAll.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTest>

namespace {

class ToolDialogKeyboard : public MainWindowTest {
protected:
    static QByteArray StoredBytes() {
        QFile File(RegistryHiveOf(HKEY_CURRENT_USER).FileName());
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
    // Runs the command and makes the dialog it shows the active window.
    template <class T> T* OpenBy(QAction* Command) {
        EXPECT_NE(Command, nullptr);
        if (!Command)
            return nullptr;
        Command->trigger();
        T* Dialog = WaitForShownWindow<T>();
        EXPECT_NE(Dialog, nullptr) << Command->objectName().toStdString();
        if (!Dialog)
            return nullptr;
        Dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Dialog));
        QApplication::processEvents();
        return Dialog;
    }
    static void CloseAndSettle(QWidget* Dialog) {
        if (Dialog && Dialog->isVisible())
            Dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Runs the command, walks the dialog it shows and closes that by Esc.
    template <class T> void ExpectKeyboardAlone(QAction* Command) {
        const QByteArray Before = StoredBytes();
        T* Dialog = OpenBy<T>(Command);
        if (!Dialog)
            return;
        const QPointer<QWidget> Alive(Dialog);
        const std::string Title = Dialog->windowTitle().toStdString();
        const TKeyboardWalk Result = WalkEveryPage(*Dialog);
        EXPECT_TRUE(Result.Missed.isEmpty()) << Title << ": never reached " << Result.Missed.join(", ").toStdString();
        EXPECT_TRUE(Result.DeadAccessKeys.isEmpty())
            << Title << ": dead access keys " << Result.DeadAccessKeys.join(", ").toStdString();
        EXPECT_TRUE(EscCloses(*Dialog)) << Title << ": Esc in " << ControlName(QApplication::focusWidget()).toStdString();
        CloseAndSettle(Alive);
        EXPECT_EQ(StoredBytes().toStdString(), Before.toStdString()) << Title;
    }
    // Runs the command and checks the buttons of the dialog it shows as it opens.
    template <class T> void ExpectButtonsWhole(QAction* Command, const char* Theme) {
        T* Dialog = OpenBy<T>(Command);
        if (!Dialog)
            return;
        ExpectEveryButtonWhole(*Dialog, Theme + (" " + Dialog->windowTitle().toStdString()));
        CloseAndSettle(Dialog);
    }
    // Runs Check.template operator()<T>(command) for each tool dialog T and the command that opens it.
    template <class Check> void ForEachToolDialog(Check&& Run) {
        // Closing a customizing dialog stores its flag again, with the value in force; the store starts
        // as such a close has left it.
        ToolbarCustomizeClosed(*Form, 0);
        ShortcutCustomizeClosed(*Form, 0);
        Run.template operator()<TSQLFormSearch>(Command("ActionFind"));
        Run.template operator()<TSQLFormReplace>(Command("ActionReplace"));
        Run.template operator()<TFormSearchAll>(Command("ActionSearchALL"));
        Run.template operator()<TFormSQL>(Command("ActionTeikeiSettei"));
        Run.template operator()<TFormHTMLTag>(MenuItem("mnuHTMLTag"));
        Run.template operator()<TFormCustomize>(Command("ActionKeyAssign"));
        Run.template operator()<TFormToolbar>(Command("ActionToolbar"));
        Run.template operator()<TFormFountain>(Command("SpTBXItem26"));
        Run.template operator()<TFormUserFountain>(Command("SpTBXItem27"));
    }
    QAction* Command(const char* Name) { return Form->Action(QString::fromLatin1(Name)); }
    QAction* MenuItem(const char* Name) { return Form->findChild<QAction*>(QString::fromLatin1(Name)); }
};

TEST_F(ToolDialogKeyboard, EveryToolDialogWorksByTheKeyboardAlone) {
    MakeForm();
    ShowAndSettle(*Form);
    ASSERT_NE(Form->NewEditor(QString()), nullptr);
    ForEachToolDialog([this]<class T>(QAction* Command) { ExpectKeyboardAlone<T>(Command); });
    CloseForm();
}

TEST_F(ToolDialogKeyboard, EveryToolDialogOpensWithItsButtonsWholeInALightAndADarkTheme) {
    MakeForm();
    ShowAndSettle(*Form);
    ASSERT_NE(Form->NewEditor(QString()), nullptr);
    for (const char* Theme : {"Default", "Eos"}) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Theme)));
        ForEachToolDialog([this, Theme]<class T>(QAction* Command) { ExpectButtonsWhole<T>(Command, Theme); });
    }
    ASSERT_TRUE(TBXSetTheme(QStringLiteral("Default")));
    CloseForm();
}

} // namespace

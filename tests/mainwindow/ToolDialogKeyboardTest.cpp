// The editor window's tool and customizing dialogs by the keyboard alone, each opened by its command:
// Tab from the first focus reaches every enabled control, each label's access key reaches its
// control, and Esc closes the dialog with the stored settings as they were.
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/KeyboardWalk.h"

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
    // The shown window of class T, once the command has brought it up.
    template <class T> static T* Shown() {
        T* Found = nullptr;
        PumpUntil([&Found] {
            for (QWidget* Each : QApplication::topLevelWidgets())
                if (auto* Dialog = qobject_cast<T*>(Each); Dialog && Dialog->isVisible())
                    Found = Dialog;
            return Found != nullptr;
        });
        return Found;
    }
    // Runs the command, walks the dialog it shows and closes that by Esc.
    template <class T> void ExpectKeyboardAlone(QAction* Command) {
        ASSERT_NE(Command, nullptr);
        const QByteArray Before = StoredBytes();
        Command->trigger();
        T* Dialog = Shown<T>();
        ASSERT_NE(Dialog, nullptr) << Command->objectName().toStdString();
        const QPointer<QWidget> Alive(Dialog);
        Dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
        QApplication::processEvents();
        const std::string Title = Dialog->windowTitle().toStdString();
        const TKeyboardWalk Result = WalkEveryPage(*Dialog);
        EXPECT_TRUE(Result.Missed.isEmpty()) << Title << ": never reached " << Result.Missed.join(", ").toStdString();
        EXPECT_TRUE(Result.DeadAccessKeys.isEmpty())
            << Title << ": dead access keys " << Result.DeadAccessKeys.join(", ").toStdString();
        EXPECT_TRUE(EscCloses(*Dialog)) << Title << ": Esc in " << ControlName(QApplication::focusWidget()).toStdString();
        if (Alive && Alive->isVisible())
            Alive->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_EQ(StoredBytes().toStdString(), Before.toStdString()) << Title;
    }
    QAction* Command(const char* Name) { return Form->Action(QString::fromLatin1(Name)); }
    QAction* MenuItem(const char* Name) { return Form->findChild<QAction*>(QString::fromLatin1(Name)); }
};

TEST_F(ToolDialogKeyboard, EveryToolDialogWorksByTheKeyboardAlone) {
    MakeForm();
    ShowAndSettle(*Form);
    ASSERT_NE(Form->NewEditor(QString()), nullptr);
    // Closing a customizing dialog stores its flag again, with the value in force; the store starts
    // as such a close has left it.
    ToolbarCustomizeClosed(*Form, 0);
    ShortcutCustomizeClosed(*Form, 0);
    ExpectKeyboardAlone<TSQLFormSearch>(Command("ActionFind"));
    ExpectKeyboardAlone<TSQLFormReplace>(Command("ActionReplace"));
    ExpectKeyboardAlone<TFormSearchAll>(Command("ActionSearchALL"));
    ExpectKeyboardAlone<TFormSQL>(Command("ActionTeikeiSettei"));
    ExpectKeyboardAlone<TFormHTMLTag>(MenuItem("mnuHTMLTag"));
    ExpectKeyboardAlone<TFormCustomize>(Command("ActionKeyAssign"));
    ExpectKeyboardAlone<TFormToolbar>(Command("ActionToolbar"));
    ExpectKeyboardAlone<TFormFountain>(Command("SpTBXItem26"));
    ExpectKeyboardAlone<TFormUserFountain>(Command("SpTBXItem27"));
    CloseForm();
}

} // namespace

// The editor window's tool and customizing dialogs, each opened by its command (the tab list dialogs,
// which their commands run modally, and the encoding question shown as they are): by the keyboard alone,
// Tab from the first focus reaches every enabled control, Tab and Shift+Tab leave every control (a
// text field the user writes in by Ctrl+Tab), each label's access key reaches its control, and Esc
// closes the dialog from every control with the stored settings as they were, each time; in the
// default theme and in a dark one, each opens with its buttons whole.
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/KeyboardWalk.h"
#include "tests/support/WholeButtons.h"

#include "base/controls/ThemeColors.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TabListDialogs.h"
#include "mainwindow/UnitWorryEncode.h"
#include "base/menus/UnitCustomize.h"
#include "base/menus/UnitToolbar.h"
#include "settings/dialogs/colouring/UnitFountain.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"
#include "platform/Registry.h"
#include "tools/FixedPhraseForms.h"
#include "tools/FormCount.h"
#include "tools/FormDEL.h"
#include "tools/FormInsert.h"
#include "tools/FormTable.h"
#include "tools/FormHTMLTag.h"
#include "tools/SQLFormReplaces.h"
#include "tools/SQLFormSearchs.h"
#include "tools/UnitSearchAll.h"
#include "tools/UnitSearchShiori.h"
#include "tools/Unitgaibu.h"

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
        ExpectKeyboardAloneIn([this, Command] { return static_cast<QWidget*>(OpenBy<T>(Command)); });
    }
    // Walks the dialog that Open shows and closes that by Esc, then presses Esc in every control of
    // a dialog opened afresh each time.
    void ExpectKeyboardAloneIn(const std::function<QWidget*()>& Open) {
        const QByteArray Before = StoredBytes();
        QWidget* Dialog = Open();
        if (!Dialog)
            return;
        const QPointer<QWidget> Alive(Dialog);
        const std::string Title = Dialog->windowTitle().toStdString();
        const TKeyboardWalk Result = WalkEveryPage(*Dialog);
        EXPECT_TRUE(Result.Missed.isEmpty()) << Title << ": never reached " << Result.Missed.join(", ").toStdString();
        EXPECT_TRUE(Result.DeadAccessKeys.isEmpty())
            << Title << ": dead access keys " << Result.DeadAccessKeys.join(", ").toStdString();
        EXPECT_TRUE(Result.Traps.isEmpty()) << Title << ": not left by " << Result.Traps.join(", ").toStdString();
        EXPECT_TRUE(EscCloses(*Dialog)) << Title << ": Esc in " << ControlName(QApplication::focusWidget()).toStdString();
        CloseAndSettle(Alive);
        EXPECT_EQ(StoredBytes().toStdString(), Before.toStdString()) << Title;
        const QStringList Held = EscLeavesOpen(Open,
                                               [&](const QString& Control) {
                                                   EXPECT_EQ(StoredBytes().toStdString(), Before.toStdString())
                                                       << Title << ": Esc in " << Control.toStdString();
                                               });
        EXPECT_TRUE(Held.isEmpty()) << Title << ": Esc does not close from " << Held.join(", ").toStdString();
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
        Run.template operator()<TSQLFormSearch>(Command("ActionFind"));
        Run.template operator()<TSQLFormReplace>(Command("ActionReplace"));
        Run.template operator()<TFormSearchAll>(Command("ActionSearchALL"));
        Run.template operator()<TFormSQL>(Command("ActionTeikeiSettei"));
        Run.template operator()<TFormTeikeiIns>(MenuItem("SpTBXTeikeiIns"));
        Run.template operator()<TfrmGaibu>(Command("ActionGFile"));
        Run.template operator()<TfrmGaibu>(Command("SpTBXItemGaibuPrefs"));
        Run.template operator()<TFormSearchShiori>(Command("ActionShioriView"));
        Run.template operator()<TFormHTMLTag>(MenuItem("mnuHTMLTag"));
        Run.template operator()<TFormHTMLTag>(MenuItem("mnuHTMLTag2"));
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
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    ASSERT_NE(Editor, nullptr);
    // Lines that the match and bookmark lists show, so that their grids and previews hold rows.
    Editor->SetText("alpha\r\nbeta alpha\r\ngamma\r\n");
    Editor->PutRowMark(1, 3);
    // The phrase palette stores its place as it first closes.
    MenuItem("SpTBXTeikeiIns")->trigger();
    CloseAndSettle(WaitForShownWindow<TFormTeikeiIns>());
    ForEachToolDialog([this]<class T>(QAction* Command) { ExpectKeyboardAlone<T>(Command); });
    ExpectKeyboardAloneIn([this] { return ShowActive(new TChoiceAndClose(Form.get())); });
    ExpectKeyboardAloneIn([this] { return ShowActive(new TSortWindow(Form.get())); });
    ExpectKeyboardAloneIn([this] { return ShowActive(new TFormInsert(Form.get())); });
    ExpectKeyboardAloneIn([this] { return ShowActive(new TFormDEL(Form.get())); });
    ExpectKeyboardAloneIn([this] { return ShowActive(new TFormTable(Form.get())); });
    ExpectKeyboardAloneIn([this, Editor] { return ShowActive(new TFormCount(Form.get(), Editor, 0)); });
    ExpectKeyboardAloneIn([this, Editor] {
        return ShowActive(new TFrmWorryEncode(Form.get(), QStringLiteral("?"), QStringLiteral("beta"),
                                                QStringLiteral("alpha"), 1, 0, Editor));
    });
    CloseForm();
}

// From a store that no customizing dialog has closed on yet, Esc in each of these stores nothing, again
// and again; the phrase palette keeps only its place, stored as it first closes.
TEST_F(ToolDialogKeyboard, EscInTheCustomizingDialogsAndThePhrasePaletteStoresNothing) {
    MakeForm();
    ShowAndSettle(*Form);
    ASSERT_NE(Form->NewEditor(QString()), nullptr);
    const auto EscAgainAndAgain = [this]<class T>(QAction* Command) {
        const QByteArray Before = StoredBytes();
        for (int Round = 0; Round < 3; ++Round) {
            T* Dialog = OpenBy<T>(Command);
            if (!Dialog)
                return;
            const QPointer<QWidget> Alive(Dialog);
            const std::string Title = Dialog->windowTitle().toStdString();
            EXPECT_TRUE(EscCloses(*Dialog)) << Title;
            CloseAndSettle(Alive);
            EXPECT_EQ(StoredBytes().toStdString(), Before.toStdString()) << Title << " round " << Round;
        }
    };
    EscAgainAndAgain.template operator()<TFormCustomize>(Command("ActionKeyAssign"));
    EscAgainAndAgain.template operator()<TFormToolbar>(Command("ActionToolbar"));
    // The palette's first close stores where it stands; after that its Esc changes nothing.
    QAction* Palette = MenuItem("SpTBXTeikeiIns");
    Palette->trigger();
    CloseAndSettle(WaitForShownWindow<TFormTeikeiIns>());
    EscAgainAndAgain.template operator()<TFormTeikeiIns>(Palette);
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

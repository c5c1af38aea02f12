// Every settings dialog opens whole on a small screen, and shows each of its buttons whole.
#include "tests/settings/PrefsDialogFixture.h"

#include "base/menus/UnitToolbar.h"
#include "settings/ExtPrefsObj.h"
#include "settings/dialogs/About.h"
#include "settings/dialogs/SubPrefsForm.h"
#include "settings/dialogs/UnitDialofExt.h"
#include "settings/dialogs/UnitStatusToolbar.h"
#include "settings/dialogs/UnitTheme.h"
#include "tests/support/SmallScreen.h"
#include "tests/support/WholeButtons.h"

#include <functional>

namespace {

// Opens six settings dialogs one after another under two themes and checks that each shows its
// buttons whole and fits a small screen. The list holds factories rather than widgets, so a dialog
// is built only in its turn, after the theme is set, and is gone before the next one is made. The
// first factory goes through the fixture's Open, which also waits until the controls are filled.
class DialogSize : public PrefsDialog {
protected:
    void TearDown() override {
        FreeExtPrefsObjects(); // the display-sets dialog starts with a set of its own
        PrefsDialog::TearDown();
    }
};

TEST_F(DialogSize, EverySettingsDialogFitsASmallScreenWithItsButtonsWhole) {
    for (const char* Theme : {"Default", "Eos"}) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Theme)));
        const std::vector<std::function<std::unique_ptr<QWidget>()>> Dialogs = {
            [this] { return std::unique_ptr<QWidget>(Open().release()); },
            [] { return std::make_unique<TSubPrefsForm>(nullptr); },
            [] { return std::make_unique<TFormTheme>(nullptr, nullptr); },
            [] { return std::make_unique<TAboutBox>(nullptr); },
            [] { return std::make_unique<TFormDlgExt>(nullptr); },
            [] { return std::make_unique<TFormStatusToolbar>(nullptr, nullptr); },
        };
        for (const auto& Make : Dialogs) {
            const std::unique_ptr<QWidget> Dialog = Make();
            Dialog->show();
            // The pending layout events must run before the checks, which would otherwise measure
            // sizes that are not final.
            QApplication::processEvents();
            SCOPED_TRACE(Theme);
            ExpectEveryButtonWhole(*Dialog, Theme + (" " + Dialog->windowTitle().toStdString()));
            ExpectFitsASmallScreen(*Dialog);
            Dialog->hide();
        }
    }
    // The theme is program-wide, so later tests would otherwise run under "Eos".
    TBXSetTheme(QStringLiteral("Default"));
}

} // namespace

// Every settings dialog opens whole on a small screen: 1366 by 768 less a desktop panel leaves some
// 730 pixels, of which the title bar takes its share, so no dialog may ask for more than 700.
#include "tests/settings/PrefsDialogFixture.h"

#include "base/UnitToolbar.h"
#include "settings/ExtPrefsObj.h"
#include "settings/dialogs/About.h"
#include "settings/dialogs/SubPrefsForm.h"
#include "settings/dialogs/UnitDialofExt.h"
#include "settings/dialogs/UnitStatusToolbar.h"
#include "settings/dialogs/UnitTheme.h"

#include <QTabWidget>

#include <functional>

namespace {

constexpr QSize kSmallScreenRoom(1366, 700);

class DialogSize : public PrefsDialog {
protected:
    void TearDown() override {
        FreeExtPrefsObjects(); // the display-sets dialog starts with a set of its own
        PrefsDialog::TearDown();
    }

    // Every page of every tab control is made current in turn: the hint must fit on each.
    static void ExpectFits(QWidget& Dialog) {
        const auto Check = [&](const QString& Page) {
            const QSize Hint = Dialog.sizeHint();
            EXPECT_LE(Hint.height(), kSmallScreenRoom.height()) << Dialog.windowTitle().toStdString() << " / " << Page.toStdString();
            EXPECT_LE(Hint.width(), kSmallScreenRoom.width()) << Dialog.windowTitle().toStdString() << " / " << Page.toStdString();
        };
        Check(QString());
        for (QTabWidget* Tabs : Dialog.findChildren<QTabWidget*>())
            for (int Index = 0; Index < Tabs->count(); ++Index) {
                Tabs->setCurrentIndex(Index);
                QApplication::processEvents();
                Check(Tabs->tabText(Index));
            }
    }
};

TEST_F(DialogSize, EverySettingsDialogFitsASmallScreen) {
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
            QApplication::processEvents();
            SCOPED_TRACE(Theme);
            ExpectFits(*Dialog);
            Dialog->hide();
        }
    }
    TBXSetTheme(QStringLiteral("Default"));
}

} // namespace

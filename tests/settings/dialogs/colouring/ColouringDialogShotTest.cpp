// Both colouring dialogs laid out on a screen at their natural size: every caption fits its control
// and the dialog fits a 1600 x 1000 screen. With QUILLET_SCREENSHOT_HOLD_MS set, each dialog stays on
// the screen that long (for a screenshot taken from outside), on the page a user looks at first.
#include "tests/settings/dialogs/colouring/ColouringDialogFixture.h"
#include "settings/dialogs/colouring/UnitFountain.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"
#include "tests/colouring/UserSchemeSample.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QThread>

namespace {

void HoldOnScreen(QWidget& Dialog) {
    Dialog.show();
    QCoreApplication::processEvents();
    const int hold = qEnvironmentVariableIntValue("QUILLET_SCREENSHOT_HOLD_MS");
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    } while (clock.elapsed() < hold);
}

// No label, box or button of a visible page is narrower than its caption needs.
void ExpectCaptionsFit(QWidget& Dialog) {
    EXPECT_LE(Dialog.width(), 1600);
    EXPECT_LE(Dialog.height(), 1000);
    for (QWidget* control : Dialog.findChildren<QWidget*>()) {
        if (!control->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << button->text().toStdString();
        }
    }
}

class ColouringDialogShot : public ColouringDialogFixture {};

TEST_F(ColouringDialogShot, ColouringDialogOnItsHtmlPage) {
    auto* form = new TFormFountain(nullptr);
    form->AfterShow();
    auto* first = qobject_cast<QTabWidget*>(form->TopTabs->widget(0));
    ASSERT_NE(first, nullptr);
    first->setCurrentIndex(1);
    ASSERT_EQ(first->tabText(1), "HTML");
    form->adjustSize();
    HoldOnScreen(*form);
    ExpectCaptionsFit(*form);
    delete form;
}

TEST_F(ColouringDialogShot, UserDialogWithASchemeLoaded) {
    UserScheme scheme = MakeSampleScheme();
    scheme->WriteIni(QDir(folder).filePath("Sample.kwd"), "Fountain", "Fountain");
    ReloadUserSchemes();
    auto* form = new TFormUserFountain(nullptr, false);
    form->RebuildTabs();
    form->adjustSize();
    HoldOnScreen(*form);
    ExpectCaptionsFit(*form);
    EXPECT_EQ(form->EditName->text(), "Sample");
    delete form;
}

} // namespace

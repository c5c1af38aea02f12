// The page set-up of the main window.
#include "tests/mainwindow/ShownMainForm.h"

#include "print/PageSetupDialog.h"

#include <QAction>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QScreen>

namespace {

using MainFormPrinting = ShownMainForm;

// Opens the dialog twice and sets landscape in it; the window's printer must still have that
// orientation afterwards.
TEST_F(MainFormPrinting, ThePageSetUpOpensOverTheWindowAndKeepsItsChoiceForTheNextTime) {
    Window->move(0, 0);
    Open("a.txt");
    QAction* Command = Window->Action(QStringLiteral("ActionPrinterSetup"));
    ASSERT_TRUE(Command && Command->isEnabled());
    int Runs = 0;
    // Called in place of running the dialog. It checks the dialog and accepts it at once, so the
    // command returns without a user.
    Window->RunPrinterSetupDialog = [&](QDialog& Dialog) {
        ++Runs;
        // The system's page set-up where the printer is the system's, our own page layout for a PDF file.
        QPrinter* Printer = nullptr;
        if (auto* Own = qobject_cast<TPageLayoutDialog*>(&Dialog))
            Printer = Own->printer();
        else if (auto* System = qobject_cast<QPageSetupDialog*>(&Dialog))
            Printer = System->printer();
        // Both kinds of dialog must show the window's own printer, since a change made to another
        // one would not be there the next time.
        EXPECT_EQ(Printer, Window->Printer());
        EXPECT_EQ(Dialog.parentWidget(), Window);
        const QRect Area = Window->screen()->availableGeometry();
        // Checks the frame's top left corner, with the window itself moved to the corner of the
        // screen beforehand.
        EXPECT_TRUE(Area.contains(Dialog.frameGeometry().topLeft())) << "placed off the screen";
        if (Printer)
            Printer->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    };
    Command->trigger();
    Command->trigger();
    EXPECT_EQ(Runs, 2);
    EXPECT_EQ(Window->Printer()->pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace

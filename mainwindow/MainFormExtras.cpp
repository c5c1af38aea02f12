// The main window's smaller handlers: the dialogs' show and close, the question about documents
// changed on disk, the shared find state, the browser preview actions and the colour palette.
#include "mainwindow/KestMainForm.h"

#include "mainwindow/BrowserPreviewActions.h"
#include "mainwindow/CommandGroups.h"
#include "base/DialogPlacement.h"
#include "mainwindow/EditorForm.h"
#include "base/FindStoreComponent.h"
#include "base/FormGuards.h"
#include "tools/HtmlColorPalette.h"
#include "mainwindow/MainUnit.h"
#include "base/MessageDialogs.h"
#include "base/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "base/MorvaUnicodeFolderDlg.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/PrintCommands.h"
#include "print/StringsPrinter.h"
#include "print/StringsPrinterInfo.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "services/TabSets.h"
#include "base/UnitDialog.h"
#include "base/WindowHelpers.h"
#include "services/WindowServices.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QToolBar>

namespace {
// The message table's lines of the changed-documents question.
constexpr std::size_t kChangedElsewhereText = 122, kDiscardAndReloadText = 125, kNoUndoText = 126;
} // namespace

void TKestMainForm::SaveDialog1Show(QWidget* Dialog) {
    if (Dialog)
        PlaceDialogOverForm(*Dialog, this);
}

void TKestMainForm::FolderDlg1Show(TMorvaUnicodeFolderDialog* Dialog) {
    if (!Dialog)
        return;
    if (QWidget* Window = Dialog->DialogWindow())
        PlaceDialogOverForm(*Window, this);
    // A folder already set on the dialog wins; the last one used is taken only while it still
    // exists as a folder.
    if (Dialog->InitialDir().isEmpty() && QFileInfo(Prefs.FLastDirW).isDir())
        Dialog->SetSelection(Prefs.FLastDirW);
}

void TKestMainForm::FolderDlg1Close() { RestoreTopMost(); }

void TKestMainForm::BuildPrinterSetup() {
    // ActionPrinterSetupExecute runs its dialog through this function, so it is set before the
    // command is connected.
    RunPrinterSetupDialog = [](QDialog& Dialog) { return Dialog.exec(); };
    if (QAction* Item = CommandNamed(*this, "ActionPrinterSetup")) {
        Item->setEnabled(true);
        QObject::connect(Item, &QAction::triggered, this, [this] { ActionPrinterSetupExecute(); });
    }
    // Printing and preview are there while some printer, or the PDF file, can take output; the
    // selection's commands follow the selection as well (UpdateEditActions).
    const bool CanPrint = HasPrintTarget();
    // Both flags go straight to PrintOrPreview, so the four commands share one handler and differ
    // only in their row here.
    const struct {
        const char* Name;
        bool Preview, SelectionOnly;
    } Commands[] = {{"ActionPrint", false, false},
                    {"ActionPreview", true, false},
                    {"ActionPrintSelect", false, true},
                    {"ActionPreviewSelect", true, true}};
    for (const auto& Command : Commands)
        if (QAction* Item = CommandNamed(*this, Command.Name)) {
            // The selection's commands start disabled even when printing is possible: with
            // CanPrint true, ActionPrint is enabled and ActionPrintSelect is not.
            Item->setEnabled(CanPrint && !Command.SelectionOnly);
            // Command is captured by value, because the table is gone by the time the action is
            // triggered.
            QObject::connect(Item, &QAction::triggered, this, [this, Command] {
                // Handed over at each use, so the output goes to the same printer object that the
                // page setup dialog changes.
                if (TStringsPrinter* Strings = MainStringsPrinter())
                    Strings->SetPrinter(Printer());
                PrintOrPreview(this, GetActiveEditor(), Command.Preview, Command.SelectionOnly);
            });
        }
}

QPrinter* TKestMainForm::Printer() {
    // Made at the first use and then kept, so that the page settings chosen in the setup dialog
    // last for later prints. The choice of the PDF format is made once, here. The form keeps the
    // ownership; callers get a plain pointer.
    if (!FPrinter) {
        FPrinter = std::make_shared<QPrinter>(QPrinter::HighResolution);
        // Without a printer of the system's, output goes to a PDF file.
        if (!HasPrinter())
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
    }
    return FPrinter.get();
}

void TKestMainForm::ActionPrinterSetupExecute() {
    // The dialog works on the form's shared printer and stores an accepted setup there itself,
    // which is why its result is not looked at.
    QPageSetupDialog Dialog(Printer(), this);
    // Sized before PrinterSetupDialogShow, so the dialog already has its laid-out size when it is
    // bound to the form.
    Dialog.adjustSize();
    PrinterSetupDialogShow(&Dialog);
    RunPrinterSetupDialog(Dialog);
    PrinterSetupDialogClose();
}

void TKestMainForm::PrinterSetupDialogShow(QWidget* Dialog) {
    // The cast gives null for a null pointer or a widget that is no dialog, and nothing is bound
    // then.
    if (auto* Setup = qobject_cast<QDialog*>(Dialog))
        BindPrintDialogToForm(*Setup, this);
}

void TKestMainForm::PrinterSetupDialogClose() { CommonDialogClose(); }

void TKestMainForm::CheckFileAges() {
    // Stays true for as long as the question is open, since CheckChangedDocuments returns only
    // after the answer. The catch lets a standard exception still reach the reset below.
    FFileAgeCheckBusy = true;
    try {
        CheckChangedDocuments();
    } catch (const std::exception&) {
    }
    FFileAgeCheckBusy = false;
}

void TKestMainForm::CheckChangedDocuments() {
    if (IsFormDestroying(this) || FFirstTab->count() == 0)
        return;
    QStringList Names;
    // Guarded pointers, because the question lets events run and a page may be destroyed before
    // the answer is passed on.
    std::vector<QPointer<TTBXMorvaDragPanel>> Changed;
    // The first set's pages, then those of the floating windows.
    QList<TTBXMorvaDragPanel*> Pages;
    // A tab that is not a TTBXMorvaDragPanel is added as null and dropped by the first test of the
    // next loop.
    for (int Index = 0; Index < FFirstTab->count(); ++Index)
        Pages.append(qobject_cast<TTBXMorvaDragPanel*>(FFirstTab->widget(Index)));
    for (TTBXMorvaDragPanel* Page : Pages + FloatingPages()) {
        // The order matters: a null page must not be touched, and a page being destroyed is not
        // asked about its file.
        if (!Page || Page->FDestroying || !Page->CheckFileChanged())
            continue;
        Changed.emplace_back(Page);
        // One page can add several names, one for each of its waiting editors that is still alive.
        for (const QPointer<TMorvaEditorSP>& Editor : Page->FWaitingEditors)
            if (Editor)
                Names.append(Editor->FFileName);
    }
    // Tests the pages and not the names, so a changed page without a living waiting editor still
    // leads to the question.
    if (Changed.empty())
        return;
    // Read before the window is activated, as that can end the minimised state.
    const bool Minimised = isMinimized();
    ActivateEditorWindow(this);
    // One file name to a line, then an empty line and the three message lines.
    const QString Question = Names.join(u'\n') + QStringLiteral("\n\n") + MessageText(kChangedElsewhereText) +
                             u'\n' + MessageText(kDiscardAndReloadText) + u'\n' + MessageText(kNoUndoText) + u'\n';
    // Any answer but Yes counts as No.
    const bool Reload = AskReloadChangedDocuments(Question) == mrYes;
    // Every changed page that still exists gets the answer, 0 for a reload and 1 for none. It is
    // posted, so the pages act on it from the event loop and not inside this loop.
    for (const QPointer<TTBXMorvaDragPanel>& Page : Changed)
        if (Page)
            PostMessage(Page, WM_FILECHANGEDANSWER, Reload ? 0 : 1);
    // After a No the window goes back to where it was; after a Yes it stays up with the reloaded
    // documents.
    if (Minimised && !Reload)
        showMinimized();
}

// Copies the shared find state into the form's own fields, all three together so that the text and
// its options belong to the same search.
void TKestMainForm::FindStoreComponent1FindStringChange() {
    FindString = FindStoreComponent1->FindString();
    SearchOptions = FindStoreComponent1->SearchOptions();
    ExSearchOptions = FindStoreComponent1->ExSearchOptions();
}

void TKestMainForm::UpdateBrowserActions(bool HasEditor, bool IsHiddenEditor, bool HasFile) {
    UpdateBrowserPreviewActions(*this, HasEditor, IsHiddenEditor, HasFile);
}

// The argument is not used: each call toggles the preview page, and the result is 0 either way.
int TKestMainForm::ShowBrowserPreview(bool) {
    FTabSets->TogglePreviewPage();
    return 0;
}

void TKestMainForm::ActionIEExecute() { PreviewInIE(*this); }

void TKestMainForm::ActionNNExecute() { PreviewInNN(*this); }

// Both mouse handlers use the palette without a test, which holds because only the palette made in
// BuildColorPalette calls them back here.
void TKestMainForm::MorvaColorPalette1MouseMove(const QPoint& At) { MorvaColorPalette1->ShowPaletteColor(At); }

void TKestMainForm::MorvaColorPalette1MouseUp(Qt::MouseButton Button) { MorvaColorPalette1->InsertPaletteColor(Button); }

// Has to run before ShowHTMLColorPalette, which uses the palette without testing for it. The form
// is its parent.
void TKestMainForm::BuildColorPalette() {
    MorvaColorPalette1 = new THtmlColorPalette(this);
    MorvaColorPalette1->OnPaletteMouseMove = [this](const QPoint& At) { MorvaColorPalette1MouseMove(At); };
    MorvaColorPalette1->OnPaletteMouseUp = [this](Qt::MouseButton Button) { MorvaColorPalette1MouseUp(Button); };
    ConnectCommand(*this, "ActionIE", [this] { ActionIEExecute(); });
    ConnectCommand(*this, "ActionNN", [this] { ActionNNExecute(); });
}

void TKestMainForm::ShowHTMLColorPalette() {
    const QRect Frame = frameGeometry();
    // No value means that the toolbar is missing or hidden; HtmlPalettePosition then has only the
    // frame, the work area and the palette's size to go by.
    std::optional<QPoint> Anchor;
    if (SpTBXDockHTML && SpTBXDockHTML->isVisible()) {
        try {
            // Null when the toolbar shows no button for the action; the toolbar's top left corner
            // is the anchor then.
            QWidget* Button = SpTBXDockHTML->widgetForAction(Action(QStringLiteral("ActionHTMLColor")));
            // The bottom of a Qt rectangle is its last row inside, so the added pixel puts the
            // anchor just under the button: for a height of 30 that is row 30 and not 29.
            Anchor = Button ? Button->mapToGlobal(Button->rect().bottomLeft() + QPoint(0, 1))
                            : SpTBXDockHTML->mapToGlobal(QPoint(0, 0));
        } catch (...) {
            // A failed lookup of the action ends here, and the palette still opens at the toolbar.
            Anchor = SpTBXDockHTML->mapToGlobal(QPoint(0, 0));
        }
    }
    MorvaColorPalette1->ShowHTMLColorPalette(
        GetActiveEditor(), HtmlPalettePosition(Frame, WorkAreaOf(Frame), MorvaColorPalette1->size(), Anchor));
}

#pragma once
// How the main window drives its file dialogs: the panels made ready when the open or save dialog
// shows, the save dialog's target name and overwrite question, its file-type change, the placing of
// the dialogs over their form, and the clipboard state the paste commands look at.
#include <QString>

#include <functional>

class QColorDialog;
class QDialog;
class QWidget;
class TFileDialogAccess;
class TApCustomOpenLiteDialogW;
class TApCustDlgParams;
class TDialogEditorBase;
class TFormDialog;

// The panels of the main dialogs, made on first use (null before).
TDialogEditorBase* DialogEditorForm();
TFormDialog* FormDialogForm();
// Makes the side panel and, once the editor layer can make it, the editor panel.
void EnsureFileDialogForms();
// Set while the main window is being destroyed: the dialog handlers then do nothing.
extern bool MainWindowDestroying;
// The name the save dialog settled on, after its overwrite question.
extern QString ChosenSaveName;

// Extension (lower case, no dot, cut at the first ";") of filter entry FilterIndex (1-based); an
// index beyond the list gives the first entry's; empty for 0 or less.
QString GetFilterExtension(int FilterIndex, const TApCustomOpenLiteDialogW& Dialog);
// Name with the extension of the filter; for "*" or none, the default extension when adding it is
// on, else no extension.
QString ApplyFilterExtension(const QString& Name, int FilterIndex, const TApCustomOpenLiteDialogW& Dialog);
// A name without an extension gets Extension (unless empty or a mask), else, with DefExtChecked,
// the default extension.
QString AddSaveExtension(const QString& Name, bool DefExtChecked, const QString& Extension);

// While it lives, the dialog is the program's main open (or save) dialog: it shows the folder panel
// at its right and the encoding and preview panel below, and the panels follow its selection.
class TMainDialogPanels {
public:
    TMainDialogPanels(TApCustomOpenLiteDialogW& Dialog, int Kind);
    ~TMainDialogPanels();
    TMainDialogPanels(const TMainDialogPanels&) = delete;
    TMainDialogPanels& operator=(const TMainDialogPanels&) = delete;

private:
    std::function<TFileDialogAccess*(int Kind)> FSaved;
};

// Show handlers of the save and open dialogs: the dialog's window is owned by the form that opened it
// when that form has a window, else by the main window; the topmost window is restored first.
void AttachSaveDialogToOwner(QWidget* Dialog, QWidget* OpenedBy);
void AttachOpenDialogToOwner(QWidget* Dialog, QWidget* OpenedBy);

void PrepareOpenDialogPanels(TApCustomOpenLiteDialogW& Dialog);
void PrepareSaveDialogPanels(TApCustomOpenLiteDialogW& Dialog);
void DialogSelectionChanged();
// The file the save dialog's typed name stands for: the name as typed when it is a full path,
// else resolved in the dialog's folder.
QString GetSaveTargetName(const TApCustomOpenLiteDialogW& Dialog);
void SaveDialogCanClose(TApCustomOpenLiteDialogW& Dialog, int FilterIndex, bool& CanClose);
// Asks before an existing file is overwritten; declining keeps the dialog open with the name part.
void CheckSaveTarget(TApCustomOpenLiteDialogW& Dialog, const QString& DefaultExt, bool& CanClose);
void SaveDialogTypeChanged(TApCustomOpenLiteDialogW& Dialog);

void BindDialogParamsToForm(TApCustDlgParams& Params, QWidget* Form);
void BindOpenDialogToForm(TApCustomOpenLiteDialogW& Dialog, QWidget* Form);
void BindSaveDialogToForm(TApCustomOpenLiteDialogW& Dialog, QWidget* Form);
// The print set-up and colour dialogs: placed over Form when the dialogs-on-the-window setting is
// on, else where the system puts them. Call right before the dialog runs, once it has its size.
void BindPrintDialogToForm(QDialog& Dialog, QWidget* Form);
void BindColorDialogToForm(QColorDialog& Dialog, QWidget* Form);

// HasText: the clipboard holds text; HasBoxText: and it is a box selection or holds a line break.
void GetClipboardPasteState(bool& HasText, bool& HasBoxText);

#pragma once
// The base of the tool dialogs an editor window owns (find and replace, preferences, number input
// and the rest). The dialog lives inside its owner's window family, may lock the owner while it
// exists, keeps the focus of the window that was active, gives its standard edit actions the main
// window's shortcuts, takes the dialog colours and frees itself when it closes.
#include "base/forms/BasicForm.h"
#include "base/windows/FormCreation.h"

#include <QDialog>
#include <QKeySequence>
#include <QPointer>

#include <functional>

class QAction;

// The main window's edit shortcuts, handed to every tool dialog.
struct TMainEditShortcuts {
    QKeySequence Cut, Copy, Paste, SelectAll, Undo;
    QKeySequence Cut2, Copy2, Paste2;
};
// Set by the main window while it exists.
extern std::function<TMainEditShortcuts()> MainEditShortcuts;

class TFormOwnedForm : public TCreatedOnPolish<QDialog> {
    Q_OBJECT
public:
    // OwnerForm owns the dialog and is the one it locks when DisableOwner is set; the focus and input
    // method of FocusForm are kept across the dialog's life and results go to its window.
    TFormOwnedForm(TPinlBasicForm* OwnerForm, QWidget* FocusForm, bool DisableOwner);
    ~TFormOwnedForm() override;

    const bool DisableOwner;
    bool ImeWasOpen = false;
    const QPointer<TPinlBasicForm> OwnerForm;
    const QPointer<QWidget> FocusForm;
    const QPointer<QWidget> FocusWindow;

    // The standard edit actions; each acts on the edit control that has the focus.
    QAction* EditCutStd;
    QAction* EditCopyStd;
    QAction* EditPasteStd;
    QAction* EditCutStd2;
    QAction* EditCopyStd2;
    QAction* EditPasteStd2;
    QAction* EditSelectAllStd;
    QAction* EditUndoStd;
    QAction* EditDeleteStd;

    virtual void ApplyColors();
    // Makes the owner's window the parent of the dialog's window.
    virtual void AdjustWndParent();

public slots:
    void done(int Result) override;
    // Runs the dialog modally. A dialog closed while it runs is freed only once control is back in
    // the loop that ran it: freed inside its own loop, a dialog made on the caller's stack would be
    // freed twice, and a caller reading its results would read a freed one.
    int exec() override;

protected:
    void FormCreated() override;
    void closeEvent(QCloseEvent* Event) override;

private:
    QAction* AddEditAction(const char* Name, const QString& Caption, const QKeySequence& Shortcut,
                           const char* Command);
    // The close step: releases the owner and reopens the input method of the focus window.
    void Closing();
    void ReleaseOwner();

    // The owner while this dialog holds its lock. Kept untyped: while the owner is being freed it is
    // no longer an editor window, and only its destroying mark may be read.
    QPointer<QObject> FLockedOwner;
    int FExecDepth = 0;
    bool FClosedInExec = false;
};

// Copies the main window's edit shortcuts onto the dialog's standard actions (nothing while there
// is no main window).
void ApplyMainEditShortcuts(TFormOwnedForm& Dialog);

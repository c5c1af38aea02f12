#pragma once
// The toolbar pack's customize dialog: a tab control with the toolbar list (tabToolbars), the command
// list whose entries are dragged onto the toolbars (tabCommands) and the shortcut page
// (tabShortcuts). Shown, it fills its lists from its customizer; closed, it frees itself, and as it
// goes it tells the customizer. The program's dialogs derive from it.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TSpTBXCustomizer;
class TSpTBXMorvaLabel;

class TSpTBXCustomizeForm : public QDialog {
    Q_OBJECT
public:
    // Tab indices of SpTBXTabControl1.
    static constexpr int tabToolbars = 0, tabCommands = 1, tabShortcuts = 2;
    // The entry of the command list that stands for a separator.
    static QString SeparatorEntryText();

    // Owner: the customizer (whose owner form the dialog then sits over) or a form.
    TSpTBXCustomizeForm(TSpTBXCustomizer* Customizer, QObject* Owner);
    ~TSpTBXCustomizeForm() override;

    TSpTBXCustomizer* Customizer() const { return FCustomizer; }
    QObject* Owner() const { return FOwner; }
    // The form the dialog belongs to: the owner when it is a form, or the customizer's owner form
    // when the owner is a customizer; null otherwise.
    QWidget* OwnerForm() const;

    QTabWidget* SpTBXTabControl1;
    QWidget* SpTBXTabSheet2; // tabToolbars
    QWidget* SpTBXTabSheet1; // tabCommands
    QWidget* SpTBXTabSheet3; // tabShortcuts
    QListWidget* cbToolbars;  // the toolbars, checked while shown
    TSpTBXMorvaLabel* SpTBXLabel3;
    QListWidget* lbCommands;
    QListWidget* lbShortcuts;
    QWidget* SpTBXPanel5;
    QWidget* Panel1;
    QLineEdit* HotKey1;
    QPushButton* ChangeShortcut;
    QWidget* ClosePanel;
    QPushButton* CloseButton;

    // The pack's list-filling steps, run when the dialog shows.
    virtual void FillToolbarList();
    virtual void FillCommandList();
    virtual void FillShortcutsList();
    // The pack's handlers.
    virtual void lbShortcutsClick();
    virtual void CloseButtonClick();

protected:
    // Runs when the dialog shows, after the lists are filled.
    virtual void FormShow() {}
    void showEvent(QShowEvent* Event) override;
    // The body of the dialog, above which the derived forms add nothing and below which their bars go.
    QVBoxLayout* FormLayout;

private:
    void PlaceOverOwner();
    TSpTBXCustomizer* FCustomizer;
    QPointer<QObject> FOwner;
    bool FShown = false;
};

#pragma once
// The grep window's folder chooser and its message boxes, every one shown through the program's
// message dialog.
#include "base/messages/MessageDialogs.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

class TFolderDlg : public QObject {
    Q_OBJECT
public:
    explicit TFolderDlg(QWidget* Owner = nullptr);

    // Shown above the folders.
    QString Title;
    // The folder selected when the dialog opens; empty or missing selects none.
    QString Root;
    // The chosen folder after Execute.
    QString FolderName;
    // Runs with the dialog once it is set up, before it is shown (tests answer it from here).
    std::function<void(QFileDialog&)> OnShow;

    // True with FolderName set when the user chose a folder; false with an empty FolderName else.
    bool Execute();

private:
    QWidget* FOwner;
};

// The message dialog laid out for the box, and the box shown modally at (Left, Top), each when 0 or
// more, else over its owner or centred on the screen; its modal result.
std::unique_ptr<TMorvaMessageForm> CreateMessageForm(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                                                     QWidget* Owner);
int ShowMessageFormPosHelp(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons, QWidget* Owner,
                           const QString& HelpFile, int Left, int Top, int HelpContext);

// The boxes of the grep window.
inline constexpr TMsgDlgButtons kOkOnly = ButtonBit(mbOK);
inline constexpr TMsgDlgButtons kOkCancel = ButtonBit(mbOK) | ButtonBit(mbCancel);
const QString& MaskHelpText();
const QString& FindHelpText();
const QString& ClearHistoryText();
// The "?" boxes of the mask and find boxes.
void ShowMaskHelp(QWidget* Owner);
void ShowFindHelp(QWidget* Owner);
// True when the user agrees to clearing every history list.
bool ConfirmClearHistory(QWidget* Owner);
// An error box with OK (a change run that cannot start).
void ShowGrepError(QWidget* Owner, const QString& Text);
// A warning box with OK and Cancel; true on OK (a change run's confirmation).
bool ConfirmGrepRun(QWidget* Owner, const QString& Text);

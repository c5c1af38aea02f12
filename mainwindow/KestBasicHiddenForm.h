#pragma once
// The main window's layer that takes the hand-over of a second start, keeps the stay-on-top state,
// and applies a document's colouring, bracket settings and box-mode mark. It loads the settings at
// creation through LoadSettings, which the settings layer above fills in.
#include "platform/HandOverFrame.h"
#include "mainwindow/KestBasicForm.h"

#include <deque>

class QLabel;
class TApCustomOpenLiteDialogW;

class TKestBasicHiddenForm : public TKestBasicForm {
    Q_OBJECT
public:
    explicit TKestBasicHiddenForm(QWidget* Parent = nullptr);

    virtual void LoadSettings() = 0;

    void FormCreateFirst() override;
    // Records the stay-on-top state that the window system now keeps while other programs are active.
    void SetTopMost(bool On) override;
    // Installs the application's activation hook (CM_ACTIVATE and CM_DEACTIVATE posted to this window)
    // when it is not installed, else removes it; installed exactly while the window stays on top.
    void ToggleActivateAppHook();
    bool ActivateAppHooked() const { return FActivateAppHooked; }

    // The hand-over receiver: a frame of dwData 0x777 is taken into the queue of hand-overs, and once
    // control is back in the event loop and nothing holds them, the window is restored and activated and
    // each queued text (up to the first NUL) opens as a hand-over list, in the order they came. False for
    // any other frame, which changes nothing.
    bool ReceiveCommandLine(const THandOverFrame& Frame);
    // While held (start-up opening its own names), while a notice or another modal box is up, and
    // while earlier hand-overs are still being opened (a question about one of them waits in a loop of
    // its own), hand-overs wait in the queue; releasing the last hold opens them.
    void HoldHandOvers(bool Hold);
    // Opens a hand-over text: split at the separator, the program's own path first, then opened as a
    // command line; relative names are taken in SenderFolder (the current folder when empty).
    void OpenHandOverList(const QString& Text, const QString& SenderFolder = QString());

    // The colouring the page carries when chosen by hand, else the one for the document's name.
    void ApplyFountainToEditor(TMorvaEditorSP* Editor);
    void ApplyBracketSettings(TMorvaEditorSP* Editor);
    // The box-selection mark follows the editor's selection mode.
    void EditorSelectionModeChange(TMorvaEditorSP* Editor) override;
    // "□" in green with the free caret forced on while the editor selects a box; otherwise an empty
    // label and the caret as the user's properties say.
    void UpdateBoxModeLabel(QLabel* Label, TMorvaEditorSP* Editor);
    // Shows the file in browser number Browser (the browser preview commands); false when nothing was
    // started.
    bool HTMLTagCommand(int Browser, const QString& Path);
    // The backup copy's dialog changed its file type: unless the main window is going, the typed name
    // takes the type's extension.
    void ApplyBackupDialogTypeExtension(TApCustomOpenLiteDialogW& BackupDialog1);

private:
    // Opens the queued hand-overs unless something holds them; a modal box is waited out.
    void OpenPendingHandOvers();
    // The window, and the question of the program's own that waits over it, to the front.
    void BringForwardWithQuestion(const QByteArray& ActivationToken);

    struct TPendingHandOver {
        QString Text;
        QString SenderFolder;
        QByteArray ActivationToken;
    };
    std::deque<TPendingHandOver> FPendingHandOvers;
    int FHandOverHolds = 0;
    bool FOpeningHandOvers = false;
    bool FHandOverRetryArmed = false;
    bool FActivateAppHooked = false;
    QMetaObject::Connection FActivateAppHook;
};

// The colouring type index for the editor's document: FDefParser without an editor, else the scheme
// that lists the document's extension.
int GetFountainIndexForEditor(const TMorvaEditorSP* Editor);

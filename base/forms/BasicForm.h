#pragma once
// The base of the editor windows: the window-level find state that the find and replace dialogs fill
// in, the relay of their requests, the lock that tool dialogs put on their editor window, hiding and
// showing the owned tool dialogs as the window is minimised and restored, and the hooks the editor
// window layers override.
#include "engine/EngineSearchOptions.h"
#include "base/windows/FormCreation.h"
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"
#include "encoding/SearchOptions.h"
#include "base/windows/WindowHandles.h"

#include <QMainWindow>
#include <QSize>

#include <string>

// Size types of a size change.
inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;
struct TWMSize {
    int SizeType = SIZE_RESTORED;
    QSize ClientSize;
};

// The window in which a search across every editor started, or 0.
extern TWindowHandle SearchStartWindow;
// Loaded from the setting "FFindErrorDialog": tell the user when a search found nothing.
extern bool FindErrorDialogEnabled;

class TPinlBasicForm : public TCreatedOnPolish<QMainWindow> {
    Q_OBJECT
public:
    explicit TPinlBasicForm(QWidget* Parent = nullptr);
    ~TPinlBasicForm() override;

    // A tool dialog that locks this window exists; changed only through SetOwnerLocked.
    bool OwnerLocked() const { return FOwnerLocked; }
    int InitialClientHeight = 0;
    // The find state, written by the find and replace dialogs just before they post their request.
    TMorvaExSearchOptions ExSearchOptions;
    std::string ReplaceString;
    std::string FindHistoryText;
    TSearchOptions SearchOptions;
    std::string FindString;
    // The find or the replace dialog of this window is showing.
    bool FindDialogOpen = false;
    bool ReplaceDialogOpen = false;
    // Set while the window runs a file dialog.
    bool CommonDialogShowing = false;
    // Right Shift and right Ctrl were both held at the last key press.
    bool RightShiftCtrlDown = false;
    bool WindowShaded = false;

    virtual void SizeChanged(const TWMSize& Message);
    virtual void OwnerLockChanged(bool Locked);
    virtual void OwnerLockChanging(bool Locked);
    virtual void ReplaceRequested(const TMessage& Message);
    virtual void FindRequested(const TMessage& Message);
    virtual void ShadeRequested();
    virtual void RememberSearchStart();
    // The same for a request aimed at the editor whose handle Target is; by default the window's.
    virtual void RememberSearchStart(WPARAM Target);
    // The compare chooser's start: compare the documents of the two pages (by handle). Nothing here.
    virtual void CompareDocuments(TWindowHandle First, TWindowHandle Second);
    // Tells how a search across every editor ended: all searched, or (when the setting asks for it)
    // nothing found.
    virtual void ShowSearchEndMessage(bool AllSearched);

    // Hides the owned tool dialogs when the window is minimised, shows the hidden ones otherwise.
    void HideShowOwnedForms(const TWMSize& Message);

protected:
    void FormCreated() override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;

private:
    friend void SetOwnerLocked(TPinlBasicForm& Form, bool Locked);
    void NotifySizeChanged();
    void NoteRightModifiers(const QKeyEvent& Event, bool Down);

    bool FOwnerLocked = false;
    bool FRightShiftDown = false;
    bool FRightCtrlDown = false;
};

// Calls OwnerLockChanging, stores the state, then calls OwnerLockChanged.
void SetOwnerLocked(TPinlBasicForm& Form, bool Locked);

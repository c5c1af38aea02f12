#pragma once
// The layer of every editor window for the side panel (the left bar: hidden, fixed at the left
// beside a splitter, or floating over the tabs), the window as a drop target for files (hovering a
// tab selects it, a file drop opens the files in the editor under the point), and the file image on
// the menu bar that drags the active document's file out to a file manager or the desktop.
#include "mainwindow/KestrinTeBasicForm.h"

#include <QRect>

#include <functional>

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMimeData;
class QSizeGrip;
class QTabWidget;
class QToolButton;

// The drag data of a document's file: its file URL, so that the target copies the file.
QMimeData* FileDragData(const QString& FileName);

class TKestrinTeBasicOLEForm : public TKestrinTeBasicForm {
    Q_OBJECT
public:
    explicit TKestrinTeBasicOLEForm(QWidget* Parent = nullptr);

    static constexpr int kBringForwardDelayMs = 1000;
    static constexpr int kSplitterOffset = 40;

    QFrame* TBXToolWindowNeoLeftBar;          // the side panel; hidden at first
    QTabWidget* SpTBXDockablePanelLeft;       // the panel's sheets, filled by the main window
    QWidget* TBXToolWindowNeoLeftBtnBase;     // the narrow button column at the left edge
    QToolButton* TBXNeoLeftButton;            // opens the panel
    QFrame* TBXMorvaSplitterLeftbar;          // beside the fixed panel
    QAction* SpTBXVisibilityToggleItem4;      // the panel's toolbar toggle
    QAction* SpTBXVisibilityToggleItem5;      // "レフトバー" of the View menu
    QLabel* Image1;                           // the file image of the active document

    // The tick count the drop target measures the hover with; replaceable for tests.
    std::function<qint64()> Clock;
    // Runs the drag of the document's file as a file URL; replaceable for tests, which cannot run the
    // drag loop.
    std::function<void(const QString& FileName)> StartFileDrag;

    // ---- operations ----------------------------------------------------------------------------
    virtual bool HasFloatingLeftBar();
    // Opens the files in the document editor under the screen point, else in the active editor.
    virtual void DropFilesAt(const QStringList& Files, const QPoint& GlobalPoint);
    // The drop: the window comes forward, a file list goes to DropFilesAt; text is the editors' own.
    virtual void DropData(const QMimeData& Data, const QPoint& GlobalPoint);

    void ToggleLeftBarFixed() override;
    void UpdateLeftButton() override;
    void InitLeftBarFixed(bool Force) override;
    void UpdateLeftBarSplitter() override;
    void RegisterDropTarget() override;
    void RevokeDropTarget() override;

    // ---- hooks ---------------------------------------------------------------------------------
    void EditorDragEnterTime(TMorvaEditorSP* Editor) override;
    void ShowFileBytes() override;
    // The desktop's file search in the folder.
    int OpenFileSearch(const QString& Folder) override;
    // The active document's lines to the desktop's mail program; a box says why when none starts.
    void SendMail() override;
    void FormCreateSecond() override;
    void FormResized() override;
    bool IsLeftBarVisible() override;

    // ---- own operations ------------------------------------------------------------------------
    void UpdateLeftBar();
    void PlaceFloatingLeftBar();
    void SetLeftBarFixed(bool Value, bool Force);
    bool IsLeftBarFixed() const { return FLeftBarFixed; }
    // The document editor whose window is at the screen point, else null.
    TMorvaEditorSP* EditorAtPoint(const QPoint& GlobalPoint);
    void TBXNeoLeftButtonClick();
    // The per-file-type display set dialog, not modal, unless a tool dialog holds the window.
    void ActionExtPrefsExecute();
    // A visibility toggle switched the panel: its sizes are kept, then the panel is laid out.
    void LeftBarToggled(bool Visible);
    void SpTBXVisibilityToggleItem4Click(bool Visible);
    void SpTBXVisibilityToggleItem5Click(bool Visible);
    // While the panel is shown: its width (and, in the main window, its lists' heights) into the
    // settings.
    virtual void StoreSidePanelSizes();
    // The panel's contents are laid out and its lists sized.
    void LayoutSidePanel();
    // The lists of the panel take their heights; the window that fills the panel fills this in.
    virtual void LayOutSidePanelHeights();
    // Before the panel first shows: the window that fills the panel builds its contents.
    virtual void PrepareSidePanel() {}
    // The file image: a press remembers the drag rectangle; a move past it with the button held drags
    // the active document's file out; the release ends the drag state.
    void Image1MouseDown(const QPoint& Point);
    void Image1MouseMove(const QPoint& Point, Qt::MouseButtons Buttons);
    void Image1MouseUp();
    // The document's file goes where the user lets go of it: a file manager or desktop that takes
    // file URLs copies it there. Only a document with a file on disk goes; false for any other.
    bool DropDocumentAtCursor(TMorvaEditorSP* Editor);
    // The panel was sized: its grip follows the corner and a floating panel is placed again.
    void TBXToolWindowNeoLeftBarResize();
    // Whether the file image started a drag since the last press.
    bool FileImageDragging() const { return FDragging; }

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dragLeaveEvent(QDragLeaveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void BuildLeftBar();
    // The tab under the point, in the first tab set, else in the second, becomes active.
    void ActivateTabAt(const QPoint& GlobalPoint);
    bool DialogRuns() const;

    QHBoxLayout* FBodyLayout = nullptr;
    QSizeGrip* FSizeGrip = nullptr;
    QWidget* FLeftBarRoom = nullptr; // the room the panel takes from the tabs while it is not fixed
    bool FLeftBarFixed = false;
    bool FFixApplied = false;
    QRect FDragRect;
    bool FDragging = false;
    qint64 FDragEnterTime = 0;
    bool FBroughtForward = false;
};

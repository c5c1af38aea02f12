/*
 * Arranges the side panel of an editor window, takes in dropped files and lets the active
 * document's file be dragged out. The panel's state is its visibility together with FLeftBarFixed;
 * LeftBarToggled and SetLeftBarFixed change them, and both end in PlaceFloatingLeftBar, which
 * derives the splitter, the button column and the reserved room from that state. An incoming drag
 * runs from dragEnterEvent through dragMoveEvent to dropEvent, which hands the data to DropData
 * and from there to DropFilesAt. An outgoing drag starts in eventFilter, which passes the mouse
 * events of Image1 to the Image1Mouse methods until one of them calls StartFileDrag.
 */
#include "mainwindow/KestrinTeBasicOLEForm.h"

#include "encoding/EncodingCodes.h"
#include "editor/FileByteForm.h"
#include "base/windows/FormGuards.h"
#include "tools/MailCompose.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "services/ShellServices.h"
#include "settings/dialogs/SubPrefsForm.h"
#include "base/windows/DroppedFiles.h"
#include "services/TabLookups.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSizeGrip>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The message text of a failed send to the mail program.
constexpr std::size_t kMailSendFailed = 106;
} // namespace

// The caller owns the returned object until it hands it on, as the constructor does with
// setMimeData. The path is made absolute because a relative one would mean nothing to the program
// that receives the URL.
QMimeData* FileDragData(const QString& FileName) {
    auto* Data = new QMimeData;
    Data->setUrls({QUrl::fromLocalFile(QFileInfo(FileName).absoluteFilePath())});
    return Data;
}

TKestrinTeBasicOLEForm::TKestrinTeBasicOLEForm(QWidget* Parent) : TKestrinTeBasicForm(Parent) {
    Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    StartFileDrag = [this](const QString& FileName) {
        // The QDrag has to live on the heap because Qt disposes of it itself after the drag. exec
        // does not return before the user has dropped or cancelled.
        auto* Drag = new QDrag(Image1);
        Drag->setMimeData(FileDragData(FileName));
        Drag->setPixmap(Image1->pixmap());
        Drag->exec(Qt::CopyAction);
    };
    BuildLeftBar();

    Image1 = new QLabel(SpTBXToolbar1->cornerWidget());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
    Image1->installEventFilter(this);
    // Without a corner widget, or with one that has no layout, the image is simply not added to a
    // row.
    if (auto* Row = SpTBXToolbar1->cornerWidget() ? SpTBXToolbar1->cornerWidget()->layout() : nullptr)
        Row->addWidget(Image1);
}

// The panel, the button column and the splitter sit in one row with the tab area.
void TKestrinTeBasicOLEForm::BuildLeftBar() {
    auto* Body = new QWidget(centralWidget());
    Body->setObjectName(QStringLiteral("PanelBody"));
    FBodyLayout = new QHBoxLayout(Body);
    FBodyLayout->setContentsMargins(0, 0, 0, 0);
    FBodyLayout->setSpacing(0);
    auto* Central = qobject_cast<QVBoxLayout*>(centralWidget()->layout());
    // The position is read before the removal, so that Body takes exactly the place and the
    // stretch of the tab area. PanelTabBase moves into Body's own row further down. The central
    // layout must be a QVBoxLayout that holds PanelTabBase.
    const int At = Central->indexOf(PanelTabBase);
    Central->removeWidget(PanelTabBase);
    Central->insertWidget(At, Body, 1);

    TBXToolWindowNeoLeftBtnBase = new QWidget(Body);
    TBXToolWindowNeoLeftBtnBase->setObjectName(QStringLiteral("TBXToolWindowNeoLeftBtnBase"));
    auto* Column = new QVBoxLayout(TBXToolWindowNeoLeftBtnBase);
    Column->setContentsMargins(0, 0, 0, 0);
    TBXNeoLeftButton = new QToolButton(TBXToolWindowNeoLeftBtnBase);
    TBXNeoLeftButton->setObjectName(QStringLiteral("TBXNeoLeftButton"));
    TBXNeoLeftButton->setArrowType(Qt::RightArrow);
    Column->addWidget(TBXNeoLeftButton);
    Column->addStretch(1);
    connect(TBXNeoLeftButton, &QToolButton::clicked, this, [this] { TBXNeoLeftButtonClick(); });

    TBXToolWindowNeoLeftBar = new QFrame(Body);
    TBXToolWindowNeoLeftBar->setObjectName(QStringLiteral("TBXToolWindowNeoLeftBar"));
    TBXToolWindowNeoLeftBar->setFrameShape(QFrame::StyledPanel);
    TBXToolWindowNeoLeftBar->setAutoFillBackground(true);
    // The stored width is set while the panel is still hidden; SetLeftBarFixed later takes the
    // current width as the docked one.
    TBXToolWindowNeoLeftBar->resize(Prefs.FLeftBarWidth, TBXToolWindowNeoLeftBar->height());
    TBXToolWindowNeoLeftBar->hide();
    // The grip belongs to no layout, so TBXToolWindowNeoLeftBarResize has to move it by hand. The
    // event filter below is what reports the panel's size changes to that method.
    FSizeGrip = new QSizeGrip(TBXToolWindowNeoLeftBar);
    TBXToolWindowNeoLeftBar->installEventFilter(this);

    TBXMorvaSplitterLeftbar = new QFrame(Body);
    TBXMorvaSplitterLeftbar->setObjectName(QStringLiteral("TBXMorvaSplitterLeftbar"));
    TBXMorvaSplitterLeftbar->setFrameShape(QFrame::VLine);
    TBXMorvaSplitterLeftbar->setCursor(Qt::SplitHCursor);
    TBXMorvaSplitterLeftbar->setFixedWidth(4);
    TBXMorvaSplitterLeftbar->installEventFilter(this);
    TBXMorvaSplitterLeftbar->hide();

    FLeftBarRoom = new QWidget(Body);
    FLeftBarRoom->hide();

    // The row runs from left to right. The panel itself has no place in it yet: SetLeftBarFixed
    // puts it in when it docks and takes it out when it floats.
    FBodyLayout->addWidget(TBXToolWindowNeoLeftBtnBase);
    FBodyLayout->addWidget(FLeftBarRoom);
    FBodyLayout->addWidget(TBXMorvaSplitterLeftbar);
    FBodyLayout->addWidget(PanelTabBase, 1);

    SpTBXDockablePanelLeft = new QTabWidget(TBXToolWindowNeoLeftBar);
    SpTBXDockablePanelLeft->setObjectName(QStringLiteral("SpTBXDockablePanelLeft"));
    auto* Sheets = new QVBoxLayout(TBXToolWindowNeoLeftBar);
    Sheets->setContentsMargins(2, 2, 2, 2);
    Sheets->addWidget(SpTBXDockablePanelLeft);

    SpTBXVisibilityToggleItem4 = Action(QStringLiteral("SpTBXVisibilityToggleItem4"));
    SpTBXVisibilityToggleItem5 = Action(QStringLiteral("SpTBXVisibilityToggleItem5"));
    // Connected to triggered, not toggled: UpdateLeftBar calls setChecked on these actions, and
    // toggled would then lead back into LeftBarToggled.
    connect(SpTBXVisibilityToggleItem4, &QAction::triggered, this,
            [this](bool On) { SpTBXVisibilityToggleItem4Click(On); });
    connect(SpTBXVisibilityToggleItem5, &QAction::triggered, this,
            [this](bool On) { SpTBXVisibilityToggleItem5Click(On); });
}

// ---- operations --------------------------------------------------------------------------------

bool TKestrinTeBasicOLEForm::HasFloatingLeftBar() { return false; }

// widgetAt gives the innermost widget, which may be a child of an editor, so the search climbs the
// parents. It gives up at this window, because its parents cannot be editors inside it.
TMorvaEditorSP* TKestrinTeBasicOLEForm::EditorAtPoint(const QPoint& GlobalPoint) {
    for (QWidget* Widget = QApplication::widgetAt(GlobalPoint); Widget; Widget = Widget->parentWidget()) {
        if (auto* Editor = qobject_cast<TMorvaEditorSP*>(Widget))
            return Editor;
        if (Widget == this)
            break;
    }
    return nullptr;
}

void TKestrinTeBasicOLEForm::DropFilesAt(const QStringList& Files, const QPoint& GlobalPoint) {
    TMorvaEditorSP* Target = EditorAtPoint(GlobalPoint);
    OpenDroppedFiles(Target ? Target : GetActiveEditor(), Files);
}

void TKestrinTeBasicOLEForm::DropData(const QMimeData& Data, const QPoint& GlobalPoint) {
    // Bringing the window forward and taking the focus come before the URL check, so a text drop
    // does this too.
    if (QWidget* Main = GetMainForm())
        ShowFormRestoringApp(Main);
    setFocus();
    if (!Data.hasUrls())
        return; // dropped text is the editors' own business
    const QStringList Files = GetDroppedFilesW(Data);
    if (!Files.isEmpty())
        DropFilesAt(Files, GlobalPoint);
}

void TKestrinTeBasicOLEForm::ToggleLeftBarFixed() {
    // The call is forced, since after the first application FFixApplied would make an unforced one
    // return without effect.
    SetLeftBarFixed(!Action(QStringLiteral("ActionFixLeftBar"))->isChecked(), true);
}

void TKestrinTeBasicOLEForm::UpdateLeftButton() {
    // isVisible is also false while a parent is hidden, so a panel in a window not yet shown
    // counts as away. The column appears for a hidden or a floating panel, and only if the setting
    // allows it.
    const bool PanelAway = !TBXToolWindowNeoLeftBar->isVisible() || !FLeftBarFixed;
    TBXToolWindowNeoLeftBtnBase->setVisible(PanelAway && Prefs.FShowLeftButton);
}

// Without Force this takes effect only while FFixApplied is clear, that is, for the first
// application after FormCreateSecond.
void TKestrinTeBasicOLEForm::InitLeftBarFixed(bool Force) { SetLeftBarFixed(Prefs.FShowLeftBar, Force); }

void TKestrinTeBasicOLEForm::UpdateLeftBarSplitter() {
    TBXMorvaSplitterLeftbar->setVisible(TBXToolWindowNeoLeftBar->isVisible() && FLeftBarFixed);
}

void TKestrinTeBasicOLEForm::RegisterDropTarget() { setAcceptDrops(true); }
void TKestrinTeBasicOLEForm::RevokeDropTarget() { setAcceptDrops(false); }

// ---- hooks --------------------------------------------------------------------------------------

void TKestrinTeBasicOLEForm::EditorDragEnterTime(TMorvaEditorSP* Editor) {
    TKestrinTeBasicForm::EditorDragEnterTime(Editor);
    if (!isActiveWindow())
        ActivateEditorWindow(this);
}

int TKestrinTeBasicOLEForm::OpenFileSearch(const QString& Folder) { return OpenShellSearch(Folder) ? 1 : 0; }

void TKestrinTeBasicOLEForm::ShowFileBytes() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        return;
    // exec blocks until the dialog closes, so the dialog can live on the stack.
    TFileByteForm Dialog(this);
    Dialog.Editor = Editor;
    Dialog.DocumentName = GetDocumentName(Editor);
    Dialog.exec();
}

void TKestrinTeBasicOLEForm::SendMail() {
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor || IsDiffEditor(Editor))
        return;
    // The document's lines go to the desktop's mail program as the body of a new message. What keeps
    // them from it is told in a box, not only on standard error.
    const QPointer<TKestrinTeBasicOLEForm> Window(this);
    // The window is held through a QPointer, so a report that arrives after the window is gone
    // shows nothing instead of reaching a destroyed object.
    const auto Tell = [Window](const QString& Reason) {
        if (Window)
            Window->ShowNotice(MessageText(kMailSendFailed) + QStringLiteral("\r\n") + Reason, notice_codes::kError,
                               notice_codes::kOK);
    };
    const std::unique_ptr<TStringList> Lines = Editor->CreateLineList();
    std::vector<std::string> Texts;
    Texts.reserve(std::size_t(Lines->Count()));
    for (int Index = 0; Index < Lines->Count(); ++Index)
        Texts.push_back(Lines->Get(Index));
    // Texts is moved into the sender and must not be used afterwards. Tell serves twice: Execute
    // receives it for its own reports, and any result other than Started is told here with its
    // reason.
    if (const TMailStart Started = TExecSendMail(std::move(Texts)).Execute(Tell); Started != TMailStart::Started)
        Tell(MailStartReason(Started));
}

void TKestrinTeBasicOLEForm::ActionExtPrefsExecute() {
    if (OwnerLocked())
        return;
    auto* Dialog = new TSubPrefsForm(this);
    // show returns at once, so nobody here can delete the dialog later; it deletes itself when
    // closed.
    Dialog->setAttribute(Qt::WA_DeleteOnClose);
    Dialog->show();
}

void TKestrinTeBasicOLEForm::FormCreateSecond() {
    TKestrinTeBasicForm::FormCreateSecond();
    // Clearing the flag lets the next InitLeftBarFixed apply the setting even without Force.
    FFixApplied = false;
}

void TKestrinTeBasicOLEForm::FormResized() {
    TKestrinTeBasicForm::FormResized();
    if (IsFormDestroying(this) || !FAfterShowDone)
        return;
    // A fixed panel is resized by the row's layout, but a floating one has an absolute geometry
    // and must be placed again.
    if (TBXToolWindowNeoLeftBar->isVisible() && !FLeftBarFixed)
        PlaceFloatingLeftBar();
    LayOutSidePanelHeights();
}

bool TKestrinTeBasicOLEForm::IsLeftBarVisible() { return TBXToolWindowNeoLeftBar->isVisible(); }

// ---- own operations -----------------------------------------------------------------------------

void TKestrinTeBasicOLEForm::UpdateLeftBar() {
    UpdateLeftButton();
    if (TBXToolWindowNeoLeftBar->isVisible()) {
        // With this setting a panel that is shown is docked, whatever its state was before.
        if (Prefs.FFixShowLeftBar)
            SetLeftBarFixed(true, true);
        LayoutSidePanel();
        PlaceFloatingLeftBar();
        RestoreSidePanelWidth();
    } else {
        // For a hidden panel this only collapses the room and updates the splitter and the button
        // column.
        PlaceFloatingLeftBar();
    }
    // The toggles follow the real visibility, since the panel can also be switched by the arrow
    // button, which does not touch them.
    for (QAction* Toggle : {SpTBXVisibilityToggleItem4, SpTBXVisibilityToggleItem5})
        Toggle->setChecked(TBXToolWindowNeoLeftBar->isVisible());
    UpdateLeftBarSplitter();
}

void TKestrinTeBasicOLEForm::PlaceFloatingLeftBar() {
    // Both calls come before the room is measured: the button column and the splitter share its
    // row, so showing or hiding them can shift it.
    UpdateLeftBarSplitter();
    UpdateLeftButton();
    // The panel that is not fixed lies in a room of its width beside the tabs, never over the text.
    const bool Floating = !FLeftBarFixed && TBXToolWindowNeoLeftBar->isVisible();
    FLeftBarRoom->setFixedWidth(Floating ? TBXToolWindowNeoLeftBar->width() : 0);
    FLeftBarRoom->setVisible(Floating);
    if (!Floating)
        return;
    // The layout must run now; otherwise geometry would still give the room's old place. With a
    // button column 20 wide and a panel 200 wide, the room starts at 20, the panel covers it
    // exactly, and the tabs begin at 220.
    FBodyLayout->activate();
    const QRect Room = FLeftBarRoom->geometry();
    TBXToolWindowNeoLeftBar->setGeometry(Room.left(), Room.top(), TBXToolWindowNeoLeftBar->width(),
                                         PanelTabBase->geometry().height());
    // The panel and its room are siblings at the same place, so the panel has to be on top to be
    // seen and used.
    TBXToolWindowNeoLeftBar->raise();
}

void TKestrinTeBasicOLEForm::SetLeftBarFixed(bool Value, bool Force) {
    if (!Force && FFixApplied)
        return;
    Action(QStringLiteral("ActionFixLeftBar"))->setChecked(Value);
    FLeftBarFixed = Value;
    if (Value) {
        // Docked at the left: in the row, without a sizing grip; the splitter sizes it.
        FSizeGrip->hide();
        // Freezes the current width, so that the layout can neither stretch nor squeeze the docked
        // panel. The lower bound of 1 covers a panel that has no width yet.
        TBXToolWindowNeoLeftBar->setFixedWidth(std::max(TBXToolWindowNeoLeftBar->width(), 1));
        FBodyLayout->insertWidget(FBodyLayout->indexOf(TBXMorvaSplitterLeftbar), TBXToolWindowNeoLeftBar);
    } else {
        // Floating over the tabs, with a sizing grip.
        FBodyLayout->removeWidget(TBXToolWindowNeoLeftBar);
        // setFixedWidth had set both the minimum and the maximum, so both must be released before
        // the panel can be sized freely again.
        TBXToolWindowNeoLeftBar->setMinimumWidth(0);
        TBXToolWindowNeoLeftBar->setMaximumWidth(QWIDGETSIZE_MAX);
        FSizeGrip->show();
    }
    PlaceFloatingLeftBar();
    TBXToolWindowNeoLeftBar->update();
    FBodyLayout->invalidate();
    FFixApplied = true;
}

void TKestrinTeBasicOLEForm::TBXNeoLeftButtonClick() { LeftBarToggled(!TBXToolWindowNeoLeftBar->isVisible()); }

void TKestrinTeBasicOLEForm::LeftBarToggled(bool Visible) {
    // The order matters. Sizes are stored while the panel is still visible, because
    // StoreSidePanelSizes skips a hidden one; the contents are prepared before the panel shows;
    // and UpdateLeftBar reads the new visibility, so it comes last.
    StoreSidePanelSizes();
    if (Visible)
        PrepareSidePanel();
    TBXToolWindowNeoLeftBar->setVisible(Visible);
    UpdateLeftBar();
}

void TKestrinTeBasicOLEForm::SpTBXVisibilityToggleItem4Click(bool Visible) { LeftBarToggled(Visible); }
void TKestrinTeBasicOLEForm::SpTBXVisibilityToggleItem5Click(bool Visible) { LeftBarToggled(Visible); }

void TKestrinTeBasicOLEForm::StoreSidePanelSizes() {
    if (TBXToolWindowNeoLeftBar->isVisible())
        Prefs.FLeftBarWidth = TBXToolWindowNeoLeftBar->width();
}

void TKestrinTeBasicOLEForm::LayoutSidePanel() {
    // The contents' layout runs first, so that the list heights are worked out from current sizes.
    if (QLayout* Contents = TBXToolWindowNeoLeftBar->layout())
        Contents->activate();
    LayOutSidePanelHeights();
}

void TKestrinTeBasicOLEForm::LayOutSidePanelHeights() {}

void TKestrinTeBasicOLEForm::TBXToolWindowNeoLeftBarResize() {
    // Puts the grip in the lower right corner: in a panel of 200 by 400, a grip of 16 by 16 goes
    // to 184, 384.
    FSizeGrip->move(TBXToolWindowNeoLeftBar->width() - FSizeGrip->width(),
                    TBXToolWindowNeoLeftBar->height() - FSizeGrip->height());
    // PlaceFloatingLeftBar sets the panel's geometry and can so cause another resize. This
    // settles, because the width is kept and an unchanged size sends no further resize event.
    if (FAfterShowDone)
        PlaceFloatingLeftBar();
}

bool TKestrinTeBasicOLEForm::DialogRuns() const { return QApplication::activeModalWidget() != nullptr; }

void TKestrinTeBasicOLEForm::ActivateTabAt(const QPoint& GlobalPoint) {
    // Only tab sets below PanelTabBase are searched, so hovering over the side panel's own sheets
    // does not switch them. The point is converted for each tab bar, and the first one that takes
    // it ends the search.
    for (QTabWidget* TabSet : PanelTabBase->findChildren<QTabWidget*>())
        if (ActivateTabAtPoint(TabSet, TabSet->tabBar()->mapFromGlobal(GlobalPoint)))
            return;
}

// ---- the drop target ----------------------------------------------------------------------------

void TKestrinTeBasicOLEForm::dragEnterEvent(QDragEnterEvent* Event) {
    if (DialogRuns()) {
        Event->ignore();
        return;
    }
    setFocus();
    FDragEnterTime = Clock();
    FBroughtForward = false;
    // The move handler decides on acceptance here as well. Qt sends move events only after the
    // enter event was accepted.
    dragMoveEvent(Event);
}

void TKestrinTeBasicOLEForm::dragMoveEvent(QDragMoveEvent* Event) {
    if (DialogRuns() || !(Event->mimeData()->hasUrls() || Event->mimeData()->hasText())) {
        Event->ignore();
        return;
    }
    // The delay is tested on moves and must be exceeded: after entering at 5000, a move at 6000
    // does nothing, while one at 6001 brings the window forward. The flag limits this to once per
    // entry.
    if (!FBroughtForward && Clock() - FDragEnterTime > kBringForwardDelayMs) {
        FBroughtForward = true;
        if (!isActiveWindow())
            ActivateEditorWindow(this);
    }
    ActivateTabAt(mapToGlobal(Event->position().toPoint()));
    Event->acceptProposedAction();
}

void TKestrinTeBasicOLEForm::dragLeaveEvent(QDragLeaveEvent* Event) { Event->accept(); }

void TKestrinTeBasicOLEForm::dropEvent(QDropEvent* Event) {
    // Qt does not support exceptions that leave an event handler, so standard ones end here. The
    // action is accepted even then.
    try {
        DropData(*Event->mimeData(), mapToGlobal(Event->position().toPoint()));
    } catch (const std::exception&) {
    }
    Event->acceptProposedAction();
}

// ---- the file image and the splitter ------------------------------------------------------------

void TKestrinTeBasicOLEForm::Image1MouseDown(const QPoint& Point) {
    FDragging = false;
    const int Threshold = QApplication::startDragDistance();
    // The rectangle reaches the system's drag distance to each side. With a distance of 10 and a
    // press at 8, 8 it spans -2 to 18, so a move to 18 is still inside and one to 19 starts the
    // drag.
    FDragRect = QRect(Point, Point).adjusted(-Threshold, -Threshold, Threshold, Threshold);
}

void TKestrinTeBasicOLEForm::Image1MouseMove(const QPoint& Point, Qt::MouseButtons Buttons) {
    // A null rectangle means that no press is pending.
    if (!(Buttons & Qt::LeftButton) || FDragging || FDragRect.isNull() || FDragRect.contains(Point))
        return;
    TMorvaEditorSP* Editor = GetActiveEditor();
    if (!Editor)
        return;
    // Set before the drag starts, because exec processes events while it runs and a further move
    // must not start a second drag. Only the next press clears it.
    FDragging = true;
    DropDocumentAtCursor(Editor);
}

void TKestrinTeBasicOLEForm::Image1MouseUp() { FDragRect = QRect(); }

bool TKestrinTeBasicOLEForm::DropDocumentAtCursor(TMorvaEditorSP* Editor) {
    // isFile also turns away folders and documents whose file no longer exists.
    if (!Editor || Editor->FFileName.isEmpty() || !QFileInfo(Editor->FFileName).isFile())
        return false;
    StartFileDrag(Editor->FFileName);
    return true;
}

bool TKestrinTeBasicOLEForm::eventFilter(QObject* Watched, QEvent* Event) {
    try {
        const bool Mouse = Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseMove ||
                           Event->type() == QEvent::MouseButtonRelease;
        if (Watched == Image1 && Mouse) {
            const auto* Press = static_cast<QMouseEvent*>(Event);
            if (Event->type() == QEvent::MouseButtonPress && Press->button() == Qt::LeftButton)
                Image1MouseDown(Press->position().toPoint());
            else if (Event->type() == QEvent::MouseMove)
                Image1MouseMove(Press->position().toPoint(), Press->buttons());
            else if (Event->type() == QEvent::MouseButtonRelease)
                Image1MouseUp();
        } else if (Watched == TBXMorvaSplitterLeftbar && Event->type() == QEvent::MouseMove) {
            const auto* Mouse = static_cast<QMouseEvent*>(Event);
            if (Mouse->buttons() & Qt::LeftButton) {
                // The position is relative to the splitter, which moves along with the panel, so
                // each move adds only the remaining distance: a width of 200 with the pointer at
                // 15 gives 215. At -190 the sum would be 10, and the lower limit makes it 20.
                const int Width = std::max(20, TBXToolWindowNeoLeftBar->width() + int(Mouse->position().x()));
                TBXToolWindowNeoLeftBar->setFixedWidth(Width);
                Prefs.FLeftBarWidth = Width;
            }
        } else if (Watched == TBXToolWindowNeoLeftBar && Event->type() == QEvent::Resize) {
            TBXToolWindowNeoLeftBarResize();
        }
    } catch (const std::exception&) {
    }
    // No event is consumed here, so the base class filter and the watched widget still get their
    // turn.
    return TKestrinTeBasicForm::eventFilter(Watched, Event);
}

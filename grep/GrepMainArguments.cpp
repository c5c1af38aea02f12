// The grep window's arguments: the command line, hand-overs on its socket, dropped files and the start
// of another window.
#include "grep/UnitGrepMain.h"

#include "grep/GrepChannelSweep.h"
#include "base/greptool/GrepCommandLine.h"
#include "grep/GrepFolderTargets.h"
#include "base/greptool/GrepToolLaunch.h"
#include "platform/InstanceChannel.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "encoding/EncodingCodes.h"
#include "base/controls/TabControl.h"
#include "base/windows/WindowFront.h"
#include "base/windows/DroppedFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

// A hand-over text is at most a few paths long; anything larger is refused unread.
constexpr std::uint32_t kMaxGrepHandOverBlock = 64 * 1024;

void TFormSift5::StartHandOverServer() {
    // The path is made from the process id, so each running window listens on a channel of its
    // own. With no path the window simply works without a server.
    const QString path = GrepToolChannelPath(QCoreApplication::applicationPid());
    if (path.isEmpty())
        return;
    RemoveDeadGrepSockets();
    FServer = std::make_unique<THandOverServer>();
    FServer->AcceptedDwData = kGrepHandOverDwData;
    FServer->MaxBlock = kMaxGrepHandOverBlock;
    FServer->RequireTerminatedText = true;
    FServer->IsReady = [this] { return !FClosed; };
    FServer->Received = [this](const THandOverFrame& Frame) {
        WMCopyData(Frame.DwData, HandOverBlockText(Frame.Block), Frame.SenderFolder);
    };
    // A server that could not listen is dropped, and HandOverPath then gives an empty string.
    if (!FServer->Listen(path))
        FServer.reset();
}

QString TFormSift5::HandOverPath() const {
    return FServer && FServer->IsListening() ? GrepToolChannelPath(QCoreApplication::applicationPid()) : QString();
}

// Returns 0 for a foreign DwData and 1 for a hand-over that was taken, even if its arguments are
// only queued.
int TFormSift5::WMCopyData(unsigned DwData, const QString& Text, const QString& SenderFolder) {
    if (DwData != kGrepHandOverDwData)
        return 0;
    FDriver->StopRun();
    BringWindowToFront(this, true);
    const QStringList list = HandOverArgumentList(QCoreApplication::applicationFilePath(), Text);
    // This call can arrive from the event loop while a run is still on the stack, so stopping does
    // not end the run at once. AfterRun applies the stored arguments. There is one slot: a later
    // hand-over replaces an earlier one.
    if (Busy()) {
        // The stopped run is still unwinding: the arguments wait until it has.
        FPending = TPendingArguments{list, SenderFolder, true};
        return 1;
    }
    SetGrepArguments(list, SenderFolder);
    ApplyWindowDefaults();
    return 1;
}

// ---- Applying an argument list

void TFormSift5::ShowArguments(QComboBox* Box, const QString& Text, bool AddToList) {
    if (AddToList && !Text.isEmpty()) {
        // An equal item is removed first so that the text is listed once, at the top. The edit
        // text is set last because changing the items can change it.
        const int existing = Box->findText(Text);
        if (existing >= 0)
            Box->removeItem(existing);
        Box->insertItem(0, Text);
    }
    Box->setEditText(Text);
}

void TFormSift5::SetGrepArguments(const QStringList& List, const QString& BaseFolder) {
    try {
        const TGrepArgumentList arguments = ReadGrepArguments(List);
        if (arguments.Mask)
            ShowArguments(ComboBoxFile, *arguments.Mask, true);
        if (arguments.FindText)
            ShowArguments(ComboBoxFindStr, *arguments.FindText, true);
        // A relative folder is meant from where the sender stood; this process's current folder
        // serves only when no sender folder is known.
        const TGrepFolderTarget target =
            ResolveGrepFolder(arguments.Folder, BaseFolder.isEmpty() ? QDir::currentPath() : BaseFolder);
        if (target.Kind == TGrepFolderTarget::tkFolder) {
            ShowArguments(ComboBoxDir, target.Folder, true);
        } else if (target.Kind == TGrepFolderTarget::tkFile) {
            // Applied after the mask argument, so the mask made from the file's extension wins
            // over one given separately.
            ShowArguments(ComboBoxDir, target.Folder, true);
            ShowArguments(ComboBoxFile, target.Mask, true);
        }
        // With no folder given and the box empty, the top item of its list is taken.
        if (ComboBoxDir->currentText().isEmpty() && ComboBoxDir->count() > 0)
            ComboBoxDir->setEditText(ComboBoxDir->itemText(0));
        if (ComboBoxFile->currentText().isEmpty())
            ComboBoxFile->setEditText(QStringLiteral("*.*"));
        UpdateButtonState();
        // Once set, the flag stays: a later hand-over without it does not bring the hidden tabs
        // back.
        FGrepOnly = FGrepOnly || arguments.GrepOnly;
        if (FGrepOnly) {
            for (int mode = 1; mode < SpTBXTabSet1->count(); ++mode)
                SpTBXTabSet1->setTabVisible(mode, false);
            SetActiveMode(0);
        }
        if (arguments.GrepOnly)
            ComboBoxFindStr->setFocus();
        MarkFirstFocus();
    } catch (const std::exception&) {
        // A list that cannot be applied leaves the rest of it unapplied.
    }
}

void TFormSift5::MarkFirstFocus() {
    // Decides the first focus only: a window that is already shown keeps its focus.
    if (FShownOnce)
        return;
    // An empty find box comes first, otherwise the folder box if it can be used. isHidden is asked
    // because isVisible is false for every control until the window itself is shown.
    if (ComboBoxFindStr->currentText().isEmpty())
        FFirstFocus = ComboBoxFindStr;
    else if (!ComboBoxDir->isHidden() && ComboBoxDir->isEnabled())
        FFirstFocus = ComboBoxDir;
    else
        FFirstFocus = ComboBoxFindStr;
}

// ---- Dropped files

void TFormSift5::dragEnterEvent(QDragEnterEvent* Event) {
    // Qt delivers a drop only if the drag was accepted on entering. Drags that began in this
    // window are left out.
    if (Event->mimeData()->hasUrls() && !IsOwnDrag(*Event, this))
        Event->acceptProposedAction();
}

void TFormSift5::dropEvent(QDropEvent* Event) {
    if (IsOwnDrag(*Event, this))
        return;
    const QStringList paths = GetDroppedFilesW(*Event->mimeData());
    if (paths.isEmpty())
        return;
    Event->acceptProposedAction();
    // The drop is accepted now but its paths wait for AfterRun, since the boxes must not change
    // under a run.
    if (Busy()) {
        FPendingDrop = paths;
        return;
    }
    DropFiles(paths);
}

void TFormSift5::DropFiles(const QStringList& Paths) {
    BringWindowToFront(this, true);
    BringFormToFront(this, true);
    // Every path overwrites both boxes, so the last one stands: a file followed by a folder leaves
    // that folder and "*.*".
    for (const QString& path : Paths) {
        const TGrepDropTarget target = DropTargetOf(path);
        ComboBoxDir->setEditText(target.Folder);
        ComboBoxFile->setEditText(target.Mask);
    }
    MorvaTBXStrGridResult->ClearResults();
    QCoreApplication::processEvents();
    FocusFirstEmptyBox();
    UpdateButtonState();
}

// ---- Another window

QStringList TFormSift5::NewGrepArguments() const {
    // The order is folder, mask, find text. The preview holds Shift-JIS, so its selection is
    // decoded first.
    return {ComboBoxDir->currentText(), ComboBoxFile->currentText(),
            SJISToWide(PreviewEditor->GetSelText())};
}

void TFormSift5::SpTBXItemNewGrepClick() {
    // The new process is started with no conditions; they follow as a hand-over text addressed to
    // the process just started.
    const long long tool = StartGrepToolProcess(QCoreApplication::applicationFilePath());
    HandTextToGrepTool(tool, GrepHandOverText(NewGrepArguments()));
}

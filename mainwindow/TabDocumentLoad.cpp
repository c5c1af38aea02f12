// Putting a file into a document editor of a tab page: whether an untouched empty tab is reused, the
// checks before the reader thread starts, the start of the threaded load and the step after it.
#include "base/messages/OwnedMessageBoxes.h"
#include "mainwindow/TabEditorBasicForm.h"

#include "platform/FileFacts.h"
#include "encoding/FileHelpers.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/FilesAndFolders.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSPQu.h"
#include "services/OpenDefaults.h"
#include "mainwindow/PageNames.h"
#include "base/system/PathHelpers.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "services/OpenRequest.h"
#include "services/RecentLists.h"
#include "settings/SettingsParts.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/TabLoadTexts.h"
#include "mainwindow/UnitReOpenEncode.h"
#include "mainwindow/UnitWorryEncode.h"

#include <QAction>
#include <QFileInfo>
#include <QPointer>

namespace {

// The button sets and box kinds of ShowNotice.
using namespace notice_codes;
// The load result codes: conversion from the asked encoding failed, detection undecided between
// two encodings, characters without a Shift-JIS form.
constexpr int kConvertFailedStatus = 100, kUndecidedStatus = 200, kUnmappableStatus = 300;
// The size (whole megabytes) from which a file is asked about when no user property says otherwise.
constexpr int kDefaultMaxReadSize = 2;

// Null when the editor is null-cast or sits on another kind of page, so callers test the result
// before touching the page's flags.
TTBXMorvaEditorBasicPanel* EditorPageOf(TMorvaEditorSP* Editor) {
    return qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor));
}

// The default applies when there is no settings form yet or it carries no user property.
int MaxReadSizeMB() {
    const TQuilletSettingsParts* Parts = MainSettingsForm();
    return Parts && Parts->UserProp ? Parts->UserProp->MaxReadSize : kDefaultMaxReadSize;
}

// A regular file, or a link to one; folders, pipes and devices are not documents.
bool IsDocumentFile(const QString& FileName) { return !FileName.isEmpty() && TFileFacts(FileName).isFile(); }

} // namespace

// Asking lives until the answer is returned, so it spans the replacement box as well as the real
// one. A kind other than error, information or confirmation is shown as a warning.
int TTabEditorBasicForm::ShowNotice(const QString& Text, int Kind, int Buttons) {
    const TQuestionScope Asking(*this);
    if (ShowNoticeBox)
        return ShowNoticeBox(Text, Kind, Buttons);
    const TMsgDlgType Type = Kind == kError          ? TMsgDlgType::mtError
                             : Kind == kInformation  ? TMsgDlgType::mtInformation
                             : Kind == kConfirmation ? TMsgDlgType::mtConfirmation
                                                     : TMsgDlgType::mtWarning;
    return MessageBoxKeepIme(Text, Type, static_cast<TMsgDlgButtons>(Buttons), this, 0);
}

// Tells whether a file may go into this editor's tab, and claims the tab when it may. A visible
// window is brought forward first, even when the answer turns out to be no.
bool TTabEditorBasicForm::MayReuseActiveTab(TMorvaEditorSP* Editor) {
    if (isVisible())
        ActivateEditorWindow(this);
    TTBXMorvaEditorBasicPanel* Page = EditorPageOf(Editor);
    auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor);
    if (!Editor || !Page || Page->FReused || Editor->FLoading || (Document && Document->FReading))
        return false;
    if (!Editor->FFileName.isEmpty() || (Document && !Document->FDocumentName.isEmpty() &&
                                         Document->FDocumentName != UntitledName()))
        return false;
    // An empty document still has one row, so a row count of 1 says nothing by itself and the
    // first row has to be looked at.
    const bool HoldsText = Editor->GetRowCount() > 1 || !Editor->GetListString(0).empty();
    const bool Reuse = !HoldsText && !Editor->Modified;
    // The mark makes the next call refuse this tab while its load is still running; EditorReadEnd
    // takes it off. Without it two files opened in a row could land in the same editor.
    Page->FReused = Reuse;
    return Reuse;
}

// When ActivateOpenDocument accepts the file, nothing is loaded here and the result is false, so
// false alone does not mean that a load failed.
bool TTabEditorBasicForm::OpenFileInEditor(TMorvaEditorSP* Editor, const QString& FileName, int Line, int Column,
                                           const std::string& SearchText, int OptionCode, int GrepLine,
                                           int StoredEncoding, int Encoding, int OpenMode, int Quiet) {
    if (ActivateOpenDocument && ActivateOpenDocument(Editor, FileName, Encoding, GrepLine, Line, OpenMode, OptionCode))
        return false;
    TTBXMorvaEditorBasicPanel* Page = EditorPageOf(Editor);
    // The remembered caret is fetched only when no jump is pending on the page, since the jump
    // decides the caret then.
    if (!FileName.isEmpty() && Prefs.FSaveRowCol && !(Page && Page->FPendingSearch) && ReadCaretHistory)
        if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor))
            ReadCaretHistory(FileName, Document->FRestoreRow, Document->FRestoreCol, Document->FRestoreTopRow,
                             Document->FRestoreTopCol);
    return LoadChecked(Editor, FileName, Line, SearchText, OptionCode, Column, StoredEncoding, Encoding, OpenMode, Quiet);
}

// Runs the checks in order: the file exists, it can be opened, its size is accepted. A failure in
// one of them closes the page through AbandonTabLoad. True means only that the reader was started;
// how the read went is known in EditorReadEnd.
bool TTabEditorBasicForm::LoadChecked(TMorvaEditorSP* Editor, const QString& FileName, int Line,
                                      const std::string& SearchText, int, int Column, int, int Encoding,
                                      int OpenMode, int Quiet) {
    TTBXMorvaEditorBasicPanel* Page = EditorPageOf(Editor);
    if (!Editor)
        return false;
    if (Page)
        Page->FFileName = FileName;
    Encoding = ResolveOpenEncoding(Encoding);
    if (!IsDocumentFile(FileName)) {
        if (Page)
            Page->FFileName.clear();
        Editor->FErrorText = FileMissingText(FileName);
        ShowNotice(Editor->FErrorText, kError, kAbort);
        AbandonTabLoad(Editor);
        return false;
    }
    Editor->FLockMode = ShareModeFromIndex(Prefs.ShareMode);
    Editor->NulltoSpace = Prefs.FReadNullChange;
    bool ForceReadOnly = false;
    if (IsReadOnlyFile(FileName)) {
        ForceReadOnly = true;
        Editor->FLockMode = TMorvaEditorSP::kNoLock;
    } else {
        // Result 1 lets the load go on read-only and without a lock, 9 gives it up, and other
        // results keep the lock mode taken from the settings.
        switch (FileOpenModeProbe ? FileOpenModeProbe(FileName) : CheckFileOpenMode(FileName)) {
        case 1:
            ShowNotice(WriteForbiddenText(FileName), kError, kOK);
            ForceReadOnly = true;
            Editor->FLockMode = TMorvaEditorSP::kNoLock;
            break;
        case 9:
            ShowNotice(ReadForbiddenText(FileName), kError, kOK);
            AbandonTabLoad(Editor);
            return false;
        default:
            break;
        }
        if (Quiet == 1)
            Editor->FLockMode = TMorvaEditorSP::kNoLock;
    }
    // A read-only request already on the page is kept. The flag waits there for EditorReadEnd,
    // which applies it once the text has arrived.
    if (Page)
        Page->FLoadReadOnly = ForceReadOnly || Page->FLoadReadOnly;
    // Sizes are 64-bit: files over 2 GB are measured as they are.
    const qint64 SizeMB = WholeMegabytes(std::max<qint64>(0, TFileFacts(FileName).size()));
    // The question comes from the limit upward: with the default of 2, a size of 1 passes silently
    // and 2 asks. An answer other than yes closes the page.
    if (SizeMB >= MaxReadSizeMB() && ShowNotice(LargeFileQuestionText(FileName, SizeMB), kWarning, kYesCancel) != mrYes) {
        AbandonTabLoad(Editor);
        return false;
    }
    // A line of -1, as OpenFileList passes, means no jump. The jump is stored before the load
    // starts because EditorReadEnd, which carries it out, runs when the reader is done.
    if (Page && Line >= 0) {
        Page->FPendingJump = {true, Line, Column, Editor};
        Page->FPendingSearch = true;
    }
    if (Page && !SearchText.empty())
        Page->SetFindString(SearchText);
    const bool Started = StartLoad(Editor, FileName, Quiet, Encoding);
    if (!Started) {
        ShowNotice(Editor->FErrorText, kError, kAbort);
    } else if (Quiet != 1 && OpenMode != kOpenHandedOver) {
        // Quiet loads and documents handed over stay out of the recent lists.
        AddRecentFolder(QFileInfo(FileName).absolutePath());
        AddRecentDocumentAndRefresh(FileName);
    }
    return Started;
}

// Turns an exception from the start into false with its text in FErrorText, which LoadChecked then
// shows. FLoading is cleared as well, or MayReuseActiveTab would go on taking the editor for a
// loading one.
bool TTabEditorBasicForm::StartLoad(TMorvaEditorSP* Editor, const QString& FileName, int, int Encoding) {
    try {
        if (IsReadOnlyFile(FileName))
            Editor->FNotSave = true;
        // This is the limit for word wrap, not the size LoadChecked asks about.
        Editor->FSizeLimitMB = Prefs.FMaxWrapSize;
        // Only the low eight bits of Encoding reach the editor, so the resolved code has to lie
        // within 0 to 255; 256 would arrive as 0.
        return Editor->LoadFile(FileName, static_cast<std::uint8_t>(Encoding), 0);
    } catch (const std::exception& Error) {
        Editor->FLoading = false;
        Editor->FErrorText = QString::fromLocal8Bit(Error.what());
        return false;
    }
}

// Finishes a load in two stages: first the editor, page and labels take over the result or the
// page goes back to untitled, then, after a success only, come the highlighting, the notice and
// the pending jump. The stages catch exceptions separately, so a failure in the first does not
// keep the second from running.
void TTabEditorBasicForm::EditorReadEnd(TMorvaEditorSP* Editor) {
    auto* Document = qobject_cast<TMorvaEditorSPQu*>(Editor);
    if (!Document)
        return;
    if (Editor->isVisible())
        ActivateEditorWindow(this);
    TTBXMorvaEditorBasicPanel* Page = EditorPageOf(Editor);
    // Kept in a local so that the second stage judges this load, whatever the steps in between do
    // to the editor's flag.
    const bool Succeeded = Editor->FLoadSucceeded;
    try {
        if (Succeeded) {
            if (Editor->FLoadStatus == kUnmappableStatus || (Page && Page->FLoadReadOnly)) {
                Editor->SetReadOnly(true);
                Editor->FOpenedReadOnly = true;
                Editor->FNotSave = true;
            }
            // LoadChecked only ever adds to this flag, so leaving it set would make the next file
            // loaded into the page read-only too.
            if (Page)
                Page->FLoadReadOnly = false;
            Action(QStringLiteral("ActionReadOnly"))->setChecked(Editor->ReadOnly());
            Action(QStringLiteral("ActionNotSave"))->setChecked(Editor->FNotSave);
            // The word wrap of a file over the size limit was switched off by the editor's read, which
            // left the notice pending.
            if (!Editor->FFileName.isEmpty()) {
                Document->SetDocumentName(Editor->FFileName);
                const TFileFacts Info(Editor->FFileName);
                Editor->FStoredFileTime = Info.lastModified();
                Editor->FStoredFileSize = Info.size();
            }
            UpdateStatusLabels(Editor, 0);
            ApplyPendingCaret(Editor);
            // Cleared after the name, labels and caret are set, so that none of these steps leaves
            // a freshly read document marked as changed.
            Editor->Modified = false;
            SyncPanelWithEditor(Page, Editor);
            DocumentLoaded();
            AddToSystemRecentDocs(Editor->FFileName);
            try {
                UpdatePageCaption(Editor);
            } catch (const std::exception&) {
            }
        } else {
            // Cleared before the box, which may stay open for a while, so that the editor does not
            // count as loading meanwhile.
            Editor->FLoading = false;
            ShowNotice(Editor->FErrorText, kError, kOK);
            ResetPageToUntitled(Editor);
        }
    } catch (const std::exception&) {
    }
    // Reached after a success, a failure and a caught exception alike, so the editor cannot stay
    // marked as loading.
    Editor->FLoading = false;
    if (Succeeded) {
        try {
            SetFountainByIndex(Editor, GetFountainIndexForEditor(Editor));
            UpdateShareLabel();
            // The notice may leave the page to the user for a while: the page is looked for again after it.
            const QPointer<TTBXMorvaEditorBasicPanel> JumpPage = Page;
            if (Editor->FMessagePending) {
                // Cleared first: a reload from one of the dialogs raises it again only when it fails too.
                Editor->FMessagePending = false;
                ShowLoadNotice(Editor);
            }
            // A jump waits for the notice of the load, so that the caret it places is the one the user
            // sees; a reload from one of the encoding dialogs keeps that caret.
            if (JumpPage && JumpPage->FPendingSearch) {
                // The flag is dropped after the jump, so a later load neither repeats it nor is
                // kept from reading the caret history.
                JumpPage->ApplyPendingJump();
                JumpPage->FPendingSearch = false;
            }
        } catch (const std::exception&) {
        }
    }
    if (Page)
        Page->FReused = false;
    EditorChange(Editor);
    // A load that ends in a background tab must not turn its editor into the window's active one.
    if (Editor == GetActiveEditor())
        EditorActivated(nullptr, Editor, -1);
}

// Picks the notice by load status: 100 and 200 open their encoding dialogs, other statuses show
// the error text in a plain box. The box waits for its answer, while show() returns at once, so
// EditorReadEnd places the caret with the dialog still open.
void TTabEditorBasicForm::ShowLoadNotice(TMorvaEditorSP* Editor) {
    QDialog* Dialog = nullptr;
    if (Editor->FLoadStatus == kConvertFailedStatus)
        Dialog = new TFrmReOpenEncode(this, Editor);
    else if (Editor->FLoadStatus == kUndecidedStatus)
        Dialog = new TFrmWorryEncode(this, Editor->FErrorText, Editor->FCandidateText2, Editor->FCandidateText1,
                                     Editor->FCandidateCode2, Editor->FCandidateCode1, Editor);
    if (!Dialog) {
        ShowNotice(Editor->FErrorText, kInformation, kOK);
        return;
    }
    Dialog->show();
}

// Opens each name in a tab of its own, apart from the first one that can go into an untouched
// Target. With a limit of 10, ten names open without a question and eleven ask.
void TTabEditorBasicForm::OpenFileList(TMorvaEditorSP* Target, const QStringList& Names) {
    if (Names.size() > Prefs.FDropFileCount &&
        ShowNotice(ManyFilesQuestionText(static_cast<int>(Names.size())), kWarning, kYesCancel) != mrYes)
        return;
    // Switched off so that the tabs added in the loop do not each set off the tab events; the
    // handler below lets the reconnection run even after an exception, which ends the list early.
    ConnectTabEvents(false);
    try {
        if (Target)
            Target->setFocus();
        for (const QString& Name : Names) {
            if (!TFileFacts(Name).exists())
                continue;
            const QString File = NormalizeFileNameW(Name);
            // A folder passes the test for existence above and is dropped here.
            if (!IsDocumentFile(File))
                continue;
            // The first hit claims Target, so the following name gets a new tab although the first
            // is still loading. Target then moves on to the newest editor and stays as it is when
            // none could be made.
            if (MayReuseActiveTab(Target))
                OpenFileInEditor(Target, File, -1, 0, {}, 0, -1, 0, 9, 0, 0);
            else if (TMorvaEditorSP* Opened = NewEditor(File))
                Target = Opened;
        }
    } catch (const std::exception&) {
    }
    ConnectTabEvents(true);
}

// The active tab is claimed by the asking itself, so a second call before a load has ended does
// not get the same tab again.
TMorvaEditorSP* TTabEditorBasicForm::GetImportTargetEditor() {
    TMorvaEditorSP* Active = GetActiveEditor();
    if (MayReuseActiveTab(Active))
        return Active;
    return NewEditor(QString());
}

// The file is checked before a tab is claimed: a missing one leaves the active tab alone, whereas
// LoadChecked would close the page.
void TTabEditorBasicForm::OpenChosenFile(const QString& FileName) {
    if (!IsDocumentFile(FileName)) {
        ShowNotice(FileName + QStringLiteral("\r\n\r\nファイルが存在しません。"), kWarning, kCancel);
        return;
    }
    TMorvaEditorSP* Active = GetActiveEditor();
    if (MayReuseActiveTab(Active))
        OpenFileInEditor(Active, FileName, -1, 0, {}, 0, -1, 0, 9, 0, 0);
    else
        NewEditor(FileName);
}

void TTabEditorBasicForm::AbandonTabLoad(TMorvaEditorSP* Editor) { CloseFailedPage(Editor); }

void TTabEditorBasicForm::PaintPagesWhileAsking(bool) {}

// The leading :: calls the free function; without it the name would find this method and call
// itself without end.
void TTabEditorBasicForm::AddRecentFolder(const QString& Folder) {
    ::AddRecentFolder(Folder);
}

void TTabEditorBasicForm::AddRecentDocumentAndRefresh(const QString& FileName) {
    AddRecentDocument(FileName);
}

/*
 * Saves an editor's document to its file, either in place or under a name picked in the save
 * dialog. Both routes end in SaveDocument, which locks drawing and reports errors, and in
 * WriteDocumentFile, which makes the backup, rewrites file links and calls the editor's own Save.
 * After a successful write, UpdateAfterSave brings the editor, page, tab and window in line with
 * the file; it has to come last because it reads the file's time and size from disk. SavingEditors
 * is the shared state that makes an editor count as busy while it is written. Questions, errors
 * and the dialog go through SaveServices so that they can be replaced.
 */
#include "mainwindow/DocumentSave.h"
#include "mainwindow/RecoveryOffer.h"

#include "editor/DialogEditor.h"
#include "base/filedialogs/DialogEditorBase.h"
#include "base/system/DriveTypes.h"
#include "editor/EditorFocus.h"
#include "engine/EditorStrings.h"
#include "platform/FileFacts.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "encoding/EncodingCodes.h"
#include "base/system/FileCopy.h"
#include "base/hooks/FileDialogSettings.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "services/RelativeLinks.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "mainwindow/FilesAndFolders.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "settings/PrefsVariables.h"
#include "base/system/RecycleBin.h"
#include "services/RecentLists.h"
#include "services/SaveNames.h"
#include "platform/ScreenCursors.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TabItemRefresh.h"
#include "base/filedialogs/UnitDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {

// Documents being written: no second save and no reload while their file is replaced.
QSet<const TMorvaEditorSP*> SavingEditors;

// Holds the editor in SavingEditors for the length of a scope, so early returns and exceptions
// clear the mark too. Copying is deleted because the first copy to be destroyed would drop the
// mark while the write is still running.
class TSavingMark {
public:
    explicit TSavingMark(const TMorvaEditorSP* Editor) : FEditor(Editor) { SavingEditors.insert(Editor); }
    ~TSavingMark() { SavingEditors.remove(FEditor); }
    TSavingMark(const TSavingMark&) = delete;
    TSavingMark& operator=(const TSavingMark&) = delete;

private:
    const TMorvaEditorSP* FEditor;
};

QString UntitledName() { return SJISToWide(Prefs.FSaveName); }

// A document without a name or whose file is missing is not read-only, so a save can still create
// the file. An editor that reports IsLocked is left out as well, so an unwritable file does not
// count against it.
bool IsReadOnlyFile(const TMorvaEditorSP* Editor) {
    const TFileFacts Info(Editor->FFileName);
    return !Editor->FFileName.isEmpty() && Info.exists() && !Info.isWritable() && !Editor->IsLocked();
}

// The window's state for the editor after a save or an attempt at one.
void RefreshWindowState(QWidget* Window, TMorvaEditorSP* Editor) {
    // Windows of another type have neither the action nor the status labels and are left as they
    // are.
    if (auto* Form = qobject_cast<TTabEditorBasicForm*>(Window)) {
        if (QAction* Save = Form->Action(QStringLiteral("ActionFileSave")))
            Save->setEnabled(Editor->Modified);
        Form->UpdateStatusLabels(Editor, 0);
    }
}

// The file's time and size as the change check compares them, taken for the editor and for the
// other editor of a split page, which shows the same document.
void RecordSavedFileStamp(TMorvaEditorSP* Editor) {
    // Read once and handed to both editors, so the two halves of a split page cannot end up with
    // different stamps for one file.
    const TTBXMorvaDragPanel::TFileStamp Stamp = TTBXMorvaDragPanel::ReadFileStamp(Editor->FFileName);
    // The editor is listed by itself first, so it gets its stamp even when it sits in no such
    // page. It may appear again as the page's main or second editor, which just stores the same
    // values twice.
    QList<TMorvaEditorSP*> Editors{Editor};
    if (auto* Page = qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor)))
        Editors << Page->MainEditor() << Page->SecondEditor();
    for (TMorvaEditorSP* Each : Editors)
        if (Each && Each->FFileName == Editor->FFileName) {
            // A file that cannot be found leaves an invalid time, which SavedFileChangedOnDisk
            // reads as nothing to compare with, so the next save in place does not ask about a
            // change.
            Each->FStoredFileTime = Stamp.Exists ? Stamp.Time : QDateTime();
            Each->FStoredFileSize = Stamp.Exists ? Stamp.Size : -1;
        }
}

// The file was written by someone else since the editor read or last saved it: another time (earlier
// too) or another size. A file gone since is no overwrite of anyone's work.
bool SavedFileChangedOnDisk(const TMorvaEditorSP* Editor) {
    if (!Editor->FStoredFileTime.isValid() || IsUntitledDocumentName(Editor->FFileName))
        return false;
    const TTBXMorvaDragPanel::TFileStamp Stamp = TTBXMorvaDragPanel::ReadFileStamp(Editor->FFileName);
    // Tested for difference, not for being newer. With a stored time of 10:00 and size of 500, a
    // file put back from a 09:00 copy counts as changed, and so does one still at 10:00 that now
    // has 520 bytes.
    return Stamp.Exists && (Stamp.Time != Editor->FStoredFileTime || Stamp.Size != Editor->FStoredFileSize);
}

QString BackupFailureText(const QString& Backup, TBackupResult Result) {
    const QString Reason = Result == TBackupResult::Refused
                               ? QStringLiteral("バックアップファイル名が保存するファイルと同じです。")
                               : QStringLiteral("バックアップファイルが作成できませんでした。");
    return Backup + QStringLiteral("\r\n") + Reason + QStringLiteral("\r\n\r\nバックアップなしで保存しますか?");
}

QStringList SaveFilterEntries() {
    QStringList Entries;
    for (int Index = 0; Index < Prefs.FDialogExtList2.Count(); ++Index)
        Entries << SJISToWide(Prefs.FDialogExtList2.Get(Index));
    return Entries;
}

// The default ChooseSaveName. Choice comes in with the starting values and is written to only
// after the user has confirmed, so a cancelled dialog leaves the caller's values as they were.
bool RunSaveDialog(QWidget* Window, TMorvaEditorSP* Editor, TSaveChoice& Choice) {
    EnsureFileDialogForms();
    // Emptied before the dialog runs, because a name found here afterwards wins over the dialog's
    // own FileName; one left from an earlier save would otherwise become the target.
    ChosenSaveName.clear();
    FileDialogSettings.FBoolExtention = Prefs.FBoolExtention;
    FileDialogSettings.FStrExtention = SJISToWide(Prefs.FStrExtention);
    QString Name = Choice.FileName;
    if (IsUntitledDocumentName(Name))
        Name = MakeUntitledFileName(Editor);
    // The folder is cut off here and goes to the dialog through InitialDir instead. For
    // /docs/notes.txt the proposed name is notes.txt, and its suffix txt then picks the filter and
    // the default extension.
    Name = AddDefaultExtension(QFileInfo(Name).fileName(), Prefs.FBoolExtention, {});
    const QString Extension = QFileInfo(Name).suffix();
    const TSaveFilter Filter = MakeSaveFilter(SaveFilterEntries(), Extension);

    TUnicodeSaveLiteDialog Dialog(Window);
    const TMainDialogPanels Panels(Dialog, kMainSaveDialog);
    BindSaveDialogToForm(Dialog, Window);
    Dialog.Title = QStringLiteral("ファイルの保存");
    Dialog.Filter = Filter.Text;
    Dialog.FilterIndex = Filter.Index;
    Dialog.DefaultExt = Extension;
    Dialog.FileName = Name;
    Dialog.InitialDir = Choice.Folder.isEmpty() ? GetSaveDialogFolder(Editor) : Choice.Folder;
    Dialog.OnShow = [&Dialog](QObject*) { PrepareSaveDialogPanels(Dialog); };
    Dialog.OnCanClose = [&Dialog](int Index, bool& CanClose) { SaveDialogCanClose(Dialog, Index, CanClose); };
    Dialog.OnTypeChange = [&Dialog](QObject*) { SaveDialogTypeChanged(Dialog); };
    Dialog.OnClose = [Window](QObject*) { CommonDialogClosed(Window); };
    // The panel may be missing; encoding, line ends and both text options then stay as the caller
    // set them.
    TDialogEditorBase* Panel = DialogEditorForm();
    if (Panel) {
        Panel->OpenMode = false;
        Panel->EncodingCode = Choice.StoredEncoding;
        Panel->LineEndCode = Choice.LineEnd;
    }
    // Set just around Execute, so code that runs inside the dialog can find the document being
    // saved, and cleared right after it so that no pointer to an editor closed later is kept.
    EditorBeingSaved = Editor;
    const TLastDialogDirScope Folder(Prefs.FLastDialogDir);
    const bool Chosen = Dialog.Execute();
    EditorBeingSaved = nullptr;
    if (Chosen) {
        Choice.FileName = ChosenSaveName.isEmpty() ? Dialog.FileName : ChosenSaveName;
        if (Panel) {
            Choice.StoredEncoding = Panel->EncodingCode;
            Choice.LineEnd = Panel->LineEndCode;
            // CheckBox1 stands for tabs to spaces and CheckBox3 for trimming line ends. Both
            // change the text that is written, so the pairing must match the panel.
            Choice.TabsToSpaces = Panel->CheckBox1->isChecked();
            Choice.TrimTrailing = Panel->CheckBox3->isChecked();
        }
    }
    return Chosen;
}

} // namespace

// One table for the whole run, built at the first call and returned by reference so that entries
// can be replaced. ChooseSaveName and AddToRecentLists are tested before use and may be empty;
// AskYesCancel, ShowError and Now are called directly and must stay set.
TSaveServices& SaveServices() {
    static TSaveServices Services{
        .AskYesCancel = [](QWidget* Owner, const QString& Message) { return ShowWarningYesCancel(Owner, {}, {}, Message); },
        .ShowError = [](QWidget* Owner, const QString& Message) { ShowErrorAbort(Owner, Message); },
        .ChooseSaveName = RunSaveDialog,
        .AddToRecentLists =
            [](const QString& FileName) {
                AddRecentFolder(QFileInfo(FileName).absolutePath());
                AddRecentDocument(FileName);
            },
        .Now = [] { return QDateTime::currentDateTime(); },
    };
    return Services;
}

// A null editor is not busy, so callers that go on to use the editor must test for null
// themselves.
bool IsEditorBusy(const TMorvaEditorSP* Editor) {
    return Editor && (Editor->FLoading || SavingEditors.contains(Editor));
}

// Compares the whole string, case included: with an untitled name of new.txt, the name
// /docs/new.txt is not untitled.
bool IsUntitledDocumentName(const QString& Name) { return Name.isEmpty() || Name == UntitledName(); }

// Goes by FFileName rather than by the document's shown name, and answers false for an editor that
// is loading or being written.
bool IsUnsavedNewDocument(const TMorvaEditorSP* Editor) {
    return Editor && !IsEditorBusy(Editor) && Editor->FFileName.isEmpty();
}

// False stands for three things: an editor that is null or busy, a document that nothing protects,
// and a user who declined. A caller that must tell them apart has to test the protection first.
bool AskSaveAsForProtected(TMorvaEditorSP* Editor) {
    if (!Editor || IsEditorBusy(Editor))
        return false;
    QString Reason;
    // The overwrite ban is tested before the file's own rights, so a document with both is
    // explained by the ban.
    if (Editor->FNotSave)
        Reason = QStringLiteral("上書き禁止モードでファイルを開いています。");
    else if (IsReadOnlyFile(Editor))
        Reason = QStringLiteral("このファイルは、読み取り専用に設定されています。");
    else
        return false;
    const QString Question =
        GetDocumentName(Editor) + QStringLiteral("\r\n") + Reason + QStringLiteral("\r\n名前を付けて保存しますか？");
    return SaveServices().AskYesCancel(Editor->window(), Question) == mrYes;
}

// The questions come in a fixed order, first the undetermined encoding and then the protection,
// and a refusal of either ends the command before anything is written.
void SaveDocumentCommand(TMorvaEditorSP* Editor) {
    if (!Editor || IsEditorBusy(Editor))
        return;
    if (Editor->FEncoding == EditorEncoding::Undetermined &&
        SaveServices().AskYesCancel(Editor->window(),
                                    QStringLiteral("文字コードが判定ができていません。\r\n保存に失敗する可能性があります。"
                                                   "\r\n\r\n処理を継続しますか?")) != mrYes)
        return;
    bool SaveAs = false;
    if (Editor->FNotSave || IsReadOnlyFile(Editor)) {
        if (!AskSaveAsForProtected(Editor))
            return;
        SaveAs = true;
    }
    // A yes to the protection question leads to the dialog even though the document has a name.
    // Documents without a file of their own go there too, since there is nothing to write in
    // place.
    if (SaveAs || IsUntitledDocumentName(GetDocumentName(Editor)) || IsUnsavedNewDocument(Editor))
        SaveDocumentAs(Editor->window(), Editor, {});
    else
        SaveDocumentInPlace(Editor);
}

// The editor must already have a file name here; SaveDocumentCommand sends nameless documents to
// SaveDocumentAs. Encoding, line ends and trimming come from the document, while tabs to spaces
// comes from the preferences.
void SaveDocumentInPlace(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // Asked before the backup and the write, so a refusal leaves both the other program's file and
    // the editor's Modified mark untouched.
    if (SavedFileChangedOnDisk(Editor) &&
        SaveServices().AskYesCancel(Editor->window(), Editor->FFileName + QStringLiteral("\r\n") + MessageText(122) +
                                                          QStringLiteral("\r\n") + MessageText(76)) != mrYes) {
        RefreshWindowState(Editor->window(), Editor);
        return;
    }
    {
        TWaitCursor Wait;
        // A copy of the name, so the target stays the same whatever happens to FFileName during
        // the save. The encoding is turned into its stored form because SaveDocument and
        // UpdateAfterSave both take that form and convert it back.
        const QString Name = Editor->FFileName;
        const int Stored = EditorToStoredEncoding(Editor->FEncoding);
        const int LineEnd = Editor->FLineEnd;
        if (SaveDocument(Editor, Name, Stored, Editor->FDelTabSpace, Prefs.FTabSP, LineEnd))
            UpdateAfterSave(Editor->window(), Editor, Name, LineEnd, Stored);
    }
    RefreshWindowState(Editor->window(), Editor);
}

// An empty Folder leaves the dialog's starting folder to GetSaveDialogFolder.
void SaveDocumentAs(QWidget* Window, TMorvaEditorSP* Editor, const QString& Folder) {
    if (!Editor || IsEditorBusy(Editor))
        return;
    TSaveChoice Choice;
    Choice.FileName = GetDocumentName(Editor);
    Choice.Folder = Folder;
    Choice.StoredEncoding = EditorToStoredEncoding(Editor->FEncoding);
    Choice.LineEnd = Editor->FLineEnd;
    Choice.TabsToSpaces = Prefs.FTabSP;
    Choice.TrimTrailing = Editor->FDelTabSpace;
    // A confirmed dialog with an empty name is treated like a cancelled one. The editor keeps its
    // old name until UpdateAfterSave, which needs it to notice a rename.
    if (ShowSaveDialog(Window, Editor, Choice) && !Choice.FileName.isEmpty()) {
        TWaitCursor Wait;
        if (SaveDocument(Editor, Choice.FileName, Choice.StoredEncoding, Choice.TrimTrailing, Choice.TabsToSpaces,
                         Choice.LineEnd)) {
            // Only a file that now exists belongs in the recent lists.
            if (SaveServices().AddToRecentLists)
                SaveServices().AddToRecentLists(Choice.FileName);
            UpdateAfterSave(Window, Editor, Choice.FileName, Choice.LineEnd, Choice.StoredEncoding);
        }
    }
    RefreshWindowState(Window, Editor);
}

// An empty ChooseSaveName counts as cancelled. The focus goes back to the editor whatever the
// answer was.
bool ShowSaveDialog(QWidget* Window, TMorvaEditorSP* Editor, TSaveChoice& Choice) {
    const bool Chosen = SaveServices().ChooseSaveName && SaveServices().ChooseSaveName(Window, Editor, Choice);
    SetFocusIfPossible(Editor);
    return Chosen;
}

// Drawing is locked and the view position kept around the write, so that text changes made on the
// way, such as rewritten links, do not make the view jump. A std::exception becomes a message and
// a false result, so the lock is released on that path as well.
bool SaveDocument(TMorvaEditorSP* Editor, const QString& FileName, int StoredEncoding, bool TrimTrailing,
                  bool TabsToSpaces, int LineEnd) {
    const TEditorViewPos View = Editor->SaveViewPos();
    Editor->BeginDrawLock();
    bool Saved = false;
    try {
        Saved = WriteDocumentFile(Editor, FileName, StoredEncoding, TrimTrailing, TabsToSpaces, LineEnd);
        // A failure without an error text stays silent. That is the case when the user declines to
        // go on without a backup, since FErrorText is cleared before that question.
        if (!Saved && !Editor->FErrorText.isEmpty())
            SaveServices().ShowError(Editor->window(), Editor->FErrorText);
    } catch (const std::exception& Error) {
        SaveServices().ShowError(Editor->window(), QString::fromUtf8(Error.what()));
    }
    // GetSaveDialogFolder falls back on this folder for documents that have no usable one of their
    // own.
    if (Saved)
        Prefs.StdDir = QFileInfo(FileName).absolutePath();
    Editor->EndDrawLock();
    Editor->RestoreViewPos(View, false);
    return Saved;
}

bool WriteDocumentFile(TMorvaEditorSP* Editor, const QString& FileName, int StoredEncoding, bool TrimTrailing,
                       bool TabsToSpaces, int LineEnd) {
    if (!Editor || IsEditorBusy(Editor))
        return false;
    // The busy test above must come before this mark, or the save would refuse itself. From here
    // to the return, a second save command for this editor ends at once, even while the backup
    // question is on the screen.
    const TSavingMark Saving(Editor);
    Editor->FErrorText.clear();
    // A name that no file holds yet overwrites nothing, so no backup is tried.
    if (Prefs.FBackUpFile && TFileFacts(FileName).isFile()) {
        QString BackupName;
        const TBackupResult Backup = BackupBeforeSave(FileName, &BackupName);
        if ((Backup == TBackupResult::Refused || Backup == TBackupResult::Failed) &&
            SaveServices().AskYesCancel(Editor->window(), BackupFailureText(BackupName, Backup)) != mrYes)
            return false; // the user keeps the file as it is; nothing to report beyond the question
    }
    // This edits the text in the editor itself. It comes after the backup question, so declining
    // there leaves the document's links as they were.
    if (UsesRelativeLinks(Editor))
        MakeLinksRelative(FileName, Editor);
    const TEditorViewPos View = Editor->SaveViewPos();
    // The two flags go to Save in the opposite order to this function's own parameters; both are
    // bool, so a mix-up would compile unnoticed.
    const bool Saved = Editor->Save(FileName, StoredToEditorEncoding(StoredEncoding), LineEnd, TabsToSpaces, TrimTrailing);
    Editor->RestoreViewPos(View, false);
    return Saved;
}

// For use after a successful write only: it clears Modified and drops the recovery copy, which
// would lose work if the file had not been written.
void UpdateAfterSave(QWidget* Window, TMorvaEditorSP* Editor, const QString& FileName, int LineEnd,
                     int StoredEncoding) {
    // Worked out before FFileName is assigned, since the old name is needed. Case is ignored, so
    // Notes.txt saved as notes.txt does not count as a new name here.
    const bool NameChanged = GetDocumentName(Editor).compare(FileName, Qt::CaseInsensitive) != 0;
    Editor->FFileName = FileName;
    Editor->FLastChangeTime = TFileFacts(FileName).lastModified();
    Editor->Modified = false;
    // A document opened from a recovery copy is safe in its file now: the copy goes.
    EndOpenedCopy(Editor);
    // The page takes the new name (its caption, the Window menu's entry and the change watch).
    if (auto* Page = qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor)); Page && NameChanged)
        SyncPanelWithEditor(Page, Editor);
    // Needs FFileName to hold the new name, because the stamp is read from that path. Without a
    // fresh stamp the next save in place would take this very write for someone else's change.
    RecordSavedFileStamp(Editor);
    Editor->FEncoding = StoredToEditorEncoding(StoredEncoding);
    Editor->FLineEnd = LineEnd;
    // The file holds the document as it is now: what the load could not give is gone from it.
    Editor->FLoadLossCount = 0;
    Editor->FLoadStatus = 0;
    Editor->FNotSave = false;
    // Lifts the read-only state that came from opening the document that way; one set for another
    // reason stays.
    if (Editor->FOpenedReadOnly) {
        Editor->FOpenedReadOnly = false;
        Editor->SetReadOnly(false);
    }
    auto* Form = qobject_cast<TTabEditorBasicForm*>(Window);
    if (Form)
        if (QAction* NotSave = Form->Action(QStringLiteral("ActionNotSave")))
            NotSave->setChecked(false);
    if (NameChanged)
        if (auto* Main = qobject_cast<TKestBasicHiddenForm*>(GetMainForm()))
            Main->ApplyFountainToEditor(Editor);
    if (Form) {
        // The file is already written, so a caption that fails to update must not turn the save
        // into an error; the status labels are still refreshed.
        try {
            Form->UpdatePageCaption(Editor);
        } catch (const std::exception&) {
        }
        Form->UpdateStatusLabels(Editor, 0);
    }
    RefreshEditorTab(Editor);
    // A saved pane of a compare page is compared again when the page asks for that.
    if (auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(PageOfWidget(Editor))) {
        // Comparing again is an extra after a finished save, so a failure here is dropped as well.
        try {
            Compare->Recompare(true);
        } catch (const std::exception&) {
        }
    }
}

// The clock comes from SaveServices, so a test can fix the time and get a predictable name.
QString MakeBackupFileName(const QString& Path) {
    return MakeBackupFileName(Path, {Prefs.FBackupDateTimeName, Prefs.FBackupExtBak, Prefs.FBackupDir},
                              SaveServices().Now());
}

TBackupResult BackupBeforeSave(const QString& Path, QString* BackupName) {
    const QString Backup = MakeBackupFileName(Path);
    if (BackupName)
        *BackupName = Backup;
    if (IsSameFileName(Backup, Path))
        return TBackupResult::Refused;
    // The copy replaces whatever held the name, a link included, and takes the document's rights.
    if (!CopyFileKeepDateW(Path, Backup))
        return TBackupResult::Failed;
    MarkBackupOf(Backup, Path);
    // The drive is that of the backup, not of the document, as the two may differ. On remote and
    // removable drives the backup stays where it was made even with the recycle bin preference on.
    const TDriveType Drive = GetDriveTypeW(Backup);
    // A trash that cannot take it leaves the backup beside the document, which is still a backup.
    if (Prefs.FBackUpRecycleBin && Drive != dtRemote && Drive != dtRemovable)
        DeleteToRecycleBinW(Backup);
    return TBackupResult::Made;
}

void MakeLinksRelative(const QString& SavedName, TMorvaEditorSP* Editor) {
    const TEditorViewPos View = Editor->SaveViewPos();
    TEditorStrings* Lines = Editor->Lines();
    for (int Index = 0; Index < Lines->Count(); ++Index) {
        const std::string Line = Lines->Get(Index);
        if (Line.find("file:///") == std::string::npos)
            continue;
        const std::string Relative = MakeLineLinksRelative(Line, SavedName);
        // Lines are put back only when a link really changed, so a document with nothing to
        // rewrite is not edited.
        if (Relative != Line)
            Lines->Put(Index, Relative);
    }
    Editor->RestoreViewPos(View, false);
}

// With FFileInt at 1 the document's first line supplies the name; no editor, an empty document or
// a line that yields no name falls back to the untitled name.
QString MakeUntitledFileName(const TMorvaEditorSP* Editor) {
    if (Editor && Prefs.FFileInt == 1 && Editor->Lines()->Count() > 0) {
        const QString First = FirstLineAsFileName(*Editor);
        if (!First.isEmpty())
            return First;
    }
    return UntitledName();
}

QString GetSaveDialogFolder(const TMorvaEditorSP* Editor) {
    const QString Folder = Editor ? QFileInfo(GetDocumentName(Editor)).absolutePath() : QString();
    // FFileName is tested because Qt resolves a bare name against the working directory: new.txt
    // with /home/me as that directory gives /home/me, an existing folder that has nothing to do
    // with the document.
    if (Editor && !Editor->FFileName.isEmpty() && QFileInfo(Folder).isDir())
        return Folder;
    if (!Prefs.StdDir.isEmpty() && QFileInfo(Prefs.StdDir).isDir())
        return Prefs.StdDir;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Copies the preferred extension into the shared FileDialogSettings before the call, a side effect
// that stays after it.
QString AddDefaultExtension(const QString& Name, bool Add, const QString& Extension) {
    FileDialogSettings.FStrExtention = SJISToWide(Prefs.FStrExtention);
    return AddSaveExtension(Name, Add, Extension);
}

// Fills in the dialog without running it; showing it and acting on the answer is left to the
// caller.
void PrepareBackupDialog(TApCustomOpenLiteDialogW& Dialog, const QString& FileName, const QString& Folder,
                         const QString& Extension) {
    const TSaveFilter Filter = MakeSaveFilter(SaveFilterEntries(), Extension);
    Dialog.InitialDir = Folder;
    Dialog.FileName = FileName;
    Dialog.Filter = Filter.Text;
    Dialog.FilterIndex = Filter.Index;
    Dialog.Title = QStringLiteral("バックアップファイルの保存");
}

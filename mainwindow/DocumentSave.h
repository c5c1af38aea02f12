#pragma once
// Writing a document back: the save command with its guards, saving in place and under a new name,
// the state of the document after a save, the backup copy made before a file is overwritten and the
// file links of an HTML document made relative to where it is saved. The bytes themselves are the
// editor's own atomic writer's work.
#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;
class TApCustomOpenLiteDialogW;
class TMorvaEditorSP;

// What the save dialog gives back (and starts from).
struct TSaveChoice {
    QString FileName;
    QString Folder;
    int StoredEncoding = 5;
    int LineEnd = 1;
    bool TrimTrailing = false;
    bool TabsToSpaces = false;
};

// What the save flow asks of the user and tells the rest of the program; tests replace them.
struct TSaveServices {
    // A warning with Yes and Cancel; the modal result (mrYes goes on).
    std::function<int(QWidget* Owner, const QString& Message)> AskYesCancel;
    // An error with Abort.
    std::function<void(QWidget* Owner, const QString& Message)> ShowError;
    // The save dialog: false when the user chose no name.
    std::function<bool(QWidget* Window, TMorvaEditorSP* Editor, TSaveChoice& Choice)> ChooseSaveName;
    // A file saved under a new name goes to the top of the recent folder and document lists.
    std::function<void(const QString& FileName)> AddToRecentLists;
    std::function<QDateTime()> Now;
};
TSaveServices& SaveServices();

enum class TBackupResult { NotAsked, Made, Refused, Failed };

void SaveDocumentCommand(TMorvaEditorSP* Editor);
bool AskSaveAsForProtected(TMorvaEditorSP* Editor);
bool IsUnsavedNewDocument(const TMorvaEditorSP* Editor);
// Loading, or being written by a save.
bool IsEditorBusy(const TMorvaEditorSP* Editor);
// The document name is empty or the untitled name.
bool IsUntitledDocumentName(const QString& Name);
void SaveDocumentInPlace(TMorvaEditorSP* Editor);
void SaveDocumentAs(QWidget* Window, TMorvaEditorSP* Editor, const QString& Folder);
bool ShowSaveDialog(QWidget* Window, TMorvaEditorSP* Editor, TSaveChoice& Choice);
// Writes the document; a failure shows the editor's error text. True on success.
bool SaveDocument(TMorvaEditorSP* Editor, const QString& FileName, int StoredEncoding, bool TrimTrailing,
                  bool TabsToSpaces, int LineEnd);
// The backup, the link rewrite and the editor's own save. A backup that cannot be made is reported
// and the save goes on only when the user says so.
bool WriteDocumentFile(TMorvaEditorSP* Editor, const QString& FileName, int StoredEncoding, bool TrimTrailing,
                       bool TabsToSpaces, int LineEnd);
void UpdateAfterSave(QWidget* Window, TMorvaEditorSP* Editor, const QString& FileName, int LineEnd,
                     int StoredEncoding);
// The copy of Path made before it is overwritten, by the backup settings. A backup name that is
// the document itself is refused: the document is never copied onto or moved away. BackupName, when
// given, receives the name tried.
TBackupResult BackupBeforeSave(const QString& Path, QString* BackupName = nullptr);
QString MakeBackupFileName(const QString& Path);
void MakeLinksRelative(const QString& SavedName, TMorvaEditorSP* Editor);
QString MakeUntitledFileName(const TMorvaEditorSP* Editor);
QString GetSaveDialogFolder(const TMorvaEditorSP* Editor);
// A name without an extension gets Extension (unless empty or a mask), then, when Add is on, the
// default extension.
QString AddDefaultExtension(const QString& Name, bool Add, const QString& Extension);
// The manual backup's dialog: the proposed name in its folder, the save filters with the
// document's extension preselected, and its title.
void PrepareBackupDialog(TApCustomOpenLiteDialogW& Dialog, const QString& FileName, const QString& Folder,
                         const QString& Extension);

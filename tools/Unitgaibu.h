#pragma once
// The dialog that edits the user's four path lists: the external files started from the editor
// (mode 0), the favourite folders (1), the favourite files (2) and the other programs a document
// can be opened with (3). Entries come by typing, browsing or dropping files; they move up and down
// and are deleted after a question. The list is stored when the dialog closes, and every editor
// window is told (WM_RESTORELEFTBAR) so that its side panel and menus show it.
#include "base/forms/OwnedForm.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TCuteButton;
class TMorvaUnicodeStrGrid;

// One stored external-file entry "name=file=path". The name ends at the first "="; the file name and
// the path are split at the "=" after which the path ends with that file name, so that file names
// and folders holding "=" read back as they were stored; an entry without such a place splits at
// its second "=". An entry without "=" is all path.
struct TGaibuEntry {
    QString Name, File, Path;
};
TGaibuEntry SplitGaibuEntry(const QString& Entry);
QString JoinGaibuEntry(const TGaibuEntry& Entry);

class TfrmGaibu : public TFormOwnedForm {
    Q_OBJECT
public:
    // Mode 0 external files, 1 favourite folders, 2 favourite files, 3 other programs.
    TfrmGaibu(TPinlBasicForm* OwnerForm, int Mode);
    ~TfrmGaibu() override;

    const int Mode;
    TMorvaUnicodeStrGrid* FileGrid1;
    QLineEdit* EditGaibuPath;
    QPushButton* BtnGaibuTree;   // browse
    QPushButton* BtnGaibuInsert; // "追加"
    QPushButton* DoBtn;          // "起動"
    QPushButton* BtnClose;       // "閉じる"
    TCuteButton* CuteButtonUp;
    TCuteButton* CuteButtonDown;
    TCuteButton* CuteButtonDel;
    QLabel* Panel2;
    QWidget* PanelTop;
    QCheckBox* CheckLmhosts;
    QCheckBox* CheckHosts;

    // Adds a path by the mode's rules (a link is followed first); true when a row was added.
    bool AddPath(const QString& Path);
    // "追加": adds the typed path and empties the box when it was added.
    void BtnGaibuInsertClick();
    // The entries of the grid as the mode stores them.
    QStringList Entries() const;
    // Stores the list and tells the editor windows.
    void StoreList();
    // Enables start, delete, up and down as the selected row allows.
    void UpdateButtons();
    void MoveSelected(bool Up);
    // Deletes the selected entry after the question.
    void DeleteSelected();
    // Starts the selected entry of mode 0: by the desktop's opener (then the dialog closes), or by
    // the program starter (KeepOpen, for Enter).
    void StartSelected(bool KeepOpen);

protected:
    void FormCreated() override;
    void closeEvent(QCloseEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FillGrid();
    void FitColumns();
    void AddRow(const QStringList& Cells);
    void Browse();
    int EntryCount() const;
    bool FStored = false;
};

// Opens the list dialog of that mode over the window, modeless.
TfrmGaibu* ShowGaibuDialog(TPinlBasicForm* Window, int Mode);

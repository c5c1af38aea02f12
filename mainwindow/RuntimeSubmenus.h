#pragma once
// The submenus filled each time they open: favourite folders and files, the folder history, external
// files, other programs, drives, the template folder, the alternate display sets, the encoding to
// reopen in; the program's own folders; and the fixed phrases.
#include "platform/TStringList.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMenu;
class QWidget;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// What a click on a list item does.
enum TListItemKind {
    likOpenFile = 0,       // open the file in a tab (1 does the same)
    likOpenFavoriteFile = 1,
    likShellFolder = 2,    // open the folder in the file manager
    likColouring = 3,      // the item's tag as colouring of the active editor
    likActivateWindow = 4, // activate the window whose handle is the tag
    likTemplate = 5,       // a new document from the template file
    likSaveAsIn = 6,       // save the active document as, starting in the folder
    likOpenDialogIn = 7,   // the open dialog, starting in the folder
    likOtherProgram = 9,   // open the active document with the program
    likShellFile = 10,     // open the file with its associated program
};

// With this tag, AddListMenuItems gives each item its entry index as tag.
inline constexpr int kTagIsEntryIndex = 12345;
inline constexpr int kNoImage = -1;

// An item with the path as hint, the image and tag, and the click of its kind. The image is the
// item's "ImageIndex" property, the tag its "Tag" property.
QAction* MakeListMenuItem(TTabEditorBasicForm& Form, const QString& Caption, const QString& Path, int Kind, int Tag,
                          int Image);
// Position -2: file-name caption, appended; -1: shortened path, appended; 0 or more: shortened path,
// inserted there. Numbers up to 9 take an accelerator. The item is named after the submenu and its
// item count.
QAction* AddListMenuItem(TTabEditorBasicForm& Form, QMenu& Submenu, const QString& Path, int Number, int Position,
                         int Kind, int Tag, int Image);
// Forward: entries 0 to n-1; otherwise n-1 down to 0. Each item's number is its entry index.
void AddListMenuItems(TTabEditorBasicForm& Form, QMenu& Submenu, const TTntStringList& List, bool Forward,
                      int Position, int Kind, int Tag, int Image);

// A new document with the text of File (a template, a kept copy). It stays untitled, so that saving
// it asks for a name and never writes over File. False, with the reason shown, when File could not be
// read.
bool NewUntitledFromFile(TTabEditorBasicForm& Form, const QString& File);

// Fills a menu with the alternate display sets: the standard settings, then every set, the active
// editor's checked; a click applies the set to the editor's page as chosen by hand.
void FillDisplaySetsMenu(TTabEditorBasicForm& Form, QMenu& Menu);
// Asks with a warning whether the history named What ("フォルダ履歴", "ファイル履歴") may be cleared.
bool AskClearHistory(TTabEditorBasicForm& Form, const QString& What);
// Fills a menu with the subfolders and files of Folder; a subfolder's menu is filled when it opens.
void FillFolderMenu(TTabEditorBasicForm& Form, QMenu& Submenu, const QString& Folder);
// Enables Action1 to Action10 for the phrases that are not empty, each with its first line as hint.
void UpdatePhraseActions(TTabEditorBasicForm& Form);
// Phrase Number (1 to 10) with its date macros expanded in place of the active editor's selection.
void InsertFixedPhrase(TTabEditorBasicForm& Form, int Number);

// The open dialog through which the user picks a program; an empty name when cancelled. Replaceable
// for tests.
extern std::function<QString(QWidget* Owner, const QString& Folder, const QString& Filter, const QString& Title)>
    ChooseImportFile;

// The alternate display sets: their names in list order, and how set Number (0 the default, k the
// set at position k - 1) is applied to an editor. Set by the owner of the sets.
struct TDisplaySetSource {
    std::function<QStringList()> Names;
    std::function<void(TMorvaEditorSP* Editor, int Number)> Apply;
};
extern TDisplaySetSource AlternateDisplaySets;

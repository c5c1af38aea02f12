/*
 * Builds the window's changing submenus at the moment each one opens, so that their entries follow
 * the lists, folders and active document of that moment. ConnectRuntimeSubmenus ties a fill
 * function to a menu's aboutToShow; the list fills empty the menu, add items through a shared
 * builder and then apply the user's shortcuts. A click on a list item ends in one dispatcher,
 * which acts by the item's kind, path and tag. The same step connects the reopen encodings, the
 * program's own folders and the fixed phrases. It has to run once the form's menus exist, because
 * a name that is not found is passed over.
 */
#include "mainwindow/RuntimeSubmenus.h"

#include "mainwindow/CommandGroups.h"
#include "services/CustomShortcuts.h"
#include "base/system/DateMacros.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "mainwindow/DocumentOpening.h"
#include "mainwindow/DocumentSave.h"
#include "settings/ExtPrefsObj.h"
#include "settings/FixedPhrases.h"
#include "mainwindow/KestBasicHiddenForm.h"
#include "mainwindow/EncodingActions.h"
#include "mainwindow/ListMenuTexts.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/MenuItemHelpers.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/OpenFileOtherProcess.h"
#include "platform/FolderPaths.h"
#include "platform/PostedMessage.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "base/messages/StatusBarTexts.h"
#include "services/ShellServices.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/filedialogs/PatternFileDialog.h"
#include "base/controls/UnicodeTextOutput.h"
#include "settings/UserDataFolders.h"
#include "settings/UserFountainSchemes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

// The order of the arguments changes here: callers give folder, filter and title, while
// ChooseOpenFileName takes the title before the folder.
std::function<QString(QWidget*, const QString&, const QString&, const QString&)> ChooseImportFile =
    [](QWidget* Owner, const QString& Folder, const QString& Filter, const QString& Title) {
        return ChooseOpenFileName(Owner, Title, Folder, Filter);
    };

// By default the sets are those of ExtPrefsObjects, read anew on each call. Numbers start at 1
// because 0 stands for the standard settings: with three sets the captions of 1, 2 and 3 come
// back, and set 2 is at position 1 of the list.
TDisplaySetSource AlternateDisplaySets{
    [] {
        QStringList Names;
        for (int Number = 1; Number <= static_cast<int>(ExtPrefsObjects().size()); ++Number)
            Names << ExtPrefsCaption(Number);
        return Names;
    },
    [](TMorvaEditorSP* Editor, int Number) { ApplyExtPrefsNumber(Editor, Number); }};

namespace {

// The notice kinds and button sets of the window's message box.
using namespace notice_codes;

// In pixels of the form's font, as ShortenForMenu measures, not in characters.
constexpr int kListCaptionWidth = 200;
constexpr int kFolderImage = 69;
constexpr int kClearImage = 109;
constexpr int kOpenFolderImage = 70;
// A list number above 9 gives an item no accelerator.
constexpr int kNoAccelerator = 99;
// Also the object name by which ConnectRuntimeSubmenus finds the template submenu; FillFolderMenu
// uses it as the stem for the names of the subfolder menus.
const QString kTemplateMenuName = QStringLiteral("TBXSubmenuTemplate");
// Where the program chooser starts: the usual folder of installed programs.
const QString kProgramsFolder = QStringLiteral("/usr/bin");

// Runs a click's work; nothing it throws leaves the handler.
template <class F> void Guarded(F&& Work) {
    // Qt does not support exceptions that leave a slot. The failure is dropped without a message,
    // so work that has something to tell the user must show it itself.
    try {
        Work();
    } catch (const std::exception&) {
    }
}

// The work is kept inside the connection, which Qt ends when the item or Context is destroyed.
// Work that refers to the form must therefore be given the form as Context.
void OnClick(QAction* Item, QObject* Context, std::function<void()> Work) {
    QObject::connect(Item, &QAction::triggered, Context, [Work = std::move(Work)] { Guarded(Work); });
}

// Empties a menu: its items, and the menus of its folder items, go.
void ClearMenu(QMenu& Menu) {
    // The action of a folder item belongs to its submenu, so QMenu::clear would take it off this
    // menu but leave the submenu alive as a child, and each reopening would add more of them.
    // deleteLater puts the deletion off until control is back in the event loop. The parent test
    // spares a submenu that is shown here but owned elsewhere.
    for (QAction* Item : Menu.actions())
        if (QMenu* Sub = Item->menu(); Sub && Sub->parent() == &Menu)
            Sub->deleteLater();
    // Actions that are children of this menu and shown in no other widget are deleted here; others
    // are only taken off.
    Menu.clear();
}

// MinimizeNameW gets a measuring function and a limit, so the shortening goes by the drawn width
// of the text rather than by its number of characters.
QString ShortenForMenu(const QWidget& Form, const QString& Path) {
    const QFontMetrics Metrics(Form.font());
    return MinimizeNameW(Path, [&Metrics](const QString& Text) { return Metrics.horizontalAdvance(Text); },
                         kListCaptionWidth);
}

// An opener's error in the window's own box.
TOpenErrorHandler ReportIn(TTabEditorBasicForm& Form) {
    // The handler keeps a reference to the form and must not be called once the form is gone.
    return [&Form](const QString& Message) { Form.ShowNotice(Message, kError, kAbort); };
}

void OpenFolderOf(TTabEditorBasicForm& Form, const QString& Folder, bool CheckExists) {
    OpenFolderInThread(Folder, CheckExists, ReportIn(Form), &Form);
}

// The active document, when it has a file name.
TMorvaEditorSP* NamedDocument(TTabEditorBasicForm& Form) {
    // The result is null both when no document is active and when the active one is untitled, so
    // callers need one test for the two cases.
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    return Editor && !Editor->FFileName.isEmpty() ? Editor : nullptr;
}

// The document is tested before the program: without a named document the click ends silently,
// even if the program is missing too. The program gets the file's name, not the editor's text, so
// changes that are not saved do not reach it.
void OpenWithOtherProgram(TTabEditorBasicForm& Form, const QString& Program) {
    TMorvaEditorSP* Editor = NamedDocument(Form);
    if (!Editor)
        return;
    // False for a folder as well as for a missing path, but true for a link that leads to a file,
    // so linked programs pass.
    if (!QFileInfo(Program).isFile()) {
        Form.ShowNotice(Program + QStringLiteral("が存在しません。"), kError, kAbort);
        return;
    }
    (new TOpenFileOtherProcess(Program, Editor->FFileName))->start();
}

// Path and Tag are the values the item was built with, while the active editor is looked up at the
// click. Colouring and window activation go by the tag, the other kinds handled here by the path.
void RunListItem(TTabEditorBasicForm& Form, int Kind, const QString& Path, int Tag) {
    switch (Kind) {
    case likOpenFile:
    case likOpenFavoriteFile: Form.OpenChosenFile(Path); break;
    case likShellFolder: OpenFolderOf(Form, Path, true); break;
    case likColouring: Form.SetFountainByIndex(Form.GetActiveEditor(), Tag); break;
    // The window is looked up only at the click; when no form belongs to the handle any more,
    // nothing happens.
    case likActivateWindow:
        if (QWidget* Window = FormOfWindowHandle(Tag))
            ActivateEditorWindow(Window);
        break;
    case likTemplate: NewUntitledFromFile(Form, Path); break;
    case likSaveAsIn:
        if (TMorvaEditorSP* Editor = Form.GetActiveEditor())
            SaveDocumentAs(&Form, Editor, Path);
        break;
    case likOpenDialogIn: OpenFilesFromDialog(Form, Form.GetActiveEditor(), Path); break;
    case likOtherProgram: OpenWithOtherProgram(Form, Path); break;
    case likShellFile: OpenFileInThread(Path, ReportIn(Form), &Form); break;
    default: break;
    }
}

// Has to agree with the cases of RunListItem: kinds 0 to 7, 9 and 10 are connected, while 8 falls
// between the two tests and gets no click. A new kind needs an entry in both places.
bool HasClickHandler(int Kind) {
    return (Kind >= likOpenFile && Kind <= likOpenDialogIn) || Kind == likOtherProgram || Kind == likShellFile;
}

// A separator and an item that runs Work, named Name.
QAction* AddTrailer(QMenu& Menu, TTabEditorBasicForm& Form, const QString& Caption, const QString& Name,
                    std::function<void()> Work, int Image = kNoImage) {
    Menu.addSeparator();
    QAction* Item = Menu.addAction(Caption);
    Item->setObjectName(Name);
    Item->setProperty("ImageIndex", Image);
    Item->setProperty("Tag", 0);
    OnClick(Item, &Form, std::move(Work));
    return Item;
}

// A trailer that runs one of the window's commands; disabled while a dialog holds the window.
void AddCommandTrailer(QMenu& Menu, TTabEditorBasicForm& Form, const QString& Caption, const QString& Name,
                       const QString& Command) {
    // Command and lock are looked up again at the click, since the lock can change after the menu
    // was filled. The enabled state set below is only that of the moment of filling.
    QAction* Item = AddTrailer(Menu, Form, Caption, Name, [&Form, Command] {
        if (QAction* Target = Form.Action(Command); Target && !Form.OwnerLocked())
            Target->trigger();
    });
    Item->setEnabled(!Form.OwnerLocked());
}

TTntStringList& FolderHistory() {
    // Stands in while there are no global lists, so that callers can read or clear the history
    // without a test. Nothing here adds to it, so it stays empty.
    static TTntStringList None;
    TGlobalLists* Lists = GlobalLists();
    return Lists ? Lists->RecentFolders : None;
}

// Only the list is cleared. The menu needs no update, because its items are built again from the
// list at the next opening.
void AddClearFolderHistoryTrailer(QMenu& Menu, TTabEditorBasicForm& Form, const QString& Name) {
    AddTrailer(Menu, Form, QStringLiteral("フォルダ履歴のクリア(&C)"), Name, [&Form] {
        if (AskClearHistory(Form, QStringLiteral("フォルダ履歴")))
            FolderHistory().Clear();
    }, kClearImage);
}

// ---- the folder-list submenus

enum class TFolderSource { Favorites, History };
enum class TFolderTrailer { None, FavoritePrefs, ClearHistory };

// One row describes a menu completely: its object name, the list it shows, what its items carry,
// and the item that closes it. TrailerName counts only when Trailer is not None.
struct TFolderSubmenu {
    const char* Name;
    TFolderSource Source;
    int Kind, Tag, Image;
    TFolderTrailer Trailer;
    const char* TrailerName;
};

// The rows must keep static storage, because the fill handlers hold a reference to their row for
// the life of the window. A Name that is not the object name of one of the form's menus leaves its
// row without effect.
constexpr TFolderSubmenu kFolderSubmenus[] = {
    {"mnuOpenFavorite", TFolderSource::Favorites, likOpenDialogIn, 0, 68, TFolderTrailer::FavoritePrefs,
     "mnuOpenFavoriteP"},
    {"mnuSaveFavorite", TFolderSource::Favorites, likSaveAsIn, 0, 68, TFolderTrailer::FavoritePrefs,
     "mnuSaveFavoriteP"},
    {"mnuOpenFolderHistory", TFolderSource::History, likOpenDialogIn, 0, 69, TFolderTrailer::ClearHistory,
     "MenuFolderHistoryClearO"},
    {"mnuSaveFolderHistory", TFolderSource::History, likSaveAsIn, 0, 69, TFolderTrailer::ClearHistory,
     "MenuFolderHistoryClearS"},
    {"mnuFolderFavoriteFolder", TFolderSource::Favorites, likShellFolder, 9, 68, TFolderTrailer::None, ""},
    {"mnuFolderHistory", TFolderSource::History, likShellFolder, 0, 69, TFolderTrailer::ClearHistory,
     "mnuFolderHistoryC"},
};

void FillFolderListMenu(TTabEditorBasicForm& Form, QMenu& Menu, const TFolderSubmenu& Spec) {
    ClearMenu(Menu);
    const TTntStringList& List = Spec.Source == TFolderSource::Favorites ? Prefs.FFavoriteList : FolderHistory();
    // The list is walked from its end and each item is appended, so the last entry stands on top:
    // A, B, C is shown as C, B, A with the numbers 2, 1, 0. The trailer is appended as well and
    // therefore has to come after this call.
    AddListMenuItems(Form, Menu, List, false, -1, Spec.Kind, Spec.Tag, Spec.Image);
    const QString TrailerName = QString::fromLatin1(Spec.TrailerName);
    if (Spec.Trailer == TFolderTrailer::FavoritePrefs)
        AddCommandTrailer(Menu, Form, QStringLiteral("お気に入りフォルダの設定(&V)"), TrailerName,
                          QStringLiteral("ActionFavoritePrefs"));
    else if (Spec.Trailer == TFolderTrailer::ClearHistory)
        AddClearFolderHistoryTrailer(Menu, Form, TrailerName);
    ApplyCustomShortcuts(Menu);
}

// ---- the other submenus

void FillFavoriteFilesMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    ClearMenu(Menu);
    // Inserted at the top from the last entry up, so that entry 0 ends first with "(&0)".
    AddListMenuItems(Form, Menu, Prefs.FSpecialDocList2, false, 0, likOpenFavoriteFile, 0, 43);
    AddCommandTrailer(Menu, Form, QStringLiteral("お気に入りファイルの設定(&M)"), QStringLiteral("TBSubmenuOpenSplP"),
                      QStringLiteral("SpTBXItemFavFilePrefs"));
    ApplyCustomShortcuts(Menu);
}

// The folders of the file managers' open windows; a click opens the folder in the file manager,
// which shows the window that holds it.
void FillOpenedFoldersMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    ClearMenu(Menu);
    // Refreshes the shared list that the loop reads; without it the menu would show the folders of
    // an earlier listing.
    ListExplorerFolders();
    for (const QString& Folder : DialogPanelLists.ExplorerFolders)
        AddListMenuItem(Form, Menu, Folder, kNoAccelerator, -1, likShellFolder, 0, kOpenFolderImage);
    ApplyCustomShortcuts(Menu);
}

void FillExternalFilesMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    ClearMenu(Menu);
    TTntStringList Paths;
    // The next step cuts parts off the entries, so it works on a copy and leaves the stored
    // preference whole.
    Paths.Assign(Prefs.FGFILE);
    StripTwoKeyParts(Paths);
    AddListMenuItems(Form, Menu, Paths, false, -2, likShellFile, 0, kNoImage);
    // The closing item takes its caption from the command at each opening, so the two texts agree.
    // Without the command there is no closing item.
    if (QAction* Settings = Form.Action(QStringLiteral("ActionGFile")))
        AddTrailer(Menu, Form, Settings->text(), QStringLiteral("mnuOpenGaibuFileP"), [Settings] { Settings->trigger(); });
    ApplyCustomShortcuts(Menu);
}

void FillOtherProgramsMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    ClearMenu(Menu);
    // The listed programs and the chooser need a document with a file name; the settings item does
    // not.
    const bool Named = NamedDocument(Form) != nullptr;
    AddListMenuItems(Form, Menu, Prefs.FOtherProcessList, false, -2, likOtherProgram, 0, kNoImage);
    if (Prefs.FOtherProcessList.Count() > 0)
        Menu.addSeparator();
    // The order matters: the loop disables what the menu holds so far, and the settings item is
    // added afterwards so that it stays usable with an untitled document.
    if (!Named)
        for (QAction* Item : Menu.actions())
            Item->setEnabled(false);
    QAction* Settings = Menu.addAction(QStringLiteral("「他のソフトで開く」メニューの設定(&S)"));
    Settings->setObjectName(QStringLiteral("mnuOpenOtherProcessP"));
    Settings->setProperty("Tag", 0);
    OnClick(Settings, &Form, [&Form] {
        if (QAction* Target = Form.Action(QStringLiteral("SpTBXItemGaibuPrefs")); Target && !Form.OwnerLocked())
            Target->trigger();
    });
    QAction* Choose = Menu.addAction(QStringLiteral("他のソフトを指定して開く(&D)"));
    Choose->setObjectName(QStringLiteral("mnuOpenOtherProcessE"));
    Choose->setEnabled(Named);
    OnClick(Choose, &Form, [&Form] {
        const QString Program = ChooseImportFile(&Form, kProgramsFolder, QStringLiteral("アプリケーション(*)"),
                                                 QStringLiteral("他のソフトの選択"));
        // An empty name means that the dialog was cancelled. OpenWithOtherProgram looks for the
        // named document again, as the state read for the menu dates from before the dialog.
        if (!Program.isEmpty())
            OpenWithOtherProgram(Form, Program);
    });
    ApplyCustomShortcuts(Menu);
}

void FillDrivesMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    ClearMenu(Menu);
    Menu.setProperty("ImageList", QStringLiteral("ImageListDrive"));
    const QList<TDriveEntry> Drives = GetDriveList();
    for (int Index = 0; Index < Drives.size(); ++Index) {
        const TDriveEntry& Drive = Drives[Index];
        // Caption and target differ here: the item shows the display name and opens the root.
        // AddListMenuItem makes its caption from the path, so the item is built one step lower.
        QAction* Item = MakeListMenuItem(Form, GetDriveDisplayName(Drive), Drive.Root, likShellFolder, 0,
                                         DriveImageIndex(Drive.Type));
        Item->setObjectName(QStringLiteral("mnuMyPC%1").arg(Index));
        // An entry's name follows the order of the machine's drives, so no key is assigned to it.
        MarkItemNoKeyAssign(*Item);
        Item->setParent(&Menu);
        Menu.addAction(Item);
    }
    ApplyCustomShortcuts(Menu);
}

void FillTemplateMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    // Restarts the numbers that name the subfolder menus. FillFolderMenu cannot do this itself,
    // because it also runs for nested folders and would then give out names already in use.
    Form.FTemplateItemCount = 0;
    EnsureTemplateFolder();
    // This call empties the menu first, so no ClearMenu is needed here, and the trailer has to
    // come after it.
    FillFolderMenu(Form, Menu, GetTemplateFolder());
    AddTrailer(Menu, Form, QStringLiteral("テンプレートフォルダを開く(&T)"), QStringLiteral("TBXOpenTemplateOpenFile"),
               [&Form] { OpenFolderOf(Form, GetTemplateFolder(), false); });
    ApplyCustomShortcuts(Menu);
}

void ApplyDisplaySet(TTabEditorBasicForm& Form, int Number) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    if (!Editor)
        return;
    // The number is checked against the names of this moment, as the list may have changed since
    // the menu was filled: with three sets 3 passes and 4 is refused. 0 skips the test because the
    // standard entry is not among the names.
    if (Number > 0 && (!AlternateDisplaySets.Names || Number > AlternateDisplaySets.Names().size()))
        return;
    const auto Apply = [Number](TMorvaEditorSP* Target) {
        if (AlternateDisplaySets.Apply)
            AlternateDisplaySets.Apply(Target, Number);
    };
    // An editor on such a page gets the set through the page, which hands Apply to its editors,
    // and this happens even if the number is unchanged. For another editor the set is applied only
    // when the number differs, and number and fixed flag are then recorded here.
    if (auto* Page = qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor))) {
        Page->ApplyExtPrefsToEditors(Number, Apply);
        // A set chosen here stays when the colouring is chosen again.
        Page->SetExtPrefsFixed(true);
    } else if (Editor->FExtPrefsIndex != Number) {
        Apply(Editor);
        Editor->FExtPrefsIndex = Number;
        Editor->FExtPrefsFixed = true;
    }
    Editor->update();
    Form.UpdateSubPrefsLabel(Editor);
}

// ---- the program's own folders

void OpenOwnFolder(TTabEditorBasicForm& Form, const QString& Caption) {
    QString Folder;
    // The clicked item is recognised by its caption, accelerator mark included, so these texts
    // must match those of the menu letter for letter.
    if (Caption == QStringLiteral("テンプレートフォルダを開く(&T)"))
        Folder = GetTemplateFolder();
    else if (Caption == QStringLiteral("キーワードフォルダを開く(&K)"))
        Folder = GetKeywordsFolder();
    else if (Caption == QStringLiteral("インストールフォルダを開く(&I)"))
        Folder = QCoreApplication::applicationDirPath();
    else if (Caption == QStringLiteral("マクロフォルダを開く(&M)") && EnsureMacroFolder())
        Folder = GetMacroFolder();
    OpenFolderOf(Form, Folder, false);
}

// ---- the encodings to reopen in

constexpr std::pair<const char*, int> kReopenCodes[] = {{"ActionSJIS", 0},    {"ActionUTF8", 1},    {"ActionUTF8N", 10},
                                                        {"ActionUNICODE", 2}, {"ActionUNICODEBE", 3}, {"ActionJIS", 6},
                                                        {"ActionEUC", 8},     {"ActionUTF7", 11}};

// Fill is stored in the connection and runs at every opening, before the menu appears, so the new
// items are in place when it is laid out.
void WhenShown(TTabEditorBasicForm& Form, const char* Name, std::function<void(QMenu&)> Fill) {
    if (QMenu* Menu = Form.findChild<QMenu*>(QString::fromLatin1(Name)))
        QObject::connect(Menu, &QMenu::aboutToShow, &Form, [Menu, Fill = std::move(Fill)] { Guarded([&] { Fill(*Menu); }); });
}

} // namespace

bool NewUntitledFromFile(TTabEditorBasicForm& Form, const QString& File) {
    TMorvaEditorSP* Editor = Form.GetImportTargetEditor();
    if (!Editor)
        return false;
    if (!Editor->LoadFromFileSync(File, 9, 0)) {
        Form.ShowNotice(Editor->FErrorText, kError, kAbort);
        return false;
    }
    // The colouring is chosen before the file name is cleared, so that a choice by name is still
    // possible.
    Form.SetFountainByIndex(Editor, GetFountainIndexForEditor(Editor));
    Editor->FFileName.clear();
    // With an empty name and this flag the text counts as unsaved work although nothing was typed.
    // Both are set before the calls that bring the window up to date.
    Editor->Modified = true;
    Form.EditorChange(Editor);
    Form.UpdateStatusLabels(Editor, 0);
    return true;
}

// ---- the alternate display sets

void FillDisplaySetsMenu(TTabEditorBasicForm& Form, QMenu& Menu) {
    ClearMenu(Menu);
    const TMorvaEditorSP* Editor = Form.GetActiveEditor();
    const int Current = Editor ? Editor->FExtPrefsIndex : 0;
    QStringList Names{StandardEntryText()};
    if (AlternateDisplaySets.Names)
        Names += AlternateDisplaySets.Names();
    // The position doubles as the set number: the standard entry comes first and gets 0, and the
    // set at position k - 1 of Names gets k, which is the numbering ApplyDisplaySet expects.
    for (int Tag = 0; Tag < Names.size(); ++Tag) {
        QAction* Item = Menu.addAction(Names[Tag]);
        Item->setProperty("Tag", Tag);
        Item->setCheckable(true);
        Item->setChecked(Tag == Current);
        OnClick(Item, &Form, [&Form, Tag] { ApplyDisplaySet(Form, Tag); });
    }
    ApplyCustomShortcuts(Menu);
}

// ---- the item builder

QAction* MakeListMenuItem(TTabEditorBasicForm& Form, const QString& Caption, const QString& Path, int Kind, int Tag,
                          int Image) {
    QAction* Item = CreateMenuItem(Form, Caption, Path);
    Item->setProperty("ImageIndex", Image);
    Item->setProperty("Tag", Tag);
    // The handler holds its own copies of path and tag, so changing the item's Tag property later
    // does not change what the click does.
    if (HasClickHandler(Kind))
        OnClick(Item, &Form, [&Form, Kind, Path, Tag] { RunListItem(Form, Kind, Path, Tag); });
    return Item;
}

QAction* AddListMenuItem(TTabEditorBasicForm& Form, QMenu& Submenu, const QString& Path, int Number, int Position,
                         int Kind, int Tag, int Image) {
    const QString Caption =
        ListMenuCaption(Path, Number, Position, [&Form](const QString& Long) { return ShortenForMenu(Form, Long); });
    QAction* Item = MakeListMenuItem(Form, Caption, Path, Kind, Tag, Image);
    const QList<QAction*> Items = Submenu.actions();
    // The name follows the order of insertion, not the place in the menu. With three entries
    // inserted at position 0 from the last one up, entry 2 gets the suffix 0 and entry 0, which
    // ends on top, the suffix 2.
    Item->setObjectName(Submenu.objectName() + QString::number(Items.size()));
    // Ownership passes to the submenu so that ClearMenu deletes the item at the next filling.
    Item->setParent(&Submenu);
    // A null action makes insertAction append. That covers the negative positions and also
    // position 0 in a menu that is still empty.
    Submenu.insertAction(Position >= 0 && Position < Items.size() ? Items[Position] : nullptr, Item);
    return Item;
}

void AddListMenuItems(TTabEditorBasicForm& Form, QMenu& Submenu, const TTntStringList& List, bool Forward,
                      int Position, int Kind, int Tag, int Image) {
    const int Count = List.Count();
    for (int Step = 0; Step < Count; ++Step) {
        // With four entries a backward run visits 3, 2, 1, 0. The index also goes along as the
        // item's number, so an entry keeps its accelerator whichever way the list is walked.
        const int Index = Forward ? Step : Count - 1 - Step;
        AddListMenuItem(Form, Submenu, List.Get(Index), Index, Position, Kind, Forward && Tag == kTagIsEntryIndex ? Index : Tag,
                        Image);
    }
}

void FillFolderMenu(TTabEditorBasicForm& Form, QMenu& Submenu, const QString& Folder) {
    ClearMenu(Submenu);
    // The menu has been emptied by now, so an empty path leaves an empty menu and not the old
    // items.
    if (Folder.isEmpty())
        return;
    const QFileInfoList Entries = QDir(Folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Files are held back until the loop is over, so that the subfolders stand above them.
    QFileInfoList Files;
    for (const QFileInfo& Entry : Entries) {
        if (!Entry.isDir()) {
            Files.append(Entry);
            continue;
        }
        // A single ampersand in a folder name would be taken for an accelerator mark and vanish
        // from the caption.
        QMenu* Sub = Submenu.addMenu(EscapeAmpersands(Entry.fileName()));
        const QString Path = FileInFolder(Folder, Entry.fileName());
        Sub->menuAction()->setToolTip(Path);
        Sub->menuAction()->setProperty("ImageIndex", kFolderImage);
        Sub->setObjectName(kTemplateMenuName + QStringLiteral("F%1").arg(Form.FTemplateItemCount++));
        // A subfolder is read only when its menu opens. A deep tree thus costs one listing per
        // opened level, and a link that leads back to a parent folder cannot cause an endless run.
        QObject::connect(Sub, &QMenu::aboutToShow, &Form, [&Form, Sub, Path] {
            Guarded([&] { FillFolderMenu(Form, *Sub, Path); });
        });
    }
    for (const QFileInfo& File : Files)
        AddListMenuItem(Form, Submenu, File.filePath(), 99, -2, likTemplate, 0, kNoImage);
}

bool AskClearHistory(TTabEditorBasicForm& Form, const QString& What) {
    return Form.ShowNotice(BuildClearQuestion(What), kWarning, kYesCancel) == mrYes;
}

// ---- the fixed phrases

void UpdatePhraseActions(TTabEditorBasicForm& Form) {
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
        if (QAction* Item = Form.Action(QStringLiteral("Action%1").arg(Number))) {
            const std::string& Phrase = FixedPhrase(Number);
            // Disabling the command also stops its shortcut, so an empty phrase cannot be called
            // by key either.
            Item->setEnabled(!Phrase.empty());
            const QString Hint = Phrase.empty() ? QString() : FirstLineText(Phrase);
            Item->setToolTip(Hint);
            Item->setStatusTip(Hint);
        }
}

void InsertFixedPhrase(TTabEditorBasicForm& Form, int Number) {
    TMorvaEditorSP* Editor = Form.GetActiveEditor();
    const std::string& Phrase = FixedPhrase(Number);
    // Tested here as well, because the command's state dates from the last update and a
    // WM_INSERTPHRASE message does not pass through the command at all.
    if (!Editor || Phrase.empty() || Editor->ReadOnly())
        return;
    Editor->SetSelText(ExpandDateMacros(Phrase));
}

// ---- connecting the submenus

void ConnectRuntimeSubmenus(TTabEditorBasicForm& Form) {
    for (const TFolderSubmenu& Spec : kFolderSubmenus)
        WhenShown(Form, Spec.Name, [&Form, &Spec](QMenu& Menu) { FillFolderListMenu(Form, Menu, Spec); });
    WhenShown(Form, "TBSubmenuOpenSpl", [&Form](QMenu& Menu) { FillFavoriteFilesMenu(Form, Menu); });
    WhenShown(Form, "mnuOpenGaibuFile", [&Form](QMenu& Menu) { FillExternalFilesMenu(Form, Menu); });
    WhenShown(Form, "mnuOpenOtherProcess", [&Form](QMenu& Menu) { FillOtherProgramsMenu(Form, Menu); });
    WhenShown(Form, "mnuOpenedFolder", [&Form](QMenu& Menu) { FillOpenedFoldersMenu(Form, Menu); });
    WhenShown(Form, "mnuMyPC", [&Form](QMenu& Menu) { FillDrivesMenu(Form, Menu); });
    // The form fills this menu itself; only the moment of filling is set here.
    WhenShown(Form, "mnuDIFF", [&Form](QMenu& Menu) { Form.DiffMenuPopup(&Menu, false); });
    WhenShown(Form, "TBXSubmenuTemplate", [&Form](QMenu& Menu) { FillTemplateMenu(Form, Menu); });
    WhenShown(Form, "TBXSubmenuItemSubPrefs", [&Form](QMenu& Menu) { FillDisplaySetsMenu(Form, Menu); });
    // The items of this menu are fixed, so opening it only brings their states up to date.
    WhenShown(Form, "mnuReOpen", [&Form](QMenu&) { CheckEncodingActions(&Form, Form.GetActiveEditor()); });
    for (const auto& [Name, Code] : kReopenCodes)
        if (QAction* Item = CommandNamed(Form, Name))
            OnClick(Item, &Form, [&Form, Code = Code] {
                if (TMorvaEditorSP* Editor = Form.GetActiveEditor())
                    ReloadDocument(Form, Editor, Code, false);
            });
    // One connection serves the whole menu: QMenu::triggered hands over the clicked item, and
    // OpenOwnFolder tells the items apart.
    if (QMenu* Own = Form.TBXSubmenuItemOpenMyFolder)
        QObject::connect(Own, &QMenu::triggered, &Form,
                         [&Form](QAction* Item) { Guarded([&] { OpenOwnFolder(Form, Item->text()); }); });

    WhenShown(Form, "mnuTeikei", [&Form](QMenu&) { UpdatePhraseActions(Form); });
    if (QMenu* Popup = Form.TBPopupMenuMemo)
        QObject::connect(Popup, &QMenu::aboutToShow, &Form, [&Form] { Guarded([&] { UpdatePhraseActions(Form); }); });
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
        if (QAction* Item = Form.Action(QStringLiteral("Action%1").arg(Number)))
            OnClick(Item, &Form, [&Form, Number] { InsertFixedPhrase(Form, Number); });
    TMessageHandlers& Handlers = TMessageHandlers::Of(&Form);
    // Updating on this message keeps the commands right even if no menu is opened in between,
    // which matters for their shortcuts.
    Handlers.SetGuarded(WM_PHRASESCHANGED, [&Form](TMessage&) { UpdatePhraseActions(Form); });
    Handlers.SetGuarded(WM_INSERTPHRASE, [&Form](TMessage& Message) {
        InsertFixedPhrase(Form, static_cast<int>(Message.WParam));
    });
}

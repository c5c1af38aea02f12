/*
 * Runs the customizing of an editor window's toolbars and keys, from opening a dialog to storing
 * the outcome and putting it back on a window. ConnectCustomizeCommands builds the customizer and
 * must run first, as the other steps look it up on the form. A closing dialog's result arrives as
 * a message: 1 stores the user's layout or keys, other values drop back to the defaults, and both
 * end in a WM_PREFSCHANGED broadcast. The key list travels through the shared ShortcutLists, the
 * two customizing flags through Prefs and the settings store.
 */
#include "mainwindow/ToolbarCustomize.h"

#include "base/controls/InputMethodControl.h"
#include "mainwindow/CommandGroups.h"
#include "mainwindow/CommandIcons.h"
#include "base/menus/CustomizeShortcutPage.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/FindReplace.h"
#include "services/EditorIme.h"
#include "base/windows/FormBroadcast.h"
#include "base/windows/FormGuards.h"
#include "mainwindow/MenuItemHelpers.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "base/store/RegMng.h"
#include "platform/Registry.h"
#include "settings/SettingsParts.h"
#include "base/menus/ShortcutItems.h"
#include "settings/ShortcutLists.h"
#include "base/menus/SpTBXCustomizer.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/menus/UnitCustomize.h"
#include "base/menus/UnitToolbar.h"
#include "settings/UserFountainSchemes.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

std::function<QString()> DefaultLayoutFileName = [] { return GetDefaultShortcutFile(); };

namespace {

// An item can sit in several menus and toolbars at once; one history menu among them is enough.
bool InHistoryMenu(const QAction& Item) {
    for (const QObject* Holder : Item.associatedObjects())
        if (const auto* Menu = qobject_cast<const QMenu*>(Holder)) {
            const QString Name = Menu->objectName();
            if (Name == QLatin1String("mnuHistory") || Name == QLatin1String("mnuOpenFolderHistory") ||
                Name == QLatin1String("mnuSaveFolderHistory"))
                return true;
        }
    return false;
}

// Sets one of the two customizing flags and writes it to the store at once: nothing else saves them.
// A dialog closed with the flag in force (Esc, the close box) leaves the store as it was.
void StoreCustomFlag(bool& Flag, bool Value, const char* Name) {
    if (Flag == Value)
        return;
    // Set before the write, which is handed only the name, not the value. With no settings host
    // the change lasts in memory only.
    Flag = Value;
    if (TQuilletSettingsParts* Host = MainSettingsForm()) {
        UseRegistryStore(*Host->RegManager1);
        WriteNamedPrefItem(*Host->RegManager1, Name);
    }
}

// The input method of the active editor was open when a dialog came up.
bool CustomizerImeWasOpen = false;

void OpenCustomizer(TTabEditorBasicForm& Form, int Tag) {
    TSpTBXCustomizer* Customizer = CustomizerOf(Form);
    // A second dialog is refused while this window is customizing or has another dialog open.
    if (!Customizer || Customizer->IsCustomizing() || Form.IsDialogOpen())
        return;
    // Set before Show, because SpTBXCustomizer1GetCustomizeForm picks the dialog from it: 1 gives
    // the toolbar dialog, 2 the key dialog.
    Customizer->Tag = Tag;
    // The submenus that fill themselves when opened (the window list, the user tags, the diff items
    // that exist only while a comparison shows ...) are filled now, so that their items can take keys.
    RefreshMenuBarMenus(Form);
    Customizer->Show();
}

TSpTBXCustomizeForm* SpTBXCustomizer1GetCustomizeForm(TSpTBXCustomizer& Sender) {
    if (Sender.Tag == 1)
        return new TFormToolbar(&Sender, &Sender);
    return new TFormCustomize(&Sender, &Sender);
}

bool SpTBXCustomizer1GetShortcutsList(QAction& Item) { return IsShortcutListItem(Item); }

void SpTBXCustomizer1Show(TTabEditorBasicForm& Form) {
    CustomizerImeWasOpen = FocusAndGetImeOpen(Form.GetActiveEditor());
}

// The window and its editor take the focus back, with the input method as it was.
void SpTBXCustomizer1Close(TTabEditorBasicForm& Form) {
    // The dialog may close because the window itself is going away; focus and editor are then left
    // alone.
    if (IsFormDestroying(&Form))
        return;
    Form.activateWindow();
    if (TMorvaEditorSP* Editor = Form.GetActiveEditor()) {
        FocusAndGetImeOpen(Editor);
        if (CustomizerImeWasOpen)
            SetEditorImeOpen(Editor);
    }
}

} // namespace

bool IsShortcutCandidate(const QAction& Item) {
    return !InHistoryMenu(Item) && !ItemComponentName(Item).isEmpty() &&
           Item.property("Tag").toInt() != kNoKeyAssignTag;
}

// Searches direct children only, so the customizer must stay a direct child of the form under this
// object name.
TSpTBXCustomizer* CustomizerOf(const QWidget& Form) {
    return Form.findChild<TSpTBXCustomizer*>(QStringLiteral("SpTBXCustomizer1"), Qt::FindDirectChildrenOnly);
}

bool IsShortcutListItem(const QAction& Item) {
    bool InMenu = false;
    // Once found in a menu the item stays marked, whatever holders follow. A nameless button held
    // only by a toolbar is thus listed, but the same button placed in a menu too is not.
    for (const QObject* Holder : Item.associatedObjects())
        InMenu = InMenu || qobject_cast<const QMenu*>(Holder);
    return !InMenu || IsShortcutCandidate(Item);
}

void CollectItemShortcut(QAction& Item) {
    if (!IsPlainVisibleItem(Item) || !IsShortcutCandidate(Item))
        return;
    const TShortCut ShortCut = ItemShortCut(Item);
    // An explicit "0" keeps the lack of a key on record: ActionToolbar with no key gives
    // "ActionToolbar", a tab and "0", which SetItemShortcutByName reads back as no key.
    const QString Text = ShortCut == NoShortCut() ? QStringLiteral("0") : KeyShortCutToText(ShortCut);
    ShortcutLists.Raw.Add((ItemComponentName(Item) + u'\t' + Text).toStdString());
}

void SetItemShortcutByName(QWidget& Form, const QString& Name, const QString& Text) {
    if (Name.isEmpty())
        return;
    QAction* Item = nullptr;
    // An editor window is asked through Action first; other forms, and names it does not know, go
    // through a search of all descendants.
    if (auto* Window = qobject_cast<TTabEditorBasicForm*>(&Form))
        Item = Window->Action(Name);
    if (!Item)
        Item = Form.findChild<QAction*>(Name);
    // Names that match nothing on this form are passed over, as are separators and items that open
    // a submenu.
    if (!Item || Item->isSeparator() || Item->menu())
        return;
    const QString Keys = Text.trimmed();
    SetItemShortCut(*Item, Keys.isEmpty() || Keys == QLatin1String("0") ? NoShortCut() : TextToKeyShortCut(Keys));
}

void ApplyShortcutListToForm(QWidget& Form) {
    // Keys and values are matched by index; with 5 keys and 4 values the fifth key is ignored.
    const int Count = std::min(ShortcutLists.Keys.Count(), ShortcutLists.Values.Count());
    for (int i = 0; i < Count; ++i)
        SetItemShortcutByName(Form, QString::fromStdString(ShortcutLists.Keys.Get(i)),
                              QString::fromStdString(ShortcutLists.Values.Get(i)));
}

void RestoreDefaultShortcuts(TTabEditorBasicForm& Form) {
    for (const TCommandSpec& Spec : CommandSpecs())
        if (QAction* Item = Form.Action(QString::fromLatin1(Spec.Name)))
            SetItemShortCut(*Item, KeySequenceToShortCut(QKeySequence(QString::fromLatin1(Spec.Shortcut))));
}

void ToolbarCustomizeClosed(TTabEditorBasicForm& Form, LPARAM Result) {
    // ApplyToolbarLayout reads the flag back from the store, so it is written before the broadcast
    // goes out.
    StoreCustomFlag(Prefs.FCustomToolbar2, Result == 1, "FCustomToolbar2");
    if (Result == 1) {
        // One transaction replaces the stored layout: a failed write keeps the previous one.
        if (TSpTBXCustomizer* Customizer = CustomizerOf(Form))
            Customizer->SaveLayoutToRegistry(GetCustomToolbarKey());
    } else {
        TRegistry Registry;
        Registry.DeleteKey(GetCustomToolbarKey());
    }
    BroadcastToAllForms(WM_PREFSCHANGED);
}

void ShortcutCustomizeClosed(TTabEditorBasicForm& Form, LPARAM Result) {
    StoreCustomFlag(Prefs.FCustomShortCut, Result == 1, "FCustomShortCut");
    if (Result == 1) {
        // Emptied first because CollectItemShortcut appends; the walk over the menu bar then
        // rebuilds the list, which is split and saved only after that.
        ShortcutLists.Raw.Clear();
        TSpTBXCustomizer::VisitMenuItems(Form.SpTBXToolbar1->actions(),
                                         [](QAction& Item, int) { CollectItemShortcut(Item); });
        SplitShortcutList();
        SaveShortcutListToRegistry();
    } else {
        // Without a default file the default list is empty, not the list just dropped.
        RestoreDefaultShortcuts(Form);
        ShortcutLists.Keys.Clear();
        ShortcutLists.Values.Clear();
        LoadDefaultShortcutList();
    }
    BroadcastToAllForms(WM_PREFSCHANGED);
}

void ApplyToolbarLayout(TTabEditorBasicForm& Form) {
    TSpTBXCustomizer* Customizer = CustomizerOf(Form);
    if (!Customizer || !IsMainFormUsable())
        return;
    Customizer->MenuBar = Form.SpTBXToolbar1;
    // The flag belongs to this part: it is read here, and written when a toolbar dialog closes.
    if (TQuilletSettingsParts* Host = MainSettingsForm())
        ReadNamedPrefItem(*Host->RegManager1, "FCustomToolbar2");
    // Repainting is held back while the layout changes; no return may be added before it is
    // switched on again, or the toolbar stays frozen.
    Form.SpTBXToolbar2->setUpdatesEnabled(false);
    // A missing or damaged stored layout falls back to the default file, then to the window's own.
    const bool Loaded = (Prefs.FCustomToolbar2 && Customizer->LoadLayoutFromRegistry(GetCustomToolbarKey())) ||
                        Customizer->LoadLayoutFromIni(DefaultLayoutFileName(), QString::fromLatin1(kDefaultLayoutSection));
    if (!Loaded)
        Customizer->RestoreDefaultLayout();
    Form.SpTBXToolbar2->setUpdatesEnabled(true);
    Customizer->MenuBar = Form.SpTBXToolbar1;
}

void ConnectCustomizeCommands(TTabEditorBasicForm& Form) {
    ApplyCommandIcons(Form);
    auto* Customizer = new TSpTBXCustomizer(&Form);
    Customizer->MenuBar = Form.SpTBXToolbar1;
    Customizer->Toolbars = {Form.SpTBXToolbar2, Form.SpTBXToolbarDiff};
    for (const TCommandSpec& Spec : CommandSpecs())
        if (QAction* Item = Form.Action(QString::fromLatin1(Spec.Name)); Item && !(Spec.Flags & cfHidden))
            Customizer->Items << Item;
    // Taken after the toolbars and items are assigned and before a stored layout is applied, since
    // RestoreDefaultLayout goes back to this state.
    Customizer->RememberDefaultLayout();
    Customizer->OnGetCustomizeForm = SpTBXCustomizer1GetCustomizeForm;
    Customizer->OnGetShortcutsList = SpTBXCustomizer1GetShortcutsList;
    // A name other than FCustomToolbar2 is answered with the shortcut flag.
    Customizer->ReadSetting = [](const char* Name) {
        return QLatin1String(Name) == QLatin1String("FCustomToolbar2") ? Prefs.FCustomToolbar2 : Prefs.FCustomShortCut;
    };
    // These callbacks hold the form by reference, so they must not run after it is gone.
    Customizer->OnShow = [&Form] { SpTBXCustomizer1Show(Form); };
    Customizer->OnClose = [&Form] { SpTBXCustomizer1Close(Form); };
    ConnectCommand(Form, "ActionToolbar", [&Form] { OpenCustomizer(Form, 1); });
    ConnectCommand(Form, "ActionKeyAssign", [&Form] { OpenCustomizer(Form, 2); });
    TMessageHandlers& Handlers = TMessageHandlers::Of(&Form);
    Handlers.SetGuarded(WM_TOOLBARCHOSEN, [&Form](TMessage& Message) { ToolbarCustomizeClosed(Form, Message.LParam); });
    Handlers.SetGuarded(WM_SHORTCUTSCHOSEN, [&Form](TMessage& Message) { ShortcutCustomizeClosed(Form, Message.LParam); });
}

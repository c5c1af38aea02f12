#pragma once
// The command table of the editor windows: every command with its name, caption, category, default
// shortcut and starting state, and where the menus, the popups, the toolbars and the tray menu show
// them. Pure data; the form builds its QActions and QMenus from it (BuildCommandTable).
#include <span>

struct TCommandSpec {
    const char* Name;
    const char* Caption;
    const char* Category;
    const char* Shortcut; // QKeySequence portable text; empty for none
    unsigned Flags;
};

inline constexpr unsigned cfCheckable = 1;
inline constexpr unsigned cfDisabled = 2; // disabled at start
inline constexpr unsigned cfHidden = 4;   // never shown

// How a row puts something into its container.
enum class TRowKind {
    Command,   // the command Name
    Submenu,   // a submenu named Name with the title Caption
    Separator, // a separator
    Item,      // an item of its own (Name, may be empty) with its own Caption that runs the command Target
    Linked,    // a submenu Name (title Caption) that shows the items of the submenu Target when opened
    Split,     // a toolbar button of the command Name with the drop-down menu Target
    DropDown,  // a toolbar button of the command Name (own caption) that drops down the menu Target
    ComboBox,  // the toolbar's quick-find box Name
};

struct TMenuRow {
    const char* Container; // the menu bar, a toolbar, a popup or a submenu, by name
    TRowKind Kind;
    const char* Name;
    const char* Caption; // submenus, linked submenus and own items
    const char* Target;  // the command of an own item; the menu of a split or drop-down button
};

// The containers that are not submenus.
inline constexpr const char* kMenuBar = "SpTBXToolbar1";
inline constexpr const char* kMainToolbar = "SpTBXToolbar2";
inline constexpr const char* kCompareToolbar = "SpTBXToolbarDiff";
inline constexpr const char* kEditorPopup = "TBPopupMenuMemo";
inline constexpr const char* kToolbarPopup = "TBXPopupToolbar";
inline constexpr const char* kTrayMenu = "TBXPopupMenuTaskTray";
inline constexpr const char* kHiddenMenu = "SpTBXSubmenuItemOthers";

std::span<const TCommandSpec> CommandSpecs();
std::span<const TMenuRow> MenuRows();

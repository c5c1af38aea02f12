#pragma once
// The HTML insertion commands as one table: each command's name, caption, shortcut, the number of
// the window's HTML operation it runs through (1 to 22, 0 for none), how it builds its text and the
// literal tag pieces it wraps around the selection; with the submenu and group that place it in the
// HTML menu and on the HTML toolbar. The texts are built here from the selection; the window puts
// them into its editor.
#include <span>
#include <string>
#include <vector>

class TEditor;

enum class THtmlBuild {
    Wrap,       // Open + selection + Close; each piece through the tag case unless Literal
    Kihon,      // the basic HTML text
    HR,         // the selection and a line break when there is one, then the HR line
    List,       // the selected lines as items between Open and Close
    FrameYoko,  // the horizontal-frame template + selection
    FrameTate,  // the vertical-frame template + selection
    Window,     // no text of its own: the window runs it (dialogs, palette, preview)
};

// The HTML menu's submenus, by the names of their menus.
inline constexpr const char* kHtmlHeadingMenu = "SpTBXSubmenuItemH";
inline constexpr const char* kHtmlFormMenu = "SpTBXSubmenuItemForm";
inline constexpr const char* kHtmlListMenu = "SpTBXSubmenuItemList";
inline constexpr const char* kHtmlFrameMenu = "SpTBXSubmenuItemFrame";
inline constexpr const char* kHtmlEntityMenu = "SpTBXSubmenuItemChar";

struct THtmlCommand {
    const char* Name;
    const char* Caption;  // UTF-8
    const char* Shortcut; // portable key text; empty for none
    int Hook;             // the window's HTML operation, 1 to 22; 0 for none
    THtmlBuild Build;
    const char* Open;  // UTF-8 literal pieces
    const char* Close;
    bool Literal;         // the pieces are not passed through the tag case (character entities)
    const char* Submenu;  // the submenu of the HTML menu it stands in; null for the menu itself
    bool GroupStart;      // a separator comes before it (in its menu)
    const char* Glyph;    // the short label of its toolbar button (UTF-8)
};

std::span<const THtmlCommand> HtmlCommands();
// The command of that name, or of that operation number; null for none.
const THtmlCommand* FindHtmlCommand(const std::string& Name);
const THtmlCommand* FindHtmlCommandByHook(int Hook);
// The submenu captions of the HTML menu.
const char* HtmlSubmenuCaption(const char* Submenu);

// The text a command inserts over the selection (Selection: its text; Lines: the selected lines).
std::string BuildHtmlCommandText(const THtmlCommand& Command, const std::string& Selection,
                                 const std::vector<std::string>& Lines);
// The list text: Open, each selected line as an item (a last empty line gives none), Close.
std::string BuildHtmlListText(const std::string& Open, const std::string& Close,
                              const std::vector<std::string>& Lines);
// The table of the table dialog, with the tag case applied.
std::string BuildTableTag(int Rows, int Columns);

// Runs a command that builds its text on the editor: nothing when CanInsertInto is false. True when
// the text went in.
bool InsertHtmlCommand(const THtmlCommand& Command, TEditor* Editor);
// Inserts user tag n with the caret between its texts when there was no selection.
void InsertUserTag(TEditor* Editor, int Tag);
// The menu caption of user tag n: its caption, or "ユーザータグ" and n+1, then the accelerator A..J.
std::string UserTagCaption(int Tag);

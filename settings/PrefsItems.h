#pragma once
// The table of every settings item: its name, where it is stored, its value kind, its registered
// default (what a read of a missing value gives), its built-in default (what the load assigns instead
// of reading while the item's group flag is off), when the load reads it, which save writes it and the
// variable it fills. Registration, loading and saving all walk this table.
#include "settings/PrefsVariables.h"
#include "base/store/RegMng.h"

#include <QString>

#include <variant>
#include <vector>

enum class TPrefKind {
    Bool,         // "0" or "1"
    Int,          // decimal
    Colour,       // a colour name or "$" and eight hex digits
    ColourNumber, // a colour as a decimal number
    Text,         // Shift-JIS text
    Wide,         // wide text stored as UTF-7
    List,         // a Shift-JIS string list as one comma text
    WideList,     // a wide string list as one comma text, stored as UTF-7
    Stream,       // binary
    None,         // registered only: no variable
};

// When the load reads the item.
enum class TPrefRead {
    Misc,      // at every load, before the general items
    FlagEx,    // with the general items, only while UserDefFlgEx is set
    Fountain,  // only while UserDefFlgFountain is set
    TabWindow, // with the tab-window items, only while UserDefFlgEx is set
    Html,      // with the HTML items, at every load
    HtmlEx,    // with the HTML items, only while UserDefFlgEx is set
    Elsewhere, // by the dialog or the part of the program that owns it
    Never,
};

// Which save writes the item.
enum TPrefSave : unsigned {
    svNone = 0,
    svGeneral = 1, // the save of the general items
    svWindow = 2,  // the window-and-history values (also at exit)
    svTab = 4,     // the tab-window items
    svHistory = 8, // the history save (also at exit)
    svHtml = 16,   // the HTML items
};

// What a read or a write does beyond the value kind.
enum class TPrefCoding {
    Plain,
    ExitStyle,   // stored codes 0..3 and 99 for the behaviours 0..4
    ShareMode,   // 1 deny-write, anything else deny-none
    BarWidth,    // limited to 50..300
    PanelHeight, // at least 20
    UnicodeDir,  // wide when UnicodeDirectory is "1", else Shift-JIS
    UnicodeHist, // wide when UnicodeHistory is "1", else Shift-JIS
};

// The order in which the registration pass adds the items.
enum class TPrefStep { MainForm, General, Html, TabWindow };

using TPrefTarget = std::variant<std::monostate, bool*, int*, std::string*, QString*, TStringList*,
                                 TTntStringList*, QByteArray*>;

struct TPrefItem {
    const char* Name = nullptr;
    TPrefTarget Target;
    TPrefKind Kind = TPrefKind::None;
    // Null for the defaults computed at registration (see RegisteredDefault).
    const char* Default = "";
    TPrefRead Read = TPrefRead::Never;
    unsigned Save = svNone;
    const char* Section = "MAIN";
    const char* Ident = nullptr; // null: the name
    const char* BuiltIn = nullptr; // null: the registered default
    TPrefCoding Coding = TPrefCoding::Plain;
    TPrefStep Step = TPrefStep::General;
    // Registered by the colouring library's own step.
    bool ByColouring = false;
    // Keeps its value, instead of taking a built-in default, while its group flag is off.
    bool KeepWhenOff = false;

    QString IdentText() const { return QString::fromUtf8(Ident ? Ident : Name); }
};

// Every item, in registration order within each step.
const std::vector<TPrefItem>& PrefItems();
// The item of that name (compared without regard to case), or null.
const TPrefItem* FindPrefItem(const QString& Name);

// The registered default of the item as it is registered now (some are computed from the state of
// the program at registration).
QString RegisteredDefault(const TPrefItem& Item);
// The built-in default text.
QString BuiltInDefault(const TPrefItem& Item);
// The default of FUserDataLocation: "1" where the per-user data folders are the default (every system
// here), else "0".
QString GetDefaultLocationCode();
// The browser path used as the default of FIEPath: the program-files folder and
// "Internet Explorer\iexplore.exe".
QString GetIEPath();

// Appends one item to a settings manager.
void AddPrefsItem(TRegManager& Manager, const QString& Name, const QString& Section, const QString& Ident,
                  const QString& DefaultValue);
// The registration steps.
void RegisterMainItems(TRegManager& Manager);
void RegisterPrefsItems(TRegManager& Manager);
void RegisterHTMLPrefsItems(TRegManager& Manager);
void RegisterTabEditorPrefsItems(TRegManager& Manager);

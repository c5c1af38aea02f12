#pragma once
// What the program asks of the system: the version tests, the program folder and the names of the
// files beside the program, the per-user data folder, the version texts, keyboard and mouse state,
// fixed-pitch fonts, the file properties window, the trash, message sounds and the help contents.
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

#include "base/PathStyle.h"

class QWidget;

// Windows version tests. This system reports a fixed modern version (10.0), so every
// "this version or later" branch is taken; the tests of a given version are pure.
struct TOSVersion {
    int Major = -1;
    int Minor = -1;
};
inline constexpr TOSVersion kReportedOSVersion{10, 0};
// The version, read once and kept for the process.
TOSVersion ReadWindowsVersion();
bool IsVistaOrLater(TOSVersion Version);
bool IsXPOrLater(TOSVersion Version);
bool IsWindows7OrLater(TOSVersion Version);
inline bool IsVistaOrLater() { return IsVistaOrLater(ReadWindowsVersion()); }
inline bool IsXPOrLater() { return IsXPOrLater(ReadWindowsVersion()); }
inline bool IsWindows7OrLater() { return IsWindows7OrLater(ReadWindowsVersion()); }
// The name and version of the operating system we run on, in Shift-JIS.
std::string GetOSName();

// The caption text colour of the palette is dark: (R*306 + G*601 + B*117) >> 10 below 128.
bool IsCaptionTextDark();

// Modifier keys and mouse buttons held now.
enum TShiftStateFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using TShiftState = unsigned;
TShiftState GetKeyShiftState();
bool IsPrimaryMouseDown();

// Fills Names with the fixed-pitch families of the screen (dual-width Japanese faces among them) that
// are neither vertical variants ("@" names) nor symbol fonts, in the font database's order.
void GetFixedPitchFontNames(QStringList& Names);
// "USERNAME: " + user name + "  PCNAME: " + host name.
QString GetUserAndComputerText();

// The version strings of the program, registered at start-up: keys "\StringFileInfo\<translation>\<key>"
// where a translation is eight hex digits (language, then code page).
struct TVersionResource {
    QStringList Translations;
    QHash<QString, QString> Strings;
};
void SetVersionResource(std::optional<TVersionResource> Resource);
// The string Key of the first translation, in Shift-JIS; empty when there is no translation or no
// such key, "バージョン情報がありません。" when the program has no version strings at all.
std::string GetVersionInfoText(const QString& Key);
// "r.a.b.c Build d" (or " Beta " in place of " Build ") from the file version "a.b.c.d".
std::string VersionTextOf(const QString& FileVersion, bool Beta);
std::string GetVersionText(bool Beta);

// The program's folder with a trailing delimiter.
QString GetExeDirW();
// The program's file name without folder and extension, in Shift-JIS.
std::string GetExeBaseName();
// The product's file name: the editor's program is named after the product with a "2" added
// ("Quillet2" or "Quillet2.exe"); the "2" is dropped from the file-name part, never from a folder.
QString ProductFileNameOf(const QString& ProgramPath, PathStyle Style = NativePathStyle);
QString GetProgramFileName();
// The program folder + Name's file name with the extension ".ini".
QString ProgramFolderIniName(const QString& Name);
// The INI file beside the program, named after the product.
QString ProgramIniFileNameOf(const QString& ProgramPath, PathStyle Style = NativePathStyle);
QString GetProgramIniFileName();
// The per-user data folder of the maker: the roaming application-data folder + "MorvaSoft".
QString GetMakerAppDataDir();

// Special folder numbers the program asks for.
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_APPDATA = 0x1A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;
inline constexpr int CSIDL_MYPICTURES = 0x27;
inline constexpr int CSIDL_PROFILE = 0x28;
// The folder of a special-folder number; empty for a number without one here.
QString GetSpecialFolderPathW(int Csidl);

// Asks the desktop's file manager to show the properties of the file; nothing when none answers.
void ShowFilePropertiesW(QWidget* Form, const QString& Path);
// Moves an existing file to the trash without asking; failures are ignored.
void DeleteToRecycleBinW(const QString& Path);
// Makes Name the help file (a bare name is taken from the program folder) and shows its contents.
void ShowHelpContents(const QString& HelpFileName);

// Message sounds.
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
// Plays a message sound. The desktop has one bell for every kind, so by default each rings it;
// the sink can be replaced (a test listens to which sound was asked for).
extern std::function<void(unsigned Sound)> MessageBeepSink;
void MessageBeep(unsigned Sound);

/*
 * Answers the program's questions about its surroundings through Qt and, for the user name, the
 * system's user database. File names start from the path of the running executable: the product
 * name is derived from it, and the INI name from the product name. Version texts come from one
 * process-wide resource, which has to be registered before they are asked for. Texts returned as
 * std::string are in Shift-JIS, while QString results stay Unicode.
 */
#include "base/SystemHelpers.h"
#include "base/ControlBasics.h"

#include "base/HtmlHelp.h"
#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "base/UnicodeFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPalette>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

TOSVersion ReadWindowsVersion() {
    static const TOSVersion Cached = kReportedOSVersion;
    return Cached;
}

bool IsVistaOrLater(TOSVersion Version) { return Version.Major > 5; }

bool IsXPOrLater(TOSVersion Version) { return Version.Major > 5 || (Version.Major == 5 && Version.Minor > 0); }

// 6.0 fails and 6.1 passes; 10.0 passes on its major number alone, whatever the minor one is.
bool IsWindows7OrLater(TOSVersion Version) { return Version.Major > 6 || (Version.Major == 6 && Version.Minor > 0); }

std::string GetOSName() { return WideToLocaleSJIS(QSysInfo::prettyProductName()); }

bool IsCaptionTextDark() {
    const QColor Caption = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    // The weights add up to 1024, so the shift by 10 brings the sum back to 0..255. Pure red gives
    // 76 and counts as dark, pure green gives 149 and does not.
    return ((Caption.red() * 306 + Caption.green() * 601 + Caption.blue() * 117) >> 10) < 128;
}

TShiftState GetKeyShiftState() {
    // The modifiers are asked of the window system at this moment; the mouse buttons are the ones
    // Qt knows from the events it has received.
    return ShiftStateOf(QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons());
}

// The window system already reports the primary button as the left one when the buttons are swapped.
bool IsPrimaryMouseDown() { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; }

namespace {

// Japanese fixed-pitch faces give the full-width characters twice the width of the half-width ones;
// the font database calls such dual-width faces proportional, so their Latin letters are measured.
bool HasFixedPitch(const QString& Family) {
    if (QFontDatabase::isFixedPitch(Family))
        return true;
    // Only families that support Japanese go on to be measured; other proportional ones end here,
    // without a font being made.
    if (!QFontDatabase::writingSystems(Family).contains(QFontDatabase::Japanese))
        return false;
    const QFontMetricsF Metrics{QFont(Family)};
    const qreal Narrow = Metrics.horizontalAdvance(u'i');
    // In a proportional face "i", "W" and "." differ in width, so three equal advances mean one
    // Latin pitch. The test for a positive width rejects a face that reports no widths, since
    // three zeros would be equal too.
    return Narrow > 0 && Narrow == Metrics.horizontalAdvance(u'W') && Narrow == Metrics.horizontalAdvance(u'.');
}

} // namespace

void GetFixedPitchFontNames(QStringList& Names) {
    Names.clear();
    for (const QString& Family : QFontDatabase::families()) {
        if (Family.startsWith(u'@') || !HasFixedPitch(Family))
            continue;
        // A symbol font can be fixed-pitch as well, so passing the pitch test does not rule it
        // out.
        if (QFontDatabase::writingSystems(Family).contains(QFontDatabase::Symbol))
            continue;
        Names.append(Family);
    }
}

namespace {

QString UserName() {
    // The entry lives in storage owned by the C library, so the name is copied into a QString at
    // once. Without an entry the USER variable is taken, which gives an empty text when it is
    // unset.
    if (const passwd* Entry = ::getpwuid(::getuid()); Entry && Entry->pw_name)
        return QString::fromLocal8Bit(Entry->pw_name);
    return qEnvironmentVariable("USER");
}

// The setter and the reader share this one object. It is made on first use, so it exists however
// early it is registered.
std::optional<TVersionResource>& VersionResource() {
    static std::optional<TVersionResource> Resource;
    return Resource;
}

QString ProgramPath() { return QCoreApplication::applicationFilePath(); }

// dbus-send splits array items at commas, so a comma in the name is written percent-encoded.
QString FileUrlForDBusArray(const QString& Path) {
    return QUrl::fromLocalFile(Path).toString(QUrl::FullyEncoded).replace(u',', QStringLiteral("%2C"));
}

} // namespace

QString GetUserAndComputerText() {
    return QStringLiteral("USERNAME: ") + UserName() + QStringLiteral("  PCNAME: ") + QSysInfo::machineHostName();
}

void SetVersionResource(std::optional<TVersionResource> Resource) { VersionResource() = std::move(Resource); }

std::string GetVersionInfoText(const QString& Key) {
    const std::optional<TVersionResource>& Resource = VersionResource();
    if (!Resource)
        return WideToLocaleSJIS(QStringLiteral("バージョン情報がありません。"));
    if (Resource->Translations.isEmpty())
        return {};
    const QString Path = QStringLiteral("\\StringFileInfo\\") + Resource->Translations.first() + u'\\' + Key;
    // The lookup is exact, including letter case. A missing path gives an empty string, so callers
    // cannot tell it from an empty value.
    return WideToLocaleSJIS(Resource->Strings.value(Path));
}

std::string VersionTextOf(const QString& FileVersion, bool Beta) {
    const qsizetype LastDot = FileVersion.lastIndexOf(u'.');
    const QString Release = LastDot < 0 ? FileVersion : FileVersion.left(LastDot);
    const QString Build = LastDot < 0 ? QString() : FileVersion.mid(LastDot + 1);
    return WideToLocaleSJIS(QStringLiteral("r.") + Release +
                            (Beta ? QStringLiteral(" Beta ") : QStringLiteral(" Build ")) + Build);
}

std::string GetVersionText(bool Beta) {
    return VersionTextOf(LocaleSJISToWide(GetVersionInfoText(QStringLiteral("FileVersion"))), Beta);
}

QString GetExeDirW() { return IncludeTrailingPathDelimiterW(QCoreApplication::applicationDirPath()); }

// Only the last extension is dropped, so "a.b.exe" gives "a.b".
std::string GetExeBaseName() { return WideToLocaleSJIS(QFileInfo(ProgramPath()).completeBaseName()); }

QString ProductFileNameOf(const QString& ProgramPath, PathStyle Style) {
    const QString Folder = ExtractFilePathW(ProgramPath, Style);
    QString Name = ExtractFileNameW(ProgramPath, Style);
    // "Quillet2.exe" becomes "Quillet.exe". The folder was split off beforehand, so a folder named
    // "v2.0" keeps its digit.
    Name.replace(QStringLiteral("2."), QStringLiteral("."));
    // Programs here have no extension: "Quillet2" is the product "Quillet".
    if (!Name.contains(u'.') && Name.endsWith(u'2') && Name.size() > 1)
        Name.chop(1);
    return Folder + Name;
}

QString GetProgramFileName() { return ProductFileNameOf(ProgramPath()); }

QString ProgramFolderIniName(const QString& Name) {
    return GetExeDirW() + ChangeFileExtW(ExtractFileNameW(Name), QStringLiteral(".ini"));
}

QString ProgramIniFileNameOf(const QString& ProgramPath, PathStyle Style) {
    const QString Product = ProductFileNameOf(ProgramPath, Style);
    // Style goes to each path helper, so folder, name and extension are cut by the same rules.
    return ExtractFilePathW(Product, Style) + ChangeFileExtW(ExtractFileNameW(Product, Style), QStringLiteral(".ini"), Style);
}

QString GetProgramIniFileName() { return ProgramFolderIniName(GetProgramFileName()); }

QString GetMakerAppDataDir() {
    return IncludeTrailingPathDelimiterW(GetSpecialFolderPathW(CSIDL_APPDATA)) + QStringLiteral("MorvaSoft");
}

QString GetSpecialFolderPathW(int Csidl) {
    QStandardPaths::StandardLocation Location;
    switch (Csidl) {
    case CSIDL_DESKTOPDIRECTORY: Location = QStandardPaths::DesktopLocation; break;
    case CSIDL_PERSONAL: Location = QStandardPaths::DocumentsLocation; break;
    case CSIDL_APPDATA:
    // Roaming and local data share one folder here. The generic location carries no organization
    // or application name, so callers append their own.
    case CSIDL_LOCAL_APPDATA: Location = QStandardPaths::GenericDataLocation; break;
    case CSIDL_MYPICTURES: Location = QStandardPaths::PicturesLocation; break;
    case CSIDL_PROFILE: Location = QStandardPaths::HomeLocation; break;
    // Returning here also keeps the unset Location from being read below.
    default: return {};
    }
    return QStandardPaths::writableLocation(Location);
}

// The process is started detached and its result is not looked at, so the call returns without
// waiting for the file manager.
void ShowFilePropertiesW(QWidget*, const QString& Path) {
    // The desktop's file manager interface; the file travels as one argument, never through a shell.
    QProcess::startDetached(QStringLiteral("dbus-send"),
                            {QStringLiteral("--session"), QStringLiteral("--type=method_call"),
                             QStringLiteral("--dest=org.freedesktop.FileManager1"),
                             QStringLiteral("/org/freedesktop/FileManager1"),
                             QStringLiteral("org.freedesktop.FileManager1.ShowItemProperties"),
                             QStringLiteral("array:string:") + FileUrlForDBusArray(Path),
                             QStringLiteral("string:")});
}

void DeleteToRecycleBinW(const QString& Path) {
    if (FileExistsW(Path))
        QFile::moveToTrash(Path);
}

void ShowHelpContents(const QString& HelpFileName) {
    // An empty name keeps the help file set earlier. A name equal to its own file-name part has no
    // folder, so the program folder is put before it; one with a folder is used as given.
    if (!HelpFileName.isEmpty())
        ApplicationHelpFile = HelpFileName == ExtractFileNameW(HelpFileName) ? GetExeDirW() + HelpFileName : HelpFileName;
    ApplicationHelpCommand(HELP_FINDER, 0);
}

std::function<void(unsigned)> MessageBeepSink = [](unsigned) { QApplication::beep(); };

void MessageBeep(unsigned Sound) {
    // Calling an empty std::function would throw, so clearing the sink silences the sounds
    // instead.
    if (MessageBeepSink)
        MessageBeepSink(Sound);
}

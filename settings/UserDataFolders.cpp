/*
 * Turns the location codes in Prefs into folder paths and makes the folders on request. The path
 * functions work their result out afresh at each call, while the Ensure functions for templates
 * and keywords also store it in a global, so a changed setting reaches that global with the next
 * Ensure call.
 */
#include "settings/UserDataFolders.h"
#include "base/system/PathHelpers.h"

#include "platform/Cp932.h"
#include "settings/PrefsVariables.h"
#include "settings/ProgramTitle.h"
#include "base/system/ProgramFiles.h"
#include "base/system/SpecialFolders.h"
#include "base/system/UnicodeFiles.h"
#include "colouring/UserFountains.h"

#include <QDir>

std::string TemplateFolder;
QString KeywordsFolder;

namespace {

QString SubFolder(int LocationCode, const char* Name) {
    return GetUserDataFolder(LocationCode) + QString::fromLatin1(Name) + QDir::separator();
}

} // namespace

QString UserDataFolderOf(int LocationCode, const QString& AppDataFolder, const QString& ProgramTitle) {
    if (LocationCode == 0)
        return GetExeDirW();
    // With application data in /home/u/.config and the title Quillet, code 2 gives
    // /home/u/.config/MorvaSoft/UserCommon/ and code 1 gives /home/u/.config/MorvaSoft/Quillet/.
    const QString maker = IncludeTrailingPathDelimiterW(AppDataFolder) + QStringLiteral("MorvaSoft") + QDir::separator();
    return IncludeTrailingPathDelimiterW(maker + (LocationCode == 2 ? QStringLiteral("UserCommon") : ProgramTitle));
}

QString GetUserDataFolder(int LocationCode) {
    return UserDataFolderOf(LocationCode, GetSpecialFolderPathW(CSIDL_APPDATA), GetProgramTitle());
}

QString GetTemplateFolder() { return SubFolder(Prefs.FTemplateDirIchi, "Template"); }
QString GetKeywordsFolder() { return SubFolder(Prefs.FKeywordDirIchi, "Keywords"); }
QString GetMacroFolder() { return SubFolder(Prefs.FMacroDirIchi, "Macro"); }

bool EnsureTemplateFolder() {
    const QString folder = GetTemplateFolder();
    // Stored before the folder is made, so the global holds the path even when the result is
    // false.
    TemplateFolder = cp932::FromUnicode(folder);
    return ForceFoldersW(folder);
}

bool EnsureKeywordsFolder() {
    KeywordsFolder = GetKeywordsFolder();
    return ForceFoldersW(KeywordsFolder);
}

bool EnsureMacroFolder() { return ForceFoldersW(GetMacroFolder()); }

void LoadUserFountains() { ProgramUserFountains().LoadUserFountains(GetKeywordsFolder()); }

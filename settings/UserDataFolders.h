#pragma once
// The per-user data folders: by location code, 0 the program folder, 2 the maker's common folder
// "UserCommon", anything else the program's own folder below the maker's folder in the roaming
// application-data folder; and in them the Template, Keywords and Macro folders.
#include <QString>

#include <string>

// Always ends with the folder separator.
QString GetUserDataFolder(int LocationCode);
// The same for a given roaming application-data folder and program title.
QString UserDataFolderOf(int LocationCode, const QString& AppDataFolder, const QString& ProgramTitle);

QString GetTemplateFolder();
QString GetKeywordsFolder();
QString GetMacroFolder();
// Also make the folder with its missing parents; the first two remember it (TemplateFolder is
// Shift-JIS text, KeywordsFolder wide). False when the folder could not be made.
bool EnsureTemplateFolder();
bool EnsureKeywordsFolder();
bool EnsureMacroFolder();

extern std::string TemplateFolder;
extern QString KeywordsFolder;

// Reads the user colouring schemes of the program again from the Keywords folder.
void LoadUserFountains();

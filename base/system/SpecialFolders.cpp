/*
 * Maps numeric special-folder codes to Qt's standard locations and builds the maker's data folder
 * on that lookup.
 */
#include "base/system/SpecialFolders.h"

#include "base/system/UnicodeFiles.h"

#include <QStandardPaths>

QString GetSpecialFolderPathW(int Csidl) {
    QStandardPaths::StandardLocation Location;
    switch (Csidl) {
    case CSIDL_DESKTOPDIRECTORY: Location = QStandardPaths::DesktopLocation; break;
    case CSIDL_PERSONAL: Location = QStandardPaths::DocumentsLocation; break;
    case CSIDL_APPDATA:
    // Both application-data numbers lead to the same folder.
    case CSIDL_LOCAL_APPDATA: Location = QStandardPaths::GenericDataLocation; break;
    case CSIDL_MYPICTURES: Location = QStandardPaths::PicturesLocation; break;
    case CSIDL_PROFILE: Location = QStandardPaths::HomeLocation; break;
    // Returns at once, so Location is not read without a value.
    default: return {};
    }
    return QStandardPaths::writableLocation(Location);
}

QString GetMakerAppDataDir() {
    return IncludeTrailingPathDelimiterW(GetSpecialFolderPathW(CSIDL_APPDATA)) + QStringLiteral("MorvaSoft");
}

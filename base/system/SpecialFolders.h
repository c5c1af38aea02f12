#pragma once
// The desktop's special folders by number, and the maker's per-user data folder among them.
#include <QString>

// Special folder numbers the program asks for.
inline constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_APPDATA = 0x1A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;
inline constexpr int CSIDL_MYPICTURES = 0x27;
inline constexpr int CSIDL_PROFILE = 0x28;
// The folder of a special-folder number; empty for a number without one here.
QString GetSpecialFolderPathW(int Csidl);
// The per-user data folder of the maker: the roaming application-data folder + "MorvaSoft".
QString GetMakerAppDataDir();

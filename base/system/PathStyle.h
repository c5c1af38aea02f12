#pragma once
// The two spellings of a file name the name helpers understand. Real file names here are POSIX
// names, where "\" and ":" are ordinary characters; the Windows spelling ("C:\dir\name",
// "\\server\share") is what stored settings and lists written on Windows hold.
#include <QChar>

enum class PathStyle { Windows, Posix };

inline constexpr PathStyle NativePathStyle = PathStyle::Posix;

// The folder delimiter of the style: "\" or "/".
inline QChar PathDelimiterOf(PathStyle Style) { return Style == PathStyle::Windows ? u'\\' : u'/'; }

inline bool IsPathDelimiterChar(QChar C, PathStyle Style) { return C == PathDelimiterOf(Style); }

// The characters after which a file name starts: the folder delimiter, and the drive
// delimiter ":" in the Windows spelling.
inline bool IsNameDelimiterChar(QChar C, PathStyle Style) {
    return C == PathDelimiterOf(Style) || (Style == PathStyle::Windows && C == u':');
}

// How long the shortest folder name is: "C:\" or "/".
inline int RootLengthOf(PathStyle Style) { return Style == PathStyle::Windows ? 3 : 1; }

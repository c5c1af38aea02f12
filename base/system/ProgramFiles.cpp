/*
 * Derives the product's name and the paths of its ini files from the path of the running program.
 * ProductFileNameOf drops the "2" that marks the program file, and the ini names are built on its
 * result. The functions that take a path and a style work on text alone; the others ask the
 * running application.
 */
#include "base/system/ProgramFiles.h"

#include "base/system/StringHelpers.h"
#include "base/system/UnicodeFiles.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString ProgramPath() { return QCoreApplication::applicationFilePath(); }

} // namespace

QString GetExeDirW() { return IncludeTrailingPathDelimiterW(QCoreApplication::applicationDirPath()); }

std::string GetExeBaseName() { return WideToLocaleSJIS(QFileInfo(ProgramPath()).completeBaseName()); }

QString ProductFileNameOf(const QString& ProgramPath, PathStyle Style) {
    const QString Folder = ExtractFilePathW(ProgramPath, Style);
    QString Name = ExtractFileNameW(ProgramPath, Style);
    // Changes the name only, so a folder such as "v2.0" stays. "App2.exe" becomes "App.exe", and
    // every "2." in the name is replaced.
    Name.replace(QStringLiteral("2."), QStringLiteral("."));
    // Programs here have no extension: "Quillet2" is the product "Quillet".
    if (!Name.contains(u'.') && Name.endsWith(u'2') && Name.size() > 1)
        Name.chop(1);
    return Folder + Name;
}

QString GetProgramFileName() { return ProductFileNameOf(ProgramPath()); }

QString ProgramFolderIniName(const QString& Name) {
    // A folder in Name is dropped: "/etc/x.conf" gives "x.ini" in the program's folder.
    return GetExeDirW() + ChangeFileExtW(ExtractFileNameW(Name), QStringLiteral(".ini"));
}

QString ProgramIniFileNameOf(const QString& ProgramPath, PathStyle Style) {
    const QString Product = ProductFileNameOf(ProgramPath, Style);
    return ExtractFilePathW(Product, Style) + ChangeFileExtW(ExtractFileNameW(Product, Style), QStringLiteral(".ini"), Style);
}

QString GetProgramIniFileName() { return ProgramFolderIniName(GetProgramFileName()); }

/*
 * Checks that the settings file sits beside the program with .ini for its extension, that Quillet2
 * loses its 2 while other names stay, and that dots in folder names are left alone.
 */
#include "base/system/ProgramFiles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(ProgramFiles, ProductIniFileBesideTheProgram) {
    struct Case {
        const char* Program;
        PathStyle Style;
        const char* Ini;
    } Cases[] = {
        {"C:\\Apps\\Quillet2.exe", PathStyle::Windows, "C:\\Apps\\Quillet.ini"},
        {"C:\\v2.0\\Quillet2.exe", PathStyle::Windows, "C:\\v2.0\\Quillet.ini"},
        {"C:\\Apps\\grep.exe", PathStyle::Windows, "C:\\Apps\\grep.ini"},
        {"/opt/quillet/Quillet2", PathStyle::Posix, "/opt/quillet/Quillet.ini"},
        {"/opt/v2.0/LoadQuillet", PathStyle::Posix, "/opt/v2.0/LoadQuillet.ini"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(ProgramIniFileNameOf(QString::fromUtf8(C.Program), C.Style), QString::fromUtf8(C.Ini)) << C.Program;
    // The running program's file must follow the same rule, applied to its own path.
    EXPECT_EQ(GetProgramIniFileName(), ProgramIniFileNameOf(QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(GetExeDirW().endsWith(u'/'));
}

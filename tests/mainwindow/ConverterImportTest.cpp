// Whether the office-file converter is at hand: only when the program the settings choose exists.
#include "tests/mainwindow/MainWindowFixture.h"

#include "settings/PrefsVariables.h"
#include "mainwindow/ConverterImport.h"

namespace {

TEST(ConverterImport, TheConverterIsAtHandWhenTheChosenProgramExists) {
    QTemporaryDir Dir{QStringLiteral("/tmp/qconv-XXXXXX")};
    const std::string Saved = Prefs.FXdoc2txtExe;
    Prefs.FXdoc2txtExe = WriteTestFile(Dir, "convert", "#!/bin/sh\n").toStdString();
    EXPECT_TRUE(IsXdoc2txtAvailable());
    Prefs.FXdoc2txtExe = Dir.filePath(QStringLiteral("none")).toStdString();
    EXPECT_FALSE(IsXdoc2txtAvailable());
    Prefs.FXdoc2txtExe = Saved;
}

} // namespace

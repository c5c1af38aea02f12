// In companions_tests: it reads the mark in every built program, the companions among them.
// Every program of the system, as this tree builds it, carries the identity block by which the
// others know it: an optimised link must not drop it.
#include "platform/ProgramIdentity.h"

#include <gtest/gtest.h>

TEST(ProgramMark, EveryProgramOfTheSystemCarriesIt) {
    for (const char* Program : {EDITOR_PROGRAM, GREP_PROGRAM, LAUNCHER_PROGRAM, LOADER_PROGRAM, UNINSTALLER_PROGRAM}) {
        TFileInfo Info;
        Info.SetFileName(QString::fromLocal8Bit(Program));
        EXPECT_EQ(Info.CompanyName(), kMakerCompanyName) << Program;
        EXPECT_TRUE(IsMakerProgram(QString::fromLocal8Bit(Program))) << Program;
    }
}

#pragma once
// A document editor holding three rows, for the edit commands.
#include "editor/MorvaEditorSP.h"
#include "engine/EditorStrings.h"

#include <gtest/gtest.h>

class EditorCommandTest : public testing::Test {
protected:
    void SetUp() override { Editor.SetText("first line\r\nsecond\r\nthird"); }
    std::string Text() const { return Editor.Lines()->Text(); }
    TMorvaEditorSP Editor;
};

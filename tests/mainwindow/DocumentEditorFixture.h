#pragma once
// A shown main window with a document editor of a given number of lines, for the tests of the
// routines that work on an editor.
#include "tests/mainwindow/MainWindowFixture.h"

#include "editor/MorvaEditorSP.h"
#include "engine/EditorStrings.h"

#include <QCoreApplication>

#include <string>

class EditorRoutines : public MainWindowTest {
protected:
    TMorvaEditorSP& Editor(int Lines) {
        TKestMainForm& Window = MakeForm();
        Window.resize(600, 400);
        ShowAndSettle(Window);
        TMorvaEditorSP* Made = Window.NewEditor(QString());
        std::string Text;
        for (int i = 1; i <= Lines; ++i)
            Text += "line " + std::to_string(i) + "\r\n";
        Made->Lines()->SetText(Text);
        Made->resize(500, 200);
        QCoreApplication::processEvents();
        return *Made;
    }
};

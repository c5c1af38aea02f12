// The editor program: opens each file named on the command line in a tab.
#include "EditorWindow.h"
#include "EngineStartup.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitializeEngine();
    int result = 0;
    {
        TEditorWindow window;
        for (const QString& name : app.arguments().mid(1))
            window.OpenFile(name);
        window.show();
        result = app.exec();
    }
    FinalizeEngine();
    return result;
}

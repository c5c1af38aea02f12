// Shows the editor control over a Shift-JIS file, to look at it or to take a screenshot of it:
//
//     ShowEditor FILE [--shot PNG] [--size WIDTHxHEIGHT]
//
// With --shot the picture is saved and the program ends (QT_QPA_PLATFORM=offscreen needs no display).
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "bench/ShowcaseEditor.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString shot;
    QSize size(900, 600);
    for (qsizetype k = 0; k + 1 < args.size();) {
        if (args[k] == QLatin1String("--shot")) {
            shot = args[k + 1];
            args.remove(k, 2);
        } else if (args[k] == QLatin1String("--size")) {
            const QStringList parts = args[k + 1].split(QLatin1Char('x'));
            if (parts.size() == 2)
                size = QSize(parts[0].toInt(), parts[1].toInt());
            args.remove(k, 2);
        } else {
            ++k;
        }
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: ShowEditor FILE [--shot PNG] [--size WIDTHxHEIGHT]\n");
        return 2;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ShowEditor: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    InitializeEngine();
    int result = 0;
    {
        TEditor editor;
        DressForShow(editor);
        editor.ShowScrollBars(TEditor::ssBoth);
        editor.resize(size);
        editor.setWindowTitle(args[0]);
        editor.show();
        editor.Lines()->SetText(file.readAll().toStdString());
        if (shot.isEmpty()) {
            result = app.exec();
        } else {
            QApplication::processEvents();
            if (!editor.grab().save(shot)) {
                std::fprintf(stderr, "ShowEditor: cannot write %s\n", qPrintable(shot));
                result = 1;
            }
        }
    }
    FinalizeEngine();
    return result;
}

// Painting of the editor control, offscreen: a full repaint of a view 240 columns by 60 rows of
// coloured Shift-JIS text, and a scroll by one row (the moved pixels plus the one new row painted).
// Prints "paint-full SECONDS" and "scroll-row SECONDS", each the median of its runs. With
// "decorated", the view is a document editor showing find hits, a highlight text, the caret row and
// the marks of blanks and double-byte characters.
//
//     PaintBench SJIS-FILE [decorated]
#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSPQu.h"
#include "bench/ShowcaseEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {
double Median(std::vector<double> Values) {
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// What a document window shows over the text: hits of "の", "に" highlighted, the caret row coloured,
// blanks, tabs, full-width blanks and double-byte characters marked.
void Decorate(TMorvaEditorSPQu& Editor) {
    Editor.SetFindString("\x82\xcc");
    Editor.ExMarks()->FindMark()->SetVisible(true);
    Editor.SetHighlightText("\x82\xc9");
    Editor.SetHighlightEnabled(true);
    for (TEditorMark* mark : {Editor.ExMarks()->CurrentLine(), Editor.ExMarks()->SpaceMark(), Editor.ExMarks()->TabMark(),
                              Editor.ExMarks()->DBSpaceMark(), Editor.ExMarks()->DoubleByte()})
        mark->SetVisible(true);
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool decorated = argc == 3 && std::string_view(argv[2]) == "decorated";
    if (argc != 2 && !decorated) {
        std::fprintf(stderr, "usage: PaintBench SJIS-FILE [decorated]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "PaintBench: cannot read %s\n", argv[1]);
        return 1;
    }
    InitializeEngine();
    {
        TMorvaEditorSPQu document;
        TEditor plain;
        TEditor& editor = decorated ? static_cast<TEditor&>(document) : plain;
        DressForShow(editor);
        if (decorated)
            Decorate(document);
        editor.resize(800, 600);
        editor.show();
        // Lines long enough to fill all 240 columns.
        std::string text;
        for (const QByteArray& line : file.read(4'000'000).split('\n')) {
            std::string row = line.trimmed().toStdString();
            while (!row.empty() && row.size() < 260)
                row += ' ' + row;
            text += row + "\r\n";
        }
        editor.Lines()->SetText(text);
        QApplication::processEvents();
        editor.resize(editor.GetLeftMargin() + 240 * editor.CharWidth() + editor.CharWidth() / 2 + 1,
                      editor.GetTopMargin() + 5 + 60 * editor.RowHeight());
        QApplication::processEvents();
        if (editor.VisibleColCount() != 240 || editor.VisibleRowCount() != 60) {
            std::fprintf(stderr, "PaintBench: the view is %d x %d\n", editor.VisibleColCount(), editor.VisibleRowCount());
            return 1;
        }
        QElapsedTimer timer;
        std::vector<double> full, scroll;
        for (int k = 0; k < 31; ++k) {
            timer.start();
            editor.viewport()->repaint();
            QApplication::processEvents();
            full.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        }
        for (int k = 0; k < 201; ++k) {
            timer.start();
            editor.ScrollRows(1);
            QApplication::processEvents();
            scroll.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        }
        std::printf("paint-full %.6f\nscroll-row %.6f\n", Median(full), Median(scroll));
    }
    FinalizeEngine();
    return 0;
}

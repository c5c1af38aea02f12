// Typing into a large wrapped text, for bench/figures/typing.sh: 10,000 key events (text, with Enter
// after every 72 characters) at the middle of a 1,000,000-row text with word wrap on, each followed
// by the repaint it caused, on an offscreen control. Prints "typing-per-key SECONDS" (the mean).
// With "document", the control is a document editor matching brackets at the caret, colouring the
// caret row and marking the hits of a find text.
//
//     TypingBench [document]
#include "bench/BenchText.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "editor/MorvaEditorSPQu.h"

#include <QApplication>
#include <QKeyEvent>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool document = argc == 2 && std::string_view(argv[1]) == "document";
    TMorvaEditorSPQu decorated;
    TEditor plain;
    TEditor& editor = document ? static_cast<TEditor&>(decorated) : plain;
    if (document) {
        decorated.SetKakko(true);
        decorated.ExMarks()->CurrentLine()->SetVisible(true);
        decorated.SetFindString("fox");
        decorated.ExMarks()->FindMark()->SetVisible(true);
    }
    editor.resize(1000, 700);
    editor.show();
    editor.CreateHandle();
    editor.WrapOption()->SetWrapByte(40);
    editor.SetWordWrap(true);
    editor.Lines()->SetText(MillionRows());
    editor.setFocus();
    editor.SetRowCol(editor.GetRowCount() / 2, 4);
    QApplication::processEvents();

    const QString letters = QStringLiteral("the (quick) brown fox \u3042\u3044\u3046 jumps [over] 123 ");
    constexpr int Keys = 10'000;
    const int rowsBefore = editor.GetRowCount();
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < Keys; ++k) {
        const bool enter = k % 73 == 72;
        const QString typed = enter ? QStringLiteral("\r") : QString(letters.at(k % letters.size()));
        QKeyEvent press(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(&editor, &press);
        QKeyEvent release(QEvent::KeyRelease, enter ? Qt::Key_Return : Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(&editor, &release);
        QApplication::processEvents(); // the repaint the key caused
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Every Enter added a row at least: the keys really went into the text.
    if (editor.GetRowCount() < rowsBefore + Keys / 73) {
        std::fprintf(stderr, "TypingBench: the keys did not reach the text\n");
        return 1;
    }
    std::printf("typing-per-key %.9f\n", seconds / Keys);
    return 0;
}

// Opening and saving a document as the editor program does it:
//
//   DocOpenBench open FILE        threaded load (detection included) up to the first painted screen:
//                                 seconds, then the process's peak memory in bytes
//   DocOpenBench save FILE OUT    FILE loaded, then saved to OUT in its own encoding and line end:
//                                 seconds of the save
//   DocOpenBench jump-end FILE TYPE
//                                 FILE opened in the colouring of type index TYPE (18 the plain text's,
//                                 which the main window gives a .txt file, 4 C/C++) and painted at its
//                                 top, then Ctrl+End: seconds up to the painted screen at the end, and
//                                 up to that screen painted in the states of a scan from the top
#include "colouring/FountainLoader.h"
#include "engine/EngineStartup.h"
#include "engine/Fountain.h"
#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

namespace {

bool WaitForLoad(TMorvaEditorSP& editor) {
    while (editor.FLoading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return editor.FLoadSucceeded;
}

int Open(const QString& file) {
    TMorvaEditorSP editor;
    editor.resize(900, 600);
    editor.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    editor.LoadFile(file, 9, 0);
    if (!WaitForLoad(editor))
        return 1;
    // Painted into its window, as a user sees it: a copy of the screen in an image of the bench's own
    // would count memory that no editor holds.
    editor.repaint();
    const double seconds = timer.nsecsElapsed() / 1e9;
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("open %.9f\npeak-bytes %lld\nrows %d\n", seconds, static_cast<long long>(usage.ru_maxrss) * 1024,
                editor.GetRowCount());
    return 0;
}

int JumpEnd(const QString& file, int type) {
    const std::unique_ptr<TFountain> scheme(TFountainLoader::CreateFountain(type));
    if (!scheme) {
        std::fprintf(stderr, "no built-in colouring of type %d\n", type);
        return 2;
    }
    TMorvaEditorSP editor;
    editor.SetFountain(scheme.get());
    editor.resize(900, 600);
    editor.show();
    // The view follows the caret only with the focus.
    QApplication::setActiveWindow(&editor);
    editor.setFocus();
    editor.LoadFile(file, 9, 0);
    if (!WaitForLoad(editor))
        return 1;
    QImage screen(editor.size(), QImage::Format_RGB32);
    editor.render(&screen);
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(&editor, &press);
    editor.render(&screen);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (editor.Row() < editor.GetRowCount() - 1 || editor.TopRow() == 0) {
        std::fprintf(stderr, "Ctrl+End left the caret on row %d of %d, the view at row %d\n", editor.Row(),
                     editor.GetRowCount(), editor.TopRow());
        return 1;
    }
    // A colouring whose states span lines may have painted the end before the states up to it were
    // known: they are scanned between events, and the screen is painted again when they are.
    const int last = editor.GetRowCount() - 1;
    while (editor.ScreenStrings().GetBracketIndex(last) == -2)
        QCoreApplication::processEvents();
    editor.render(&screen);
    std::printf("jump-end %.9f\nexact-colours %.9f\n", seconds, timer.nsecsElapsed() / 1e9);
    return 0;
}

int Save(const QString& file, const QString& out) {
    TMorvaEditorSP editor;
    editor.LoadFile(file, 9, 0);
    if (!WaitForLoad(editor))
        return 1;
    QElapsedTimer timer;
    timer.start();
    if (!editor.Save(out, editor.FEncoding, editor.FLineEnd, false, false))
        return 1;
    std::printf("save %.9f\n", timer.nsecsElapsed() / 1e9);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InitializeEngine();
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("open"))
        return Open(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("save"))
        return Save(args[2], args[3]);
    if (args.size() == 4 && args[1] == QLatin1String("jump-end"))
        return JumpEnd(args[2], args[3].toInt());
    std::fprintf(stderr, "usage: DocOpenBench open FILE | save FILE OUT | jump-end FILE TYPE\n");
    return 2;
}

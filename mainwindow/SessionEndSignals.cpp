#include "mainwindow/SessionEndSignals.h"

#include "platform/FileNameCodec.h"
#include "editor/MorvaEditorSP.h"
#include "editor/RecoveryCopies.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/WindowFamily.h"
#include "platform/LocalSocket.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The signal handler's way into the event loop: it writes the signal's number here.
int SignalPipe[2] = {-1, -1};

void PassSignal(int Signal) {
    const int Saved = errno;
    const unsigned char Byte = static_cast<unsigned char>(Signal);
    [[maybe_unused]] const ssize_t Written = ::write(SignalPipe[1], &Byte, 1);
    errno = Saved;
}

[[noreturn]] void EndSession(TKestMainForm& Form, int Signal) {
    KeepUnsavedDocuments();
    Form.MainFormClosing();
    // The hand-over socket goes with the process, as at a normal end: the next start finds no file
    // of a dead editor in the user's runtime folder.
    CloseLocalListeners();
    // Nothing is asked and no window closes: what the user had is kept, and the session is not held.
    std::_Exit(128 + Signal);
}

} // namespace

int KeepUnsavedDocuments() {
    int Lost = 0;
    for (TMorvaEditorSP* Editor : ModifiedDocuments()) {
        // An untitled document is named by its caption.
        const QString Original = Editor->FFileName.isEmpty() ? GetDocumentName(Editor) : Editor->FFileName;
        const bool Kept = KeepUnsavedText(EncodeFileName(Original).toStdString(), [Editor](const std::string& Copy) {
            return Editor->SaveToFileInEncoding(DecodeFileName(Copy.c_str()), Editor->FEncoding, Editor->FLineEnd,
                                                false);
        });
        Lost += Kept ? 0 : 1;
    }
    return Lost;
}

void InstallSessionEndSignals(TKestMainForm& Form) {
    if (SignalPipe[0] < 0 && ::pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* Notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, &Form);
    QObject::connect(Notifier, &QSocketNotifier::activated, &Form, [&Form] {
        unsigned char Byte = 0;
        if (::read(SignalPipe[0], &Byte, 1) == 1)
            EndSession(Form, Byte);
    });
    struct sigaction Action {};
    Action.sa_handler = PassSignal;
    sigemptyset(&Action.sa_mask);
    Action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &Action, nullptr);
    ::sigaction(SIGHUP, &Action, nullptr);
}

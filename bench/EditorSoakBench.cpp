// The editor's memory over a long session: CYCLES rounds over 22 documents of about 10 KB, each
// round opening one, typing at its end, finding, replacing all without a question, saving and
// closing it, on the real main window (offscreen). Prints the anonymous memory the process holds
// after every 100 rounds, in KB, as "soak-rounds N anon-kb K" lines; the growth of the first 100
// rounds (caches, first use) is the yardstick for the growth of each later 100.
//
//     EditorSoakBench [CYCLES]      (500 when not given)
#include "base/forms/BasicForm.h"
#include "mainwindow/DocumentSave.h"
#include "mainwindow/KestMainForm.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "services/OpenRequest.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "encoding/SearchOptions.h"
#include "settings/ProgramTitle.h"
#include "settings/SettingsParts.h"
#include "mainwindow/Startup.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kDocuments = 22;
// The run needs at least two of these spans: the first 100 rounds give the yardstick and a later
// 100 is held against it.
constexpr int kReport = 100;

// The anonymous memory of the process (heap and anonymous maps), in KB.
long AnonymousKb() {
    QFile Status(QStringLiteral("/proc/self/status"));
    if (!Status.open(QIODevice::ReadOnly))
        throw std::runtime_error("/proc/self/status cannot be read");
    // A line such as "RssAnon:", a tab, "1234 kB" loses its first 8 characters and the outer
    // blanks, and the part before the next space, 1234, is the result.
    for (const QByteArray& Line : Status.readAll().split('\n'))
        if (Line.startsWith("RssAnon:"))
            return Line.mid(8).trimmed().split(' ').value(0).toLong();
    throw std::runtime_error("no RssAnon in /proc/self/status");
}

// Runs up to five short passes, so that events posted while handling others get their turn too.
void Pump() {
    for (int Round = 0; Round < 5; ++Round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // processEvents leaves deleteLater objects alone here, as no event loop runs around it.
    // Without this call closed widgets would pile up and be counted as growth.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// sendEvent delivers straight to the target and returns once it is handled, so the focus does not
// matter and both events can live on the stack.
void Key(QWidget* Target, int Code, Qt::KeyboardModifiers Modifiers = {}, const QString& Text = {}) {
    QKeyEvent Press(QEvent::KeyPress, Code, Modifiers, Text);
    QKeyEvent Release(QEvent::KeyRelease, Code, Modifiers, Text);
    QCoreApplication::sendEvent(Target, &Press);
    QCoreApplication::sendEvent(Target, &Release);
}

void Command(TKestMainForm& Form, const char* Name) {
    QAction* Action = Form.Action(QString::fromLatin1(Name));
    if (!Action)
        throw std::runtime_error(std::string("no command ") + Name);
    Action->trigger();
}

std::vector<QString> WriteDocuments(const QTemporaryDir& Dir) {
    std::vector<QString> Paths;
    for (int Document = 0; Document < kDocuments; ++Document) {
        QByteArray Text;
        // Each line holds "cat" once, so a replace-all has 250 places to change. A line takes 36
        // to 39 bytes, which makes about 9.5 KB a file.
        for (int Line = 0; Line < 250; ++Line)
            Text += "the cat sat on mat " + QByteArray::number(Line) + " of document " + QByteArray::number(Document) + "\r\n";
        const QString Path = Dir.filePath(QStringLiteral("soak%1.txt").arg(Document));
        QFile File(Path);
        if (!File.open(QIODevice::WriteOnly) || File.write(Text) != Text.size())
            throw std::runtime_error("cannot write " + Path.toStdString());
        Paths.push_back(Path);
    }
    return Paths;
}

// One round on one document; the replacement swaps the word back and forth from round to round.
void Round(TKestMainForm& Form, const QString& Path, bool Forth) {
    TMorvaEditorSP* Editor = Form.NewEditor(TOpenRequest(Path));
    if (!Editor)
        throw std::runtime_error("the document did not open");
    QElapsedTimer Waited;
    Waited.start();
    // FLoading is cleared while events are handled, so the wait has to keep processing them; it
    // lasts ten seconds at most.
    while (Editor->FLoading && Waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Key(Editor, Qt::Key_End, Qt::ControlModifier);
    Key(Editor, Qt::Key_X, {}, QStringLiteral("x"));
    // The messages below carry just the editor; the words and options are put in the form's fields
    // before they are sent.
    Form.FindString = Form.FindHistoryText = Forth ? "cat" : "dog";
    Form.ReplaceString = Forth ? "dog" : "cat";
    Form.ExSearchOptions = {};
    Form.SearchOptions = sfrDown;
    SendMessage(&Form, WM_FINDREQUEST, WindowParam(Editor), 0);
    Pump();
    Form.SearchOptions = TSearchOptions(sfrReplaceAll) | sfrReplaceAllFile;
    SendMessage(&Form, WM_REPLACEREQUEST, WindowParam(Editor), 0);
    Pump();
    // Saving comes before closing, since the close question is answered with mrNo: an unsaved swap
    // would be lost and the file's next visit would look for a word it does not hold.
    Command(Form, "ActionFileSave");
    Command(Form, "ActionCloseActiveTab");
    Pump();
}

} // namespace

int main(int argc, char** argv) {
    // The platform is picked when QApplication is constructed, so this has to come first; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    const int Cycles = argc > 1 ? std::atoi(argv[1]) : 500;
    // atoi gives 0 for text that is no number, so that ends here as well.
    if (Cycles < 2 * kReport) {
        std::fputs("usage: EditorSoakBench [CYCLES of 200 or more]\n", stderr);
        return 2;
    }
    // Declared outside the try block, so the folder outlives the form, also when an exception
    // unwinds it.
    QTemporaryDir Dir;
    try {
        // Set before the form exists, so that settings go to the temporary folder instead of the
        // user's own.
        SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
        ReportUnreadablePrefs = [](const QStringList&) {};
        Prefs.FExitStyle = 0;
        Prefs.FOpenLastFiles = 0;
        Prefs.FSetLastFiles = false;
        Prefs.FWatchAcitive = false;
        Prefs.FBackUpFile = false;
        InstanceTitle = GetProgramTitle();
        // A failed save ends the run with status 1 instead of waiting for an answer nobody gives.
        SaveServices().ShowError = [](QWidget*, const QString& Message) {
            throw std::runtime_error("save failed: " + Message.toStdString());
        };
        SaveServices().AskYesCancel = [](QWidget*, const QString&) { return mrCancel; };
        const std::vector<QString> Paths = WriteDocuments(Dir);
        auto Form = std::make_unique<TKestMainForm>();
        Form->AskSaveDocument = [](TMorvaEditorSP*) { return mrNo; };
        Form->ShowNoticeBox = [](const QString&, int, int) { return mrOk; };
        Form->AskExitStyle = [] { return 0; };
        Form->AskConfirmExit = [](bool&) { return true; };
        Form->ensurePolished();
        Prefs.FExitConfirmSomeTabs = Prefs.FConfirmSetLastFiles = false;
        std::printf("soak-rounds 0 anon-kb %ld\n", AnonymousKb());
        for (int Done = 0; Done < Cycles; ++Done) {
            // The direction flips after each full pass over the files: rounds 0 to 21 turn "cat"
            // into "dog", 22 to 43 turn it back. Round 45 takes file 1, forth again.
            Round(*Form, Paths[std::size_t(Done % kDocuments)], (Done / kDocuments) % 2 == 0);
            // With 250 cycles the last figure is that of round 200.
            if ((Done + 1) % kReport == 0)
                std::printf("soak-rounds %d anon-kb %ld\n", Done + 1, AnonymousKb());
        }
        std::fflush(stdout);
        // The form goes while the temporary registry folder is still set, so anything it stores on
        // closing lands there.
        Form.reset();
        SetRegistryFolder(QString());
    } catch (const std::exception& Failure) {
        std::fprintf(stderr, "EditorSoakBench: %s\n", Failure.what());
        return 1;
    }
    return 0;
}

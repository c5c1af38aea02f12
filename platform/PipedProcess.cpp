/*
 * Starts a child process whose output and error share one pipe, then alternates between asking
 * whether it ended and handing on what the pipe holds. RunPiped runs that loop, Spawn builds the
 * child's arguments and descriptors, and Drain empties the pipe without blocking. The pipe closes
 * on every return through the destructor of TPipe, but the child must be reaped by hand, by the
 * loop's waitpid or by Kill.
 */
#include "platform/PipedProcess.h"

#include "platform/FileNameCodec.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr std::size_t kChunk = 1024;
constexpr int kPollMilliseconds = 50;

class TPipe {
public:
    ~TPipe() {
        Close(Ends[0]);
        Close(Ends[1]);
    }
    // The close-on-exec flag keeps both ends out of the child; only the copies that adddup2 makes
    // in Spawn reach it.
    bool Open() { return pipe2(Ends, O_CLOEXEC) == 0; }
    static void Close(int& End) {
        if (End >= 0)
            close(End);
        End = -1;
    }
    int Ends[2] = {-1, -1};
};

bool Spawn(const QString& Program, const QStringList& Arguments, int Output, pid_t& Child) {
    std::vector<std::string> Words{EncodeFileName(Program).toStdString()};
    for (const QString& Argument : Arguments)
        Words.push_back(EncodeFileName(Argument).toStdString());
    // Argv points into the strings of Words, so Words must not grow once this is filled.
    std::vector<char*> Argv;
    for (std::string& Word : Words)
        Argv.push_back(Word.data());
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Output, STDERR_FILENO);
    const int Error = posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    return Error == 0;
}

void Kill(pid_t Child) {
    kill(Child, SIGKILL);
    while (waitpid(Child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Reads what waits in the pipe; the failed step or None.
TPipedStep Drain(int Input, const TPipedRun& Run) {
    for (;;) {
        int Waiting = 0;
        if (ioctl(Input, FIONREAD, &Waiting) != 0)
            return TPipedStep::Peek;
        // Reading no more than FIONREAD counted keeps read() from blocking while the child is
        // silent.
        if (Waiting <= 0)
            return TPipedStep::None;
        char Buffer[kChunk];
        const ssize_t Read = read(Input, Buffer, std::min<std::size_t>(kChunk, std::size_t(Waiting)));
        if (Read < 0 && errno == EINTR)
            continue;
        if (Read <= 0)
            return TPipedStep::Read;
        if (Run.OnOutput)
            Run.OnOutput(Buffer, std::size_t(Read));
    }
}

} // namespace

TPipedStep RunPiped(const QString& Program, const QStringList& Arguments, const TPipedRun& Run) {
    TPipe Pipe;
    if (!Pipe.Open())
        return TPipedStep::CreatePipe;
    pid_t Child = 0;
    if (!Spawn(Program, Arguments, Pipe.Ends[1], Child))
        return TPipedStep::CreateProcess;
    // The parent needs only the read end; a write end left open here would hide that the child
    // closed its output.
    TPipe::Close(Pipe.Ends[1]);
    for (;;) {
        if (Run.ShouldStop && Run.ShouldStop()) {
            Kill(Child);
            return TPipedStep::Stopped;
        }
        int Status = 0;
        // Asked before draining: once the child has ended, all it wrote is already in the pipe, so
        // the drain below still delivers its last output.
        pid_t Ended = waitpid(Child, &Status, WNOHANG);
        if (Ended < 0 && errno == EINTR)
            continue;
        if (Ended < 0)
            return TPipedStep::ExitCode; // nothing left to reap
        if (const TPipedStep Failed = Drain(Pipe.Ends[0], Run); Failed != TPipedStep::None) {
            // Only a child still running is killed; a reaped one's process id may already belong
            // to another process.
            if (Ended == 0)
                Kill(Child);
            return Failed;
        }
        if (Ended == Child)
            return TPipedStep::None;
        pollfd Wait{Pipe.Ends[0], POLLIN, 0};
        // A program that closed its output but runs on would wake the poll at once: wait instead.
        if (poll(&Wait, 1, kPollMilliseconds) > 0 && !(Wait.revents & POLLIN))
            poll(nullptr, 0, kPollMilliseconds);
    }
}

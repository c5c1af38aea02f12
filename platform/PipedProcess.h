#pragma once
// Runs a program with its standard output and standard error on one pipe and reads what it prints
// while it runs, telling which step failed: making the pipe, starting the program, asking whether
// it still runs, asking how much is waiting in the pipe, or reading it.
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

enum class TPipedStep { None, CreatePipe, CreateProcess, ExitCode, Peek, Read, Stopped };

struct TPipedRun {
    // Handed every piece read from the pipe.
    std::function<void(const char* Data, std::size_t Size)> OnOutput;
    // Asked between polls; true kills the program and ends the run as Stopped.
    std::function<bool()> ShouldStop;
};

// Starts Program (looked up on PATH when it names no folder) with Arguments, no shell, standard
// input the null device, and polls until it ends. Returns the step that failed, None when the
// program ran to its end. A failure after the start ends the polling; the program is then killed.
TPipedStep RunPiped(const QString& Program, const QStringList& Arguments, const TPipedRun& Run);

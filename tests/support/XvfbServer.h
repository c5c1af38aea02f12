#pragma once
// A virtual X display for one test program: the server picks a free display number and says which,
// draws OpenGL in software, and ends with the program. Start it before the application object and
// point the program at it with UseDisplay.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

class XvfbServer {
public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }

    // Starts the server and waits until it takes connections; false when it cannot run.
    bool Start() {
        int Pipe[2];
        if (pipe(Pipe) != 0)
            return false;
        FPid = fork();
        if (FPid == 0) {
            close(Pipe[0]);
            const std::string Fd = std::to_string(Pipe[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", Fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                   "+extension", "GLX", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(Pipe[1]);
        if (FPid < 0) {
            close(Pipe[0]);
            return false;
        }
        // The server writes its display number once it is ready, or closes the pipe when it fails.
        std::string Number;
        char C;
        while (read(Pipe[0], &C, 1) == 1 && C != '\n')
            Number += C;
        close(Pipe[0]);
        if (Number.empty())
            return false;
        FDisplay = ":" + Number;
        return true;
    }

    // The program's windows go to this display, through the X platform, with OpenGL in software.
    // The software driver stays loaded to the end, so that the leak check at exit still knows whose
    // its memory is.
    void UseDisplay() const {
        setenv("DISPLAY", FDisplay.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        unsetenv("WAYLAND_DISPLAY");
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    }

    const std::string& Display() const { return FDisplay; }

private:
    pid_t FPid = -1;
    std::string FDisplay;
};

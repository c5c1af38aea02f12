#pragma once
// The single-instance channel of the editor: a lock that exists exactly as long as an editor process
// runs, and a local socket on which the running editor takes the arguments of a second start. The
// grep tool serves the same framed channel, one socket per process, for the editor that started it.
//
// Both live in a folder of the user's that only the user can open. The server also checks the user
// id of every peer, so that no other user's process can hand names to the editor; a client likewise
// talks only to a server of its own user. Every wait has a time limit.
#include "platform/HandOverFrame.h"
#include "platform/LocalSocket.h"

#include <QObject>
#include <QString>
#include <functional>

class TPeerConnection;

// The name of the editor's lock and socket.
inline constexpr const char* kEditorInstanceName = "Kestrin";

// The folder of the lock and the socket: "quillet" in $XDG_RUNTIME_DIR, else /tmp/quillet-<uid>;
// made with mode 0700 when missing. Empty when it cannot be made or is not the user's own private
// folder (another owner, a link, or open to others and not ours to close).
QString UserRuntimeFolder();
// The socket of the instance Name in the user's runtime folder; empty when there is no such folder.
QString InstanceSocketPath(const QString& Name);

// The socket of the grep tool process ProcessId in the user's runtime folder; empty without one.
QString GrepToolChannelPath(long long ProcessId);

// A lock file held with flock: taken by the first editor process, dropped by the kernel when that
// process ends, however it ends.
class TInstanceLock {
public:
    TInstanceLock() = default;
    ~TInstanceLock() { Release(); }
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // Takes the lock named Name in Folder without waiting. False when another holder has it; a lock
    // that cannot be made at all counts as taken by us (the program then runs on its own).
    bool Acquire(const QString& Folder, const QString& Name);
    // Takes the lock, waiting for as long as another holder keeps it. False when it cannot be made.
    bool Wait(const QString& Folder, const QString& Name);
    void Release();
    bool Held() const { return FHandle >= 0; }

private:
    // Opens the lock file and locks it with Operation; the errno of a failure, 0 on success.
    int Lock(const QString& Folder, const QString& Name, int Operation);

    int FHandle = -1;
};

// The user id of the process at the other end of a connected local socket; -1 when unknown.
long long SocketPeerUid(long long SocketDescriptor);

// The running editor's end of the channel.
class THandOverServer : public QObject {
    Q_OBJECT
public:
    explicit THandOverServer(QObject* Parent = nullptr);
    ~THandOverServer() override;

    // Listens on Path. A socket left by an instance that died is removed first; a live one is left
    // alone (false).
    bool Listen(const QString& Path);
    void Close();
    bool IsListening() const;

    // Whether the window takes a hand-over now; a refused frame is answered NotReady.
    std::function<bool()> IsReady;
    // Runs for each accepted frame of dwData AcceptedDwData; the sender waits for it to end. It runs
    // inside the socket's signal, so it only takes the names and leaves anything that may wait (a
    // question in a box, a long load) to the event loop: a nested loop here can free the socket while
    // its signal is still being delivered. A frame of any other dwData is answered NotReady.
    std::function<void(const THandOverFrame& Frame)> Received;
    std::uint32_t AcceptedDwData = kHandOverDwData;
    // Frames whose block is larger, or (when asked) whose text has no terminating NUL, are refused:
    // the connection is dropped unanswered.
    std::uint32_t MaxBlock = kMaxHandOverBlock;
    bool RequireTerminatedText = false;
    // The user id of a connected peer; replaceable so that tests can play another user.
    std::function<long long(long long SocketDescriptor)> PeerUid = SocketPeerUid;
    // How long a peer may take to send its whole frame.
    int ReadTimeoutMs = 5000;

private:
    void TakeConnection();
    void ReadFrom(TPeerConnection* Connection);

    TLocalListener FListener;
};

enum class THandOverResult {
    Delivered, // the running editor took the names
    NotReady,  // a running editor answered that it is not ready
    NoServer,  // nobody (or nobody of ours) answered in time
};

// The second start's end: connects to Path, sends the frame and waits for the answers: at most
// AcceptTimeoutMs for the first one, then at most DoneTimeoutMs for the names to be opened (a
// receiver that takes longer has still taken them).
THandOverResult SendHandOverFrame(const QString& Path, const THandOverFrame& Frame, int AcceptTimeoutMs = 5000,
                                  int DoneTimeoutMs = 30000);

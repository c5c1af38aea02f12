// The hand-over frame and the single-instance channel: framing of outside bytes, the lock, the
// private folder, and a second start talking to the running editor over the real socket.
#include "tests/support/EventPump.h"
#include "platform/HandOverFrame.h"
#include "platform/InstanceChannel.h"
#include "platform/LocalSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Gives two bytes per unit, low byte first whatever the host's byte order, and adds no terminator:
// callers append two zero bytes where they want one.
QByteArray Utf16(const QString& Text) {
    QByteArray Bytes(Text.size() * 2, '\0');
    for (qsizetype i = 0; i < Text.size(); ++i)
        qToLittleEndian<quint16>(Text.at(i).unicode(), Bytes.data() + 2 * i);
    return Bytes;
}

} // namespace

TEST(HandOverFrame, RoundTripsAndWaitsForTheWholeFrame) {
    const THandOverFrame Sent{kHandOverDwData, Utf16(QStringLiteral("a.txt*?\\?*")) + QByteArray(2, '\0'),
                              QStringLiteral("/home/ユーザー/文書")};
    const QByteArray Bytes = EncodeHandOverFrame(Sent);
    // The folder counts by its UTF-8 bytes, not its characters: this one has 13 characters but 25
    // bytes.
    ASSERT_EQ(Bytes.size(), kHandOverHeaderSize + Sent.Block.size() + Sent.SenderFolder.toUtf8().size());
    THandOverFrame Got;
    qsizetype Consumed = 0;
    // The cuts leave nothing, part of the magic, all but one byte of the block length at offset 8,
    // and all but the frame's last byte.
    for (qsizetype Cut : {qsizetype(0), qsizetype(3), qsizetype(11), Bytes.size() - 1})
        EXPECT_EQ(ParseHandOverFrame(Bytes.left(Cut), Got, Consumed), TFrameParse::NeedMore) << Cut;
    // Bytes after the frame are no error; Consumed tells the caller where the frame ends.
    ASSERT_EQ(ParseHandOverFrame(Bytes + "tail", Got, Consumed), TFrameParse::Complete);
    EXPECT_EQ(Consumed, Bytes.size());
    EXPECT_EQ(Got.DwData, kHandOverDwData);
    EXPECT_EQ(Got.Block, Sent.Block);
    EXPECT_EQ(Got.SenderFolder, Sent.SenderFolder);
}

// The activation token of the sender's start travels with the names, whole; a frame without one keeps
// the plain form that every sender speaks.
TEST(HandOverFrame, CarriesTheSendersActivationToken) {
    const THandOverFrame Sent{kHandOverDwData, Utf16(QStringLiteral("a.txt")) + QByteArray(2, '\0'), QStringLiteral("/w"),
                              QByteArrayLiteral("kwin-1234_TIME5678")};
    const QByteArray Bytes = EncodeHandOverFrame(Sent);
    ASSERT_TRUE(Bytes.startsWith("QHO2"));
    THandOverFrame Got;
    qsizetype Consumed = 0;
    // A cut at 17 falls inside the token length, which this form holds at offset 16.
    for (qsizetype Cut : {qsizetype(3), qsizetype(17), Bytes.size() - 1})
        EXPECT_EQ(ParseHandOverFrame(Bytes.left(Cut), Got, Consumed), TFrameParse::NeedMore) << Cut;
    ASSERT_EQ(ParseHandOverFrame(Bytes + "tail", Got, Consumed), TFrameParse::Complete);
    EXPECT_EQ(Consumed, Bytes.size());
    EXPECT_EQ(Got.Block, Sent.Block);
    EXPECT_EQ(Got.SenderFolder, Sent.SenderFolder);
    EXPECT_EQ(Got.ActivationToken, Sent.ActivationToken);
    EXPECT_TRUE(EncodeHandOverFrame({kHandOverDwData, Sent.Block}).startsWith("QHO1"));

    // Tokens are printable ASCII within their limit, both ways; a token frame without one is refused.
    for (const QByteArray& Bad : {QByteArray("a b"), QByteArray("a\nb"), QByteArray(kMaxActivationToken + 1, 'x')})
        EXPECT_TRUE(EncodeHandOverFrame({kHandOverDwData, {}, {}, Bad}).isEmpty()) << Bad.left(8).toStdString();
    // The token is the last part of the frame, so changing the final byte puts a control character
    // into it.
    QByteArray Control = EncodeHandOverFrame({kHandOverDwData, {}, {}, QByteArrayLiteral("ab")});
    Control[Control.size() - 1] = '\x01';
    EXPECT_EQ(ParseHandOverFrame(Control, Got, Consumed), TFrameParse::Invalid);
    QByteArray Empty = EncodeHandOverFrame({kHandOverDwData, {}, {}, QByteArrayLiteral("ab")});
    // The length becomes zero and the two token bytes are cut off below, so the frame is complete
    // and the empty token is the one reason left to refuse it.
    qToLittleEndian<quint32>(0, Empty.data() + 16);
    EXPECT_EQ(ParseHandOverFrame(Empty.left(Empty.size() - 2), Got, Consumed), TFrameParse::Invalid);
    QByteArray Long = EncodeHandOverFrame({kHandOverDwData, {}, {}, QByteArrayLiteral("ab")});
    // The length alone decides: the answer is Invalid although the announced bytes have not
    // arrived, so a reader need not wait for them.
    qToLittleEndian<quint32>(kMaxActivationToken + 1, Long.data() + 16);
    EXPECT_EQ(ParseHandOverFrame(Long, Got, Consumed), TFrameParse::Invalid);
}

TEST(HandOverFrame, RefusesAWrongMagicAndAnOversizedBlock) {
    THandOverFrame Got;
    qsizetype Consumed = 0;
    // Two bytes are enough to refuse a wrong magic, whereas a short but matching beginning gives
    // NeedMore.
    EXPECT_EQ(ParseHandOverFrame(QByteArray("QX"), Got, Consumed), TFrameParse::Invalid);
    QByteArray Header = EncodeHandOverFrame({kHandOverDwData, {}});
    // Offset 8 holds the block length. One byte above the limit is refused from the header, before
    // any of the block is there.
    qToLittleEndian<quint32>(kMaxHandOverBlock + 1, Header.data() + 8);
    EXPECT_EQ(ParseHandOverFrame(Header, Got, Consumed), TFrameParse::Invalid);
    // The encoder keeps the same limit and returns an empty array above it; a block of exactly the
    // limit still passes.
    EXPECT_TRUE(EncodeHandOverFrame({kHandOverDwData, QByteArray(kMaxHandOverBlock + 1, 'x')}).isEmpty());
    EXPECT_FALSE(EncodeHandOverFrame({kHandOverDwData, QByteArray(kMaxHandOverBlock, 'x')}).isEmpty());
    EXPECT_TRUE(EncodeHandOverFrame({kHandOverDwData, {}, QString(kMaxSenderFolder + 1, QLatin1Char('d'))}).isEmpty());

    QByteArray LongFolder = EncodeHandOverFrame({kHandOverDwData, {}});
    // Offset 12 holds the length of the sender's folder, which has a limit of its own.
    qToLittleEndian<quint32>(kMaxSenderFolder + 1, LongFolder.data() + 12);
    EXPECT_EQ(ParseHandOverFrame(LongFolder, Got, Consumed), TFrameParse::Invalid);
    QByteArray NotUtf8 = EncodeHandOverFrame({kHandOverDwData, {}});
    // The frame now announces a folder of two bytes, and FF and FE occur nowhere in valid UTF-8.
    qToLittleEndian<quint32>(2, NotUtf8.data() + 12);
    EXPECT_EQ(ParseHandOverFrame(NotUtf8 + "\xff\xfe", Got, Consumed), TFrameParse::Invalid);
}

TEST(HandOverFrame, BlockTextStopsAtTheFirstNulAndNeverReadsPastTheBlock) {
    const struct {
        QByteArray Block;
        QString Text;
    } Cases[] = {
        {Utf16(QStringLiteral("ab")) + QByteArray(2, '\0') + Utf16(QStringLiteral("zz")), QStringLiteral("ab")},
        {Utf16(QStringLiteral("日本")), QStringLiteral("日本")},          // no NUL: every whole unit
        {Utf16(QStringLiteral("ab")) + QByteArray(1, 'c'), QStringLiteral("ab")}, // odd last byte ignored
        {QByteArray(522, '\0'), QString()},
        {QByteArray(), QString()},
    };
    // In the first row the text ends at the zero unit, so "zz" behind it is not read.
    for (const auto& Case : Cases)
        EXPECT_EQ(HandOverBlockText(Case.Block), Case.Text);
}

// Runs the server on the test's own thread in a temporary runtime folder. Tests set the server's
// fields first, then call Listen, then Send; what arrives is collected as text in Received.
class HandOverChannel : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Saved = qgetenv("XDG_RUNTIME_DIR");
        // Must be set before UserRuntimeFolder is called, so that the test does not work in the
        // user's real runtime folder.
        qputenv("XDG_RUNTIME_DIR", Dir.path().toLocal8Bit());
        Folder = UserRuntimeFolder();
        ASSERT_FALSE(Folder.isEmpty());
        Path = Folder + QStringLiteral("/test.sock");
        // Reads the flag at each call, so a test can change Ready while the server is listening.
        Server.IsReady = [this] { return Ready; };
        Server.Received = [this](const THandOverFrame& Frame) { Received.append(HandOverBlockText(Frame.Block)); };
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", Saved); }

    // Sends from another thread, as a second process would, while this one answers.
    THandOverResult Send(const THandOverFrame& Frame, int AcceptMs = 3000) {
        // Capturing by reference holds because get() waits for the task before this method
        // returns. The sender blocks on its own thread, and the zero wait below merely polls, so
        // events keep running here and the server can answer.
        auto Result = std::async(std::launch::async, [&] { return SendHandOverFrame(Path, Frame, AcceptMs, 3000); });
        PumpUntil([&] { return Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return Result.get();
    }

    // The short path matters: a Unix socket address has room for 108 bytes of path on Linux.
    QTemporaryDir Dir{QStringLiteral("/tmp/qho-XXXXXX")};
    QByteArray Saved;
    QString Folder, Path;
    THandOverServer Server;
    bool Ready = true;
    QStringList Received;
};

TEST_F(HandOverChannel, TheRuntimeFolderIsPrivate) {
    struct stat Info {};
    ASSERT_EQ(::stat(QFile::encodeName(Folder).constData(), &Info), 0);
    // The mask leaves the permission bits and drops the file type, which st_mode also holds.
    EXPECT_EQ(Info.st_mode & 0777, 0700u);
    EXPECT_EQ(Info.st_uid, ::getuid());
    // A folder others may enter is closed again before use.
    ASSERT_EQ(::chmod(QFile::encodeName(Folder).constData(), 0777), 0);
    // Asking again returns the same folder and also takes the extra permissions away, as the
    // second stat shows.
    EXPECT_EQ(UserRuntimeFolder(), Folder);
    ASSERT_EQ(::stat(QFile::encodeName(Folder).constData(), &Info), 0);
    EXPECT_EQ(Info.st_mode & 0777, 0700u);
}

// The socket is open to its owner alone, and goes with the server.
TEST_F(HandOverChannel, TheSocketIsTheOwnersAloneAndGoesWithTheServer) {
    ASSERT_TRUE(Server.Listen(Path));
    struct stat Info {};
    ASSERT_EQ(::stat(QFile::encodeName(Path).constData(), &Info), 0);
    EXPECT_TRUE(S_ISSOCK(Info.st_mode));
    // No bit may be set for the group or for others; the owner's bits are left open.
    EXPECT_EQ(Info.st_mode & 077, 0u);
    EXPECT_EQ(Info.st_uid, ::getuid());
    Server.Close();
    EXPECT_FALSE(Server.IsListening());
    EXPECT_FALSE(QFileInfo::exists(Path));
}

// A peer probing the name while a listener starts never finds the file with nobody listening behind
// it: the probers take such a file for one a dead process left and remove it.
TEST_F(HandOverChannel, AProbeDuringTheStartNeverFindsTheSocketUnanswered) {
    constexpr int Starts = 500;
    std::vector<QString> Paths;
    for (int Start = 0; Start < Starts; ++Start)
        Paths.push_back(Folder + QStringLiteral("/start-%1.sock").arg(Start));
    // These are shared by both threads. Paths needs no lock, since it is filled before the prober
    // starts and not changed afterwards.
    std::atomic<int> Current{0}, Unanswered{0}, Answered{0};
    std::atomic<bool> Done{false};
    std::thread Prober([&] {
        while (!Done) {
            const QString& Probed = Paths[std::size_t(Current.load())];
            TSocketHandle Socket;
            const TLocalConnect Result = ConnectLocalSocket(Probed, 200, Socket);
            // Refused means that the file is there but nobody listens. Any result other than these
            // two, such as for a name not made yet, counts for neither.
            Unanswered += Result == TLocalConnect::Refused;
            Answered += Result == TLocalConnect::Connected;
        }
    });
    // Each listener stays until the end: one that stops while a probe is under way is another matter.
    std::vector<std::unique_ptr<TLocalListener>> Listeners;
    int Listening = 0;
    // One unanswered probe settles the test, so the loop stops there.
    for (int Start = 0; Start < Starts && Unanswered == 0; ++Start) {
        Current = Start;
        Listeners.push_back(std::make_unique<TLocalListener>());
        Listening += Listeners.back()->Listen(Paths[std::size_t(Start)]) ? 1 : 0;
    }
    Done = true;
    // The prober has to be finished before the listeners are cleared, or it could meet one that is
    // just stopping.
    Prober.join();
    // Compared with the listeners made, not with Starts, because the loop may have ended early.
    EXPECT_EQ(Listening, int(Listeners.size()));
    EXPECT_EQ(Unanswered, 0);
    // Without a single answered probe the zero above would prove nothing.
    EXPECT_GT(Answered, 0);
    // Neither the sockets nor the names they were made under are left.
    Listeners.clear();
    // QDir lists sockets only with the System filter, and names with a leading dot only with
    // Hidden.
    const QStringList Left = QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_TRUE(Left.isEmpty()) << Left.join(' ').toStdString();
}

TEST_F(HandOverChannel, TheLockIsHeldByOneHolderAtATime) {
    // Both holders live in one process, so the lock must tell apart objects and not just
    // processes.
    TInstanceLock First, Second;
    EXPECT_TRUE(First.Acquire(Folder, QStringLiteral("Kestrin")));
    EXPECT_FALSE(Second.Acquire(Folder, QStringLiteral("Kestrin")));
    First.Release();
    EXPECT_TRUE(Second.Acquire(Folder, QStringLiteral("Kestrin")));
}

TEST_F(HandOverChannel, AReadyEditorTakesTheNames) {
    ASSERT_TRUE(Server.Listen(Path));
    // The zero bytes after the text do not show up in Received, because the text ends at the first
    // of them.
    const QByteArray Block = Utf16(QStringLiteral("/tmp/日本語.txt*?\\?*")) + QByteArray(500, '\0');
    EXPECT_EQ(Send({kHandOverDwData, Block}), THandOverResult::Delivered);
    EXPECT_EQ(Received, QStringList{QStringLiteral("/tmp/日本語.txt*?\\?*")});
}

TEST_F(HandOverChannel, AnEditorThatIsNotReadyOrAnotherMessageIsAnsweredNotReady) {
    ASSERT_TRUE(Server.Listen(Path));
    // An editor that is not ready still answers, so the sender can tell NotReady from NoServer.
    Ready = false;
    EXPECT_EQ(Send({kHandOverDwData, QByteArray(522, '\0')}), THandOverResult::NotReady);
    Ready = true;
    // Ready is true again, so the different message number is what turns this frame down.
    EXPECT_EQ(Send({0x778, QByteArray(522, '\0')}), THandOverResult::NotReady);
    EXPECT_TRUE(Received.isEmpty());
}

TEST_F(HandOverChannel, APeerOfAnotherUserIsRefused) {
    // Replaces the lookup of the peer's user with one that reports a different id, so no second
    // account is needed. The sender gets no answer at all and reports NoServer.
    Server.PeerUid = [](long long) { return static_cast<long long>(::getuid()) + 1; };
    ASSERT_TRUE(Server.Listen(Path));
    EXPECT_EQ(Send({kHandOverDwData, QByteArray(522, '\0')}, 1000), THandOverResult::NoServer);
    EXPECT_TRUE(Received.isEmpty());
}

TEST_F(HandOverChannel, ThePeerOfAConnectedSocketIsThisUser) {
    ASSERT_TRUE(Server.Listen(Path));
    // Starts at a value that is no user's id, so the check below fails if the server never asks.
    long long Seen = -2;
    // Records the id and also returns it, so the server decides on the real value.
    Server.PeerUid = [&Seen](long long Descriptor) { return Seen = SocketPeerUid(Descriptor); };
    Send({kHandOverDwData, QByteArray(522, '\0')});
    EXPECT_EQ(Seen, static_cast<long long>(::getuid()));
}

TEST_F(HandOverChannel, NobodyListeningOrAHungPeerEndsTheWaitInTime) {
    // Listen has not been called yet, so there is no socket at the path and the sender gives up
    // after its 500 ms.
    EXPECT_EQ(Send({kHandOverDwData, QByteArray(522, '\0')}, 500), THandOverResult::NoServer);
    // A peer that never finishes its frame is cut off; the server goes on serving others.
    Server.ReadTimeoutMs = 200;
    ASSERT_TRUE(Server.Listen(Path));
    QLocalSocket Slow;
    Slow.connectToServer(Path);
    ASSERT_TRUE(Slow.waitForConnected(1000));
    // Twenty bytes of a frame whose block alone has 100, so the server is left waiting for the
    // rest.
    Slow.write(EncodeHandOverFrame({kHandOverDwData, QByteArray(100, 'x')}).left(20));
    Slow.flush();
    // The client closes nothing itself: its socket becomes unconnected when the server drops it
    // after the read timeout.
    EXPECT_TRUE(PumpUntil([&] { return Slow.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(Send({kHandOverDwData, QByteArray(522, '\0')}), THandOverResult::Delivered);
}

TEST_F(HandOverChannel, ASocketLeftByADeadEditorIsReplacedButALiveOneIsNot) {
    // A bound socket with nobody behind it, as a crashed editor leaves it.
    const int Stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    const QByteArray Name = QFile::encodeName(Path);
    std::memcpy(Address.sun_path, Name.constData(), std::size_t(Name.size()));
    // Binding creates the file and closing the descriptor does not remove it. Without a call to
    // listen, a connection to it is refused.
    ASSERT_EQ(::bind(Stale, reinterpret_cast<sockaddr*>(&Address), sizeof Address), 0);
    ::close(Stale);
    ASSERT_TRUE(QFileInfo::exists(Path));
    ASSERT_TRUE(Server.Listen(Path));
    THandOverServer Other;
    // The first server is alive and answers at this path, so the second must leave its socket
    // alone. The delivery below shows that it did.
    EXPECT_FALSE(Other.Listen(Path));
    EXPECT_EQ(Send({kHandOverDwData, QByteArray(522, '\0')}), THandOverResult::Delivered);
}

TEST_F(HandOverChannel, AServerOfAnotherMessageTakesOnlyItsOwnBoundedTerminatedText) {
    // The limits are set before Listen, so they hold from the first connection on.
    Server.AcceptedDwData = 0x45146034;
    Server.MaxBlock = 1024;
    Server.RequireTerminatedText = true;
    ASSERT_TRUE(Server.Listen(Path));
    const QByteArray Text = Utf16(QStringLiteral("\"/tmp\"*?\\?*"));
    // This text ends with a zero unit and fits the limit, so it is the one frame here that is
    // delivered.
    EXPECT_EQ(Send({0x45146034, Text + QByteArray(2, '\0')}), THandOverResult::Delivered);
    // The editor's own message, an unterminated text and an oversized block are not taken.
    EXPECT_EQ(Send({kHandOverDwData, Text + QByteArray(2, '\0')}), THandOverResult::NotReady);
    // A well-formed frame with another number is answered NotReady, but a block that breaks the
    // server's rules gets no answer, which the sender sees as NoServer.
    EXPECT_EQ(Send({0x45146034, Text}, 1000), THandOverResult::NoServer);
    // 1026 bytes is one UTF-16 unit more than the 1024 set above, though far from the size of the
    // frames the format itself refuses.
    EXPECT_EQ(Send({0x45146034, QByteArray(1026, '\0')}, 1000), THandOverResult::NoServer);
    EXPECT_EQ(Received, QStringList{QStringLiteral("\"/tmp\"*?\\?*")});
}

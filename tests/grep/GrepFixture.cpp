/*
 * Gives each grep test a private temporary folder holding two siblings: "registry", where stored
 * settings go, and "tree", the Root that Write, Read and Names work below. GrepRun adds a driver
 * whose host callbacks append to plain lists the test reads afterwards. Its SetUp has to call
 * GrepTree::SetUp first, because the search conditions take Root from it. TearDown puts the
 * process-wide state back, and the destructor then removes the folder.
 */
#include "tests/grep/GrepFixture.h"

#include "platform/Registry.h"
#include "tests/support/ByteNameTrees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

QByteArray ReadAll(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LeaveSocket(const QString& Path) {
    const QByteArray path = QFile::encodeName(Path);
    // Zeroing the whole struct also supplies the NUL that ends sun_path, since the copy below
    // takes just the path's own bytes.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that one zero byte is left after the longest path accepted.
    ASSERT_LT(std::size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Binding is what creates the socket file. Closing the descriptor does not unlink it, so the
    // path stays behind with no process listening.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

pid_t EndedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of stdio buffers that the child copied from
    // the test process.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped, so its id does not linger as a zombie; the system may give the
    // number out again later.
    return child;
}

GrepTree::~GrepTree() {
    if (Dir.isValid()) {
        EXPECT_TRUE(RemoveTreeByBytes(QFile::encodeName(Dir.path())));
    }
}

void GrepTree::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
    Root = Dir.filePath(QStringLiteral("tree"));
    QDir().mkpath(Root);
}

void GrepTree::TearDown() {
    // Holds a value only after UseOwnRuntimeFolder; other tests leave the variable alone.
    if (FSavedRuntime)
        qputenv("XDG_RUNTIME_DIR", *FSavedRuntime);
    SetRegistryFolder(QString());
}

void GrepTree::UseOwnRuntimeFolder() {
    const QString folder = Dir.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    FSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
}

QString GrepTree::Write(const QString& Relative, const QByteArray& Bytes) {
    const QString path = Path(Relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
    return path;
}

QByteArray GrepTree::Read(const QString& Relative) const {
    QFile file(Path(Relative));
    // The marker lets a test tell a file that is gone from one that is empty, which ReadAll does
    // not.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList GrepTree::Names(const QString& Relative) const {
    // System makes Qt list sockets and dangling links too, so leftovers of those kinds show up in
    // a comparison.
    QStringList names = QDir(Relative.isEmpty() ? Root : Path(Relative))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

void GrepRun::SetUp() {
    GrepTree::SetUp();
    Cond.ComboBoxDir = Root;
    Cond.ComboBoxFile = QStringLiteral("*.txt");
    Host.SetStatus = [this](const QString& Text) { Statuses << Text; };
    Host.ShowError = [this](const QString& Text) { Errors << Text; };
    // Answer is read at each question, so a test can change it between two runs.
    Host.ConfirmOkCancel = [this](const QString& Text) {
        Questions << Text;
        return Answer;
    };
    Host.AddResultRow = [this](const TGrepResultRow& Row) { Rows.push_back(Row); };
    Host.ClearResults = [this] { Rows.clear(); };
    Host.SetRunning = [this](bool, const QString&) { ++RunningCalls; };
    // Built last, when the conditions and every callback above are already filled in.
    Driver = std::make_unique<TGrepDriver>(Cond, Host, Histories);
}

QStringList GrepRun::RowTexts() const {
    QStringList texts;
    for (const TGrepResultRow& row : Rows)
        texts << row.DisplayText();
    return texts;
}

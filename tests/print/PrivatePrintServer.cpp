/*
 * Runs a private CUPS scheduler for tests and shows what it was sent. The constructor stores
 * Start's result as the error text, so a test checks Error() before it does anything else. Admin
 * and the waiting loops name the socket with -h, while calls into the CUPS library go to the
 * process-wide server that PointClientsAt sets. Because that setting is shared by the whole
 * process, only one instance should be alive at a time. The destructor stops the scheduler and
 * clears the setting.
 */
#include "tests/print/PrivatePrintServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>

namespace {

// The file is closed and its buffer flushed when the QFile leaves scope, so the settings are
// written out before cupsd is started.
bool WriteFile(const QString& Path, const QString& Text) {
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Text.toUtf8()) >= 0;
}

// Runs Program to its end; empty when it succeeded, else what it said.
QString RunToEnd(const QString& Program, const QStringList& Arguments) {
    QProcess process;
    process.start(Program, Arguments);
    // Also false when the program could not be started at all, so errorString covers a missing
    // program as well as a timeout.
    if (!process.waitForFinished(30000))
        return Program + QStringLiteral(": ") + process.errorString();
    // An exit code means nothing after a crash, so the exit status is tested first. The text
    // begins with the program's name and so is not empty even when the program printed nothing,
    // which callers rely on.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAllStandardError());
    return {};
}

} // namespace

TPrivatePrintServer::TPrivatePrintServer() { FError = Start(); }

// The order matters: the folders and both settings files must exist before cupsd starts. After an
// early return the object can still be destroyed, since the destructor looks at the process state
// itself.
QString TPrivatePrintServer::Start() {
    if (!FFolder.isValid())
        return FFolder.errorString();
    // The scheduler runs its helpers as an unprivileged user, who must reach the folder.
    QFile::setPermissions(FFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QDir root(FFolder.path());
    // These are the folders that cups-files.conf names below; log must also exist for cupsd.out.
    for (const char* folder : {"spool", "cache", "state", "tmp", "log"})
        root.mkpath(QString::fromLatin1(folder));
    // The open policy without authentication lets the test's own user run lpadmin.
    // PreserveJobFiles keeps each document after its job is done, for JobFiles to find.
    const QString settings = QStringLiteral("Listen %1\n"
                                            "LogLevel debug\n"
                                            "Browsing No\n"
                                            "DefaultAuthType None\n"
                                            "PreserveJobFiles Yes\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n"
                                            "  </Limit>\n</Policy>\n")
                                 .arg(Socket());
    // FileDevice Yes permits the file: device that AddQueue uses. One arg() call fills every %1
    // with the same folder.
    const QString files = QStringLiteral("FileDevice Yes\nServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                         "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                                         "AccessLog %1/log/access_log\nPageLog %1/log/page_log\n")
                              .arg(FFolder.path());
    if (!WriteFile(root.filePath(QStringLiteral("cupsd.conf")), settings) ||
        !WriteFile(root.filePath(QStringLiteral("cups-files.conf")), files))
        return QStringLiteral("cannot write the server's settings in ") + FFolder.path();
    // What the scheduler says on starting goes to its log folder, beside its own logs.
    FServer.setProcessChannelMode(QProcess::MergedChannels);
    FServer.setStandardOutputFile(root.filePath(QStringLiteral("log/cupsd.out")));
    // With -f cupsd stays in the foreground, so FServer's state and terminate() concern the
    // scheduler itself and not a parent that has already exited.
    FServer.start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"),
                                                      root.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                                                      root.filePath(QStringLiteral("cups-files.conf"))});
    if (!FServer.waitForStarted(10000))
        return QStringLiteral("cupsd does not start (scripts/install-deps installs cups-daemon): ") + FServer.errorString();
    PointClientsAt(Socket());
    QElapsedTimer waited;
    waited.start();
    // An empty text from RunToEnd means success, so the loop goes on until lpstat succeeds and the
    // socket file exists.
    while (RunToEnd(QStringLiteral("lpstat"), {QStringLiteral("-h"), Socket(), QStringLiteral("-r")}).size() > 0 ||
           !QFile::exists(Socket())) {
        // A scheduler that has ended is reported at once instead of after the full 20 seconds.
        if (FServer.state() != QProcess::Running || waited.hasExpired(20000))
            return QStringLiteral("cupsd does not answer on ") + Socket() + QStringLiteral("; it said: ") +
                   [&] {
                       QFile said(root.filePath(QStringLiteral("log/cupsd.out")));
                       return said.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(said.readAll()) : QString();
                   }();
        QThread::msleep(50);
    }
    return {};
}

TPrivatePrintServer::~TPrivatePrintServer() {
    if (FServer.state() == QProcess::Running) {
        FServer.terminate();
        if (!FServer.waitForFinished(10000))
            FServer.kill();
        // Waits for the end after a kill too, so that the process is gone before FFolder,
        // destroyed after FServer, removes its files.
        FServer.waitForFinished(10000);
    }
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
}

// The variable reaches programs started later, the library call reaches code in this process. The
// scheduler itself is untouched, and Admin still addresses its own socket.
void TPrivatePrintServer::PointClientsAt(const QString& Socket) {
    qputenv("CUPS_SERVER", Socket.toLocal8Bit());
    // The client library keeps the server it first used; it is told anew.
    cupsSetServer(Socket.toLocal8Bit().constData());
}

// The second prepend lands in front, so "-p office" becomes "-h <socket> -p office".
QString TPrivatePrintServer::Admin(const QString& Program, QStringList Arguments) {
    Arguments.prepend(Socket());
    Arguments.prepend(QStringLiteral("-h"));
    return RunToEnd(Program, Arguments);
}

// The raw queue passes data on unfiltered and the device discards it, so the spool's copy is what
// remains to inspect. -E after -p enables the queue and makes it accept jobs.
QString TPrivatePrintServer::AddQueue(const QString& Name) {
    return Admin(QStringLiteral("lpadmin"), {QStringLiteral("-p"), Name, QStringLiteral("-v"),
                                             QStringLiteral("file:///dev/null"), QStringLiteral("-m"),
                                             QStringLiteral("raw"), QStringLiteral("-E")});
}

QStringList TPrivatePrintServer::JobFiles() const {
    QStringList files;
    const QDir spool(FFolder.filePath(QStringLiteral("spool")));
    // CUPS names documents d plus zero-padded numbers, so sorting by name puts d00002-001 before
    // d00010-001.
    for (const QString& name : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name))
        files.push_back(spool.filePath(name));
    return files;
}

QMap<QString, QString> TPrivatePrintServer::NewestJobAttributes() const {
    QMap<QString, QString> found;
    cups_job_t* jobs = nullptr;
    // Asks for the jobs of all users, finished ones included. On an error the count is -1, the
    // loop is skipped and the result is empty, as with no jobs.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (newest == 0)
        return found;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 QStringLiteral("ipp://localhost/jobs/%1").arg(newest).toUtf8().constData());
    // The job's name is shown only to its owner.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest frees the request, so only the response is deleted here.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute; attribute = ippNextAttribute(response)) {
        // Attributes without a name are separators between groups.
        if (!ippGetName(attribute))
            continue;
        char value[1024];
        ippAttributeString(attribute, value, sizeof value);
        found.insert(QString::fromUtf8(ippGetName(attribute)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return found;
}

// Polls until lpstat lists no unfinished job. It is also true when nothing was ever sent, so
// submit the job first. A failing lpstat counts as not done and is tried again.
bool TPrivatePrintServer::JobsDone() {
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(20000)) {
        QProcess jobs;
        jobs.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), Socket(), QStringLiteral("-o")});
        if (jobs.waitForFinished(10000) && jobs.exitCode() == 0 && jobs.readAllStandardOutput().trimmed().isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

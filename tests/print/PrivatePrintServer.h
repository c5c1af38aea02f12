#pragma once
// A print server of the test's own: a scheduler started on a Unix socket in a temporary folder, with
// its own settings, log, spool and cache, that keeps every job's file. This process's print clients
// (ours and the toolkit's) talk to it while it runs; it is stopped and its folder removed at the end.
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QProcess>

class TPrivatePrintServer {
public:
    TPrivatePrintServer();
    ~TPrivatePrintServer();
    // Why the server could not be started; empty when it runs.
    QString Error() const { return FError; }
    QString Socket() const { return FFolder.filePath(QStringLiteral("cups.sock")); }
    // Runs one of the server's administration commands (lpadmin, cupsreject, cupsdisable) against it;
    // empty when it succeeded, else what it said.
    QString Admin(const QString& Program, QStringList Arguments);
    // Adds a queue that accepts jobs and keeps what it was sent.
    QString AddQueue(const QString& Name);
    // The files of the jobs the server took, oldest first.
    QStringList JobFiles() const;
    // The attributes of the newest job, as the server reports them (values joined by ","); empty
    // when it has none.
    QMap<QString, QString> NewestJobAttributes() const;
    // Waits until every job has been processed.
    bool JobsDone();
    // This process's print clients are pointed at Socket instead (a server that is not there).
    void PointClientsAt(const QString& Socket);

private:
    QString Start();
    QTemporaryDir FFolder;
    QProcess FServer;
    QString FError;
};

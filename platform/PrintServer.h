#pragma once
// The system's print server: whether a queue can take a job now, and a file handed to a queue as one
// job. The server is the one the client library is set up for (CUPS_SERVER, then the user's and the
// system's client settings).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Why Queue cannot take a job now, in our words, with the reason the queue's keeper gave: the server
// cannot be reached, it does not know the queue, the queue is stopped or refuses jobs. Empty when it
// can.
QString PrintQueueRefusal(const QString& Queue);

using TPrintJobOptions = QList<QPair<QByteArray, QByteArray>>;

// Hands the PDF file File to Queue as one job titled Title, with the job options Options. Empty when
// the server took the job, else why it did not, as PrintQueueRefusal says it.
QString SubmitPrintFile(const QString& Queue, const QString& File, const QString& Title,
                        const TPrintJobOptions& Options);

#pragma once
// The converter thread: runs the external document-to-text converter on one document and collects
// what it prints. The program is started with an argument list, never through a shell.
#include <QString>
#include <QThread>
#include <string>

class TXdoc2txtThread : public QThread {
    Q_OBJECT
public:
    TXdoc2txtThread(const QString& ConverterPath, const QString& DocumentPath);

    const QString ConverterPath, DocumentPath;
    bool Succeeded = false;
    QString Message;
    std::string Output; // standard output and standard error, NUL bytes left out

protected:
    void run() override;

private:
    bool RunConverter();
};

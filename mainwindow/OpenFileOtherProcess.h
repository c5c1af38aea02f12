#pragma once
// Opens a document with another program, chosen by the user, without holding up the window while the
// program starts. The program gets the document's name as its one argument, in the document's folder;
// nothing goes through a shell, so blanks and quotes in either path reach the program as they are.
#include <QString>
#include <QThread>

class TOpenFileOtherProcess : public QThread {
    Q_OBJECT
public:
    // Created stopped; the caller starts it and it frees itself when it ends.
    TOpenFileOtherProcess(const QString& ProgramPath, const QString& FileName);

    const QString& ProgramPath() const { return FProgramPath; }
    const QString& FileName() const { return FFileName; }

protected:
    void run() override;

private:
    QString FProgramPath;
    QString FFileName;
};

/*
 * Finds the Mozc tool and starts it as a process of its own, passing the word and reading through
 * that process's environment. The folder list is consulted only when PATH has no such tool.
 */
#include "tools/MozcWordRegister.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// The variables the tool's dialog reads its first entry from.
constexpr char kWordVariable[] = "default_entry_of_word_register";
constexpr char kReadingVariable[] = "default_reading_entry_of_word_register";

} // namespace

QStringList MozcInstallFolders = {QStringLiteral("/usr/lib/mozc"), QStringLiteral("/usr/libexec/mozc")};

QString MozcToolPath() {
    const QString Name = QStringLiteral("mozc_tool");
    if (const QString OnPath = QStandardPaths::findExecutable(Name); !OnPath.isEmpty())
        return OnPath;
    // An empty list of folders would search PATH again.
    return MozcInstallFolders.isEmpty() ? QString() : QStandardPaths::findExecutable(Name, MozcInstallFolders);
}

bool OpenMozcWordRegister(const QString& Word, const QString& Reading) {
    const QString Tool = MozcToolPath();
    if (Tool.isEmpty())
        return false;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    // The copied environment may already hold these variables; without the removal, an empty Word
    // or Reading would let an inherited value into the dialog.
    Environment.remove(QString::fromLatin1(kWordVariable));
    Environment.remove(QString::fromLatin1(kReadingVariable));
    if (!Word.isEmpty())
        Environment.insert(QString::fromLatin1(kWordVariable), Word);
    if (!Reading.isEmpty())
        Environment.insert(QString::fromLatin1(kReadingVariable), Reading);
    QProcess Process;
    Process.setProgram(Tool);
    Process.setArguments({QStringLiteral("--mode=word_register_dialog")});
    Process.setProcessEnvironment(Environment);
    // Keeps the tool's messages out of the program's own output.
    Process.setStandardOutputFile(QProcess::nullDevice());
    Process.setStandardErrorFile(QProcess::nullDevice());
    // The tool runs on after Process is destroyed here; the result only tells whether it started.
    return Process.startDetached();
}

#include "companions/LauncherArguments.h"

#include "platform/HandOverFrame.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kOptionLength = 3;

// The name in the start folder, without a trailing delimiter; only "/" begins an absolute name (a
// ":" is a character of a file's name like any other).
QString InStartFolder(const QString& StartFolder, const QString& Name) {
    return QDir::cleanPath(Name.startsWith(QLatin1Char('/')) ? Name : StartFolder + QLatin1Char('/') + Name);
}

bool IsExistingFile(const QString& StartFolder, const QString& Name) {
    return !Name.isEmpty() && QFileInfo(InStartFolder(StartFolder, Name)).isFile();
}

} // namespace

QString RawArgumentText(const QStringList& Arguments) { return Arguments.join(QLatin1Char(' ')); }

TSingleFileArgument GetSingleFileArgument(const QStringList& Arguments, const QString& StartFolder) {
    // The arguments as given first: quotes and blanks come off only where they name no file.
    const QString Given = RawArgumentText(Arguments);
    if (IsExistingFile(StartFolder, Given))
        return {true, InStartFolder(StartFolder, Given)};
    const QString Plain = QString(Given).remove(QLatin1Char('"')).trimmed();
    if (Plain.isEmpty())
        return {};
    const QString Candidate = InStartFolder(StartFolder, Plain);
    if (QFileInfo(Candidate).isFile())
        return {true, Candidate};
    if (IsExistingFile(StartFolder, Plain.mid(kOptionLength)))
        return {true, Plain};
    return {};
}

std::optional<QString> ArgumentBrokenByHandOver(const QStringList& Arguments) {
    const QString Separator = QString::fromLatin1(kHandOverArgumentEnd);
    for (const QString& Argument : Arguments)
        if ((Argument + Separator).indexOf(Separator) != Argument.size())
            return Argument;
    return std::nullopt;
}

QString JoinArgumentList(const QStringList& Arguments) {
    const QString Separator = QString::fromLatin1(kHandOverArgumentEnd);
    QString Text;
    for (const QString& Argument : Arguments)
        Text += Argument + Separator;
    return Text;
}

QString LauncherHandOverText(const QStringList& Arguments, const QString& StartFolder) {
    const TSingleFileArgument Single = GetSingleFileArgument(Arguments, StartFolder);
    return Single.Found ? Single.Text : JoinArgumentList(Arguments);
}

#include "companions/LauncherArguments.h"

#include "platform/HandOverFrame.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qsizetype kOptionLength = 3;

bool IsExistingFile(const QString& StartFolder, const QString& Name) {
    return !Name.isEmpty() && QFileInfo(QDir(StartFolder).absoluteFilePath(Name)).isFile();
}

} // namespace

QString RawArgumentText(const QStringList& Arguments) { return Arguments.join(QLatin1Char(' ')); }

TSingleFileArgument GetSingleFileArgument(const QStringList& Arguments, const QString& StartFolder) {
    const QString Plain = RawArgumentText(Arguments).remove(QLatin1Char('"')).trimmed();
    if (Plain.isEmpty())
        return {};
    // The clean path has no trailing delimiter.
    const QString Candidate = QDir::cleanPath(QDir(StartFolder).absoluteFilePath(Plain));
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

#include "HandOverText.h"

#include "SharedTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsBlankOrControl(QChar Char) { return Char.unicode() <= 0x20; }

// Absolute in either spelling: a Linux path, a drive letter or a network name.
bool IsAbsoluteName(const QString& Name) {
    return Name.startsWith(QLatin1Char('/')) || (Name.size() > 1 && Name.at(1) == QLatin1Char(':')) ||
           Name.startsWith(QStringLiteral("\\\\"));
}

} // namespace

QString HandOverSeparator() { return QString::fromLatin1(kHandOverEnd); }

bool IsCommandLineOption(const QString& Argument) {
    static const QStringList Options = {QStringLiteral("/H="), QStringLiteral("/G="), QStringLiteral("/S="),
                                        QStringLiteral("/I="), QStringLiteral("/C=")};
    for (const QString& Option : Options)
        if (Argument.startsWith(Option, Qt::CaseInsensitive))
            return true;
    return false;
}

QString Unquoted(const QString& Text) {
    if (Text.size() >= 2 && Text.startsWith(QLatin1Char('"')) && Text.endsWith(QLatin1Char('"')))
        return Text.mid(1, Text.size() - 2);
    return Text;
}

QString ExpandParameterPath(const QString& Argument) {
    if (IsCommandLineOption(Argument))
        return {};
    return Unquoted(Argument.trimmed()).trimmed();
}

QString JoinHandOverArguments(const QStringList& Arguments, const QString& CurrentFolder) {
    QString Text;
    for (const QString& Argument : Arguments) {
        const QString Name = ExpandParameterPath(Argument);
        if (!Name.isEmpty() && !IsAbsoluteName(Name))
            Text += QDir::cleanPath(QDir(CurrentFolder).absoluteFilePath(Name));
        else
            Text += Argument;
        Text += HandOverSeparator();
    }
    return Text;
}

QString NormalizeCommandPath(const QString& Text) {
    qsizetype First = 0, Last = Text.size();
    while (First < Last && IsBlankOrControl(Text.at(First)))
        ++First;
    while (Last > First && IsBlankOrControl(Text.at(Last - 1)))
        --Last;
    return Text.mid(First, Last - First);
}

QString CutAtNul(const QString& Text) {
    const qsizetype Nul = Text.indexOf(QChar(0));
    return Nul > 0 ? Text.left(Nul) : Text;
}

QStringList SplitHandOverText(const QString& Text) {
    return Text.split(HandOverSeparator(), Qt::SkipEmptyParts);
}

QString BuildStartupFileList(const QStringList& Arguments) {
    if (Arguments.isEmpty())
        return {};
    const QString Tail = Arguments.join(QLatin1Char(' ')).trimmed();
    const auto NamesFile = [](const QString& Name) { return !Name.isEmpty() && QFileInfo(Name).isFile(); };
    if (NamesFile(Tail) || (Tail.size() > 3 && NamesFile(Tail.mid(3))))
        return QLatin1Char('"') + NormalizeCommandPath(Tail) + QLatin1Char('"');
    return Arguments.join(HandOverSeparator()) + HandOverSeparator();
}

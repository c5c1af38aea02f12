// Stands in for the launcher in the grep tests: writes its arguments, one a line, to the file that
// QUILLET_STANDIN_LOG names, and for a "/S=" argument the bytes of the list file it names after
// them, as the editor would read the list while the launcher runs.
#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile log(QString::fromLocal8Bit(qgetenv("QUILLET_STANDIN_LOG")));
    if (!log.open(QIODevice::WriteOnly))
        return 1;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString& argument : arguments)
        log.write(argument.toUtf8() + '\n');
    for (const QString& argument : arguments) {
        if (!argument.startsWith(QStringLiteral("/S=")))
            continue;
        QFile list(argument.mid(3));
        log.write(list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray("<no list>"));
    }
    return 0;
}

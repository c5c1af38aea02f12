// The start-up peer: a minimal Qt Widgets program that shows a Shift-JIS file in a QPlainTextEdit.
//   PlainTextPeer FILE
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringDecoder>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QStringDecoder decode("Shift_JIS");
    const QByteArray bytes = file.readAll();
    QPlainTextEdit edit;
    edit.setPlainText(decode.isValid() ? QString(decode(bytes)) : QString::fromLocal8Bit(bytes));
    edit.resize(900, 600);
    edit.show();
    return app.exec();
}

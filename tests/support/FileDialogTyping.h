#pragma once
// Types a text and Enter into the name box of the next file dialog that comes up modally, as a user
// does, in a folder of the test's; notes the dialog's title, whether it was still open afterwards and
// the name filters its list then had, and cancels it. A box the dialog asks on top of itself is closed, so
// that a test never waits on a dialog.
#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

class FileDialogTyping {
public:
    FileDialogTyping(QString Folder, QString Text) : FFolder(std::move(Folder)), FText(std::move(Text)) {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!Dialog || !Dialog->isVisible())
                return;
            FTimer.stop();
            Came = true;
            Title = Dialog->windowTitle();
            Dialog->setDirectory(FFolder);
            QObject::connect(&FCloser, &QTimer::timeout, [Dialog] {
                if (QWidget* Box = QApplication::activeModalWidget(); Box && Box != Dialog)
                    Box->close();
            });
            FCloser.start(50);
            if (auto* Box = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
                Box->setFocus();
                Box->setText(FText);
                QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(Box, &Press);
            }
            FCloser.stop();
            StayedOpen = Dialog->isVisible();
            if (const auto* Files = Dialog->findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
                Filters = Files->nameFilters();
            if (StayedOpen)
                Dialog->reject();
        });
        FTimer.start(10);
    }
    bool Came = false;
    QString Title;
    bool StayedOpen = false;
    QStringList Filters;

private:
    QString FFolder, FText;
    QTimer FTimer, FCloser;
};

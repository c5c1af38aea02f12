#include "base/filedialogs/PatternFileDialog.h"

#include "base/system/FileTypesByName.h"
#include "platform/FolderPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

QLineEdit* NameBoxOf(const QFileDialog& Dialog) { return Dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

bool IsPattern(const QString& Text) { return Text.contains(u'*') || Text.contains(u'?'); }

// The extension a save box gives a name typed without one: its first file type's, when that type is
// the one pattern "*.ext" ("PDF (*.pdf)").
QString DefaultSuffixOf(const QString& Filter) {
    static const QRegularExpression OnePattern(QStringLiteral("\\(\\*\\.(\\w+)\\)$"));
    const QRegularExpressionMatch Found = OnePattern.match(Filter.section(QStringLiteral(";;"), 0, 0).trimmed());
    return Found.hasMatch() ? Found.captured(1) : QString();
}

} // namespace

TPatternFileDialog::TPatternFileDialog(QWidget* Parent) : QFileDialog(Parent) {
    setOption(DontUseNativeDialog);
    TellFileTypesByName(*this);
    // Enter in the name box comes here first: an open dialog's button stays disabled while the box
    // names no existing file, so a pattern would never reach accept.
    if (QLineEdit* Box = NameBoxOf(*this))
        Box->installEventFilter(this);
}

bool TPatternFileDialog::ListTypedPattern() {
    const QLineEdit* Box = NameBoxOf(*this);
    const QString Typed = Box ? Box->text().trimmed() : QString();
    if (!IsPattern(Typed))
        return false;
    const QFileInfo Target(directory(), Typed);
    // Only the last part is the pattern; a folder before it must exist, else nothing is listed.
    if (IsPattern(Target.path()) || !QFileInfo(Target.path()).isDir())
        return true;
    const QStringList Masks = Target.fileName().split(u';', Qt::SkipEmptyParts);
    if (QDir(Target.path()) != directory())
        setDirectory(Target.path());
    if (auto* Files = findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model")))
        Files->setNameFilters(Masks);
    return true;
}

QString TPatternFileDialog::ChosenFile() const {
    const QString File = selectedFiles().value(0);
    return File.startsWith(u':') ? PathAgainstFolder(directory().absolutePath(), File) : File;
}

void TPatternFileDialog::accept() {
    if (!ListTypedPattern())
        QFileDialog::accept();
}

bool TPatternFileDialog::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && Watched == NameBoxOf(*this)) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && ListTypedPattern())
            return true;
    }
    return QFileDialog::eventFilter(Watched, Event);
}

namespace {

QString RunForOneFile(TPatternFileDialog& Dialog, const QString& Title, const QString& Filter) {
    Dialog.setWindowTitle(Title);
    if (!Filter.isEmpty())
        Dialog.setNameFilter(Filter);
    if (Dialog.exec() != QDialog::Accepted)
        return {};
    return Dialog.ChosenFile();
}

} // namespace

QString ChooseSaveFileName(QWidget* Owner, const QString& Title, const QString& Suggested, const QString& Filter) {
    TPatternFileDialog Dialog(Owner);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setDefaultSuffix(DefaultSuffixOf(Filter));
    const QFileInfo Start(Suggested);
    if (Suggested.isEmpty() || Start.isDir()) {
        if (!Suggested.isEmpty())
            Dialog.setDirectory(Suggested);
    } else {
        Dialog.setDirectory(Start.absolutePath());
        Dialog.selectFile(Start.fileName());
    }
    return RunForOneFile(Dialog, Title, Filter);
}

QString ChooseOpenFileName(QWidget* Owner, const QString& Title, const QString& Folder, const QString& Filter) {
    TPatternFileDialog Dialog(Owner);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFile);
    if (!Folder.isEmpty())
        Dialog.setDirectory(Folder);
    return RunForOneFile(Dialog, Title, Filter);
}

/*
 * Lists files and folders as absolute paths, answers questions about a path, and lets the user
 * pick a folder to open in the desktop's file manager.
 */
#include "mainwindow/FilesAndFolders.h"

#include "base/filedialogs/MorvaUnicodeFolderDlg.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "platform/FileFacts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <set>

QStringList ListFilesByMasks(const QString& Folder, const QString& Masks) {
    QStringList Filters = Masks.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A part such as " " survives the split, so parts are trimmed first and the empty ones removed
    // after: "*.txt; ;*.*" ends as "*.txt" and "*".
    for (QString& Filter : Filters)
        Filter = Filter.trimmed();
    Filters.removeAll(QString());
    if (Filters.isEmpty())
        Filters = {QStringLiteral("*")};
    // "*.*" names every file, with or without an extension.
    Filters.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
    // The set sorts the paths and keeps each one once.
    std::set<QString> Paths;
    const QDir Dir(Folder);
    for (const QFileInfo& Info : Dir.entryInfoList(Filters, QDir::Files | QDir::Hidden | QDir::System))
        Paths.insert(Info.absoluteFilePath());
    return QStringList(Paths.begin(), Paths.end());
}

QStringList ListSubfolders(const QString& Folder) {
    QStringList Paths;
    for (const QFileInfo& Info : QDir(Folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        Paths.append(Info.absoluteFilePath());
    return Paths;
}

QString GetParentFolder(const QString& Path) {
    const QString Clean = QDir::cleanPath(Path);
    if (Clean == QStringLiteral("/") || Clean.isEmpty())
        return {};
    // "/home/a/" gives "/home", and "/home" gives "/". The root has no parent and gives an empty
    // string, so a loop going upwards comes to an end.
    const QString Parent = QFileInfo(Clean).path();
    return Parent == Clean ? QString() : Parent;
}

bool IsReadOnlyFile(const QString& FileName) {
    // A file with all three write bits clear counts as read-only even if isWritable() says yes.
    const TFileFacts Info(FileName);
    const auto AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The owner's bit alone would call a file that this user may write read-only, and one that only
    // its owner may write writable.
    return !Info.isWritable() || !(Info.permissions() & AnyWrite);
}

void ChooseFolderAndOpen(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    TMorvaUnicodeFolderDialog Dialog;
    Dialog.Title = QStringLiteral("フォルダの選択");
    Dialog.ParentForm = &Form;
    if (Editor && !Editor->FFileName.isEmpty())
        Dialog.SetInitialDir(QFileInfo(Editor->FFileName).absolutePath());
    if (auto* Main = qobject_cast<TKestMainForm*>(&Form)) {
        // Captures the local Dialog by reference, which holds because Execute returns before
        // Dialog goes out of scope.
        Dialog.OnShow = [Main, &Dialog](QObject*) { Main->FolderDlg1Show(&Dialog); };
        Dialog.OnClose = [Main](QObject*) { Main->FolderDlg1Close(); };
    }
    if (!Dialog.Execute())
        return;
    Form.AddRecentFolder(Dialog.Directory);
    QDesktopServices::openUrl(QUrl::fromLocalFile(Dialog.Directory));
}

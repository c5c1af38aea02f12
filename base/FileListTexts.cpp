#include "base/FileListTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>

namespace {

// The columns of the file model's list.
constexpr int kSizeColumn = 1, kDateColumn = 3;

// The file model's list: sizes and dates in the default locale, everything else as the model gives it.
class TFileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& Index, int Role) const override {
        const auto* Files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (Role != Qt::DisplayRole || !Files)
            return QIdentityProxyModel::data(Index, Role);
        const QModelIndex Source = mapToSource(Index);
        // A folder's size is left as the model writes it (blank).
        if (Index.column() == kSizeColumn && !Files->isDir(Source))
            return QLocale().formattedDataSize(Files->size(Source));
        if (Index.column() == kDateColumn)
            return QLocale().toString(Files->lastModified(Source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(Index, Role);
    }
};

// Gives a file dialog the list at its first show (its polish), when it has no list model of its own.
class TFileDialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Polish)
            if (auto* Dialog = qobject_cast<QFileDialog*>(Watched); Dialog && !Dialog->proxyModel())
                Dialog->setProxyModel(new TFileListTexts(Dialog));
        return false;
    }
};

} // namespace

void InstallFileListTexts() {
    static QPointer<TFileDialogWatch> Watch;
    if (Watch || !QCoreApplication::instance())
        return;
    Watch = new TFileDialogWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Watch);
}

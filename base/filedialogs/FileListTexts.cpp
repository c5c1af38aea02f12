#include "base/filedialogs/FileListTexts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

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

// Gives a file dialog the list at its first show (its polish), when it has no list model of its own,
// and keeps the list's columns as wide as their texts once it shows.
class TFileDialogWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::Polish && Event->type() != QEvent::Show)
            return false;
        auto* Dialog = qobject_cast<QFileDialog*>(Watched);
        if (!Dialog)
            return false;
        if (Event->type() == QEvent::Polish && !Dialog->proxyModel())
            Dialog->setProxyModel(new TFileListTexts(Dialog));
        if (Event->type() == QEvent::Show) {
            KeepFileListColumnsFitted(*Dialog);
            FitFileListColumns(*Dialog);
            WidenToShowFileList(*Dialog);
        }
        return false;
    }
};

// Marks a dialog whose columns are kept fitted, and one whose fitting waits for the events of the
// moment to pass.
constexpr char kColumnsKeptFitted[] = "quilletFileListColumnsFitted";
constexpr char kColumnsFitPending[] = "quilletFileListColumnsFitPending";

// The least width of the name column: its icon and room for a name of fair length.
int FileNameColumnFloor(const QTreeView& Details) {
    return Details.iconSize().width() + Details.indentation() + 16 * Details.fontMetrics().averageCharWidth();
}

} // namespace

void InstallFileListTexts() {
    static QPointer<TFileDialogWatch> Watch;
    if (Watch || !QCoreApplication::instance())
        return;
    Watch = new TFileDialogWatch(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(Watch);
}

void FitFileListColumns(QFileDialog& Dialog) {
    auto* Details = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!Details || !Details->model())
        return;
    QHeaderView* Header = Details->header();
    const QAbstractItemView* View = Details; // the tree view's own measure, public on its base
    int Others = 0;
    for (int Column = 1; Column < Details->model()->columnCount(Details->rootIndex()); ++Column) {
        Header->resizeSection(Column, std::max(Header->sectionSize(Column), View->sizeHintForColumn(Column)));
        if (!Header->isSectionHidden(Column))
            Others += Header->sectionSize(Column);
    }
    // The name column takes the room the others leave, down to room for a name of fair length; what is
    // still missing then is the dialog's to give (WidenToShowFileList).
    Header->resizeSection(0, std::max(FileNameColumnFloor(*Details), Details->viewport()->width() - Others));
}

void WidenToShowFileList(QFileDialog& Dialog) {
    const auto* Details = Dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!Details || !Details->isVisibleTo(&Dialog))
        return;
    const int Missing = Details->header()->length() - Details->viewport()->width();
    if (Missing <= 0)
        return;
    const QScreen* Screen = Dialog.screen();
    const int Widest = Screen ? Screen->availableGeometry().width() - (Dialog.frameGeometry().width() - Dialog.width())
                              : Dialog.width() + Missing;
    Dialog.resize(std::min(Dialog.width() + Missing, std::max(Dialog.width(), Widest)), Dialog.height());
}

void KeepFileListColumnsFitted(QFileDialog& Dialog) {
    if (Dialog.property(kColumnsKeptFitted).toBool())
        return;
    Dialog.setProperty(kColumnsKeptFitted, true);
    QObject::connect(&Dialog, &QFileDialog::directoryEntered, &Dialog, [&Dialog] { FitFileListColumns(Dialog); });
    auto* Files = Dialog.findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    if (!Files)
        return;
    QObject::connect(Files, &QFileSystemModel::directoryLoaded, &Dialog, [&Dialog] { FitFileListColumns(Dialog); });
    // The model reads a file's details (its type above all) after the listing, and a busy machine
    // delivers them after the folder counts as read; a typed pattern brings other files into the list:
    // the columns follow each batch of them once.
    const auto FitSoon = [&Dialog] {
        if (Dialog.property(kColumnsFitPending).toBool())
            return;
        Dialog.setProperty(kColumnsFitPending, true);
        QTimer::singleShot(0, &Dialog, [&Dialog] {
            Dialog.setProperty(kColumnsFitPending, false);
            FitFileListColumns(Dialog);
        });
    };
    QObject::connect(Files, &QAbstractItemModel::dataChanged, &Dialog, FitSoon);
    QObject::connect(Files, &QAbstractItemModel::rowsInserted, &Dialog, FitSoon);
}

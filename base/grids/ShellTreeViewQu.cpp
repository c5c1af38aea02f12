/*
 * Shows a folder tree by putting a filter between a file-system model and the view. Reload sets
 * the root in the filter, the model and the view in turn; SelectPath turns a path into a node and
 * makes it current. A change of the current node passes through currentChanged, which asks
 * CanChange before it emits SelectionChanged. Indexes of the view belong to the filter, so they
 * are mapped to the model before a path is read from them.
 */
#include "base/grids/ShellTreeViewQu.h"

#include "base/system/FileTypesByName.h"
#include "base/controls/ThemeDrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QPainter>
#include <QStyledItemDelegate>

// Folders only, archives left out, and nothing beside the root: the view's top level is the
// root's parent, where only the root itself (and the folders above it, which the view never shows)
// may stay.
class TShellTreeFolderFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetRoot(const QString& Root) {
        FRoot = Root;
        FRootPrefix = Root.endsWith(u'/') ? Root : Root + u'/';
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int Row, const QModelIndex& Parent) const override {
        const QModelIndex Index = sourceModel()->index(Row, 0, Parent);
        const QString Path = static_cast<const QFileSystemModel*>(sourceModel())->filePath(Index);
        if (Path == FRoot)
            return true;
        if (Path.startsWith(FRootPrefix))
            return !IsArchiveName(Index.data().toString());
        // Keeps the folders above the root, since a node under a rejected parent cannot be mapped
        // into the filter. With the root "/home/a", "/home" stays because "/home/a/" starts with
        // "/home/", while "/home/b" and "/home/ab" go: the closing slash keeps similar names
        // apart.
        return FRootPrefix.startsWith(Path.endsWith(u'/') ? Path : Path + u'/');
    }

private:
    QString FRoot, FRootPrefix;
};

namespace {

// The selected label in the theme's selected-cell look.
class TNodeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        if (!(Option.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(Painter, Option, Index);
            return;
        }
        QStyleOptionViewItem Plain = Option;
        initStyleOption(&Plain, Index);
        const QWidget* View = Plain.widget;
        // The label's place is measured while the option still has its text. After that the text
        // and the selected state are removed, so the style draws the rest of the item and the
        // label is painted once, by the theme.
        const QRect Text = View->style()->subElementRect(QStyle::SE_ItemViewItemText, &Plain, View);
        Plain.state &= ~QStyle::State_Selected;
        Plain.text.clear();
        View->style()->drawControl(QStyle::CE_ItemViewItem, &Plain, Painter, View);
        Painter->save();
        DrawThemeSelectedCellW(*Painter, Text.adjusted(-2, 0, 1, 0), Index.data().toString(), true);
        Painter->restore();
    }
};

} // namespace

bool IsArchiveName(const QString& Name) {
    return Name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive) ||
           Name.endsWith(QLatin1String(".lzh"), Qt::CaseInsensitive);
}

TShellTreeViewQu::TShellTreeViewQu(QWidget* Parent) : QTreeView(Parent), FBackColor(palette().color(QPalette::Base)) {
    FModel = new QFileSystemModel(this);
    TellFileTypesByName(*FModel);
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
    // The model is read-only by default, and renaming a folder in place needs it writable.
    FModel->setReadOnly(false);
    FFilter = new TShellTreeFolderFilter(this);
    FFilter->setSourceModel(FModel);
    setModel(FFilter);
    for (int c = 1; c < FModel->columnCount(); ++c)
        hideColumn(c);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setEditTriggers(EditKeyPressed | SelectedClicked);
    setItemDelegate(new TNodeDelegate(this));
    setFocusPolicy(Qt::StrongFocus);
}

void TShellTreeViewQu::Reload(const QString& Root) {
    FRoot = Root.isEmpty() ? QDir::rootPath() : QDir::cleanPath(QFileInfo(Root).absoluteFilePath());
    // The filter must know the root before the model's index is mapped through it, or the root
    // could be filtered out by the previous one. The view is then rooted at the parent: for
    // "/home/a" it shows the content of "/home", which the filter cuts down to "a".
    FFilter->SetRoot(FRoot);
    const QModelIndex Source = FModel->setRootPath(FRoot);
    setRootIndex(FFilter->mapFromSource(Source).parent());
    expand(FFilter->mapFromSource(Source));
}

QString TShellTreeViewQu::GetNodePath(const QModelIndex& Node) const {
    if (!Node.isValid())
        return {};
    return FModel->filePath(FFilter->mapToSource(Node));
}

bool TShellTreeViewQu::SelectPath(const QString& Path) {
    if (FRoot.isEmpty())
        Reload();
    QString Folder = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
    const QString RootPrefix = FRoot.endsWith(u'/') ? FRoot : FRoot + u'/';
    // Climbs to the nearest existing folder: a file "/home/a/x/y.txt" ends at "/home/a/x". A path
    // that is its own parent and does not exist ends the loop with an empty Folder.
    while (!Folder.isEmpty() && !QFileInfo(Folder).isDir())
        Folder = QFileInfo(Folder).path() == Folder ? QString() : QFileInfo(Folder).path();
    if (Folder.isEmpty() || (Folder != FRoot && !Folder.startsWith(RootPrefix)))
        return false;
    // The model makes the nodes along the path at once; the last one is selected, not only reached.
    const QModelIndex Node = FFilter->mapFromSource(FModel->index(Folder));
    // There is no node for a folder the filter rejects, such as one named "old.zip", nor for what
    // lies inside it.
    if (!Node.isValid())
        return false;
    for (QModelIndex Up = Node.parent(); Up.isValid(); Up = Up.parent())
        expand(Up);
    setCurrentIndex(Node);
    scrollTo(Node);
    return true;
}

void TShellTreeViewQu::SetBackColor(const QColor& Color) {
    if (Color == FBackColor)
        return;
    FBackColor = Color;
    QPalette Palette = palette();
    Palette.setColor(QPalette::Base, Color);
    setPalette(Palette);
    viewport()->update();
}

bool TShellTreeViewQu::CanChange(const QModelIndex& Node) {
    const QString Path = GetNodePath(Node);
    if (Path.isEmpty() || Path == FRoot)
        return true;
    const QFileInfo Info(Path);
    if (!Info.isDir())
        return false;
    if (!Info.isReadable() || !Info.isExecutable()) {
        // This runs currentChanged again while FChanging is set, so the parent is accepted without
        // a check of its own and is announced by that inner call.
        setCurrentIndex(Node.parent());
        return false;
    }
    return true;
}

void TShellTreeViewQu::currentChanged(const QModelIndex& Current, const QModelIndex& Previous) {
    if (!FChanging) {
        FChanging = true;
        const bool Allowed = CanChange(Current);
        FChanging = false;
        if (!Allowed) {
            // Previous comes back only if Current is still selected; when CanChange has already
            // moved to the parent, that choice stands. The refused node is not announced.
            if (currentIndex() == Current && Previous.isValid())
                setCurrentIndex(Previous);
            return;
        }
    }
    QTreeView::currentChanged(Current, Previous);
    emit SelectionChanged(GetNodePath(Current));
}

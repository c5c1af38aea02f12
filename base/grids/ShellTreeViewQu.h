#pragma once
// The folder tree of the side panel and the folder chooser: every folder below the root, filled as
// nodes open, archives that the desktop shows as folders (".zip", ".lzh") left out, folders renamed
// in place, and the selected label drawn with the toolbar theme.
#include <QColor>
#include <QSortFilterProxyModel>
#include <QTreeView>

class QFileSystemModel;
class TShellTreeFolderFilter;

// Whether a name ends in ".zip" or ".lzh", in any case.
bool IsArchiveName(const QString& Name);

class TShellTreeViewQu : public QTreeView {
    Q_OBJECT
public:
    explicit TShellTreeViewQu(QWidget* Parent = nullptr);

    // Fills the tree from Root (the file-system root when empty) and opens the root node; the root
    // is the one node of the top level.
    void Reload(const QString& Root = QString());
    QString RootPath() const { return FRoot; }
    QString GetSelectedPath() const { return GetNodePath(currentIndex()); }
    // The folder of a node; empty for no node.
    QString GetNodePath(const QModelIndex& Node) const;
    // Opens the nodes along Path and selects its folder, or the deepest folder of it that exists
    // below the root. False when nothing of Path lies below the root.
    bool SelectPath(const QString& Path);
    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& Color);
    // Whether the selection may move to Node: a vanished folder or one that cannot be listed is
    // refused (the latter selects its parent instead).
    bool CanChange(const QModelIndex& Node);
    QFileSystemModel* FileModel() const { return FModel; }

signals:
    void SelectionChanged(const QString& Path);

protected:
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;

private:
    QFileSystemModel* FModel;
    TShellTreeFolderFilter* FFilter;
    QString FRoot;
    QColor FBackColor;
    bool FChanging = false;
};

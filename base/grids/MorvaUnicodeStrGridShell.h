#pragma once
// The file and folder list of the side panel: column 0 holds the kind ("0" folder, "1" file) and
// shows only its icon, column 1 the name, column 2 the full path (never shown). The name column
// always reaches the right edge and the list never scrolls sideways.
#include "base/grids/MorvaUnicodeStrGrid.h"

#include <QPixmap>

class TMorvaUnicodeStrGridShell : public TMorvaTBXUnicodeStrGrid {
    Q_OBJECT
public:
    explicit TMorvaUnicodeStrGridShell(QWidget* Parent = nullptr);
    ~TMorvaUnicodeStrGridShell() override;

    QString FileDir() const { return FFileDir; }
    // Stores the folder and fires OnChangeFileDir, always.
    void SetFileDir(const QString& Value);
    TNotifyEvent OnChangeFileDir;

    // Fills row Index from a comma text (kind, quoted name, quoted path); an Index at or past the
    // end adds one row, which takes the text.
    void SetRowText(const QString& Text, int Index);
    void AddRowText(const QString& Text);
    // Column 0 as wide as the icon, column 2 hidden, column 1 the rest.
    void LayoutColumns();
    // The client width left of the icon column, or the widest name when that is wider.
    int NameColumnWidth();
    void UnlockRedraw() override;
    void ReselectRow() override;
    void ClearCells() override;
    // The name cell of the hover row.
    QRect GetHoverRowRect() const override;
    void DrawCell(QPainter& Canvas, int ACol, int ARow, const QRect& Rect) override;

protected:
    QString DefaultRowHint(int ARow) const override { return Cells(2, ARow); }
    void HoverRowChanged(int ARow) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    QPixmap FFolderIcon, FFileIcon;
    QString FFileDir;
    int FLastRow = 0;
    bool FLayingOut = false;
};

#pragma once
// The string being composed in the input method, drawn over the text at the caret while the user
// composes: underlined, with the input method's own highlighting of the clause being converted and
// its cursor. It hides when the composition is committed or dropped.
#include <QColor>
#include <QInputMethodEvent>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class TEditorPreedit : public QWidget {
public:
    explicit TEditorPreedit(QWidget* Parent);

    const QString& Text() const { return FText; }
    // Shows Text with its attributes starting at At (the caret's cell), in rows Height pixels high;
    // Left is where the text area starts. An empty Text hides it.
    void ShowText(const QString& Text, const QList<QInputMethodEvent::Attribute>& Attributes, QPoint At,
                  int Left, int Height, const QFont& Font, const QColor& Back, const QColor& Fore);
    // Moves the composition to start at At. It never covers what lies left of its start on that row;
    // what does not fit before the parent's right edge goes on further rows starting at Left, and the
    // whole is raised as far as needed to keep its last row inside the parent. In a parent too low for
    // the rows it stays on one row, moved left to end inside the parent.
    void Place(QPoint At, int Left);
    void Clear();
    // In the parent's coordinates: from the input method's cursor (the composition's end without one)
    // down to the composition's bottom, where a candidate list may open without covering it.
    QRect CursorRect() const;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int RowCount() const { return static_cast<int>(FRowStarts.size()); }
    // The character after the last of the row.
    int RowEnd(int Row) const;
    // The row holding character Index (the last row for the end).
    int RowOf(int Index) const;

    QString FText;
    QList<QInputMethodEvent::Attribute> FAttributes;
    QColor FBack, FFore;
    int FHeight = 0;
    int FCursor = -1;        // the input method's cursor, in characters; -1 hidden
    QList<int> FRowStarts;   // the first character of each row; the first row may be empty
    int FFirstRowX = 0;      // where the first row starts in the widget; the others start at 0
};

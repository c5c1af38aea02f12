#pragma once
// The string being composed in the input method, drawn over the text at the caret while the user
// composes: underlined, with the input method's own highlighting of the clause being converted and
// its cursor. It hides when the composition is committed or dropped.
#include <QColor>
#include <QInputMethodEvent>
#include <QList>
#include <QString>
#include <QWidget>

class TEditorPreedit : public QWidget {
public:
    explicit TEditorPreedit(QWidget* Parent);

    const QString& Text() const { return FText; }
    // Shows Text with its attributes starting at At (the caret's cell), in rows Height pixels high.
    // An empty Text hides it.
    void ShowText(const QString& Text, const QList<QInputMethodEvent::Attribute>& Attributes, QPoint At,
                  int Height, const QFont& Font, const QColor& Back, const QColor& Fore);
    // Moves the composition to start at At: it never covers what lies left of its start, and wraps onto
    // further rows, all starting at At's column, where it would run past the parent's right edge.
    void Place(QPoint At);
    void Clear();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    int RowCount() const { return static_cast<int>(FRowStarts.size()); }

    QString FText;
    QList<QInputMethodEvent::Attribute> FAttributes;
    QColor FBack, FFore;
    int FHeight = 0;
    int FCursor = -1;        // the input method's cursor, in characters; -1 hidden
    QList<int> FRowStarts;   // the first character of each row
};

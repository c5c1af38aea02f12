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
    // Shows Text with its attributes with the top left at At, Height pixels high; fits it into the
    // parent's width when it can. An empty Text hides it.
    void ShowText(const QString& Text, const QList<QInputMethodEvent::Attribute>& Attributes, QPoint At,
                  int Height, const QFont& Font, const QColor& Back, const QColor& Fore);
    void Clear();

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QString FText;
    QList<QInputMethodEvent::Attribute> FAttributes;
    QColor FBack, FFore;
    int FCursor = -1; // the input method's cursor, in characters; -1 hidden
};

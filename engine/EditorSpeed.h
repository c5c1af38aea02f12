#pragma once
// How fast the editor control scrolls and moves the caret while a key repeats, and how far a full
// rescan of the text reaches. Plain values without change notification: the editor reads them when it
// needs them.
#include "engine/EditorProps.h"

class TEditorSpeed : public QObject {
    Q_OBJECT
    Q_PROPERTY(int CaretVerticalAc READ CaretVerticalAc WRITE SetCaretVerticalAc)
    Q_PROPERTY(bool InitBracketsFull MEMBER InitBracketsFull)
    Q_PROPERTY(int PageVerticalRange READ PageVerticalRange WRITE SetPageVerticalRange)
    Q_PROPERTY(int PageVerticalRangeAc READ PageVerticalRangeAc WRITE SetPageVerticalRangeAc)
public:
    explicit TEditorSpeed(QObject* Parent = nullptr) : QObject(Parent) {}

    // The three speeds are each 1..4; other values are clamped to that range.
    // Rows per step of a repeating up or down key at the edge of the view.
    int CaretVerticalAc() const { return FCaretVerticalAc; }
    void SetCaretVerticalAc(int Value);
    // Half pages per Page Up or Page Down, and the same while the key repeats.
    int PageVerticalRange() const { return FPageVerticalRange; }
    void SetPageVerticalRange(int Value);
    int PageVerticalRangeAc() const { return FPageVerticalRangeAc; }
    void SetPageVerticalRangeAc(int Value);

    // A full rescan of the text covers every row, not only those up to a little past the view.
    bool InitBracketsFull = false;

    // Copies the four values from another TEditorSpeed.
    virtual void Assign(const QObject* Source);

private:
    int FCaretVerticalAc = 2;
    int FPageVerticalRange = 2;
    int FPageVerticalRangeAc = 2;
};

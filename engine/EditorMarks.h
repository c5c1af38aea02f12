#pragma once
// The marks an editor control draws: the end of the text, line ends, wrapped-row ends, rows cut at
// the drawing limit, and the underline of the caret row.
#include "engine/EditorProps.h"

#include <QColor>

// One drawn mark: its colour and whether it shows. Both signal a change.
class TEditorMark : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TEditorMark(QObject* Parent = nullptr) : TNotifyPersistent(Parent) {}

    QColor Color() const { return F.Color; }
    void SetColor(const QColor& Value) { SetSignalling(*this, F.Color, Value); }
    bool Visible() const { return F.Visible; }
    void SetVisible(bool Value) { SetSignalling(*this, F.Visible, Value); }

    // Copies both values from another TEditorMark and signals once.
    virtual void Assign(const QObject* Source);

private:
    struct TValues {
        QColor Color = QColor(0x80, 0x80, 0x80); // grey
        bool Visible = false;
    } F;
};

// The five marks. A change of any mark signals the marks object, with itself as sender.
class TEditorMarks : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(TEditorMark* EofMark READ EofMark WRITE SetEofMark)
    Q_PROPERTY(TEditorMark* RetMark READ RetMark WRITE SetRetMark)
    Q_PROPERTY(TEditorMark* WrapMark READ WrapMark WRITE SetWrapMark)
    Q_PROPERTY(TEditorMark* HideMark READ HideMark WRITE SetHideMark)
    Q_PROPERTY(TEditorMark* Underline READ Underline WRITE SetUnderline)
public:
    explicit TEditorMarks(QObject* Parent = nullptr);

    // The setters assign into the owned marks; the marks themselves are never replaced.
    TEditorMark* EofMark() const { return FEofMark; }
    void SetEofMark(const TEditorMark* Value) { FEofMark->Assign(Value); }
    TEditorMark* RetMark() const { return FRetMark; }
    void SetRetMark(const TEditorMark* Value) { FRetMark->Assign(Value); }
    TEditorMark* WrapMark() const { return FWrapMark; }
    void SetWrapMark(const TEditorMark* Value) { FWrapMark->Assign(Value); }
    TEditorMark* HideMark() const { return FHideMark; }
    void SetHideMark(const TEditorMark* Value) { FHideMark->Assign(Value); }
    TEditorMark* Underline() const { return FUnderline; }
    void SetUnderline(const TEditorMark* Value) { FUnderline->Assign(Value); }

    // Assigns the five marks from another TEditorMarks inside one update: signals once.
    virtual void Assign(const QObject* Source);

private:
    // A new mark owned as a child, reporting its changes to this object.
    TEditorMark* CreateMark();

    TEditorMark* FEofMark;   // end of a text without a final line end
    TEditorMark* FRetMark;   // line end
    TEditorMark* FWrapMark;  // end of a row that wraps on
    TEditorMark* FHideMark;  // end of a row cut at the drawing limit
    TEditorMark* FUnderline; // underline of the caret row
};

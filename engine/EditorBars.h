#pragma once
// The editor control's margins and the three bars around its text: the ruler, the line-number bar on
// the left and the bar of row-mark images. Every published value signals a change when it changes;
// numbers are clamped to their ranges without complaint.
#include "engine/EditorProps.h"

#include <QColor>

// Margins in pixels around the text and between characters, each 0..100.
class TEditorMargin : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(int Character READ Character WRITE SetCharacter)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Line READ Line WRITE SetLine)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
public:
    explicit TEditorMargin(QObject* Parent = nullptr) : TNotifyPersistent(Parent) {}

    int Character() const { return F.Character; }
    void SetCharacter(int Value);
    int Left() const { return F.Left; }
    void SetLeft(int Value);
    int Line() const { return F.Line; }
    void SetLine(int Value);
    int Top() const { return F.Top; }
    void SetTop(int Value);

    // Pixels added below every row: 1 while the caret-row underline shows, else 0. The editor sets it;
    // it is not stored and signals nothing.
    int RowGap = 0;

    // Copies the four margins and the row gap from another TEditorMargin inside one update.
    virtual void Assign(const QObject* Source);

private:
    struct TValues {
        int Character = 0;
        int Left = 19;
        int Line = 0;
        int Top = 2;
    } F;
};

// The ruler above the text. Its gauge marks every GaugeRange columns: 8 or 10.
class TEditorRuler : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(QColor BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool Edge READ Edge WRITE SetEdge)
    Q_PROPERTY(int GaugeRange READ GaugeRange WRITE SetGaugeRange)
    Q_PROPERTY(QColor MarkColor READ MarkColor WRITE SetMarkColor)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TEditorRuler(QObject* Parent = nullptr) : TNotifyPersistent(Parent) {}

    QColor BkColor() const { return F.BkColor; }
    void SetBkColor(const QColor& Value) { SetSignalling(*this, F.BkColor, Value); }
    QColor Color() const { return F.Color; }
    void SetColor(const QColor& Value) { SetSignalling(*this, F.Color, Value); }
    bool Edge() const { return F.Edge; }
    void SetEdge(bool Value) { SetSignalling(*this, F.Edge, Value); }
    int GaugeRange() const { return F.GaugeRange; }
    // Clamped to 8..10, then rounded down to an even number.
    void SetGaugeRange(int Value);
    QColor MarkColor() const { return F.MarkColor; }
    void SetMarkColor(const QColor& Value) { SetSignalling(*this, F.MarkColor, Value); }
    bool Visible() const { return F.Visible; }
    void SetVisible(bool Value) { SetSignalling(*this, F.Visible, Value); }

    // Copies the six values from another TEditorRuler and signals once.
    virtual void Assign(const QObject* Source);

private:
    struct TValues {
        QColor BkColor = QColor(0xC0, 0xC0, 0xC0); // silver
        QColor Color = QColor(Qt::black);
        bool Edge = true;
        int GaugeRange = 10;
        QColor MarkColor = QColor(Qt::black);
        bool Visible = false;
    } F;
};

// The line-number bar on the left of the text.
class TEditorLeftbar : public TNotifyPersistent {
    Q_OBJECT
public:
    // What the bar numbers: display rows, or logical lines (on the first row of each).
    enum TEditorShowNumberMode { nmRow, nmLine };
    Q_ENUM(TEditorShowNumberMode)

private:
    Q_PROPERTY(QColor BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Column READ Column WRITE SetColumn)
    Q_PROPERTY(bool Edge READ Edge WRITE SetEdge)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(bool ShowNumber READ ShowNumber WRITE SetShowNumber)
    Q_PROPERTY(TEditorShowNumberMode ShowNumberMode READ ShowNumberMode WRITE SetShowNumberMode)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool ZeroBase READ ZeroBase WRITE SetZeroBase)
    Q_PROPERTY(bool ZeroLead READ ZeroLead WRITE SetZeroLead)

public:
    explicit TEditorLeftbar(QObject* Parent = nullptr) : TNotifyPersistent(Parent) {}

    QColor BkColor() const { return F.BkColor; }
    void SetBkColor(const QColor& Value) { SetSignalling(*this, F.BkColor, Value); }
    QColor Color() const { return F.Color; }
    void SetColor(const QColor& Value) { SetSignalling(*this, F.Color, Value); }
    // The least number of digits the bar makes room for, 1..8.
    int Column() const { return F.Column; }
    void SetColumn(int Value);
    bool Edge() const { return F.Edge; }
    void SetEdge(bool Value) { SetSignalling(*this, F.Edge, Value); }
    // Pixels before and after the numbers, each 0..100.
    int LeftMargin() const { return F.LeftMargin; }
    void SetLeftMargin(int Value);
    int RightMargin() const { return F.RightMargin; }
    void SetRightMargin(int Value);
    bool ShowNumber() const { return F.ShowNumber; }
    void SetShowNumber(bool Value) { SetSignalling(*this, F.ShowNumber, Value); }
    TEditorShowNumberMode ShowNumberMode() const { return F.ShowNumberMode; }
    void SetShowNumberMode(TEditorShowNumberMode Value) { SetSignalling(*this, F.ShowNumberMode, Value); }
    bool Visible() const { return F.Visible; }
    void SetVisible(bool Value) { SetSignalling(*this, F.Visible, Value); }
    // Numbering starts at 0 instead of 1.
    bool ZeroBase() const { return F.ZeroBase; }
    void SetZeroBase(bool Value) { SetSignalling(*this, F.ZeroBase, Value); }
    // Numbers are padded with leading zeros to the bar's digit count.
    bool ZeroLead() const { return F.ZeroLead; }
    void SetZeroLead(bool Value) { SetSignalling(*this, F.ZeroLead, Value); }

    // Copies the eleven values from another TEditorLeftbar and signals once.
    virtual void Assign(const QObject* Source);

private:
    struct TValues {
        QColor BkColor = QColor(0xC0, 0xC0, 0xC0); // silver
        QColor Color = QColor(Qt::black);
        int Column = 4;
        bool Edge = true;
        int LeftMargin = 8;
        int RightMargin = 4;
        bool ShowNumber = true;
        TEditorShowNumberMode ShowNumberMode = nmRow;
        bool Visible = false;
        bool ZeroBase = false;
        bool ZeroLead = false;
    } F;
};

// The bar of row-mark images between the line numbers and the text. Widths in pixels, each 0..100.
class TEditorImagebar : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(int DigitWidth READ DigitWidth WRITE SetDigitWidth)
    Q_PROPERTY(int LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(int MarkWidth READ MarkWidth WRITE SetMarkWidth)
    Q_PROPERTY(int RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TEditorImagebar(QObject* Parent = nullptr) : TNotifyPersistent(Parent) {}

    int DigitWidth() const { return F.DigitWidth; }
    void SetDigitWidth(int Value);
    int LeftMargin() const { return F.LeftMargin; }
    void SetLeftMargin(int Value);
    int MarkWidth() const { return F.MarkWidth; }
    void SetMarkWidth(int Value);
    int RightMargin() const { return F.RightMargin; }
    void SetRightMargin(int Value);
    bool Visible() const { return F.Visible; }
    void SetVisible(bool Value) { SetSignalling(*this, F.Visible, Value); }

    // Copies the five values from another TEditorImagebar and signals once.
    virtual void Assign(const QObject* Source);

private:
    struct TValues {
        int DigitWidth = 8;
        int LeftMargin = 2;
        int MarkWidth = 0;
        int RightMargin = 2;
        bool Visible = true;
    } F;
};

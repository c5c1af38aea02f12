#pragma once
// A complete set of editor-control settings without an editor behind it: the form in which editor
// settings are held, copied between editors and stored (as one component stream in the registry or an
// INI file). FileExtList names the file extensions the set applies to.
#include "engine/ByteLines.h"
#include "engine/Editor.h"
#include "engine/Fountain.h"

#include <QColor>
#include <QFont>
#include <functional>
#include <memory>

// The font of a settings holder: face, size and style together with the colour the text is drawn in,
// stored as the parts of one font ("Font.Color", "Font.Height", "Font.Name", "Font.Style").
class TEditorFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFountainColor::TFontStyles Style READ Style WRITE SetStyle)
public:
    explicit TEditorFont(QObject* Parent = nullptr) : QObject(Parent) {}

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& Value) { FFont = Value; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value) { FColor = Value; }
    // Pixels at 96 dots per inch, negative for a character height; sizes are kept in whole points.
    int Height() const;
    void SetHeight(int Value);
    QString Name() const { return FFont.family(); }
    void SetName(const QString& Value) { FFont.setFamily(Value); }
    TFountainColor::TFontStyles Style() const;
    void SetStyle(TFountainColor::TFontStyles Value);

    // Copies font and colour from another TEditorFont.
    virtual void Assign(const QObject* Source);

private:
    QFont FFont;
    QColor FColor = QColor(Qt::black);
};

class TEditorProp : public TFileExtComponent {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TEditorCaret* Caret READ Caret WRITE SetCaret)
    Q_PROPERTY(TEditorFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TEditor::TEditorHitStyle HitStyle READ HitStyle WRITE SetHitStyle)
    Q_PROPERTY(TEditorImagebar* Imagebar READ Imagebar WRITE SetImagebar)
    Q_PROPERTY(TEditorLeftbar* Leftbar READ Leftbar WRITE SetLeftbar)
    Q_PROPERTY(TEditorMargin* Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(TEditorMarks* Marks READ Marks WRITE SetMarks)
    Q_PROPERTY(QByteArrayList ReserveWordList READ ReserveWordListBytes WRITE SetReserveWordListBytes)
    Q_PROPERTY(TEditorRuler* Ruler READ Ruler WRITE SetRuler)
    Q_PROPERTY(TEditor::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(TEditorSpeed* Speed READ Speed WRITE SetSpeed)
    Q_PROPERTY(TEditorViewInfo* View READ View WRITE SetView)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(TEditorWrapOption* WrapOption READ WrapOption WRITE SetWrapOption)
    Q_PROPERTY(TEditor::TScrollbarSumOption ScrollbarSumOption READ ScrollbarSumOption WRITE SetScrollbarSumOption)
    Q_PROPERTY(bool bHScrollMax MEMBER bHScrollMax)

public:
    TEditorProp(TCreateKey Key, QObject* Owner);
    ~TEditorProp() override;

    // From a TEditor or another TEditorProp; any other source raises the assign error. A failure
    // part-way is not passed on: the values assigned so far stay.
    virtual void Assign(const QObject* Source);
    // To a TEditor or another TEditorProp; any other destination raises the assign error. Into an
    // editor the text is re-wrapped at most once. A holder assigned to itself stays as it is; a
    // failure part-way is not passed on either.
    virtual void AssignTo(QObject* Dest) const;

    QColor Color() const { return FColor; }
    void SetColor(const QColor& Value);
    TEditorCaret* Caret() const { return FCaret.get(); }
    void SetCaret(const TEditorCaret* Value) { FCaret->Assign(Value); }
    TEditorFont* Font() const { return FFont.get(); }
    void SetFont(const TEditorFont* Value) { FFont->Assign(Value); }
    TEditor::TEditorHitStyle HitStyle() const { return FHitStyle; }
    void SetHitStyle(TEditor::TEditorHitStyle Value);
    TEditorImagebar* Imagebar() const { return FImagebar.get(); }
    void SetImagebar(const TEditorImagebar* Value) { FImagebar->Assign(Value); }
    TEditorLeftbar* Leftbar() const { return FLeftbar.get(); }
    void SetLeftbar(const TEditorLeftbar* Value) { FLeftbar->Assign(Value); }
    TEditorMargin* Margin() const { return FMargin.get(); }
    void SetMargin(const TEditorMargin* Value) { FMargin->Assign(Value); }
    TEditorMarks* Marks() const { return FMarks.get(); }
    void SetMarks(const TEditorMarks* Value) { FMarks->Assign(Value); }
    // Sorted, duplicates ignored.
    TStringList* ReserveWordList() const { return FReserveWordList.get(); }
    void SetReserveWordList(const TStringList& Value) { FReserveWordList->Assign(Value); }
    TEditorRuler* Ruler() const { return FRuler.get(); }
    void SetRuler(const TEditorRuler* Value) { FRuler->Assign(Value); }
    TEditor::TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TEditor::TScrollStyle Value);
    TEditorSpeed* Speed() const { return FSpeed.get(); }
    void SetSpeed(const TEditorSpeed* Value) { FSpeed->Assign(Value); }
    TEditorViewInfo* View() const { return FView.get(); }
    void SetView(const TEditorViewInfo* Value) { FView->Assign(Value); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TEditorWrapOption* WrapOption() const { return FWrapOption.get(); }
    void SetWrapOption(const TEditorWrapOption* Value) { FWrapOption->Assign(Value); }
    TEditor::TScrollbarSumOption ScrollbarSumOption() const { return FScrollbarSumOption; }
    void SetScrollbarSumOption(TEditor::TScrollbarSumOption Value) { FScrollbarSumOption = Value; }
    // The editor's horizontal scroll range follows its longest visible row.
    bool bHScrollMax = true;

    // Called with the holder as sender when the value changes through its setter.
    std::function<void(QObject*)> OnColorChange, OnHitStyleChange, OnScrollBarsChange, OnWordWrapChange;

protected:
    void Construct() override;
    // The option objects; a descendant may return descendant classes. None gets a change handler:
    // no editor listens to a holder.
    virtual std::unique_ptr<TEditorCaret> CreateCaret();
    virtual std::unique_ptr<TEditorImagebar> CreateImagebar();
    virtual std::unique_ptr<TEditorLeftbar> CreateLeftbar();
    virtual std::unique_ptr<TEditorMargin> CreateMargin();
    virtual std::unique_ptr<TEditorMarks> CreateMarks();
    virtual std::unique_ptr<TEditorRuler> CreateRuler();
    virtual std::unique_ptr<TEditorSpeed> CreateSpeed();
    virtual std::unique_ptr<TEditorViewInfo> CreateViewInfo();
    virtual std::unique_ptr<TEditorWrapOption> CreateWrapOption();

private:
    void AssignFromEditor(const TEditor& Editor);
    void AssignToEditor(TEditor& Editor) const;
    // Copies every value of Source in stream order; HitStyle goes through the setter (and its
    // callback) only when HitStyleBySetter is set.
    void CopyFrom(const TEditorProp& Source, bool HitStyleBySetter);
    // Stores Value and calls Callback with the holder, only when Value differs from what is stored.
    template <class T> void StoreAndTell(T& Field, const T& Value, const std::function<void(QObject*)>& Callback);
    QByteArrayList ReserveWordListBytes() const { return ToByteLines(*FReserveWordList); }
    void SetReserveWordListBytes(const QByteArrayList& Value) { FromByteLines(Value, *FReserveWordList); }

    QColor FColor = QColor(Qt::white);
    std::unique_ptr<TEditorCaret> FCaret;
    std::unique_ptr<TEditorFont> FFont;
    TEditor::TEditorHitStyle FHitStyle = TEditor::hsSelect;
    std::unique_ptr<TEditorImagebar> FImagebar;
    std::unique_ptr<TEditorLeftbar> FLeftbar;
    std::unique_ptr<TEditorMargin> FMargin;
    std::unique_ptr<TEditorMarks> FMarks;
    std::unique_ptr<TStringList> FReserveWordList;
    std::unique_ptr<TEditorRuler> FRuler;
    TEditor::TScrollStyle FScrollBars = TEditor::ssNone;
    std::unique_ptr<TEditorSpeed> FSpeed;
    std::unique_ptr<TEditorViewInfo> FView;
    bool FWordWrap = false;
    std::unique_ptr<TEditorWrapOption> FWrapOption;
    TEditor::TScrollbarSumOption FScrollbarSumOption = TEditor::mvAutoSize;
};

/*
 * Carries one set of editor settings between editors and other holders. Construct builds the
 * option objects through the virtual Create methods; after that, copying assigns into those same
 * objects and does not replace them. Assign and AssignTo look at the class of the other side and
 * pass the work to the routine for an editor or for a holder. Colour, hit style, scroll bars and
 * word wrap have setters that report real changes, so callbacks can run in the middle of a copy,
 * when later values are still the old ones.
 */
#include "engine/EditorProp.h"

#include <QGuiApplication>
#include <QPalette>

#include "engine/StreamIdents.h"

// ---- TEditorFont

int TEditorFont::Height() const {
    return FontHeight(FFont);
}

// The height is not stored by itself: it goes into FFont and Height works it out again from there,
// so the value read back can differ from the one set.
void TEditorFont::SetHeight(int Value) {
    SetFontHeight(FFont, Value);
}

TFountainColor::TFontStyles TEditorFont::Style() const {
    // The bits are taken over unchanged as TFontStyles flags, and SetStyle hands them back the
    // same way, so FontStyleBits and TFontStyles must number the styles alike.
    return TFountainColor::TFontStyles(FontStyleBits(FFont));
}

void TEditorFont::SetStyle(TFountainColor::TFontStyles Value) {
    SetFontStyleBits(FFont, static_cast<int>(Value));
}

void TEditorFont::Assign(const QObject* Source) {
    // Throws on a source of another class before either field is written, so a refused assignment
    // leaves this font as it was.
    const auto& source = AssignSource<TEditorFont>(Source, this);
    FFont = source.FFont;
    FColor = source.FColor;
}

// ---- TEditorProp

TEditorProp::TEditorProp(TCreateKey Key, QObject* Owner) : TFileExtComponent(Key, Owner) {}

TEditorProp::~TEditorProp() = default;

// The option objects are made here because a virtual call from the constructor would not reach a
// descendant's Create methods. Until this has run the pointers are null, and setters such as
// SetCaret would go through a null pointer.
void TEditorProp::Construct() {
    TFileExtComponent::Construct();
    FCaret = CreateCaret();
    FFont = std::make_unique<TEditorFont>();
    FImagebar = CreateImagebar();
    FLeftbar = CreateLeftbar();
    FMargin = CreateMargin();
    FMarks = CreateMarks();
    FReserveWordList = std::make_unique<TStringList>();
    FReserveWordList->SetDuplicates(dupIgnore);
    FReserveWordList->SetSorted(true);
    FRuler = CreateRuler();
    FView = CreateViewInfo();
    FSpeed = CreateSpeed();
    FWrapOption = CreateWrapOption();
    // The system's window and window-text colours.
    const QPalette system = QGuiApplication::palette();
    // These replace the white and black that the members start with. The palette is read once, so
    // a holder keeps these colours when the system's change later.
    FColor = system.color(QPalette::Base);
    FFont->SetColor(system.color(QPalette::Text));
    FFont->SetName(QStringLiteral("FixedSys"));
}

std::unique_ptr<TEditorCaret> TEditorProp::CreateCaret() {
    return std::make_unique<TEditorCaret>();
}

std::unique_ptr<TEditorImagebar> TEditorProp::CreateImagebar() {
    return std::make_unique<TEditorImagebar>();
}

std::unique_ptr<TEditorLeftbar> TEditorProp::CreateLeftbar() {
    return std::make_unique<TEditorLeftbar>();
}

std::unique_ptr<TEditorMargin> TEditorProp::CreateMargin() {
    return std::make_unique<TEditorMargin>();
}

std::unique_ptr<TEditorMarks> TEditorProp::CreateMarks() {
    return std::make_unique<TEditorMarks>();
}

std::unique_ptr<TEditorRuler> TEditorProp::CreateRuler() {
    return std::make_unique<TEditorRuler>();
}

std::unique_ptr<TEditorSpeed> TEditorProp::CreateSpeed() {
    return std::make_unique<TEditorSpeed>();
}

// The only option object that is given the holder when it is made.
std::unique_ptr<TEditorViewInfo> TEditorProp::CreateViewInfo() {
    return std::make_unique<TEditorViewInfo>(this);
}

std::unique_ptr<TEditorWrapOption> TEditorProp::CreateWrapOption() {
    return std::make_unique<TEditorWrapOption>();
}

// The value is stored before the callback runs, so a callback that reads the getter sees the new
// value, and one that sets the same value again stops at the comparison instead of recursing.
template <class T>
void TEditorProp::StoreAndTell(T& Field, const T& Value, const std::function<void(QObject*)>& Callback) {
    if (Field == Value)
        return;
    Field = Value;
    if (Callback)
        Callback(this);
}

void TEditorProp::SetColor(const QColor& Value) {
    StoreAndTell(FColor, Value, OnColorChange);
}

void TEditorProp::SetHitStyle(TEditor::TEditorHitStyle Value) {
    StoreAndTell(FHitStyle, Value, OnHitStyleChange);
}

void TEditorProp::SetScrollBars(TEditor::TScrollStyle Value) {
    StoreAndTell(FScrollBars, Value, OnScrollBarsChange);
}

void TEditorProp::SetWordWrap(bool Value) {
    StoreAndTell(FWordWrap, Value, OnWordWrapChange);
}

// ---- Assignment

void TEditorProp::Assign(const QObject* Source) {
    // Copying into itself would empty the lists it copies from.
    if (Source == this)
        return;
    const auto* editor = qobject_cast<const TEditor*>(Source);
    const auto* prop = qobject_cast<const TEditorProp*>(Source);
    // This check stands outside the try block, so the error for a null or unrelated source reaches
    // the caller, while errors during the copy do not.
    if (!editor && !prop)
        AssignError(Source, this);
    try {
        editor ? AssignFromEditor(*editor) : CopyFrom(*prop, false);
    } catch (...) {
        // Settings copied part-way are kept as they are; the copy reports nothing.
    }
}

void TEditorProp::AssignTo(QObject* Dest) const {
    if (Dest == this)
        return;
    auto* editor = qobject_cast<TEditor*>(Dest);
    auto* prop = qobject_cast<TEditorProp*>(Dest);
    if (!editor && !prop)
        AssignError(this, Dest);
    try {
        // Passing true lets the destination's OnHitStyleChange fire; Assign passes false and
        // changes the hit style silently.
        editor ? AssignToEditor(*editor) : prop->CopyFrom(*this, true);
    } catch (...) {
        // As Assign: what was assigned stays, nothing is reported.
    }
}

void TEditorProp::AssignFromEditor(const TEditor& Editor) {
    SetColor(Editor.Color());
    FCaret->Assign(Editor.Caret());
    FFont->SetFont(Editor.font());
    // The text colour comes from the editor's palette, since a QFont carries no colour.
    FFont->SetColor(Editor.palette().color(QPalette::Text));
    FHitStyle = Editor.HitStyle();
    FImagebar->Assign(Editor.Imagebar());
    FLeftbar->Assign(Editor.Leftbar());
    FMargin->Assign(Editor.Margin());
    FMarks->Assign(Editor.Marks());
    SetReserveWordListBytes(Editor.ReserveWordList());
    FRuler->Assign(Editor.Ruler());
    SetScrollBars(Editor.ScrollBars());
    FSpeed->Assign(Editor.Speed());
    // An editor may have no view object; the holder then keeps the view settings it had.
    if (Editor.View())
        FView->Assign(Editor.View());
    SetWordWrap(Editor.WordWrap());
    FWrapOption->Assign(Editor.WrapOption());
    FScrollbarSumOption = Editor.ScrollbarSumOption();
    bHScrollMax = Editor.HScrollByLongestRow();
}

void TEditorProp::CopyFrom(const TEditorProp& Source, bool HitStyleBySetter) {
    SetColor(Source.FColor);
    FCaret->Assign(Source.FCaret.get());
    FFont->Assign(Source.FFont.get());
    if (HitStyleBySetter)
        SetHitStyle(Source.FHitStyle);
    else
        FHitStyle = Source.FHitStyle;
    FImagebar->Assign(Source.FImagebar.get());
    FLeftbar->Assign(Source.FLeftbar.get());
    FMargin->Assign(Source.FMargin.get());
    FMarks->Assign(Source.FMarks.get());
    FReserveWordList->Assign(*Source.FReserveWordList);
    FRuler->Assign(Source.FRuler.get());
    SetScrollBars(Source.FScrollBars);
    FSpeed->Assign(Source.FSpeed.get());
    FView->Assign(Source.FView.get());
    SetWordWrap(Source.FWordWrap);
    FWrapOption->Assign(Source.FWrapOption.get());
    // File extensions pass only between holders; both editor routines leave them out.
    SetFileExtList(*Source.FileExtList());
    SetScrollbarSumOption(Source.FScrollbarSumOption);
    bHScrollMax = Source.bHScrollMax;
}

void TEditorProp::AssignToEditor(TEditor& Editor) const {
    Editor.SetColor(FColor);
    Editor.SetCaret(FCaret.get());
    Editor.SetEditorFont(FFont->Font());
    // The palette is copied, changed in its Text colour alone and set back, so the editor's other
    // palette colours survive.
    QPalette colours = Editor.palette();
    colours.setColor(QPalette::Text, FFont->Color());
    Editor.setPalette(colours);
    Editor.SetHitStyle(FHitStyle);
    Editor.SetImagebar(FImagebar.get());
    Editor.SetLeftbar(FLeftbar.get());
    Editor.SetMargin(FMargin.get());
    Editor.SetMarks(FMarks.get());
    Editor.SetReserveWordList(ReserveWordListBytes());
    Editor.SetRuler(FRuler.get());
    Editor.ShowScrollBars(FScrollBars);
    Editor.SetSpeed(FSpeed.get());
    if (TEditorViewInfo* view = Editor.View())
        view->Assign(FView.get());
    Editor.SetScrollbarSumOption(FScrollbarSumOption);
    Editor.SetHScrollMax(bHScrollMax);
    // Word wrap last, in the order that re-wraps the text at most once: the store re-wraps on a
    // change of its wrap option only while wrapping is on.
    if (FWordWrap) {
        // If the editor was not wrapping, the new option costs nothing yet and the next line wraps
        // once. If it was wrapping already, the option re-wraps and the next line changes nothing.
        Editor.SetWrapOption(FWrapOption.get());
        Editor.SetWordWrap(true);
    } else {
        // Wrapping goes off first, so the option that follows no longer causes a re-wrap.
        Editor.SetWordWrap(false);
        Editor.SetWrapOption(FWrapOption.get());
    }
}

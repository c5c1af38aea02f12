/*
 * Keeps a fixed set of mark objects and offers each one as a property. A getter hands out the live
 * mark and a setter copies into that same object, so both ways of changing a mark end in one
 * place. The callback that Own attached then passes the change on to this object. Assign takes
 * over a whole set from another object of this class.
 */
#pragma once
// The document editor's own marks, beyond the five of the control: the caret row, blanks, tabs,
// character classes, control characters, find hits, the second highlight text and bracket pairs.
#include "engine/EditorMarks.h"
#include "engine/FountainColor.h"

#include <QColor>

// The property names are the keys by which Qt's meta-object system finds the marks, so renaming
// one also changes how its value is looked up.
class TMorvaEditorExMarks : public TNotifyPersistent {
    Q_OBJECT
    Q_PROPERTY(TEditorMark* CurrentLine READ CurrentLine WRITE SetCurrentLine)
    Q_PROPERTY(TEditorMark* DBSpaceMark READ DBSpaceMark WRITE SetDBSpaceMark)
    Q_PROPERTY(TEditorMark* DeleteRowMark READ DeleteRowMark WRITE SetDeleteRowMark)
    Q_PROPERTY(TEditorMark* DoubleByte READ DoubleByte WRITE SetDoubleByte)
    Q_PROPERTY(TEditorMark* ErrorLine READ ErrorLine WRITE SetErrorLine)
    Q_PROPERTY(TEditorMark* EvenLine READ EvenLine WRITE SetEvenLine)
    Q_PROPERTY(TEditorMark* FindMark READ FindMark WRITE SetFindMark)
    Q_PROPERTY(TEditorMark* HalfAlpha READ HalfAlpha WRITE SetHalfAlpha)
    Q_PROPERTY(TEditorMark* HalfDoubleByte READ HalfDoubleByte WRITE SetHalfDoubleByte)
    Q_PROPERTY(TEditorMark* HalfInteger READ HalfInteger WRITE SetHalfInteger)
    Q_PROPERTY(TFountainColor* Hit READ Hit WRITE SetHit)
    Q_PROPERTY(TEditorMark* ParenMark READ ParenMark WRITE SetParenMark)
    Q_PROPERTY(TEditorMark* PlatformDependent READ PlatformDependent WRITE SetPlatformDependent)
    Q_PROPERTY(TEditorMark* SeigyoCode READ SeigyoCode WRITE SetSeigyoCode)
    Q_PROPERTY(TEditorMark* SpaceMark READ SpaceMark WRITE SetSpaceMark)
    Q_PROPERTY(TFountainColor* SyntaxWordMark READ SyntaxWordMark WRITE SetSyntaxWordMark)
    Q_PROPERTY(TEditorMark* TabMark READ TabMark WRITE SetTabMark)
public:
    // Shared by the constructor and by the repair in Assign, so both give the same default.
    static inline const QColor kSkyBlue{0xA6, 0xCA, 0xF0};

    // The marks start gray and hidden, except for the sky-blue caret row, also hidden, and the red
    // ParenMark, the one that starts visible. Hit and SyntaxWordMark carry colours and a style
    // instead.
    explicit TMorvaEditorExMarks(QObject* Parent = nullptr);

    // The setters assign into the owned marks; the marks themselves are never replaced.
    TEditorMark* CurrentLine() const { return FCurrentLine; }
    // An invalid colour is not replaced here; only Assign for the whole set puts kSkyBlue back.
    void SetCurrentLine(const TEditorMark* Value) { FCurrentLine->Assign(Value); }
    // DrawDBSpaceMark uses this colour as it is, without falling back to the font colour.
    TEditorMark* DBSpaceMark() const { return FDBSpaceMark; }
    void SetDBSpaceMark(const TEditorMark* Value) { FDBSpaceMark->Assign(Value); }
    TEditorMark* DeleteRowMark() const { return FDeleteRowMark; }
    void SetDeleteRowMark(const TEditorMark* Value) { FDeleteRowMark->Assign(Value); }
    // An invalid colour is allowed when painting: DrawCharCell then takes the editor's font
    // colour.
    TEditorMark* DoubleByte() const { return FDoubleByte; }
    void SetDoubleByte(const TEditorMark* Value) { FDoubleByte->Assign(Value); }
    TEditorMark* ErrorLine() const { return FErrorLine; }
    void SetErrorLine(const TEditorMark* Value) { FErrorLine->Assign(Value); }
    TEditorMark* EvenLine() const { return FEvenLine; }
    void SetEvenLine(const TEditorMark* Value) { FEvenLine->Assign(Value); }
    // Its colour is that of the line under a hit, not of the hit's text.
    TEditorMark* FindMark() const { return FFindMark; }
    void SetFindMark(const TEditorMark* Value) { FFindMark->Assign(Value); }
    TEditorMark* HalfAlpha() const { return FHalfAlpha; }
    void SetHalfAlpha(const TEditorMark* Value) { FHalfAlpha->Assign(Value); }
    TEditorMark* HalfDoubleByte() const { return FHalfDoubleByte; }
    void SetHalfDoubleByte(const TEditorMark* Value) { FHalfDoubleByte->Assign(Value); }
    TEditorMark* HalfInteger() const { return FHalfInteger; }
    void SetHalfInteger(const TEditorMark* Value) { FHalfInteger->Assign(Value); }
    // The constructor sets only its background, cyan; the grep view changes that to red.
    TFountainColor* Hit() const { return FHit; }
    void SetHit(const TFountainColor* Value) { FHit->Assign(Value); }
    // Gives the bracket's text colour only; DrawBracket picks the background from the state of the
    // row and the text.
    TEditorMark* ParenMark() const { return FParenMark; }
    void SetParenMark(const TEditorMark* Value) { FParenMark->Assign(Value); }
    TEditorMark* PlatformDependent() const { return FPlatformDependent; }
    void SetPlatformDependent(const TEditorMark* Value) { FPlatformDependent->Assign(Value); }
    TEditorMark* SeigyoCode() const { return FSeigyoCode; }
    void SetSeigyoCode(const TEditorMark* Value) { FSeigyoCode->Assign(Value); }
    TEditorMark* SpaceMark() const { return FSpaceMark; }
    void SetSpaceMark(const TEditorMark* Value) { FSpaceMark->Assign(Value); }
    // DrawHighlightText may reset this mark during a paint when one of its colours is invalid, so
    // values read earlier can be out of date.
    TFountainColor* SyntaxWordMark() const { return FSyntaxWordMark; }
    void SetSyntaxWordMark(const TFountainColor* Value) { FSyntaxWordMark->Assign(Value); }
    TEditorMark* TabMark() const { return FTabMark; }
    void SetTabMark(const TEditorMark* Value) { FTabMark->Assign(Value); }

    // Copies all seventeen inside one update; a highlight colour or caret-row colour left without a
    // colour takes its default again.
    virtual void Assign(const QObject* Source);
    // The highlight text's colours as made: black on lime, no style.
    void ResetSyntaxWordMark();

private:
    // The body is in the .cpp file, so the template can be used only there.
    template <class T> T* Own(T* Mark);
    // Runs from the constructor's member initialisers, while later marks are still unset, so it
    // must not read the mark fields.
    TEditorMark* Mark(const QColor& Colour, bool Visible);

    // Plain pointers, because the marks are Qt children of this object. Members are initialised in
    // the order declared here, which the constructor's list follows. A new mark needs an entry
    // there and a line in Assign, or copies will leave it out.
    TEditorMark* FCurrentLine;
    TEditorMark* FDBSpaceMark;
    TEditorMark* FDeleteRowMark;
    TEditorMark* FDoubleByte;
    TEditorMark* FErrorLine;
    TEditorMark* FEvenLine;
    TEditorMark* FFindMark;
    TEditorMark* FHalfAlpha;
    TEditorMark* FHalfDoubleByte;
    TEditorMark* FHalfInteger;
    TFountainColor* FHit;
    TEditorMark* FParenMark;
    TEditorMark* FPlatformDependent;
    TEditorMark* FSeigyoCode;
    TEditorMark* FSpaceMark;
    TFountainColor* FSyntaxWordMark;
    TEditorMark* FTabMark;
};

/*
 * Carries the extra settings between holders and document editors in both directions. Assign and
 * AssignTo first let the base class copy the common settings, then find out by a cast whether the
 * other side is a holder or an editor. A source or target of another kind gets the common part
 * only.
 */
#include "editor/MorvaEditorExProp.h"

#include "editor/MorvaEditorEx.h"

TMorvaEditorExProp::~TMorvaEditorExProp() = default;

void TMorvaEditorExProp::Construct() {
    TEditorProp::Construct();
    // Made here and not in the constructor, where a virtual call would not reach a derived class's
    // CreateExMarks. FExMarks is null until this has run, so SetExMarks must wait for it.
    FExMarks = CreateExMarks();
}

std::unique_ptr<TMorvaEditorExMarks> TMorvaEditorExProp::CreateExMarks() {
    return std::make_unique<TMorvaEditorExMarks>();
}

void TMorvaEditorExProp::SetExSearchOptions(TMorvaExSearchOptions Value) {
    if (Value == FExSearchOptions)
        return;
    // Stored before the callback, so a handler reads the new value.
    FExSearchOptions = Value;
    if (OnExSearchOptionsChange)
        OnExSearchOptionsChange(this);
}

void TMorvaEditorExProp::SetFindString(const std::string& Value) {
    // The equality test also ends the round when a handler writes the same text back.
    if (Value == FFindString)
        return;
    FFindString = Value;
    if (OnFindStringChange)
        OnFindStringChange(this);
}

void TMorvaEditorExProp::SetVerticalLineColor(const QColor& Value) {
    if (Value.isValid())
        FVerticalLineColor = Value;
}

void TMorvaEditorExProp::Assign(const QObject* Source) {
    TEditorProp::Assign(Source);
    if (Source == this)
        return;
    if (const auto* holder = qobject_cast<const TMorvaEditorExProp*>(Source))
        TakeExtras(holder->ExMarks(), holder->ExSearchOptions(), holder->FindString(), holder->MaxReadSize,
                   holder->VerticalLineColor());
    else if (const auto* editor = qobject_cast<const TMorvaEditorEx*>(Source))
        TakeExtras(editor->ExMarks(), editor->ExSearchOptions(), editor->FindString(), editor->FMaxReadSize,
                   editor->VerticalLineColor());
}

void TMorvaEditorExProp::AssignTo(QObject* Dest) const {
    TEditorProp::AssignTo(Dest);
    if (Dest == this)
        return;
    if (auto* holder = qobject_cast<TMorvaEditorExProp*>(Dest))
        holder->TakeExtras(ExMarks(), FExSearchOptions, FFindString, MaxReadSize, FVerticalLineColor);
    else if (auto* editor = qobject_cast<TMorvaEditorEx*>(Dest))
        CopyExtrasTo(*editor);
}

// The order shows in the callbacks: a handler called by SetFindString sees the new marks and
// options, but still the old MaxReadSize and line colour.
void TMorvaEditorExProp::TakeExtras(const TMorvaEditorExMarks* Marks, TMorvaExSearchOptions Options,
                                    const std::string& Find, int ReadSize, const QColor& LineColor) {
    SetExMarks(Marks);
    SetExSearchOptions(Options);
    SetFindString(Find);
    MaxReadSize = ReadSize;
    SetVerticalLineColor(LineColor);
}

void TMorvaEditorExProp::CopyExtrasTo(TMorvaEditorEx& Editor) const {
    Editor.SetExMarks(FExMarks.get());
    Editor.SetExSearchOptions(FExSearchOptions);
    Editor.SetFindString(FFindString);
    // Written straight into the field, so no setter of the editor runs for this value.
    Editor.FMaxReadSize = MaxReadSize;
    Editor.SetVerticalLineColor(FVerticalLineColor);
}

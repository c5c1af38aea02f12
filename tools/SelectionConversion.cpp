/*
 * Replaces an editor's selection by its converted text, either as one string by a conversion code
 * or line by line through chosen character classes. Both ways first check that the editor can be
 * changed, then let a scope object hold drawing and the view while the text is read, converted and
 * put back.
 */
#include "tools/SelectionConversion.h"

#include "tools/KanaWidth.h"
#include "editor/MorvaEditorBase.h"
#include "platform/ScreenCursors.h"
#include "platform/TStringList.h"

namespace {

// The hourglass, the editor's redrawing held and its view kept, however the work ends.
class TConversionScope {
public:
    explicit TConversionScope(TMorvaEditorBase& Editor) : FEditor(Editor), FView(Editor.SaveViewPos()) {
        FEditor.BeginDrawLock();
    }
    // The view goes back while drawing is still held, so the scrolled state in between is not
    // painted; the update after the release then shows the result once.
    ~TConversionScope() {
        FEditor.RestoreViewPos(FView, false);
        FEditor.EndDrawLock();
        FEditor.update();
    }
    TConversionScope(const TConversionScope&) = delete;
    TConversionScope& operator=(const TConversionScope&) = delete;

private:
    TWaitCursor FCursor;
    TMorvaEditorBase& FEditor;
    TEditorViewPos FView;
};

bool MayConvert(const TMorvaEditorBase* Editor) { return Editor && Editor->GetSelected() && !Editor->ReadOnly(); }

} // namespace

void ConvertSelectionText(QWidget* /*Window: the command's window; the hourglass is the application's*/,
                          TMorvaEditorBase* Editor, int Code) {
    if (!MayConvert(Editor))
        return;
    TConversionScope Scope(*Editor);
    const std::string Text = ConvertText(Editor->GetSelText(), Code);
    // Selection mode 1 is the box selection, and it needs its own setter to go back as a box.
    if (Editor->SelectionMode() == 1)
        Editor->SetSelTextBox(Text);
    else
        Editor->SetSelText(Text);
}

void ConvertSelectionClasses(TMorvaEditorBase* Editor, bool Digits, bool Letters, bool Katakana, bool Symbols,
                             bool ToFull) {
    if (!MayConvert(Editor))
        return;
    TConversionScope Scope(*Editor);
    TStringList Lines;
    // Lines are converted one at a time, in place, so their number and order stay the same for
    // InsertStrings.
    Editor->SelTextToStrings(Lines);
    const TCharClasses Classes{Digits, Letters, Katakana, Symbols};
    for (int I = 0; I < Lines.Count(); ++I)
        Lines.Put(I, ConvertClasses(Lines.Get(I), Classes, ToFull));
    Editor->InsertStrings(Lines, false);
}

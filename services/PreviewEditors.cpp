#include "services/PreviewEditors.h"

#include "base/forms/DialogColors.h"
#include "editor/MorvaEditorBase.h"
#include "settings/UserFountainSchemes.h"
#include "settings/PrefsVariables.h"

#include <QFont>

#include <algorithm>

namespace {

// What every preview shares: the main editor properties in the dialog colours, the preview font
// size, COBOL mode off, no wrap, no caret, no bracket mark, no image bar.
void SetupPreviewBase(TMorvaEditorBase* Editor, bool Leftbar, bool Ruler) {
    ApplyDialogEditorProps(*Editor);
    QFont Font = Editor->font();
    Font.setPointSize(std::max(1, Prefs.FPreFontSize));
    Editor->setFont(Font);
    Editor->CobolMode = false;
    Editor->CobolColor = GetCobolLineColor(Editor->Fountain());
    Editor->SetUsePreview(true);
    Editor->Imagebar()->SetVisible(false);
    Editor->Leftbar()->SetVisible(Leftbar);
    Editor->Ruler()->SetVisible(Ruler);
}

} // namespace

void SetupPreviewEditor(TMorvaEditorBase* Editor) {
    if (Editor)
        SetupPreviewBase(Editor, Prefs.FPreView && Prefs.FPreLeftbar, Prefs.FPreView && Prefs.FPreRuler);
}

void SetupViewerEditor(TMorvaEditorBase* Editor) {
    if (!Editor)
        return;
    SetupPreviewBase(Editor, Prefs.FPreLeftbar, Prefs.FPreRuler);
    Editor->SetAutoWrapMode(false);
    Editor->SetWordWrap(false);
    Editor->Margin()->SetLeft(0);
    Editor->Margin()->SetTop(0);
    Editor->SetReadOnly(true);
}

/*
 * Carries the current settings over to open editors, pages, tabs and the main caption. An editor
 * first takes the user properties and then the view settings, either directly or through its page,
 * which applies its own needs in the second step. The functions do nothing when the page, the main
 * window or the settings they need are absent.
 */
#include "mainwindow/WindowRefresh.h"

#include "settings/ExtPrefsObj.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/NeighbourServices.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "settings/ProgramTitle.h"
#include "settings/SettingsParts.h"
#include "engine/StreamIdents.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TabSets.h"

#include <QTabWidget>

void PostWatchOnActivate(QObject* Window) {
    if (Window && Prefs.FWatchAcitive)
        PostMessage(Window, WM_FILEAGETICK);
}

namespace {

void ApplyUserPropsToEditor(TMorvaEditorSP* Editor) {
    const TQuilletSettingsParts* Main = MainSettingsForm();
    // Until the settings form and its user properties exist, the editor keeps what it has.
    if (Editor && Main && Main->UserProp)
        Main->UserProp->AssignTo(Editor);
}

} // namespace

void ApplyMainPropsToEditor(TMorvaEditorSP* Editor) {
    // The order matters: where both steps set the same property, the view settings come last and
    // stand.
    ApplyUserPropsToEditor(Editor);
    ApplyEditorSettings(Editor);
}

void ApplyMainPropsToPage(QWidget* Page, bool Force) {
    static const char* const kApplied = "MainPropsApplied";
    if (!Page)
        return;
    auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    // A panel remembers the first application in its own flag, other widgets in a dynamic
    // property. That property is unset at first, which reads as false, so the first call goes
    // through.
    if (!Force && (Panel ? Panel->FEditorPropApplied : Page->property(kApplied).toBool()))
        return;
    QList<TMorvaEditorSP*> Editors = Page->findChildren<TMorvaEditorSP*>();
    // findChildren leaves out the widget it is called on, so a page that is itself an editor is
    // added by hand.
    if (auto* Itself = qobject_cast<TMorvaEditorSP*>(Page))
        Editors.prepend(Itself);
    if (!Panel) {
        for (TMorvaEditorSP* Editor : Editors)
            ApplyMainPropsToEditor(Editor);
        // The mark is set even if no editor was found; editors added to such a page later are
        // reached only with Force.
        Page->setProperty(kApplied, true);
        return;
    }
    // Every editor of the page takes the user properties; the page then gives its editors what its
    // kind needs on top of them (compare panes: their bars and no wrap) and the view settings.
    for (TMorvaEditorSP* Editor : Editors)
        ApplyUserPropsToEditor(Editor);
    Panel->ApplyEditorProp();
}

void SetPageBorderColors(QWidget* Page) {
    auto* Panel = qobject_cast<TTBXMorvaDragPanel*>(Page);
    if (!Panel)
        return;
    const TQuilletSettingsParts* Main = MainSettingsForm();
    // Without user properties the colour stays an invalid QColor, as it does below for a border
    // preference that gives no colour.
    const QColor Unlit = Main && Main->UserProp ? Main->UserProp->Color() : QColor();
    Panel->SetIndicatorColors(NumberToColor(Prefs.FEditorBorder).value_or(QColor()), Unlit);
    Panel->setToolTip(QString());
}

void RefreshTabItemImages() {
    auto* Main = qobject_cast<TKestMainForm*>(MainWindowForm.data());
    if (!Main)
        return;
    // The second tab set may be null, which the loop condition tests before asking for its count.
    for (QTabWidget* Set : {Main->FFirstTab, Main->FTabSets->SecondTabSet()})
        for (int Index = 0; Set && Index < Set->count(); ++Index)
            Main->TBXTabItemDrawImage(TTabItem{Set, Index});
}

void RefreshMainCaption() {
    if (GetMainForm())
        SetMainCaption(false);
}

void CopyCompareState(TMorvaEditorSP* Source, TMorvaEditorSP* Target) {
    auto* From = qobject_cast<TTBXMorvaDiffBasicPanel*>(PageOfWidget(Source));
    auto* To = qobject_cast<TTBXMorvaDiffBasicPanel*>(PageOfWidget(Target));
    // Two panes of the same compare page share their state already, so there is nothing to copy.
    if (!From || !To || From == To)
        return;
    To->SetDiffCondition(From->GetDiffCondition());
    To->SetDiffResult(From->GetDiffResult());
}

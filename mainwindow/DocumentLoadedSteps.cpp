#include "mainwindow/DocumentLoadedSteps.h"

#include "editor/EditorFocus.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/Bookmarks.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TwinPageSync.h"
#include "settings/DocumentMemory.h"
#include "mainwindow/DocumentOpening.h"
#include "settings/PrefsVariables.h"

void AfterDocumentLoaded(TMorvaEditorSP* Editor) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Main || !Editor)
        return;
    const bool Reloaded = TakeReloadMark(Editor);
    if (!Editor->FLoadSucceeded)
        return;
    // A page source handed over by the browser's view-source loader is HTML, whatever the cache file's
    // extension: its page asks for the HTML colouring.
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Main->GetDiffPage(Editor));
    if (Page && Page->property("ViewSource").toBool())
        Page->RequestHTMLColouring();
    // The partner page on the second tab bar shows the document just read.
    SyncTwinPageEditor(Editor);
    // A split page's second editor shares the rows; its caret goes where the first one's did.
    if (Page && Page->IsSplit())
        for (TMorvaEditorSP* Other : Page->findChildren<TMorvaEditorSP*>())
            if (Other != Editor)
                ApplyPendingCaret(Other);
    // A reload keeps the bookmarks the document had (newer than the stored ones) and stops there.
    if (Reloaded) {
        ReapplyBookmarks(Editor);
        return;
    }
    if (Prefs.FSaveShiori)
        ReadBookmarkHistory(Editor);
    // The window's document-opened step: the side panel's histories.
    Main->ShowHistory(Editor->FFileName);
    if (!Main->HasSecondTabSet())
        FocusControlSafe(Editor);
}

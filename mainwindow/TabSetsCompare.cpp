// The tab sets and the compare pages: a comparison takes its source pages' documents over, and a
// compare page that closes gives them back as document pages, edits and all.
#include "mainwindow/TabSets.h"

#include "mainwindow/KestMainForm.h"
#include "mainwindow/PageKinds.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/WindowRefresh.h"
#include "settings/ExtPrefsObj.h"

#include <array>

namespace {

// The pane's document moves into the editor of a new document page.
void TabSetsCompareTakeDocument(TMorvaEditorSPQuDiff* Pane, TMorvaEditorSP* Editor) {
    CopyBookmarks(Pane, Pane);
    // The caret is remembered as a document line, not a row, because the pane and the new editor
    // may lay the same line out on different rows.
    const int CaretLine = Pane->GetCaretLine();
    Editor->SetText(Pane->GetDocumentText(true));
    Editor->FFileName = Pane->FFileName;
    if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor))
        Document->SetDocumentName(Pane->FDocumentName);
    Editor->FEncoding = Pane->FEncoding;
    Editor->FLineEnd = Pane->FLineEnd;
    Editor->SetFountain(Pane->Fountain());
    Editor->SetReadOnly(Pane->FSourceReadOnly);
    Editor->FNotSave = Pane->FNotSave;
    Editor->FStoredFileTime = Pane->FStoredFileTime;
    Editor->FStoredFileSize = Pane->FStoredFileSize;
    Editor->FExtPrefsIndex = Pane->FExtPrefsIndex;
    Editor->FExtPrefsFixed = Pane->FExtPrefsFixed;
    Editor->SetWrapOption(Pane->GetWrapOption());
    Editor->SetWordWrap(Pane->FSourceWordWrap);
    Editor->SetAutoWrapMode(Pane->FSourceAutoWrap);
    // Each of the ten bookmarks is one bit of the row's marks, so bookmark 3 adds 1 << 3 = 8. It
    // is or-ed in, which lets two bookmarks share a row. A negative line means that bookmark is
    // not set. The text must already be in the editor, since LineToRow works on its lines.
    for (int Mark = 0; Mark < 10; ++Mark)
        if (const int Line = Pane->FBookmarkLines[static_cast<std::size_t>(Mark)]; Line >= 0) {
            const int Row = Editor->LineToRow(Line);
            Editor->SetRowMarks(Row, static_cast<TRowMarks>(Editor->GetRowMarks(Row) | (1u << Mark)));
        }
    Editor->SetRowCol(Editor->LineToRow(CaretLine), Pane->Col());
    // The pane lets go of the file before the editor locks it, so the two never compete for the
    // same lock. Relock uses the file name copied above.
    if (Pane->IsLocked()) {
        Pane->Unlock();
        Editor->Relock(Editor->FFileName);
    }
    // Copied last, so that whatever the steps above did to the editor's flag is replaced by the
    // pane's real state.
    Editor->Modified = Pane->Modified;
}

} // namespace

// For a compare page made from open pages the list stays empty outside the exit, because
// GiveBackComparedDocuments carries the edits on. For one filled from files with only the left
// pane modified, it holds just the left pane.
QList<TMorvaEditorSP*> TTabSets::EditorsToAskBeforeClose(TMorvaEditorSP* Editor) const {
    QList<TMorvaEditorSP*> Asked;
    if (auto* Compare = qobject_cast<TTBXMorvaDiffBasicPanel*>(GetEditorDragPanel(Editor))) {
        if (Compare->FromFiles() || FClosing)
            for (TMorvaEditorSP* Pane : {Compare->LeftPane(), Compare->RightPane()})
                if (IsEditorModified(Pane))
                    Asked.append(Pane);
    } else if (IsEditorModified(Editor)) {
        Asked.append(Editor);
    }
    return Asked;
}

void TTabSets::TakeOverComparedPages(TTBXMorvaDiffBasicPanel* Compare, TMorvaEditorSP* Left, TMorvaEditorSP* Right) {
    const std::array<TMorvaEditorSP*, 2> Sources{Left, Right};
    // Read before the sources close, as their tabs are gone afterwards. Index 0 is the left side;
    // a source without a tab counts as unlocked with colour index -1.
    for (std::size_t Side = 0; Side < Sources.size(); ++Side) {
        const TTabItem Item = GetEditorTabItem(Sources[Side]);
        Compare->FSourceTabLocks[Side] = Item && IsTabItemLocked(Item);
        Compare->FSourceTabColorIndexes[Side] = Item ? TabItemColorIndex(Item) : -1;
    }
    TTabRedrawLock Lock(*this);
    for (TMorvaEditorSP* Source : Sources) {
        // Looked up afresh in each round, since closing the first source can shift the second
        // one's index. When Left and Right are the same editor, both rounds skip it and its page
        // stays open.
        const TTabItem Item = GetEditorTabItem(Source);
        // A compare page given as a source holds a second document the new page does not: it stays.
        if (!Item || (Source == Right && Right == Left) ||
            qobject_cast<TTBXMorvaDiffBasicPanel*>(GetEditorDragPanel(Source)))
            continue;
        Item.TabSet->setCurrentIndex(Item.Index);
        // No question is asked because the compare page now holds the document. The tab lock is
        // ignored, as a locked source would otherwise stay open.
        CloseDocumentTab(Source, true, true, true, false);
    }
    if (HasSecondTabSet())
        CreateDiffPage(true, Compare->Tag, Compare);
    if (const TTabItem Own = GetPanelTabItem(Compare))
        Own.TabSet->setCurrentIndex(Own.Index);
    RefreshPageTab(Compare);
}

// Runs while the panes still exist, since everything is read from them. The left document gets its
// page first, then the right.
void TTabSets::GiveBackComparedDocuments(TTBXMorvaDiffBasicPanel* Compare) {
    // While the program exits the documents were asked about instead.
    if (FClosing)
        return;
    TTabsUpdate Update(*this);
    const std::array<TMorvaEditorSPQuDiff*, 2> Panes{Compare->LeftPane(), Compare->RightPane()};
    for (std::size_t Side = 0; Side < Panes.size(); ++Side) {
        TMorvaEditorSPQuDiff* Pane = Panes[Side];
        const TNewPage Made = CreateEditorPage(FirstTabSet(), false, -1, nullptr, false, DocumentCaption(Pane), true);
        if (!Made.Page)
            continue;
        // The document given back looks as every other document does, in its own display set.
        ApplyMainPropsToPage(Made.Page, true);
        // The document's own wrap, encoding and marks go in after the general properties, so they
        // have the last word.
        TabSetsCompareTakeDocument(Pane, Made.Editor);
        ApplyExtPrefs(Made.Editor);
        SyncPanelWithEditor(Made.Page, Made.Editor);
        Made.Page->SetCaptionText(DocumentCaption(Made.Editor));
        Made.Page->SetHint(GetDocumentName(Made.Editor));
        // The partner is made only now that the first page holds the document it has to show. A
        // first page tagged 10005 gets a partner tagged 20005. Without a second set the entry
        // stays null and yields no tab item below.
        std::array<TTBXMorvaDragPanel*, 2> Shown{Made.Page, nullptr};
        if (HasSecondTabSet())
            Shown[1] = CreateEditorPage(FSecondTab, false, Made.Page->Tag, Made.Page, true, Made.Page->GetCaptionText()).Page;
        for (TTBXMorvaDragPanel* Page : Shown)
            if (const TTabItem Item = GetPanelTabItem(Page)) {
                SetTabItemLocked(Item, Compare->FSourceTabLocks[Side]);
                SetTabItemColorIndex(Item, Compare->FSourceTabColorIndexes[Side]);
                RefreshPageTab(Page);
            }
    }
    // Adding the pages may have changed the active tab, so the compare page is made current again.
    if (const TTabItem Own = GetPanelTabItem(Compare))
        Own.TabSet->setCurrentIndex(Own.Index);
}

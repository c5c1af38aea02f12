// The tab sets and the browser preview pages: one preview page in each set, made on first use and
// then reused for whichever document is previewed; it shows the document's current text again each
// time it becomes the active tab.
#include "mainwindow/TabSets.h"

#include "mainwindow/EditorForm.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/PageKinds.h"
#include "tools/PreviewSource.h"
#include "mainwindow/TBXMorvaPreviewPanel.h"

#include <QScopedValueRollback>

// The second set is left out because its pages show the first set's documents again, which would
// list them twice. A tab widget that is no drag panel enters the page list as null and is dropped
// in the loop below.
void TTabSets::CollectPreviewEditors(TTBXMorvaPreviewPanel* Page) const {
    QList<TTBXMorvaDragPanel*> Pages;
    for (int Index = 0; Index < FirstTabSet()->count(); ++Index)
        Pages.append(qobject_cast<TTBXMorvaDragPanel*>(FirstTabSet()->widget(Index)));
    Pages += FloatingPages();
    QList<TMorvaEditorSP*> Editors;
    for (TTBXMorvaDragPanel* Shown : Pages) {
        TMorvaEditorSP* Editor = Shown ? Shown->GetMainEditor() : nullptr;
        if (IsEditorPanel(Shown) && Editor && !IsDiffEditor(Editor) && !IsDummyEditor(Editor))
            Editors.append(Editor);
    }
    Page->SetDocumentList(Editors);
}

// The page is the context object of the connection, so Qt drops the connection when the page is
// destroyed and the captured pointer is not used after that.
void TTabSets::ConnectPreviewPage(TTBXMorvaPreviewPanel* Page, QTabWidget* TabSet) {
    Page->OnTabChange = [this](TTBXMorvaDragPanel* Changed) { RefreshPageTab(Changed); };
    Page->OnDocumentList = [this](TTBXMorvaPreviewPanel& Asking) { CollectPreviewEditors(&Asking); };
    Page->OnBackToEditor = [this](TMorvaEditorSP* Editor) {
        if (const TTabItem Item = GetEditorTabItem(Editor)) {
            Item.TabSet->setCurrentIndex(Item.Index);
            Editor->setFocus();
        }
    };
    // A page that becomes the active tab shows its document's current text (the preview command has
    // just handed it that text).
    connect(TabSet, &QTabWidget::currentChanged, Page, [this, Page, TabSet](int Index) {
        if (TabSet->widget(Index) == Page && !FFillingPreview)
            Page->RefreshPage();
    });
}

TTBXMorvaPreviewPanel* TTabSets::GetOrCreatePreviewPage(bool InSecondSet, int Tag) {
    QTabWidget* Target = InSecondSet && HasSecondTabSet() ? FSecondTab.data() : FirstTabSet();
    // Until a first preview page has been made there is nothing to find, so the search is skipped.
    // A page already being destroyed, or without a parent, is not reused.
    if (FPreviewMade)
        for (int Index = 0; Index < Target->count(); ++Index)
            if (QWidget* Page = Target->widget(Index); IsPreviewPanel(Page))
                if (auto* Existing = static_cast<TTBXMorvaPreviewPanel*>(Page);
                    !Existing->FDestroying && Existing->parentWidget())
                    return Existing;
    auto* Page = new TTBXMorvaPreviewPanel(Target);
    FPreviewMade = true;
    // The twin's tag lies kTagBase above that of its first-set page, for example 10007 and 20007,
    // which is what pairs them.
    Page->Tag = Tag < 0 ? NextPageTag() : (InSecondSet ? Tag + kTagBase : Tag);
    ConnectPreviewPage(Page, Target);
    Page->SetCaptionText(QStringLiteral("Preview"));
    Target->addTab(Page, Page->GetCaptionText());
    Page->CreateContents();
    RefreshPageTab(Page);
    return Page;
}

void TTabSets::TogglePreviewPage() {
    TMorvaEditorSP* Editor = FForm.GetActiveEditor();
    if (!Editor || IsDummyEditor(Editor) || IsDiffEditor(Editor))
        return;
    TTabRedrawLock Lock(*this);
    // Restored on every return, including the early one for a single set.
    const QScopedValueRollback<bool> Filling(FFillingPreview, true);
    TTBXMorvaPreviewPanel* First = GetOrCreatePreviewPage(false, -1);
    UpdateHTMLPreview(First, Editor, First->LineBreaksAsBR());
    // The index is still right when used further down, because addTab appends a new preview page
    // behind the existing tabs.
    const TTabItem EditorItem = GetEditorTabItem(Editor);
    const auto Activate = [this](TTBXMorvaDragPanel* Page) {
        if (const TTabItem Item = GetPanelTabItem(Page))
            Item.TabSet->setCurrentIndex(Item.Index);
    };
    if (!HasSecondTabSet()) {
        Activate(First);
        return;
    }
    // An existing partner is reused; otherwise one is made from the first page's tag, so that the
    // next call finds it as the pair.
    auto* Second = qobject_cast<TTBXMorvaPreviewPanel*>(FindPairedPanel(First));
    if (!Second)
        Second = GetOrCreatePreviewPage(true, First->Tag);
    UpdateHTMLPreview(Second, Editor, Second->LineBreaksAsBR());
    // One set shows the document, the other its preview.
    if (EditorItem)
        EditorItem.TabSet->setCurrentIndex(EditorItem.Index);
    // The preview goes to the set that does not hold the document: an editor in the second set
    // brings up the first set's preview, so its own tab stays in view.
    Activate(EditorInSecondTabSet(Editor) ? First : Second);
}

// Needs a second set, as the page lookup otherwise falls back to the first one. The twin takes
// over the source's line-break setting, not its own. When the source previews nothing, the twin's
// content is left as it is.
void TTabSets::FillSecondPreviewPage(TTBXMorvaPreviewPanel* Source) {
    TTBXMorvaPreviewPanel* Twin = GetOrCreatePreviewPage(true, Source->Tag);
    if (Source->PreviewedEditor())
        UpdateHTMLPreview(Twin, Source->PreviewedEditor(), Source->LineBreaksAsBR());
}

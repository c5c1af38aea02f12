#include "mainwindow/TabClosing.h"

#include "mainwindow/FloatingWindows.h"
#include "services/NamedDocuments.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/LastFiles.h"
#include "mainwindow/PageKinds.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

using TPageTest = std::function<bool(TTBXMorvaDragPanel*)>;

TTBXMorvaDragPanel* FirstSetPage(TKestMainForm& Form, int Index) {
    return qobject_cast<TTBXMorvaDragPanel*>(Form.FFirstTab->widget(Index));
}

// The frame of every multi-tab close: the update lock, the tab-set events off and the hourglass,
// all given back on every path with the normal cursor.
class TClosingFrame {
public:
    explicit TClosingFrame(TKestMainForm& Form) : FForm(Form) {
        FForm.ConnectTabEvents(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FForm.FTabSets->BeginTabsUpdate();
    }
    ~TClosingFrame() {
        FForm.FTabSets->EndTabsUpdate();
        FForm.ConnectTabEvents(true);
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    TClosingFrame(const TClosingFrame&) = delete;
    TClosingFrame& operator=(const TClosingFrame&) = delete;

private:
    TKestMainForm& FForm;
};

// Closes the pages of the first set from Last down to First that Which accepts, with the question and
// the partner; false at the first refusal.
bool CloseRange(TKestMainForm& Form, int Last, int First, const TPageTest& Which, bool IgnoreLock, bool Record) {
    for (int Index = std::min(Last, Form.FFirstTab->count() - 1); Index >= std::max(First, 0); --Index) {
        TTBXMorvaDragPanel* Page = FirstSetPage(Form, Index);
        if (!Page || !Which(Page))
            continue;
        if (!Form.FTabSets->CloseDocumentTab(Page->GetMainEditor(), true, false, IgnoreLock, Record))
            return false;
    }
    return true;
}

bool AnyPage(TTBXMorvaDragPanel*) { return true; }
bool DocumentPage(TTBXMorvaDragPanel* Page) { return !IsCompareOrPreviewPage(Page); }

// The compare and preview pages in the range go first whatever their lock; a failure there still lets
// the document pages be tried.
bool CloseComparePagesIn(TKestMainForm& Form, int Last, int First) {
    try {
        return CloseRange(Form, Last, First, IsCompareOrPreviewPage, true, false);
    } catch (const std::exception&) {
        return true;
    }
}

// The page becomes the active tab of its set again and its editor the window's active one.
void ActivatePage(TKestMainForm& Form, const QPointer<TTBXMorvaDragPanel>& Page) {
    if (!Page)
        return;
    const TTabItem Item = Form.FTabSets->GetPanelTabItem(Page);
    TMorvaEditorSP* Editor = Page->GetMainEditor();
    if (!Item || !Editor)
        return;
    Item.TabSet->setCurrentIndex(Item.Index);
    Form.EditorActivated(Item.TabSet, Editor, Item.Index);
    Editor->setFocus();
}

} // namespace

bool IsCompareOrPreviewPage(TTBXMorvaDragPanel* Page) {
    return Page && (!IsEditorPanel(Page) || IsDiffEditor(Page->GetMainEditor()));
}

bool CloseChosenTab(TKestMainForm& Form, TTBXMorvaDragPanel* Page) {
    TMorvaEditorSP* Editor = Page ? Page->GetMainEditor() : nullptr;
    return !Editor || Form.FTabSets->CloseDocumentTab(Editor, true, false, false, false);
}

bool CloseAllCompareTabs(TKestMainForm& Form) {
    TTabSets& Sets = *Form.FTabSets;
    const bool SecondWasCurrent = Sets.HasSecondTabSet() && Sets.GetCurrentTabSet() == Sets.SecondTabSet();
    bool Closed = true;
    {
        TClosingFrame Frame(Form);
        Closed = CloseRange(Form, Form.FFirstTab->count() - 1, 0, IsCompareOrPreviewPage, true, false);
    }
    QTabWidget* Current = SecondWasCurrent && Sets.HasSecondTabSet() ? Sets.SecondTabSet() : Form.FFirstTab;
    if (Current->count() > 0)
        ActivatePage(Form, qobject_cast<TTBXMorvaDragPanel*>(Current->widget(Current->count() - 1)));
    return Closed;
}

bool CloseAllTabsFromLast(TKestMainForm& Form, bool Record) {
    TClosingFrame Frame(Form);
    return CloseRange(Form, Form.FFirstTab->count() - 1, 0, AnyPage, false, Record);
}

bool CloseTabsLeftOf(TKestMainForm& Form, int Index) {
    const QPointer<TTBXMorvaDragPanel> Clicked = FirstSetPage(Form, Index);
    bool Closed = true;
    {
        TClosingFrame Frame(Form);
        Closed = CloseRange(Form, Index - 1, 0, AnyPage, false, false);
    }
    ActivatePage(Form, Clicked);
    return Closed;
}

bool CloseTabsRightOf(TKestMainForm& Form, int Index) {
    const QPointer<TTBXMorvaDragPanel> Clicked = FirstSetPage(Form, Index);
    bool Closed = true;
    {
        TClosingFrame Frame(Form);
        const int Last = Form.FFirstTab->count() - 1;
        Closed = CloseComparePagesIn(Form, Last, Index + 1) &&
                 CloseRange(Form, Form.FFirstTab->count() - 1, Index + 1, AnyPage, false, false);
    }
    ActivatePage(Form, Clicked);
    return Closed;
}

bool CloseOtherTabs(TKestMainForm& Form, int Index) {
    const QPointer<TTBXMorvaDragPanel> Clicked = FirstSetPage(Form, Index);
    if (!CloseTabsRightOf(Form, Index))
        return false;
    const TTabItem Item = Form.FTabSets->GetPanelTabItem(Clicked);
    return !Item || CloseTabsLeftOf(Form, Item.Index);
}

bool CloseUnmodifiedTabs(TKestMainForm& Form) {
    TClosingFrame Frame(Form);
    const bool Compared = CloseComparePagesIn(Form, Form.FFirstTab->count() - 1, 0);
    const auto Unmodified = [](TTBXMorvaDragPanel* Page) {
        return DocumentPage(Page) && !IsEditorModified(Page->GetMainEditor());
    };
    return CloseRange(Form, Form.FFirstTab->count() - 1, 0, Unmodified, false, false) && Compared;
}

bool CloseAllTabs(TKestMainForm& Form) {
    TTabSets& Sets = *Form.FTabSets;
    const bool ActiveInSecond = Sets.EditorInSecondTabSet(Form.GetActiveEditor());
    bool Closed = CloseAllCompareTabs(Form);
    if (Closed && Form.FFirstTab->count() > 0)
        Closed = CloseAllTabsFromLast(Form, false);
    QTabWidget* Second = Sets.SecondTabSet();
    if (Second && Second->count() > 0 && Second->currentIndex() < 0)
        Second->setCurrentIndex(0);
    QTabWidget* Focus = ActiveInSecond && Second ? Second : Form.FFirstTab;
    ActivatePage(Form, qobject_cast<TTBXMorvaDragPanel*>(Focus->currentWidget()));
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return Closed;
}

bool CloseAllDocuments(TKestMainForm& Form, bool AtExit, bool Reopen) {
    TTabSets& Sets = *Form.FTabSets;
    // The floating windows' documents are closed as tabs, with their question and their place in the
    // reopen list.
    if (!ReturnFloatingPages(Form))
        return false;
    if (Prefs.FTabKaijo && Sets.HasSecondTabSet()) {
        try {
            Sets.RemoveSecondTabSet(false);
        } catch (const std::exception&) {
        }
    }
    ResetLastFiles();
    bool AllClosed = false;
    try {
        if (CloseAllCompareTabs(Form)) {
            Sets.FClosing = true;
            if (Form.FFirstTab->count() > 0)
                CloseAllTabsFromLast(Form, Reopen);
        }
        AllClosed = Form.FFirstTab->count() == 0;
    } catch (const std::exception&) {
        AllClosed = false;
    }
    // The documents closed so far are stored even when one refused; an exit that closed them all
    // leaves them to its own store, which replaces the settings file once.
    if (AtExit && AllClosed)
        Form.PendingExitReopen = Reopen;
    else
        StoreClosedDocuments(AtExit, Reopen);
    // A session end goes on once every document was asked about; its close work saves the settings.
    ShutdownPending = false;
    if (!AllClosed) {
        Form.ConnectTabEvents(true);
        ActivatePage(Form, qobject_cast<TTBXMorvaDragPanel*>(Form.FFirstTab->currentWidget()));
        Sets.FClosing = false;
    }
    return AllClosed;
}

int CountDocumentTabs(TKestMainForm& Form) {
    int Count = 0;
    for (int Index = 0; Index < Form.FFirstTab->count() && Count < 2; ++Index)
        if (FirstSetPage(Form, Index))
            ++Count;
    return Count;
}

bool HasRestorableFiles() {
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (TTabEditorBasicForm* Form = AsEditorWindow(Window))
            for (TMorvaEditorSP* Editor : Form->PageEditors())
                if (!IsDummyEditor(Editor) && (IsNamedDocument(Editor) || IsEditorModified(Editor)))
                    return true;
    return false;
}

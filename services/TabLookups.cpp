/*
 * Activates a tab by position and finds the editor in a neighbouring tab by walking up the widget
 * tree.
 */
#include "services/TabLookups.h"

#include "editor/MorvaEditorSP.h"

#include <QTabBar>
#include <QTabWidget>

bool ActivateTabAtPoint(QTabWidget* Tabs, QPoint Point) {
    if (!Tabs)
        return false;
    const int Index = Tabs->tabBar()->tabAt(Point);
    if (Index < 0)
        return false;
    if (Tabs->currentIndex() != Index)
        Tabs->setCurrentIndex(Index);
    return true;
}

TMorvaEditorSP* PreviousTabEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return nullptr;
    for (QWidget* Page = Editor; Page; Page = Page->parentWidget()) {
        // A page's parent is the tab widget's inner stacked widget, so the tab set is the
        // grandparent.
        auto* Tabs = qobject_cast<QTabWidget*>(Page->parentWidget() ? Page->parentWidget()->parentWidget() : nullptr);
        const int Index = Tabs ? Tabs->indexOf(Page) : -1;
        if (Index < 0)
            continue;
        // With a single tab, index 0 asks for widget 1, which is null, and so the result is null.
        QWidget* Other = Tabs->widget(Index == 0 ? 1 : Index - 1);
        if (!Other)
            return nullptr;
        if (auto* Found = qobject_cast<TMorvaEditorSP*>(Other))
            return Found;
        return Other->findChild<TMorvaEditorSP*>();
    }
    return nullptr;
}

bool GetDefaultTabStrong() { return false; }

#pragma once
// Sets the caption of the tab at Index. Every caption set lays the tab bar out again, even the caption
// the tab shows: a tab that shows it already is left alone.
#include <QTabWidget>

inline void SetTabTextIfChanged(QTabWidget& TabSet, int Index, const QString& Text) {
    if (TabSet.tabText(Index) != Text)
        TabSet.setTabText(Index, Text);
}

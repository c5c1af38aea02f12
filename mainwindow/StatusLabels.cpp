#include "mainwindow/StatusLabels.h"

#include "base/controls/InputMethodControl.h"
#include "editor/CaretPositionText.h"
#include "editor/EditorSelection.h"
#include "engine/EditorPreedit.h"
#include "mainwindow/KestMainForm.h"
#include "base/messages/StatusItemCaptions.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "base/messages/StatusBarTexts.h"
#include "base/controls/WhenOnScreen.h"
#include "base/system/StringHelpers.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "mainwindow/TabSets.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include <algorithm>

namespace {

TTabEditorBasicForm* HoldingEditorWindow(const QWidget* Editor) {
    return Editor ? qobject_cast<TTabEditorBasicForm*>(Editor->window()) : nullptr;
}

QString CountHint(const QString& What, int Count) { return What + QLatin1Char(' ') + QString::number(Count); }

} // namespace

QWidget* StatusLabelOf(const QWidget& Window, const QString& Name) {
    const auto* Bar = Window.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    return Bar ? Bar->findChild<QLabel*>(Name) : nullptr;
}

void UpdateKeyStateLabels() {
    for (QWidget* Window : QApplication::topLevelWidgets())
        if (auto* Form = qobject_cast<TTabEditorBasicForm*>(Window))
            Form->UpdateLockKeyLabels();
}

void ShowImeModeLabel(TEditor* Editor) {
    TTabEditorBasicForm* Form = HoldingEditorWindow(Editor);
    if (!Form)
        return;
    // The open state comes from the input method's controller where one answers; elsewhere a running
    // composition is the one sign that the input method is on.
    const bool Composing = Editor->Preedit() && Editor->Preedit()->isVisible();
    // The controller is asked without waiting for its answer, and not before the window's first
    // screen: no window waits for the input method, nor a start for the session bus.
    WhenOnScreen(*Form, [Window = QPointer<TTabEditorBasicForm>(Form), Composing] {
        if (!Window)
            return;
        AskInputMethodOpen(Window, [Window, Composing](std::optional<bool> Open) {
            // Its conversion mode stays unknown: the native bit alone, which names no listed mode.
            constexpr unsigned kUnknownMode = 1;
            QString Label, Hint;
            GetImeModeText(Open.value_or(Composing), kUnknownMode, Label, Hint);
            SetStatusItemText(StatusLabelOf(*Window, QStringLiteral("TBXLabelIME")), Label, Hint);
        });
    });
}

void ShowCaretPosLabel(TEditor* Editor) {
    if (TTabEditorBasicForm* Form = HoldingEditorWindow(Editor))
        SetStatusItemText(StatusLabelOf(*Form, QString::fromLatin1(kCaretStatusItem)), CaretPositionText(Editor), QString());
}

void ShowShareLabel(TMorvaEditorSP* Editor) {
    TTabEditorBasicForm* Form = HoldingEditorWindow(Editor);
    if (!Form)
        return;
    const auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    const TMorvaEditorSP* Document = Main ? Main->FTabSets->ResolvePanelEditor(Editor) : Editor;
    SetStatusItemText(StatusLabelOf(*Form, QStringLiteral("TBXLabelShare")),
                      Document && Document->IsLocked() ? ShareLockedText() : BlankLabelText(), QString());
}

void ShowSelectionCountLabels(TEditor* Editor) {
    TTabEditorBasicForm* Form = HoldingEditorWindow(Editor);
    if (!Form)
        return;
    struct TCountItem {
        const char* Name;
        QString What;
        int (*Count)(const TEditor&);
    };
    const TCountItem Items[] = {
        {"TBXLabelSelLength", QStringLiteral("選択バイト数"), [](const TEditor& E) { return std::max(E.GetSelLength(), 0); }},
        {"TBXLabelWideSelCount", QStringLiteral("選択文字数"),
         [](const TEditor& E) { return HasSelection(&E) ? CountChars(E.GetSelText()) : 0; }},
        {"TBXLabelSelGyoCount", QStringLiteral("選択行数"), [](const TEditor& E) { return SelectedRowCount(&E); }},
    };
    for (const TCountItem& Item : Items) {
        QWidget* Label = StatusLabelOf(*Form, QString::fromLatin1(Item.Name));
        // Counting a large selection costs; hidden items are not counted.
        if (!Label || !Label->isVisible())
            continue;
        const int Count = Item.Count(*Editor);
        SetStatusItemText(Label, PositiveNumberText(Count), CountHint(Item.What, Count));
    }
}

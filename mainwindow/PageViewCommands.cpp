// The View menu's temporary marks of the active page: the tab and space emphasis and the guide lines.
// They go through the page, so both editors of a split page and both panes of a compare page take them.
#include "mainwindow/CommandGroups.h"
#include "platform/Guarded.h"
#include "settings/PrefsVariables.h"
#include "engine/StreamIdents.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabEditorBasicForm.h"

namespace {

TTBXMorvaDragPanel* ActivePage(TTabEditorBasicForm& Form) { return PageOfWidget(Form.GetActiveEditor()); }

} // namespace

void ConnectPageViewCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    // Checked: the blanks chosen in the settings (FSplSpaceValue) in their colour; unchecked: the
    // marks go back to the editor properties.
    ConnectCommand(Form, "ActionShowSpace", [F](bool On) {
        RunGuarded([F, On] {
            if (TTBXMorvaDragPanel* Page = ActivePage(*F))
                Page->ShowWhitespaceMarks(On ? Prefs.FSplSpaceValue : 0,
                                          NumberToColor(Prefs.FSplSpaceColor).value_or(QColor(Qt::red)));
        });
    });
    ConnectCommand(Form, "ActionVirticalLine", [F](bool On) {
        RunGuarded([F, On] {
            if (TTBXMorvaDragPanel* Page = ActivePage(*F))
                Page->SetGuideLinesVisible(On);
        });
    });
}

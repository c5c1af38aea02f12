/*
 * Hooks the format actions of an editor window to functions that rewrite the active editor's
 * selection or indentation, and enables or disables those actions as the selection changes.
 * ConnectFormatCommands binds actions by name through one wrapper, which fetches the active editor
 * when a command fires and hands it to the work. The selection functions check that the editor can
 * be changed, build the new text from a copy of the selected lines or text, and write it back in
 * its place. Commands that need values run a dialog first and leave the text alone if it yields
 * nothing usable.
 */
#include "mainwindow/FormatCommands.h"

#include "mainwindow/CommandGroups.h"
#include "platform/Guarded.h"
#include "editor/DuplicateLines.h"
#include "engine/EditorStrings.h"
#include "engine/EditorWrap.h"
#include "editor/BlankEdits.h"
#include "editor/EditorSelection.h"
#include "editor/RowTopCase.h"
#include "tools/FormDEL.h"
#include "base/dialogs/FormDup.h"
#include "tools/FormInsert.h"
#include "base/dialogs/InputOwnedDialog.h"
#include "editor/SelectionQuotes.h"
#include "mainwindow/EncodingActions.h"
#include "mainwindow/LineEditing.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "base/system/StringHelpers.h"
#include "platform/TStringList.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/windows/WindowHandles.h"

#include "tools/SelectionConversion.h"
#include "mainwindow/UnitFormJHenkan.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>


namespace {

// An editor whose selection may be rewritten.
bool CanEditSelection(TMorvaEditorSP* Editor) { return Editor && !Editor->ReadOnly() && HasSelection(Editor); }

// The line-list replacement: the selected lines, each changed, back in place of the selection.
void ReplaceSelectedLines(TMorvaEditorSP* Editor, const std::function<std::string(const std::string&)>& Change) {
    // The selected lines are copied out, changed in the copy and written back in one insertion, so
    // Change never sees a half-edited document. Callers test CanEditSelection first; this function
    // relies on that.
    TStringList Lines;
    Editor->SelTextToLines(Lines);
    ChangeEachLine(Lines, Change);
    Editor->InsertStrings(Lines, false);
}

// The editor's lines change in one batch while this lives.
class TLineBatch {
public:
    // Editor must not be null and must outlive the batch, because the destructor goes through it
    // again. Ending the update in the destructor keeps the pair matched even when the edit throws.
    explicit TLineBatch(TMorvaEditorSP* Editor) : FEditor(Editor) { FEditor->Lines()->BeginUpdate(); }
    ~TLineBatch() { FEditor->Lines()->EndUpdate(); }
    // A copy would call EndUpdate a second time for a single BeginUpdate.
    TLineBatch(const TLineBatch&) = delete;
    TLineBatch& operator=(const TLineBatch&) = delete;

private:
    TMorvaEditorSP* FEditor;
};

// The hourglass over the editor while this lives.
class TBusyCursor {
public:
    // The old cursor is read in the initialiser list, before the body sets the hourglass; read
    // afterwards, it would be the hourglass itself that gets restored.
    explicit TBusyCursor(QWidget* Widget) : FWidget(Widget), FSaved(Widget->cursor()) {
        Widget->setCursor(Qt::WaitCursor);
    }
    ~TBusyCursor() { FWidget->setCursor(FSaved); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    QWidget* FWidget;
    QCursor FSaved;
};

} // namespace

// Names without a matching action are skipped. ActionDelDup is left out on purpose of this list's
// rule: a selection alone is not enough for it, so UpdateDelDupAction decides on it.
void UpdateSelectionActions(TTabEditorBasicForm& Form, bool Selection) {
    for (const char* Name :
         {"ActionUpper", "Actionlower", "ActionSingle", "ActionDouble", "ActionKata", "ActionHira", "ActionTabtoSP",
          "ActionSPtoTab", "ActionDSPtoSP", "Action2SPtoSP", "ActionSort", "ActionSort2", "ActionShiteiCRLF",
          "ActionDoubleTrim", "ActionFrontTrim", "ActionDeleteCRLF", "ActionDeleteCRLFCRLF", "ActionInsertGyoTop",
          "ActionDelGyoTop", "ActionWraptoCRLF"})
        if (QAction* Item = CommandNamed(Form, Name))
            Item->setEnabled(Selection);
    // The submenus are looked up by object name among the form's children; findChild gives null
    // for a name that is not there.
    for (const char* Name : {"mnuSelectChange", "mnuSelectDelete"})
        if (auto* Submenu = Form.findChild<QMenu*>(QString::fromLatin1(Name)))
            Submenu->setEnabled(Selection);
}

void UpdateDelDupAction(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    // A line feed in the selected text is the test: "a\nb" enables the action, "ab" disables it,
    // and so does a null editor. HasSelection stands first so that the text is fetched only when
    // something is selected.
    if (QAction* Item = Form.Action(QStringLiteral("ActionDelDup")))
        Item->setEnabled(Editor && HasSelection(Editor) && Editor->GetSelText().find('\n') != std::string::npos);
}

void TrimSelectedLines(TMorvaEditorSP* Editor, bool Leading) {
    if (!CanEditSelection(Editor))
        return;
    // One side is trimmed per call; trimming both ends takes two calls.
    ReplaceSelectedLines(Editor, [Leading](const std::string& Line) {
        return Leading ? LeftTrimSpaces(Line) : RightTrimSpaces(Line);
    });
}

void RemoveSelectionLineBreaks(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!CanEditSelection(Editor))
        return;
    std::string Joined;
    // The result is built in Joined, so when RemoveLineBreaks refuses, the selection is still
    // untouched and only the notice appears.
    if (RemoveLineBreaks(Editor->GetSelText(), Joined))
        Editor->SetSelText(Joined);
    else
        Form.ShowNotice(QString::fromUtf8(kSelectionTooLong), 1, 16);
}

void RemoveSelectionEmptyLines(TMorvaEditorSP* Editor) {
    if (!CanEditSelection(Editor))
        return;
    // The selection is read as a list of lines, but RemoveEmptyLines returns one text, which is
    // why it goes back through SetSelText and not through InsertStrings.
    TStringList Lines;
    Editor->SelTextToLines(Lines);
    Editor->SetSelText(RemoveEmptyLines(Lines));
}

void WrappedRowsToLines(TMorvaEditorSP* Editor) {
    // Without word wrap the display rows hold no extra breaks that could be turned into lines, so
    // there is nothing to do.
    if (!CanEditSelection(Editor) || Editor->SelectionMode() == 1 || !Editor->WordWrap())
        return;
    TStringList Rows;
    // Rows are what the screen shows: a line wrapped over three rows comes back as three entries,
    // and after the insertion it is three lines.
    Editor->GetSelectedRows(Rows);
    Editor->InsertStrings(Rows, false);
}

void InsertIntoSelectedLines(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!CanEditSelection(Editor))
        return;
    // exec runs its own event loop, in which the form can be closed and take its child dialog with
    // it. The QPointer is then null, and the test below ends the command.
    QPointer<TFormInsert> Dialog = new TFormInsert(&Form);
    Dialog->exec();
    // A mode outside this range counts as no choice, and an empty text would insert nothing. The
    // range test depends on the enumerators from imLineHead to imAfterChars staying in order.
    if (!Dialog || Dialog->Mode < imLineHead || Dialog->Mode > imAfterChars || Dialog->Text.empty())
        return;
    // The answers are copied so that the change of the lines no longer depends on the dialog
    // object.
    const int Mode = Dialog->Mode, Position = Dialog->Count;
    const std::string Text = Dialog->Text;
    ReplaceSelectedLines(Editor, [&](const std::string& Line) { return InsertAtPosition(Line, Mode, Text, Position); });
}

void DeleteInSelectedLines(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!CanEditSelection(Editor))
        return;
    QPointer<TFormDEL> Dialog = new TFormDEL(&Form);
    Dialog->exec();
    // An empty Text does not end the command here, unlike in InsertIntoSelectedLines; it is passed
    // on to DeleteAtPosition together with the count and direction.
    if (!Dialog || Dialog->Mode < dmBytes || Dialog->Mode > dmFirstText)
        return;
    const int Mode = Dialog->Mode, Direction = Dialog->Direction, Count = Dialog->Count;
    const std::string Text = Dialog->Text;
    ReplaceSelectedLines(Editor, [&](const std::string& Line) { return DeleteAtPosition(Line, Mode, Direction, Count, Text); });
}

void AskLineBreakWidth(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!CanEditSelection(Editor))
        return;
    // The question opens with the editor's own wrap width while wrapping is on, otherwise with the
    // width from the preferences: an editor wrapped at 80 bytes suggests 80. No text is changed in
    // this function.
    const int Initial = Editor->WrapMode ? Editor->WrapOption()->WrapByte() : Prefs.FInyoByte;
    ShowNumberInputDialog(&Form, WideToLocaleSJIS(QStringLiteral("バイト数の指定")),
                          WideToLocaleSJIS(QStringLiteral("バイト数")), WideToLocaleSJIS(QStringLiteral("実行")), 20, 2000,
                          Initial, 1, WindowParam(Editor));
}

void RemoveDuplicateLines(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    if (!CanEditSelection(Editor))
        return;
    QPointer<TFormDup> Dialog = new TFormDup(&Form);
    Dialog->exec();
    // A negative KeyIndex means that no key was chosen, and the lines stay as they are.
    if (Dialog && Dialog->KeyIndex >= 0)
        RemoveDuplicateSelectedLines(*Editor, Dialog->KeyIndex, Dialog->CaseSensitive);
}

void ConvertIndentation(TMorvaEditorSP* Editor, bool ToSpaces) {
    // No selection is asked for, since the conversion covers all lines.
    if (!Editor || Editor->ReadOnly())
        return;
    // Set after the early return, so a refused command does not touch the cursor; it is put back
    // on return and on an exception.
    const TBusyCursor Busy(Editor);
    if (ToSpaces)
        Editor->TabsToSpacesAll(false);
    else
        Editor->IndentToTabsAll(false);
}

void ConnectFormatCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* Window = &Form;
    // Each command runs on the active editor; a failure stays inside the command.
    const auto On = [Window](const char* Name, std::function<void(TMorvaEditorSP*)> Work) {
        // The stored callbacks hold the form by pointer, so the form must outlive them. The editor
        // is looked up at each firing and not at connection time, so switching tabs needs no new
        // connection, and Work never receives a null editor.
        ConnectCommand(*Window, Name, [Window, Work = std::move(Work)] {
            RunGuarded([&] {
                if (TMorvaEditorSP* Editor = Window->GetActiveEditor())
                    Work(Editor);
            });
        });
    };
    // Yields the work for one conversion code, so that the commands below differ only in their
    // number.
    const auto Convert = [Window](int Code) {
        return [Window, Code](TMorvaEditorSP* Editor) { ConvertSelectionText(Window, Editor, Code); };
    };
    // The dialog is shown without blocking and nobody keeps its pointer, so it must delete itself
    // on closing. The editor argument is unused, but the wrapper still keeps the dialog from
    // opening when there is no active editor.
    const auto WidthDialog = [Window](int Direction) {
        return [Window, Direction](TMorvaEditorSP*) {
            auto* Dialog = new TFormJHenkan(Window, Window, Direction);
            Dialog->setAttribute(Qt::WA_DeleteOnClose);
            Dialog->show();
        };
    };

    On("ActionUpper", Convert(1));
    On("Actionlower", Convert(2));
    On("ActionDouble", Convert(3));
    On("ActionSingle", Convert(4));
    On("ActionKata", Convert(5));
    On("ActionHira", Convert(6));
    On("Action2SPtoSP", Convert(15));
    On("ActionDSPtoSP", Convert(16));
    On("ActionZenkaku", WidthDialog(1));
    On("ActionHankaku", WidthDialog(0));
    // The work goes to the editor that GetEditor(-1) returns, not to the one passed in, so that
    // result needs its own null test.
    On("ActionEditConvToTab", [Window](TMorvaEditorSP*) {
        if (TMorvaEditorSP* Editor = Window->GetEditor(-1))
            Editor->SpacesToTabsInSelection();
    });
    On("ActionEditConvToSpace", [Window](TMorvaEditorSP*) {
        if (TMorvaEditorSP* Editor = Window->GetEditor(-1))
            Editor->TabsToSpacesInSelection();
    });
    On("ActionRowTopUppercase", [](TMorvaEditorSP* Editor) { ChangeRowTopCase(Editor, true); });
    On("ActionRowTopLowercase", [](TMorvaEditorSP* Editor) { ChangeRowTopCase(Editor, false); });
    On("ActionSingleCotation", [](TMorvaEditorSP* Editor) { QuoteSelectionSingle(Editor); });
    On("ActionDoubleCotation", [](TMorvaEditorSP* Editor) { QuoteSelectionDouble(Editor); });

    On("ActionDeleteCRLF", [Window](TMorvaEditorSP* Editor) { RemoveSelectionLineBreaks(*Window, Editor); });
    On("ActionDeleteCRLFCRLF", [](TMorvaEditorSP* Editor) { RemoveSelectionEmptyLines(Editor); });
    On("ActionFrontTrim", [](TMorvaEditorSP* Editor) { TrimSelectedLines(Editor, true); });
    // With false only the trailing side is trimmed; the front of the lines is left alone.
    On("ActionDoubleTrim", [](TMorvaEditorSP* Editor) { TrimSelectedLines(Editor, false); });

    On("ActionWraptoCRLF", [](TMorvaEditorSP* Editor) { WrappedRowsToLines(Editor); });
    On("ActionInsertGyoTop", [Window](TMorvaEditorSP* Editor) { InsertIntoSelectedLines(*Window, Editor); });
    On("ActionDelGyoTop", [Window](TMorvaEditorSP* Editor) { DeleteInSelectedLines(*Window, Editor); });
    On("ActionShiteiCRLF", [Window](TMorvaEditorSP* Editor) { AskLineBreakWidth(*Window, Editor); });
    On("ActionGyoLastBS", [](TMorvaEditorSP* Editor) { Editor->DeleteToLineStart(); });
    On("ActionGyoLastDelete", [](TMorvaEditorSP* Editor) {
        // An editor without rows has no line end to delete to.
        if (Editor->GetRowCount() >= 1)
            Editor->DeleteToLineEnd();
    });
    On("ActionDeleteTabSpaceFromCaretPrev", [](TMorvaEditorSP* Editor) { DeleteBlanksBeforeCaret(Editor); });
    On("ActionDeleteTabSpaceFromCaretNext", [](TMorvaEditorSP* Editor) { DeleteBlanksAfterCaret(Editor); });
    On("ActionSort", [](TMorvaEditorSP* Editor) {
        // Both sort commands do nothing without a selection and differ only in the flag they pass.
        if (HasSelection(Editor))
            Editor->SortSelection(true);
    });
    On("ActionSort2", [](TMorvaEditorSP* Editor) {
        if (HasSelection(Editor))
            Editor->SortSelection(false);
    });
    On("ActionDelDup", [Window](TMorvaEditorSP* Editor) { RemoveDuplicateLines(*Window, Editor); });
    On("ActionMenuIndent", [](TMorvaEditorSP* Editor) { IndentSelection(Editor); });
    On("ActionMenuUnIndent", [](TMorvaEditorSP* Editor) {
        // The batch lasts until the lambda returns, so it covers the whole unindent.
        const TLineBatch Batch(Editor);
        Editor->UnIndentBlock();
    });
    On("ActionTabIndentToSP", [](TMorvaEditorSP* Editor) { ConvertIndentation(Editor, true); });
    On("ActionSPIndentToTab", [](TMorvaEditorSP* Editor) { ConvertIndentation(Editor, false); });
    On("ActionExchangeEncode", [Window](TMorvaEditorSP* Editor) { ChangeEncodingDialog(Window, Editor); });

    // Disabled from the start; UpdateDelDupAction enables it once a selection contains a line
    // break.
    if (QAction* DelDup = Form.Action(QStringLiteral("ActionDelDup")))
        DelDup->setEnabled(false);
}

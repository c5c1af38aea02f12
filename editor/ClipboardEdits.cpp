/*
 * Two clipboard edits on the selection or the lines from the caret on. Clipboard text is Unicode
 * and the editor's text Shift_JIS, so each crossing converts. Both leave the document alone when
 * it is read-only or the clipboard has no text.
 */
#include "editor/ClipboardEdits.h"

#include "editor/EditorSelection.h"
#include "editor/MorvaEditorBase.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "engine/CaretHidden.h"
#include "engine/EditorScreenStrings.h"

#include <QApplication>
#include <QClipboard>

void AppendClipboardToLineEnds(TMorvaEditorBase* Editor, const std::string& Separator) {
    if (!Editor || Editor->ReadOnly() || Editor->FLoading)
        return;
    const QString Clipboard = QApplication::clipboard()->text();
    if (Clipboard.isEmpty())
        return;
    QString Normal = Clipboard;
    Normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Only one final break goes: "a\nb\n" gives two parts, not a third empty one that would put
    // the separator on a further line.
    if (Normal.endsWith(u'\n'))
        Normal.chop(1);
    const QStringList Parts = Normal.split(u'\n');

    // The rows from the caret's line to the last line that takes a clipboard line are replaced in
    // one edit, so that one undo takes the whole change back.
    TEditorScreenStrings& Store = Editor->ScreenStrings();
    const int Rows = Store.Count();
    const int CaretRow = Editor->Row();
    // A wrapped line is taken from its top row; a caret below the last row replaces no rows and
    // only appends.
    const int FirstRow = CaretRow < Rows ? Store.LineTopRow(CaretRow) : Rows;
    std::string Text;
    int Row = FirstRow;
    qsizetype Index = 0;
    for (; Index < Parts.size() && Row < Rows; ++Index, ++Row) {
        // Attribute 1 marks a row that runs on into the next. Rows "ab" (1) and "cd" (0) with
        // separator "," and part "X" become "abcd,X" and a line break.
        for (; Row < Rows - 1 && Store.GetRowAttribute(Row) == 1; ++Row)
            Text += Store.Text(Row);
        Text += Store.Text(Row);
        Text += Separator + InputToSJIS(Parts[Index]);
        if (Store.GetRowAttribute(Row) == 0)
            Text += "\r\n";
    }
    // Lines beyond the text: a text that ends without a line break keeps ending without one.
    const bool Open = Row > 0 && Row == Rows && Store.GetRowAttribute(Rows - 1) != 0;
    for (; Index < Parts.size(); ++Index) {
        const std::string Piece = Separator + InputToSJIS(Parts[Index]);
        // After an open last line "z", parts "1" and "2" with no separator give "z1", a break,
        // then "2".
        Text += Open ? "\r\n" + Piece : Piece + "\r\n";
    }

    const TEditorViewPos View = Editor->SaveViewPos();
    {
        const TCaretHidden Hidden(*Editor, true);
        Editor->CleanSelection();
        Store.UpdateRows(FirstRow, Row - FirstRow, Text);
        Editor->StoreEdited();
    }
    Editor->RestoreViewPos(View, false);
}

void ExchangeSelectionWithClipboard(TMorvaEditorBase* Editor) {
    if (!Editor || Editor->ReadOnly() || !HasSelection(Editor))
        return;
    QClipboard* Clipboard = QApplication::clipboard();
    // Read before setText below replaces it.
    const QString Kept = Clipboard->text();
    if (Kept.isEmpty())
        return;
    Clipboard->setText(SJISToWide(Editor->GetSelText()));
    Editor->SetSelText(InputToSJIS(Kept));
}

#include "editor/ClipboardEdits.h"

#include "editor/EditorSelection.h"
#include "editor/MorvaEditorBase.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "engine/EditorStrings.h"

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
    if (Normal.endsWith(u'\n'))
        Normal.chop(1);
    const QStringList Parts = Normal.split(u'\n');
    const TEditorViewPos View = Editor->SaveViewPos();
    TEditorStrings* Lines = Editor->Lines();
    const int First = Editor->RowToLine(Editor->Row());
    for (int Index = 0; Index < Parts.size(); ++Index) {
        const std::string Piece = Separator + InputToSJIS(Parts[Index]);
        if (First + Index < Lines->Count())
            Lines->Put(First + Index, Lines->Get(First + Index) + Piece);
        else
            Lines->Add(Piece);
    }
    Editor->RestoreViewPos(View, false);
}

void ExchangeSelectionWithClipboard(TMorvaEditorBase* Editor) {
    if (!Editor || Editor->ReadOnly() || !HasSelection(Editor))
        return;
    QClipboard* Clipboard = QApplication::clipboard();
    const QString Kept = Clipboard->text();
    if (Kept.isEmpty())
        return;
    Clipboard->setText(SJISToWide(Editor->GetSelText()));
    Editor->SetSelText(InputToSJIS(Kept));
}

/*
 * Shows one row of a comparison from both panes and writes an edit back into the right pane.
 * ShowDiffLineDialog picks the row and runs the dialog; the constructor reads both texts once, and
 * each button ends the dialog with its own number. The finished signal hands that number to
 * ApplyResult, where only 1 can change the pane.
 */
#include "mainwindow/UnitDiffSubForm.h"

#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "platform/MessageNumbers.h"
#include "platform/PostedMessage.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A missing pane or a row outside it gives an empty text, so the panes may differ in length.
QString RowText(const TMorvaEditorSPQuDiff* Pane, int Row) {
    return Pane && Row >= 0 && Row < Pane->GetRowCount() ? SJISToWide(Pane->GetRowString(Row)) : QString();
}

} // namespace

TFormDiffSubForm::TFormDiffSubForm(TPinlBasicForm* Owner, TMorvaEditorSPQuDiff* Left, TMorvaEditorSPQuDiff* Right,
                                   int Row)
    : TFormOwnedForm(Owner, Owner, true), FRight(Right), FRow(Row) {
    setWindowTitle(QStringLiteral("行文字列表示"));
    setFixedSize(771, 75);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    Label1 = new QLabel(QStringLiteral("元文字列"), this);
    Label1->move(9, 18);
    Label2 = new QLabel(QStringLiteral("現文字列"), this);
    Label2->move(9, 48);
    EditMoto = new QLineEdit(this);
    EditMoto->setGeometry(75, 14, 584, 21);
    EditMoto->setReadOnly(true);
    EditGen = new QLineEdit(this);
    EditGen->setGeometry(75, 44, 584, 21);
    Button1 = new QPushButton(QStringLiteral("変更を反映"), this);
    Button1->setGeometry(667, 13, 100, 23);
    Button1->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Button2->setGeometry(667, 43, 100, 23);
    EditMoto->setText(RowText(Left, Row));
    FOriginal = RowText(Right, Row);
    EditGen->setText(FOriginal);
    EditGen->setReadOnly(!Right || Right->ReadOnly());
    // textEdited fires for typing but not for setText, so filling the field above leaves the
    // button off until the user changes something.
    connect(EditGen, &QLineEdit::textEdited, this, [this] { Button1->setEnabled(true); });
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
    // Applied as the dialog ends, before it frees itself.
    connect(this, &QDialog::finished, this, [this](int Result) { ApplyResult(Result); });
    TMessageHandlers::Of(this).SetGuarded(WM_SELECTEDIT, [this](TMessage&) { EditGen->selectAll(); });
}

void TFormDiffSubForm::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    setResult(2);
    EditGen->setFocus();
    // Posted rather than done here, so the text is selected once the show and focus handling is
    // over.
    PostMessage(this, WM_SELECTEDIT);
}

void TFormDiffSubForm::ApplyResult(int Result) {
    if (Result != 1 || !FRight || EditGen->text() == FOriginal || FRow < 0 || FRow >= FRight->GetRowCount())
        return;
    // The row's text is replaced; its codes and bookmarks stay until the next comparison.
    const TRowMarks Marks = FRight->GetRowMarks(FRow);
    FRight->SetRowCol(FRow, 0);
    FRight->SetSelStart(FRight->RowColToOffset(0, FRow, 0));
    // The length is that of the Shift_JIS string, not of the field's text: "あb" counts 3 here but
    // 2 in the field.
    FRight->SetSelLength(static_cast<int>(FRight->GetRowString(FRow).size()));
    FRight->SetSelText(InputToSJIS(EditGen->text()));
    FRight->SetRowMarks(FRow, Marks);
}

void ShowDiffLineDialog(TPinlBasicForm* Owner, TTBXMorvaDiffBasicPanel* Page) {
    if (!Page)
        return;
    auto* Focused = qobject_cast<TMorvaEditorSPQuDiff*>(Page->GetFocusedEditor());
    // With no compare pane focused, row 0 is shown.
    auto* Dialog = new TFormDiffSubForm(Owner, Page->LeftPane(), Page->RightPane(), Focused ? Focused->Row() : 0);
    Dialog->exec();
}

/*
 * Asks for a row and a column count and puts an HTML table of that size into an editor.
 * InsertTableTag runs the dialog through RunTableDialog, reads both numbers while the dialog
 * object still exists and hands them to BuildTableTag. Enter in a number field takes its own path
 * through eventFilter, while the two buttons lead straight to accept and reject of QDialog.
 */
#include "tools/FormTable.h"

#include "engine/Editor.h"
#include "tools/HtmlCommands.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

std::function<int(TFormTable& Dialog)> RunTableDialog = [](TFormTable& Dialog) { return Dialog.exec(); };

namespace {

// The range holds a count between 1 and 999, starting at 2, so Rows() and Columns() cannot return
// 0.
QSpinBox* NewTableCount(QWidget* Parent, const char* Name) {
    auto* Box = new QSpinBox(Parent);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setRange(1, 999);
    Box->setValue(2);
    Box->setMinimumWidth(90);
    return Box;
}

} // namespace

TFormTable::TFormTable(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("FormTable"));
    setWindowTitle(QStringLiteral("表の挿入"));
    NumberEdit1 = NewTableCount(this, "NumberEdit1");
    NumberEdit2 = NewTableCount(this, "NumberEdit2");
    auto* Fields = new QFormLayout;
    Fields->addRow(QStringLiteral("行数"), NumberEdit1);
    Fields->addRow(QStringLiteral("列数"), NumberEdit2);
    auto* Buttons = new QDialogButtonBox(this);
    Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKBtn"));
    Buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* Layout = new QVBoxLayout(this);
    Layout->addLayout(Fields);
    Layout->addWidget(Buttons);
    setFixedSize(sizeHint());
    NumberEdit1->installEventFilter(this);
    NumberEdit2->installEventFilter(this);
}

int TFormTable::Rows() const { return NumberEdit1->value(); }
int TFormTable::Columns() const { return NumberEdit2->value(); }

bool TFormTable::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int Key = static_cast<QKeyEvent*>(Event)->key();
        if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
            // Typed text may not have become the value yet, so both fields are interpreted before
            // Rows() and Columns() are read.
            NumberEdit1->interpretText();
            NumberEdit2->interpretText();
            if (Rows() > 0 && Columns() > 0)
                accept();
            // The key press ends here; otherwise the dialog could handle the same Enter again
            // through its default button.
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void InsertTableTag(QWidget* Owner, TEditor* Editor) {
    TFormTable Dialog(Owner);
    // After a cancel nothing is built and the editor's selection stays as it was.
    if (RunTableDialog(Dialog) != QDialog::Accepted || Dialog.Rows() <= 0 || Dialog.Columns() <= 0)
        return;
    // A read-only or loading editor ignores the text.
    if (Editor)
        Editor->SetSelText(BuildTableTag(Dialog.Rows(), Dialog.Columns()));
}

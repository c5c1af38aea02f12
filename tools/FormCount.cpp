/*
 * Counts the characters or words of an editor's text, or of its selection, and shows the number in
 * a read-only field. Kind is fixed at construction and picks both the captions and the way of
 * counting. Showing the dialog sets the selection box from the editor's state and may count at
 * once; the button and Enter go through the same Execute. The editor is held by a QPointer, so
 * once it is deleted the dialog finds null and does nothing with it.
 */
#include "tools/FormCount.h"

#include "base/dialogs/DialogRows.h"
#include "base/sjistext/WordCountLines.h"
#include "editor/EditorSelection.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorBase.h"
#include "settings/PrefsVariables.h"
#include "base/system/StringHelpers.h"
#include "base/system/StringListHelpers.h"
#include "platform/TStringList.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int CountLineWords(std::vector<std::string> Lines) {
    // Lines is a by-value copy, so the clean-up can change it in place without touching the
    // caller's lines.
    PrepareWordCountLines(Lines);
    TStringList Prepared;
    for (std::string& Line : Lines)
        Prepared.Add(std::move(Line));
    return CountWords(Prepared);
}

TFormCount::TFormCount(TPinlBasicForm* Form, TMorvaEditorBase* Editor, int Kind)
    : TFormOwnedForm(Form, Form, true), Editor(Editor), Kind(Kind) {
    setObjectName(QStringLiteral("FormCount"));
    const bool Words = Kind == 1;
    setWindowTitle(Words ? QStringLiteral("単語数のカウント") : QStringLiteral("文字数のカウント"));
    LabelCount = new QLabel(Words ? QStringLiteral("単語数") : QStringLiteral("文字数"), this);
    EditCount = new QLineEdit(this);
    EditCount->setReadOnly(true);
    EditCount->setAlignment(Qt::AlignRight);
    CheckBoxSelection = new QCheckBox(QStringLiteral("選択範囲のみ"), this);
    ButtonRun = NewButton(this, QStringLiteral("実行"));
    ButtonClose = NewButton(this, QStringLiteral("閉じる"));

    auto* Layout = new QVBoxLayout(this);
    auto* Result = new QHBoxLayout;
    Result->addWidget(LabelCount);
    Result->addWidget(EditCount, 1);
    Layout->addLayout(Result);
    Layout->addWidget(CheckBoxSelection);
    Layout->addLayout(ButtonRow({ButtonRun, ButtonClose}));

    connect(ButtonRun, &QPushButton::clicked, this, [this] { Execute(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormCount::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    const bool Selected = Editor && HasSelection(Editor);
    // Without a selection the box is cleared and disabled, which leaves the whole document as the
    // only choice.
    CheckBoxSelection->setChecked(Selected);
    CheckBoxSelection->setEnabled(Selected);
    if (Prefs.FWideCountNow)
        Execute();
}

void TFormCount::Execute() {
    if (!Editor)
        return;
    // The selection may have gone since the box was set, so it is asked for again; without one the
    // whole document is counted.
    const bool OnlySelection = CheckBoxSelection->isChecked() && HasSelection(Editor);
    int Count = 0;
    if (Kind == 1) {
        std::vector<std::string> Lines;
        if (OnlySelection) {
            TStringList Selected;
            Editor->SelTextToLines(Selected);
            for (int i = 0; i < Selected.Count(); ++i)
                Lines.push_back(Selected.Get(i));
        } else {
            const auto All = Editor->CreateLineList();
            for (int i = 0; i < All->Count(); ++i)
                Lines.push_back(All->Get(i));
        }
        Count = CountLineWords(std::move(Lines));
    } else {
        Count = CountChars(OnlySelection ? Editor->GetSelText() : Editor->CreateLineList()->Text());
    }
    EditCount->setText(QString::number(Count));
}

void TFormCount::keyPressEvent(QKeyEvent* Event) {
    // Return and keypad Enter count and stop here; the base class does not get to handle them.
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        Execute();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}

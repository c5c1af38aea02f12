#pragma once
// Counts the characters or the words of a document or of its selection.
#include "base/forms/OwnedForm.h"

#include <QPointer>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class TMorvaEditorBase;
class TSpTBXMorvaButton;

// Words of lines after the word-count clean-ups (addresses count as one word).
int CountLineWords(std::vector<std::string> Lines);

class TFormCount : public TFormOwnedForm {
    Q_OBJECT
public:
    // Kind 0 counts characters, 1 words.
    TFormCount(TPinlBasicForm* Form, TMorvaEditorBase* Editor, int Kind);

    const QPointer<TMorvaEditorBase> Editor;
    const int Kind;

    QLabel* LabelCount;
    QLineEdit* EditCount;
    QCheckBox* CheckBoxSelection;
    TSpTBXMorvaButton* ButtonRun;
    TSpTBXMorvaButton* ButtonClose;

    // Counts and shows the result.
    void Execute();

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
};

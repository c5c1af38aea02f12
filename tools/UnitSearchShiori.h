#pragma once
// "しおり一覧": every line of the current document that carries a bookmark or another user mark,
// with a preview of the chosen line and the two lines around it. Choosing a row hands the window a
// jump to the bookmark (WM_GOTOBOOKMARK) or to the line (WM_GYOINFO). In a compare pane the lines are
// the pane's own text, numbered as its line bar numbers them.
#include "base/forms/OwnedForm.h"

#include <QPointer>

#include <string>
#include <vector>

class QCheckBox;
class TMorvaEditorBase;
class TMorvaEditorExGrep;
class TMorvaEditorSP;
class TMorvaTBXStrGrid;

// One listed line: the lowest bookmark (empty for none), the line number from 1 and the line text
// with its tabs as four blanks.
struct TBookmarkListRow {
    QString Bookmark;
    int Line = 0;
    std::string Text;
};
// The lines whose mark set is listed, in order; a compare pane's filler rows count no line.
std::vector<TBookmarkListRow> CollectBookmarkRows(TMorvaEditorBase& Editor);
// The line (0-based, as the list numbers lines) of a row.
int ListLineOfRow(TMorvaEditorBase& Editor, int Row);
// Lines First to Last (0-based, those that exist), each followed by CR LF.
std::string ListLinesText(TMorvaEditorBase& Editor, int First, int Last);

class TFormSearchShiori : public TFormOwnedForm {
    Q_OBJECT
public:
    TFormSearchShiori(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor);
    ~TFormSearchShiori() override;

    TMorvaTBXStrGrid* StringGrid1;
    TMorvaEditorExGrep* JMEMO;
    QCheckBox* ChkFGrepClose;
    const QPointer<TMorvaEditorSP> Editor;

    // Fills the grid from the document's marks.
    void FillList();
    // The preview of the grid row's line: two lines before and after it, numbered from the real line.
    void ShowRowPreview(int Row);
    // Jumps to the selected row's bookmark or line; closes with "毎回閉じる".
    void ChooseRow();

protected:
    void FormCreated() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

TFormSearchShiori* ShowSearchShiori(TPinlBasicForm* Window, TMorvaEditorSP* Editor);

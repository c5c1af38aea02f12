#pragma once
// "このファイルをGrep": every line of the current document that matches a search text, listed in a
// grid above a read-only preview. The text is searched in a private copy, so that the document
// itself never moves; choosing a row hands the line to the editor window as a jump (WM_GYOINFO).
#include "base/grids/MorvaStrGrid.h"
#include "tools/SQLOwnedForm.h"
#include "encoding/SearchOptions.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class TMorvaEditorAWK;
class TMorvaEditorBase;
class TMorvaEditorExGrep;
class TMorvaEditorSP;
class TMorvaEditorSPQu;
class TSpTBXMorvaButton;

// A line's text as a list row shows it: every tab four blanks.
std::string ListLineText(std::string Line);

// The rows (0-based, in order) of every hit of the editor's find text and options from the top of
// its text, as repeated find-next meets them; with NoDuplicates a row only once. A hit that does
// not lie beyond the one before ends the walk, so a pattern that matches nothing but empty text
// cannot hold it.
std::vector<int> CollectHitRows(TMorvaEditorAWK& Editor, bool NoDuplicates);

// The match list's grid: a header row and one row per hit. The rows keep only the hit's row; the
// number and the line text are read from the searched copy when a cell is drawn or asked for, so
// that a list of a hundred thousand hits is made at once.
class TSearchAllGrid : public TMorvaTBXStrGrid {
    Q_OBJECT
public:
    explicit TSearchAllGrid(QWidget* Parent = nullptr);

    // The header row "行" alone.
    void ResetHits();
    // One row per hit row of Source (which must outlive the rows).
    void SetHits(const TMorvaEditorBase* Source, std::vector<int> Rows);
    int HitCount() const { return int(FRows.size()); }
    // Column 0 as wide as its widest number, column 1 what is left of the client width.
    void FitHitColumns();

    QString Cells(int Col, int Row) const override;

private:
    const TMorvaEditorBase* FSource = nullptr;
    std::vector<int> FRows;
};

class TFormSearchAll : public TSQLOwnedForm {
    Q_OBJECT
public:
    // History: the window's find history (a copy); InitialText: the proposed text (Shift-JIS).
    TFormSearchAll(TPinlBasicForm* OwnerForm, TMorvaEditorSP* Editor, QStringList History, std::string InitialText);
    ~TFormSearchAll() override;

    TMorvaSpTBXEditableComboBoxSJIS* ComboBox1;
    QCheckBox* CheckBoxKubetu;
    QCheckBox* CheckBoxWord;
    QCheckBox* CheckBoxRegexp;
    QCheckBox* ChkDelDupSearchAll;
    TSpTBXMorvaButton* SpeedButton1; // "検索開始(&F)"
    TSpTBXMorvaButton* TBXButton1;   // "キャンセル"
    QCheckBox* ChkFGrepClose;
    TSearchAllGrid* StringGrid1;
    TMorvaEditorSPQu* SearchEditor1;
    TMorvaEditorExGrep* JMEMO;
    QLabel* LabelOnig;
    QAction* ActionCopy;      // the preview's "コピー(&C)"
    QAction* ActionSetSearch; // the preview's "検索文字列にセット(&K)"

    const QPointer<TMorvaEditorSP> Editor;
    QStringList History;
    const std::string InitialText;

    // "検索開始(&F)": lists every hit of the box's text in the document.
    void SpeedButton1Click();
    // Shows the grid row's line in the preview, marked.
    void ShowRowPreview(int Row);
    // Jumps the document to the selected row's line; closes with "毎回閉じる".
    void ChooseRow();

protected:
    void FormCreated() override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void TextChanged();
    void StoreOptions() const;
    int FLastPreviewRow = -1;
};

// Opens the match list over the window for the editor, modeless.
TFormSearchAll* ShowSearchAll(TPinlBasicForm* Window, TMorvaEditorSP* Editor, QStringList History,
                              std::string InitialText);

#pragma once
// The dialog "HTMLタグの設定": the basic HTML text, the ten user tags in a grid, the two frame
// templates and the tag case; applied to the settings, written to an INI file and read back.
#include "base/forms/OwnedForm.h"

#include <functional>

class QCheckBox;
class QTabWidget;
class QToolButton;
class TMorvaEditorSP;
class TMorvaTBXStrGrid;
class TSpTBXMorvaButton;

class TFormHTMLTag : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormHTMLTag(TPinlBasicForm* Owner);
    ~TFormHTMLTag() override;

    QTabWidget* TabControl;
    QCheckBox* ChkLittletag;
    TMorvaEditorSP* MemoSyokiHTML;
    TMorvaEditorSP* MorvaEditorFrameYoko;
    TMorvaEditorSP* MorvaEditorFrameTate;
    TMorvaTBXStrGrid* UserHTMLTagGrid;
    QToolButton* ExportItem; // "設定書出"
    QToolButton* ImportItem; // "設定読込"
    TSpTBXMorvaButton* BtnDefault;
    TSpTBXMorvaButton* OKBtn;
    TSpTBXMorvaButton* CancelBtn;
    TSpTBXMorvaButton* SetPrefsBtn;

    // The user tags in the grid, with the headers and the row numbers.
    void FillUserTagGrid();
    // "適用": the texts, the user tags and the tag case become the settings.
    void SetPrefsBtnClick();
    // "デフォルトに戻す": the built-in templates and basic HTML, and the lower-case tags.
    void BtnDefaultClick();
    // The four sections to the file and back; an import is applied at once. False when the file could
    // not be written or read.
    bool ExportSettings(const QString& FileName);
    bool ImportSettings(const QString& FileName);

protected:
    void showEvent(QShowEvent* Event) override;
    void keyReleaseEvent(QKeyEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void ChooseAndExport();
    void ChooseAndImport();

    // An Esc press reached the dialog: its release closes it. A press that the input method took to
    // cancel a composition never comes here, and its release then leaves the dialog open.
    bool FEscapePressed = false;
};

// The file the export writes (Save) or the import reads; empty when the user cancels. Replaceable
// for tests.
extern std::function<QString(QWidget* Owner, bool Save)> ChooseHtmlTagFile;
// Makes the dialog as a tool dialog of the window and shows it without waiting.
void ShowHTMLTagDialog(TPinlBasicForm* Owner);

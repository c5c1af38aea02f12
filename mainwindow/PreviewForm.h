#pragma once
// The base of the open-tab list dialogs: a list of the main window's first-set tabs above a read-only
// preview of the clicked row's document, an instruction line above the list, and a start and a cancel
// button with a message label in the status bar. Rows name their page by the decimal text of the
// page's window handle; the dialogs never change a tab themselves but hand their result to the main
// window.
#include "base/forms/OwnedForm.h"

#include <QString>

class QLabel;
class QStatusBar;
class QWidget;
class TMorvaEditorsGeneralUse;
class TSpTBXMorvaButton;
class TSpTBXMorvaToolLeftCaption;
class TStringGridCore;
class TTBXMorvaDragPanel;
class TKestMainForm;

class TPreviewForm : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TPreviewForm(TKestMainForm* MainWindow);
    ~TPreviewForm() override;

    QWidget* TBXToolWindow1;
    TSpTBXMorvaButton* CoolFlatButton1; // "開始"
    TSpTBXMorvaButton* CoolFlatButton2; // "キャンセル"
    QLabel* LabelMsg;
    TSpTBXMorvaToolLeftCaption* TBXMorvaToolLeftCaption1;
    TMorvaEditorsGeneralUse* PreviewEditor;
    QAction* Action1; // Esc: close
    QAction* Action2; // Enter: start when the start button is enabled

    // ---- operations the dialogs fill in
    // A compare page as its two file names joined by "-"; empty for any other page.
    virtual QString DescribeComparePage(TTBXMorvaDragPanel* Page);
    virtual void Apply();
    virtual void CancelHook();
    virtual void FillList();
    virtual void SetupPreview();
    virtual void AfterShow();
    // The name and folder a page is listed with.
    virtual void DescribePage(TTBXMorvaDragPanel* Page, QString& Name, QString& Folder);

    // False while the main window is missing or being destroyed, or while the dialog is hidden.
    bool CanUpdatePreview() const;
    // The first ten lines of the document of the page with that handle text, or nothing.
    void ShowRowPreview(const QString& HandleText);

protected:
    // The list grid of the dialog, set by the dialog; the preview, the hint and the click work on it.
    void SetListGrid(TStringGridCore* Grid, int HandleColumn, int NameColumn, int FolderColumn);
    int HandleColumn() const { return FHandleColumn; }
    TKestMainForm* MainWindow() const;
    // Row 0 stays the fixed header when there are data rows; the columns fit their texts; the handle
    // column stays hidden.
    void FinishList();
    void showEvent(QShowEvent* Event) override;

private:
    QWidget* FListArea;
    QStatusBar* FStatusBar;
    TStringGridCore* FGrid = nullptr;
    int FHandleColumn = 0, FNameColumn = 0, FFolderColumn = 0;
};

// The page of the main window whose window handle the text gives, or null.
TTBXMorvaDragPanel* FindPageByHandle(const QString& HandleText);

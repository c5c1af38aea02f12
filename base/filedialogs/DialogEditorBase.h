#pragma once
// The panel below the main open and save dialogs: the encoding (and, when saving, the line end and
// two conversions) the open or save flow then uses, the write-protected check box when opening,
// the default-extension check box and the file-name actions when saving, and a message line. The
// preview of the selected file is the editor layer's part (TDialogEditor).
#include "base/filedialogs/BaseDialogForm.h"

#include <QDateTime>

#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QToolBar;
class QVBoxLayout;
class TMorvaSPTBXComboBox;

class TDialogEditorBase : public TFormBaseDialog {
    Q_OBJECT
public:
    explicit TDialogEditorBase(QWidget* Parent = nullptr);

    bool OpenMode = true;
    // Stored encoding code: 2 JIS, 4 EUC, 5 Shift-JIS, 6 UTF-16, 7 UTF-16 big-endian, 8 UTF-8 with
    // BOM, 10 UTF-8 without BOM, 11 UTF-7, 9 detect.
    int EncodingCode = 5;
    // 1 CR+LF, 2 CR, 3 LF.
    int LineEndCode = 1;
    bool FirstRefresh = false;
    // The clock the file-name actions read.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    QWidget* Panel1;
    QLabel* Label2;
    TMorvaSPTBXComboBox* Cmb2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox3;
    QWidget* Panel2;
    QLabel* Label1;
    TMorvaSPTBXComboBox* Cmb;
    QCheckBox* CheckBox2;
    QCheckBox* ChkDefExt;
    QWidget* PanelFileNameToolbar;
    QToolBar* TBToolbar1;
    QWidget* PanelMsg;
    QLabel* LabelMojiCode;
    QLabel* LabelCR;
    QLabel* LabelMessage;
    QAction* ActionSetDate;
    QAction* ActionSetDateTime;
    QAction* ActionSet1Gyome;
    QAction* ActionSetObjectName;
    QAction* ActionSetDatePlus;
    QAction* ActionSetDateTimeplus;

    // Lays out the rows, fills both lists from the codes and takes the conversion settings.
    void FormShow();
    void MojiCChange();
    void RCChange();
    void FolderDropped(const QString& Folder) override;
    // The open mode's extra entry "自動判別", selected when it is the default encoding.
    void AddAutomaticEntry(const QString& DefaultName);

    // Save mode only: the save dialog's name becomes Name in its current folder.
    void SetSaveName(const QString& Name);
    void SetSaveNameKeepExt(const QString& Base);
    void AppendToSaveName(const QString& Suffix);

    // The preview, supplied by the editor layer.
    virtual void ClearPreview() {}
    virtual void RefreshPreview() {}
    virtual void ScrollPreviewToTop() {}
    virtual void SetPreviewEnabled(bool Flag) { Q_UNUSED(Flag); }
    // The first line of the document being saved as a file name; empty without one.
    virtual QString FirstLineOfSavedDocument() const { return {}; }

protected:
    // Where the preview goes: between the rows and the message line.
    QVBoxLayout* PreviewArea;
    void showEvent(QShowEvent* Event) override;

private:
    void SetSaveNameFromDate(const QString& Format, bool Append);
};

// Made by the editor layer: the panel with its preview. Null before the editor layer sets it.
extern std::function<TDialogEditorBase*()> CreateDialogEditor;

#pragma once
// The editor panel of the main open and save dialogs with its preview: the start of the selected
// file in a read-only editor, in the encoding chosen in the panel, with its encoding and line end.
#include "base/filedialogs/DialogEditorBase.h"

#include <QPointer>

class TMorvaEditorBase;
class TMorvaEditorsGeneralUse;

class TDialogEditor : public TDialogEditorBase {
    Q_OBJECT
public:
    explicit TDialogEditor(QWidget* Parent = nullptr);

    TMorvaEditorsGeneralUse* FMemo;
    // The dialog's selected file; a shortcut stands for its target (named in the message line). The
    // folder of the file is remembered as the last dialog folder.
    QString GetSelectedFile();
    void RefreshPreview() override;
    void ClearPreview() override;
    void ScrollPreviewToTop() override;
    void SetPreviewEnabled(bool Flag) override;
    QString FirstLineOfSavedDocument() const override;

protected:
    void wheelEvent(QWheelEvent* Event) override;
};

// The editor whose document the save dialog is about to save, set by the save flow.
extern QPointer<TMorvaEditorBase> EditorBeingSaved;
// Its first line without characters a file name cannot hold, trimmed, at most 128 characters.
QString FirstLineAsFileName(const TMorvaEditorBase& Editor);

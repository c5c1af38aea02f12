#pragma once
// The document editor with its shown name, the reading flag of the threaded load, the view to put
// back after loading, and the slots the compare editors fill for stepping between differences.
#include "editor/MorvaEditorSPSQLBasic.h"

class TMorvaEditorSPQuBasic : public TMorvaEditorSPSQLBasic {
    Q_OBJECT
public:
    explicit TMorvaEditorSPQuBasic(QWidget* Parent = nullptr);

    QString FDocumentName;  // the name shown for the document
    bool FReading = false;  // a threaded load runs
    // Caret and view to restore once the document is loaded: the caret row and column (or, with a
    // second row, the rows from FRestoreRow up to FRestoreRow2 selected), the top row and the left
    // column.
    int FRestoreRow = 0, FRestoreCol = 0, FRestoreTopRow = 0, FRestoreTopCol = 0;
    int FRestoreRow2 = 0;

    virtual void SetDocumentName(const QString& Name) { FDocumentName = Name; }
    // The lower-case extension of the document name, with its dot (Shift-JIS); empty for none.
    virtual std::string GetDocumentExt() const;
    virtual void GotoNextDifference() {}
    virtual void GotoPrevDifference() {}

    bool LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit) override;

    // Applies the window-width wrap again when the editor has its window and wraps at it.
    static void RewrapEditor(TMorvaEditorBase& Editor);

protected:
    void DoReadEnd() override;
};

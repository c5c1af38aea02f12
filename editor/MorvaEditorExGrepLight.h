#pragma once
// A read-only view of grep results: numbered from 1 by its own numbering, no caret, no wrap, hits
// underlined on red, and the rows in the editor's colour only.
#include "editor/MorvaEditorEx.h"

class TMorvaEditorExGrepLight : public TMorvaEditorEx {
    Q_OBJECT
    Q_PROPERTY(int PGrepLine MEMBER PGrepLine)
public:
    explicit TMorvaEditorExGrepLight(QWidget* Parent = nullptr);

    int PGrepLine = 0;

    // Streaming may bring the bracket mark back; the view keeps it hidden.
    void Loaded() override;

protected:
    QColor RowBkColor(int Row) override;
};

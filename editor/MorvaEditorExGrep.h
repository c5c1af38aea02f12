#pragma once
// The grep tool's result view: its bars take the toolbar theme's tool-window colours, and in preview
// the row that holds the hit (row mark 0) stands out on the theme's item background.
#include "editor/MorvaEditorExGrepLight.h"

class TMorvaEditorExGrep : public TMorvaEditorExGrepLight {
    Q_OBJECT
public:
    static constexpr int kHitLineMark = 0;

    explicit TMorvaEditorExGrep(QWidget* Parent = nullptr);

    // The hit row in preview mode.
    bool IsMarkedHitRow(int Row) const;
    // Shows line Line (from 1) of FileName marked as the hit, the caret at its start and the line in
    // view; the file is loaded (in Encoding, 9 detects) only when it is not the one shown. False
    // when it could not be loaded.
    bool ShowGrepLine(const QString& FileName, int Line, std::uint8_t Encoding);

protected:
    void paintEvent(QPaintEvent* Event) override;
    // In preview the hit's row mark is no bookmark: the image bar leaves it out.
    TRowMarks ImagebarMarks(int Row) const override;
    void DrawLeftbarEdge() override;
    void DrawRulerEdge() override;
    QColor RowBkColor(int Row) override;
    void DrawSelectedRow(const QRect& Rect, int X, TFountainParser* Parser, int Row, const std::string& Text,
                         int Y) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
};

// The classic toolbar themes keep the editor's own colour under the hit row.
bool IsClassicGrepTheme(const QString& ThemeName);

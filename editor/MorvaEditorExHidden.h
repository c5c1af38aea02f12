#pragma once
// An editor that is never seen: text work (comparisons, conversions) runs in it without undo,
// bars or painting.
#include "editor/MorvaEditorEx.h"

class TMorvaEditorExHidden : public TMorvaEditorEx {
    Q_OBJECT
public:
    explicit TMorvaEditorExHidden(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override {}
    void DoDrawLine(const std::string&, int, int, int, QRect&, bool) override {}
    void DrawRowPlain(const QRect&, int, int, const std::string&, int) override {}
    void DrawRow(const QRect&, int, TFountainParser*, int, const std::string&, int) override {}
    void DrawSelectedRow(const QRect&, int, TFountainParser*, int, const std::string&, int) override {}
};

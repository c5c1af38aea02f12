#pragma once
// An editor that is never seen: it only reads files for the compare view, with automatic
// detection of the encoding, and paints nothing.
#include "editor/MorvaEditorSPQu.h"

class TMorvaEditorSpQuHidden : public TMorvaEditorSPQu {
    Q_OBJECT
public:
    explicit TMorvaEditorSpQuHidden(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override {}
    void DrawRow(const QRect&, int, TFountainParser*, int, const std::string&, int) override {}
    void DrawSelectedRow(const QRect&, int, TFountainParser*, int, const std::string&, int) override {}
    void DrawRowPlain(const QRect&, int, int, const std::string&, int) override {}
};

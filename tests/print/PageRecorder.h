#pragma once
// Plays recorded pages onto a device that keeps the text drawn, with where and how it was drawn.
#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPicture>

#include "print/PrintMetafile.h"
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

struct TDrawnText {
    QString Text;
    QPointF At;
    QColor Colour;
    bool Bold = false;
};

class TPageRecorder : public QPaintDevice {
public:
    TPageRecorder();
    ~TPageRecorder() override;
    QPaintEngine* paintEngine() const override;
    std::vector<TDrawnText> Drawn;

    // The texts of one page in drawing order.
    static std::vector<TDrawnText> TextsOf(const TMetafile& Page);

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    std::unique_ptr<QPaintEngine> FEngine;
};

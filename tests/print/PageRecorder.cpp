/*
 * Captures the text a page draws instead of painting it. TextsOf replays a page through a QPainter
 * on a recorder; the painter asks the device for its engine, which appends each text item to the
 * device's Drawn list and discards other shapes.
 */
#include "tests/print/PageRecorder.h"

#include <QPainter>
#include <QTextItem>

namespace {

class TRecordingEngine : public QPaintEngine {
public:
    explicit TRecordingEngine(TPageRecorder& Device) : QPaintEngine(QPaintEngine::AllFeatures), FDevice(Device) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // The pen arrives apart from the text, so its colour is kept here for the drawTextItem calls
    // that follow.
    void updateState(const QPaintEngineState& State) override {
        if (State.state() & QPaintEngine::DirtyPen)
            FPen = State.pen().color();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& At, const QTextItem& Item) override {
        FDevice.Drawn.push_back({Item.text(), At, FPen, Item.font().bold()});
    }
    void drawRects(const QRectF*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    TPageRecorder& FDevice;
    QColor FPen = QColor(Qt::black);
};

} // namespace

// The engine only stores the reference while the device is still being constructed.
TPageRecorder::TPageRecorder() : FEngine(std::make_unique<TRecordingEngine>(*this)) {}
TPageRecorder::~TPageRecorder() = default;
QPaintEngine* TPageRecorder::paintEngine() const { return FEngine.get(); }

int TPageRecorder::metric(PaintDeviceMetric Metric) const {
    switch (Metric) {
    case PdmWidth:
    case PdmHeight:
        return 20000;
    case PdmWidthMM:
    case PdmHeightMM:
        return 5000;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        // Matches QPicture's own resolution, so a picture recorded at it replays without
        // rescaling.
        return QPicture().logicalDpiX();
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

std::vector<TDrawnText> TPageRecorder::TextsOf(const TMetafile& Page) {
    TPageRecorder recorder;
    {
        QPainter painter(&recorder);
        Page.Play(painter);
    }
    return recorder.Drawn;
}

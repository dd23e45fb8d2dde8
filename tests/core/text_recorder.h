// A paint device that keeps the text a painter hands it instead of drawing it: every
// run of glyphs Qt lays out and sends to the device arrives as a text item, so a test
// sees how much of a text a drawing routine laid out, which no pixel can tell.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <QTextItem>

#include <algorithm>
#include <memory>

namespace zv::test {

class TextRecorder : public QPaintDevice {
public:
    TextRecorder(int width, int height) : engine_(std::make_unique<Engine>()), w_(width), h_(height) {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return engine_.get(); }
    // Every text item received, in order, one after the other.
    const QString& Text() const { return engine_->Text; }
    // The longest single text item.
    qsizetype LongestItem() const { return engine_->Longest; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return w_;
        case PdmHeight: return h_;
        case PdmWidthMM: return w_ * 254 / 960;
        case PdmHeightMM: return h_ * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return 0;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Shapes and pictures are dropped: the defaults would turn each into another
        // and come back round.
        using QPaintEngine::drawEllipse;
        using QPaintEngine::drawLines;
        using QPaintEngine::drawPoints;
        using QPaintEngine::drawPolygon;
        using QPaintEngine::drawRects;
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            const QString t = item.text();
            Text += t;
            Longest = std::max(Longest, t.size());
        }
        Type type() const override { return QPaintEngine::User; }
        QString Text;
        qsizetype Longest = 0;
    };
    std::unique_ptr<Engine> engine_;
    int w_, h_;
};

} // namespace zv::test

#include "editor/sector/forms/sector_paint.h"

#include "editor/sector/forms/object_icons.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_objects.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace zv {

namespace {

// The icons as pixmaps, converted once: a pixmap is blitted without conversion.
const QPixmap& IconPixmap(int number)
{
    static const std::array<QPixmap, IconCount> pixmaps = [] {
        std::array<QPixmap, IconCount> out;
        for (int i = 0; i < IconCount; ++i)
            out[static_cast<size_t>(i)] = QPixmap::fromImage(ObjectIconImage(i));
        return out;
    }();
    static const QPixmap none;
    return number >= 0 && number < IconCount ? pixmaps[static_cast<size_t>(number)] : none;
}

// Black with a grid line every 40 pixels from its left and top edges, at least one
// grid step larger than `area` each way; grown when a larger area asks for it.
const QPixmap& GridGround(const QSize& area)
{
    static QPixmap ground;
    const int w = (area.width() / GridStep + 2) * GridStep;
    const int h = (area.height() / GridStep + 2) * GridStep;
    if (ground.width() < w || ground.height() < h) {
        QImage img(std::max(w, ground.width()), std::max(h, ground.height()), QImage::Format_RGB32);
        img.fill(Qt::black);
        const QRgb line = 0xFF000000u | GridColor;
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            if (y % GridStep == 0)
                std::fill(row, row + img.width(), line);
            else
                for (int x = 0; x < img.width(); x += GridStep)
                    row[x] = line;
        }
        ground = QPixmap::fromImage(img);
    }
    return ground;
}

} // namespace

void PaintSectorView(QPainter& p, const SectorWorkspace& ws, const QRect& exposed)
{
    const int zoom = ws.State.Zoom;
    const int side = MapSizeAt(zoom);
    const QRect area = exposed.intersected(QRect(0, 0, side, side));
    if (area != exposed)
        p.fillRect(exposed, Qt::black); // beyond the view's edge
    if (area.isEmpty())
        return;

    // Ground and grid come from one cached picture of black with grid lines along its
    // left and top edges, blitted at the grid's phase: a plain copy of rows instead of
    // a fill and a span for every pixel of every vertical line.
    const int first = side / 2 % GridStep;
    const QPixmap& ground = GridGround(area.size());
    const int phaseX = ((area.left() - first) % GridStep + GridStep) % GridStep;
    const int phaseY = ((area.top() - first) % GridStep + GridStep) % GridStep;
    p.drawPixmap(area.topLeft(), ground, QRect(phaseX, phaseY, area.width(), area.height()));

    // The axes lie on grid lines, drawn over them in their own green.
    const QColor axis = QColor::fromRgb(AxisColor);
    const int centre = side / 2;
    if (centre >= area.left() && centre <= area.right())
        p.fillRect(QRect(centre, area.top(), 1, area.height()), axis);
    if (centre >= area.top() && centre <= area.bottom())
        p.fillRect(QRect(area.left(), centre, area.width(), 1), axis);

    // An icon across the area's edge gives only its part inside.
    for (const DrawItem& item : DrawList(ws)) {
        const ViewPoint at = DrawOrigin(item.Rect, zoom);
        const QRect icon(at.X, at.Y, IconWidth, IconHeight);
        if (area.contains(icon)) {
            p.drawPixmap(at.X, at.Y, IconPixmap(item.Icon));
        } else if (const QRect part = icon.intersected(area); !part.isEmpty()) {
            p.drawPixmap(part, IconPixmap(item.Icon), part.translated(-at.X, -at.Y));
        }
    }
}

} // namespace zv

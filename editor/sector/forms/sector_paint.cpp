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

// One band of the grid, 40 rows high: black with a grid line along its top edge and
// one every 40 pixels from its left edge, at least one grid step wider than `width`;
// grown when a wider area asks for it.
const QPixmap& GridBand(int width)
{
    static QPixmap band;
    const int w = (width / GridStep + 2) * GridStep;
    if (band.width() < w) {
        QImage img(w, GridStep, QImage::Format_RGB32);
        img.fill(Qt::black);
        const QRgb line = 0xFF000000u | GridColor;
        for (int y = 0; y < GridStep; ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            if (y == 0)
                std::fill(row, row + w, line);
            else
                for (int x = 0; x < w; x += GridStep)
                    row[x] = line;
        }
        band = QPixmap::fromImage(img);
    }
    return band;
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

    // Ground and grid are blitted band after band from one cached band of the grid,
    // 40 rows high, at the grid's phase. The band is small enough to stay in the
    // processor's cache, so each row copied is read from there: a cached picture of
    // the whole ground read as many bytes from memory as the view was written.
    const int first = side / 2 % GridStep; // the grid's phase: a line passes through the centre
    const QPixmap& band = GridBand(area.width());
    const int phaseX = ((area.left() - first) % GridStep + GridStep) % GridStep;
    for (int y = area.top(); y <= area.bottom();) {
        const int phaseY = ((y - first) % GridStep + GridStep) % GridStep;
        const int rows = std::min(GridStep - phaseY, area.bottom() + 1 - y);
        p.drawPixmap(QPoint(area.left(), y), band, QRect(phaseX, phaseY, area.width(), rows));
        y += rows;
    }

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

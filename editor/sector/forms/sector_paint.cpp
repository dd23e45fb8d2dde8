#include "editor/sector/forms/sector_paint.h"

#include "editor/sector/forms/object_icons.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_objects.h"

#include <QPainter>
#include <QPixmap>

#include <array>

namespace zv {

namespace {

// The first grid line at or after `from`, lines lying at first, first + 40, ...
int FirstLineFrom(int first, int from)
{
    if (from <= first)
        return first;
    return first + (from - first + GridStep - 1) / GridStep * GridStep;
}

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

} // namespace

void PaintSectorView(QPainter& p, const SectorWorkspace& ws, const QRect& exposed)
{
    const int zoom = ws.State.Zoom;
    const int side = MapSizeAt(zoom);
    const QRect area = exposed.intersected(QRect(0, 0, side, side));
    p.fillRect(exposed, Qt::black);
    if (area.isEmpty())
        return;

    const int first = side / 2 % GridStep;
    p.setPen(QColor::fromRgb(GridColor));
    for (int c = FirstLineFrom(first, area.left()); c <= area.right(); c += GridStep)
        p.drawLine(c, area.top(), c, area.bottom());
    for (int c = FirstLineFrom(first, area.top()); c <= area.bottom(); c += GridStep)
        p.drawLine(area.left(), c, area.right(), c);

    p.setPen(QColor::fromRgb(AxisColor));
    const int centre = side / 2;
    if (centre >= area.left() && centre <= area.right())
        p.drawLine(centre, area.top(), centre, area.bottom());
    if (centre >= area.top() && centre <= area.bottom())
        p.drawLine(area.left(), centre, area.right(), centre);

    for (const DrawItem& item : DrawList(ws)) {
        const ViewPoint at = DrawOrigin(item.Rect, zoom);
        if (at.X > area.right() || at.Y > area.bottom() || at.X + IconWidth <= area.left()
            || at.Y + IconHeight <= area.top())
            continue;
        p.drawPixmap(at.X, at.Y, IconPixmap(item.Icon));
    }
}

} // namespace zv

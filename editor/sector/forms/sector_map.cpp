/*
 * Forwards the sector view's painting and mouse events to its TSector, which holds all editing
 * state; each mouse position is rounded to whole view pixels before it is handed on.
 */
#include "editor/sector/forms/sector_map.h"

#include "editor/sector/forms/sector_window.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

namespace zv {

SectorMap::SectorMap(TSector& owner, QWidget* parent) : QWidget(parent), owner_(owner)
{
    // Without tracking, moves with no button held would not arrive, and hovering would name no
    // object or coordinates.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent); // every exposed pixel is painted
    setCursor(Qt::CrossCursor);
}

void SectorMap::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    owner_.MapPaint(p, e->rect());
}

void SectorMap::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    owner_.MapDown(e->button(), pt.x(), pt.y());
}

void SectorMap::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    owner_.MapMove(pt.x(), pt.y());
}

void SectorMap::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    owner_.MapUp(e->button(), pt.x(), pt.y());
}

void SectorMap::leaveEvent(QEvent* e)
{
    owner_.MapLeave();
    QWidget::leaveEvent(e);
}

void SectorMap::contextMenuEvent(QContextMenuEvent* e)
{
    if (QMenu* popup = owner_.CurrentPopup())
        popup->popup(e->globalPos());
    // Accepted even when the current mode gives no popup, so the event goes no further up to the
    // scroll box or window.
    e->accept();
}

} // namespace zv

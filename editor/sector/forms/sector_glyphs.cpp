/*
 * Draws the sector editor's tool-button glyphs in code, each into a 20×20 transparent pixmap with
 * antialiasing. SectorToolIcon picks the drawing by name. Paint prepares the pixmap and the
 * default ink pen, then runs a drawing callback on it. TwoCell adds a greyed copy of that drawing
 * as the icon's Disabled pixmap; only the two zoom icons use it. An unknown name gives a null
 * icon.
 */
#include "editor/sector/forms/sector_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace zv {

namespace {

// The side of every glyph in pixels. All hard-coded coordinates below assume this size.
constexpr int S = 20;
// The default pen colour that each drawing starts with.
const QColor Ink(0x30, 0x30, 0x38);

QPixmap Paint(const std::function<void(QPainter&)>& fn)
{
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1.4));
    fn(p);
    // The painter is ended before the pixmap is returned, so the pixmap is no longer in use.
    p.end();
    return pm;
}

// The zoom buttons carry two cells: the normal look and a greyed one for the
// disabled state.
QIcon TwoCell(const std::function<void(QPainter&)>& fn)
{
    const QPixmap normal = Paint(fn);
    // Converting to ARGB32 makes the per-pixel colour and alpha reads and writes below exact.
    QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QColor c = grey.pixelColor(x, y);
            // Every pixel is mapped into a light grey between 160 and 223, with its alpha halved.
            // For example, opaque black ink (grey 0, alpha 255) becomes 160 at alpha 127, and
            // white (grey 255) becomes 160 + 63 = 223.
            const int g = 160 + qGray(c.rgb()) / 4;
            grey.setPixelColor(x, y, QColor(g, g, g, c.alpha() / 2));
        }
    QIcon icon(normal);
    // The greyed pixmap is used for the Disabled mode; every other mode falls back to the normal
    // drawing.
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}

// A lens of radius 6 centred at (8,8), with a thick handle running diagonally to the corner. It
// always has a minus bar; plus adds the vertical bar through the centre.
void Lens(QPainter& p, bool plus)
{
    const QPointF c(8, 8);
    p.setBrush(QColor(0xCF, 0xE8, 0xFF));
    p.setPen(QPen(Ink, 1.6));
    p.drawEllipse(c, 6, 6);
    p.setPen(QPen(Ink, 2.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12.5, 12.5), QPointF(18, 18));
    p.setPen(QPen(QColor(0x10, 0x50, 0xA0), 1.8));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    if (plus)
        p.drawLine(QPointF(8, 5), QPointF(8, 11));
}

} // namespace

QIcon SectorToolIcon(const QString& name)
{
    if (name == QLatin1String("ZoomIn"))
        return TwoCell([](QPainter& p) { Lens(p, true); });
    if (name == QLatin1String("ZoomOut"))
        return TwoCell([](QPainter& p) { Lens(p, false); });
    if (name == QLatin1String("WizSect"))
        return QIcon(Paint([](QPainter& p) {
            p.setPen(QPen(QColor(0x60, 0x40, 0x20), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 17), QPointF(12, 8));
            p.setPen(QPen(QColor(0xE0, 0xA0, 0x00), 1.4));
            // Three small plus-shaped sparkles, 4 px across, near the tip of the wand.
            for (const QPointF& s : {QPointF(14, 4), QPointF(17, 8), QPointF(10, 3)}) {
                p.drawLine(s + QPointF(-2, 0), s + QPointF(2, 0));
                p.drawLine(s + QPointF(0, -2), s + QPointF(0, 2));
            }
        }));
    if (name == QLatin1String("PanMap"))
        return QIcon(Paint([](QPainter& p) {
            p.setPen(QPen(Ink, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 2), QPointF(10, 18));
            p.drawLine(QPointF(2, 10), QPointF(18, 10));
            p.setBrush(Ink);
            // One filled arrowhead triangle at each of the four ends of the cross.
            const QPointF tips[4][3] = {{{10, 1}, {7, 5}, {13, 5}},
                                        {{10, 19}, {7, 15}, {13, 15}},
                                        {{1, 10}, {5, 7}, {5, 13}},
                                        {{19, 10}, {15, 7}, {15, 13}}};
            for (const auto& t : tips)
                p.drawPolygon(t, 3);
        }));
    if (name == QLatin1String("SysObj"))
        return QIcon(Paint([](QPainter& p) {
            p.setPen(QPen(QColor(0xE0, 0x90, 0x00), 1.4));
            for (int i = 0; i < 8; ++i) {
                QLineF ray(QPointF(8, 8), QPointF(8, 1));
                // The base ray runs 7 px from the centre straight up. Setting its angle rotates it
                // in 45° steps, giving 8 rays.
                ray.setAngle(90 + i * 45);
                // Only the outer 35% of each ray is kept, from about 4.55 to 7 px out, which lies
                // just outside the sun's 4 px radius.
                ray.setP1(ray.pointAt(0.65));
                p.drawLine(ray);
            }
            p.setBrush(QColor(0xFF, 0xD0, 0x20));
            p.drawEllipse(QPointF(8, 8), 4, 4);
            p.setPen(QPen(QColor(0x20, 0x40, 0x90), 1));
            p.setBrush(QColor(0x50, 0x90, 0xE0));
            p.drawEllipse(QPointF(15, 15), 3.5, 3.5);
        }));
    if (name == QLatin1String("View"))
        return QIcon(Paint([](QPainter& p) {
            // Two axes meeting at (4,16), with a blue diagonal ending in a dot.
            p.setPen(QPen(QColor(0x00, 0x70, 0x00), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 16), QPointF(17, 16));
            p.drawLine(QPointF(4, 16), QPointF(4, 3));
            p.setPen(QPen(QColor(0x00, 0x00, 0xA0), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 16), QPointF(12, 8));
            p.setBrush(QColor(0x00, 0x00, 0xA0));
            p.drawEllipse(QPointF(12, 8), 1.8, 1.8);
        }));
    return {};
}

} // namespace zv

/*
 * Paints the two programs' icons into transparent square images of any pixel size, every
 * coordinate and pen width being a fraction of the side s so one drawing serves every size.
 * DrawProgramIcon picks the painter for the requested program. ProgramIconPng encodes one size as
 * PNG bytes, and ProgramWindowIcon collects every size listed by ProgramIconSizes into one QIcon.
 */
#include "desktop/program_icons.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>

namespace zv {
namespace {

// Sectorforge: a square of the night sky holding a 3 x 3 grid of sectors, a sun in
// the middle one and a gold jump link running across two others.
void DrawSectorforge(QPainter& p, double s)
{
    // The body is inset by 4% of the side on each edge; at s = 32 it runs from 1.28 to 30.72.
    const QRectF body(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QRadialGradient sky(body.center(), s * 0.65);
    sky.setColorAt(0, QColor(28, 52, 110));
    sky.setColorAt(1, QColor(6, 12, 36));
    // Pen widths grow with the size but never fall below one pixel: at s = 16, s / 32 is 0.5 and
    // is raised to 1.
    p.setPen(QPen(QColor(150, 180, 230), std::max(1.0, s / 32)));
    p.setBrush(sky);
    p.drawRoundedRect(body, s * 0.14, s * 0.14);

    // The grid spans 0.78 of the body and origin sits 1.5 cells up and left of the centre, so it
    // is centred; at s = 100 the cell is 23.92 and the grid 71.76.
    const double cell = body.width() * 0.26;
    const QPointF origin(body.center().x() - cell * 1.5, body.center().y() - cell * 1.5);
    p.setPen(QPen(QColor(90, 140, 210), std::max(1.0, s / 40)));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            p.drawRect(QRectF(origin.x() + i * cell, origin.y() + j * cell, cell, cell));

    p.setPen(QPen(QColor(255, 196, 60), std::max(1.0, s / 20), Qt::SolidLine, Qt::RoundCap));
    // The link runs from the middle of the bottom-left cell to the middle of the top-right one,
    // through the centre, where the sun painted afterwards covers it.
    p.drawLine(QPointF(origin.x() + cell * 0.5, origin.y() + cell * 2.5),
               QPointF(origin.x() + cell * 2.5, origin.y() + cell * 0.5));

    // The gradient radius, 0.42 of a cell, is larger than the disc's 0.38, so the outermost orange
    // stop is never fully reached.
    QRadialGradient sun(body.center(), cell * 0.42);
    sun.setColorAt(0, QColor(255, 255, 230));
    sun.setColorAt(0.6, QColor(255, 210, 80));
    sun.setColorAt(1, QColor(255, 140, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(body.center(), cell * 0.38, cell * 0.38);
}

// Catvault: a steel strongbox with a round dial, under a pair of cat's ears.
void DrawCatvault(QPainter& p, double s)
{
    const QColor steel(120, 130, 145), dark(45, 50, 60), light(200, 208, 220);
    QPainterPath ears;
    // Two open triangles; the brush fills each subpath as if it were closed.
    ears.moveTo(s * 0.14, s * 0.36);
    ears.lineTo(s * 0.22, s * 0.06);
    ears.lineTo(s * 0.42, s * 0.30);
    ears.moveTo(s * 0.86, s * 0.36);
    ears.lineTo(s * 0.78, s * 0.06);
    ears.lineTo(s * 0.58, s * 0.30);
    p.setPen(QPen(dark, std::max(1.0, s / 32)));
    p.setBrush(QColor(230, 120, 40));
    p.drawPath(ears);

    // The ears are painted first, so the box, whose top is at 0.26, covers their bases at 0.30 to
    // 0.36.
    const QRectF box(s * 0.08, s * 0.26, s * 0.84, s * 0.68);
    QLinearGradient face(box.topLeft(), box.bottomRight());
    face.setColorAt(0, light);
    face.setColorAt(1, steel);
    p.setBrush(face);
    p.drawRoundedRect(box, s * 0.08, s * 0.08);

    const QPointF c = box.center();
    // At s = 100 the box is 68 high, so the dial's radius is 20.4.
    const double r = box.height() * 0.30;
    p.setBrush(QColor(70, 78, 92));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(light, std::max(1.0, s / 24), Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 4; ++k) {
        // Four spokes a quarter turn apart, turned 0.6 radians so none lies level or upright, each
        // 0.8 of the dial's radius long.
        const double a = k * 3.14159265358979 / 2 + 0.6;
        p.drawLine(c, QPointF(c.x() + r * 0.8 * std::cos(a), c.y() + r * 0.8 * std::sin(a)));
    }
}

} // namespace

const std::vector<int>& ProgramIconSizes()
{
    static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QImage DrawProgramIcon(ProgramIcon which, int size)
{
    // The image starts fully transparent, so whatever lies outside the drawn shapes stays
    // see-through.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Any value other than Sectorforge draws Catvault.
    if (which == ProgramIcon::Sectorforge)
        DrawSectorforge(p, size);
    else
        DrawCatvault(p, size);
    // Painting is ended before the image is returned.
    p.end();
    return img;
}

QByteArray ProgramIconPng(ProgramIcon which, int size)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    DrawProgramIcon(which, size).save(&buffer, "PNG");
    return png;
}

QIcon ProgramWindowIcon(ProgramIcon which)
{
    QIcon icon;
    // One pixmap is added for each listed size, from 16 to 256.
    for (int size : ProgramIconSizes())
        icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(which, size)));
    return icon;
}

} // namespace zv

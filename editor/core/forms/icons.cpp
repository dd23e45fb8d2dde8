/*
 * Draws the command, race and gate images at run time on 20-pixel transparent pixmaps, so no
 * picture files are needed. CommandIcon matches the name against a fixed set of strings and hands
 * Draw a lambda that paints that picture, using the shared helpers Page, Cross and Magnifier. Draw
 * supplies the pixmap, antialiasing and the default ink pen. RaceIcon paints a flat square through
 * the same Draw. GateIcon builds its own two pixmaps, one per check state, so a checkable button
 * changes its image as it toggles.
 */
#include "editor/core/forms/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace zv {

namespace {

// Side length in pixels of every image. It matches the 20 x 20 icon size the main window's tool
// bars set, so the images are shown unscaled.
constexpr int S = 20;
// Default outline colour. Draw sets it as the pen before each recipe runs, and Magnifier and
// several recipes set it again after changing pens.
const QColor Ink(0x30, 0x30, 0x38);
// Fill for sheet shapes. The save and print images also use it for their paper parts.
const QColor Paper(0xFA, 0xFA, 0xF4);

// Each call paints a fresh pixmap with its own painter, so a pen or brush a recipe changes affects
// only that image. The painter is ended before the QIcon is built, so every stroke is on the
// pixmap when it is copied into the icon.
QIcon Draw(const std::function<void(QPainter&)>& fn)
{
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Ink, 1.2));
    fn(p);
    p.end();
    return QIcon(pm);
}

// Outlines a sheet whose top-right corner is cut at 45 degrees, 4 pixels each way, and fills it
// with Paper. The brush stays set to Paper afterwards, so a later shape in the same recipe is
// filled with it unless the recipe sets another brush.
void Page(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setBrush(Paper);
    p.drawPath(path);
}

// Draws an X that reaches r pixels from c on each axis, with round caps. It replaces the pen, so
// later strokes use the cross colour unless the recipe resets it. For r = 3 at (13.5, 13.5) the
// arms run from (10.5, 10.5) to (16.5, 16.5).
void Cross(QPainter& p, const QPointF& c, double r, const QColor& col)
{
    p.setPen(QPen(col, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// Draws a lens of radius r at c with a handle from 0.7r to 1.8r along the down-right diagonal. For
// r = 5 at (8.5, 8.5) the handle runs from (12, 12) to (17.5, 17.5), which stays inside the
// 20-pixel image. The thick handle pen remains set afterwards.
void Magnifier(QPainter& p, const QPointF& c, double r)
{
    p.setBrush(QColor(0xCF, 0xE8, 0xFF));
    p.setPen(QPen(Ink, 1.6));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.8, r * 1.8));
}

} // namespace

// Tests the names one after another and returns at the first match; the comparison is
// case-sensitive. Any name not listed falls through to a default-constructed, null QIcon.
QIcon CommandIcon(const QString& name)
{
    if (name == QLatin1String("NewMap"))
        return Draw([](QPainter& p) {
            Page(p, QRectF(4.5, 2.5, 11, 15));
            p.setPen(QPen(QColor(0xE0, 0xA0, 0x10), 1.6));
            p.drawLine(QPointF(13, 11), QPointF(13, 17));
            p.drawLine(QPointF(10, 14), QPointF(16, 14));
        });
    if (name == QLatin1String("OpenMap"))
        return Draw([](QPainter& p) {
            p.setBrush(QColor(0xF2, 0xC9, 0x4C));
            p.drawRect(QRectF(2.5, 5.5, 14, 11));
            p.setBrush(QColor(0xF8, 0xDE, 0x86));
            // The open lid is a slanted quadrilateral drawn over the folder body. Its lower edge
            // lies on the body's bottom line at y = 16.5.
            QPolygonF lid{{2.5, 16.5}, {6, 9.5}, {18.5, 9.5}, {16.5, 16.5}};
            p.drawPolygon(lid);
        });
    if (name == QLatin1String("CloseMap"))
        return Draw([](QPainter& p) {
            Page(p, QRectF(3.5, 2.5, 11, 15));
            Cross(p, {13.5, 13.5}, 3, QColor(0xC0, 0x20, 0x20));
        });
    if (name == QLatin1String("SaveMap"))
        return Draw([](QPainter& p) {
            p.setBrush(QColor(0x40, 0x60, 0xA8));
            p.drawRect(QRectF(3.5, 3.5, 13, 13));
            p.setBrush(Paper);
            p.drawRect(QRectF(6.5, 3.5, 7, 5));
            p.setBrush(QColor(0xD8, 0xD8, 0xD8));
            p.drawRect(QRectF(6, 11.5, 8, 5));
        });
    if (name == QLatin1String("MapInfo"))
        return Draw([](QPainter& p) {
            p.setBrush(QColor(0x2E, 0x6F, 0xC8));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(10, 10), 8, 8);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(10, 6), 1.4, 1.4);
            p.drawRect(QRectF(9, 8.5, 2, 7));
        });
    if (name == QLatin1String("PreviewMap"))
        return Draw([](QPainter& p) {
            Page(p, QRectF(2.5, 2.5, 11, 15));
            Magnifier(p, {11.5, 11}, 3.5);
        });
    if (name == QLatin1String("PrintMap"))
        return Draw([](QPainter& p) {
            // Drawing order makes the overlap: the input sheet first, then the printer body over
            // its lower part, then the output sheet on top of the body.
            Page(p, QRectF(5.5, 2.5, 9, 7));
            p.setBrush(QColor(0xB0, 0xB0, 0xB8));
            p.drawRoundedRect(QRectF(2.5, 8.5, 15, 7), 1.5, 1.5);
            p.setBrush(Paper);
            p.drawRect(QRectF(5.5, 13.5, 9, 4));
        });
    if (name == QLatin1String("FindObject"))
        return Draw([](QPainter& p) { Magnifier(p, {8.5, 8.5}, 5); });
    if (name == QLatin1String("CopySector"))
        return Draw([](QPainter& p) {
            Page(p, QRectF(2.5, 2.5, 9, 11));
            // The second sheet is drawn later and covers part of the first, which gives two
            // stacked pages.
            Page(p, QRectF(8.5, 6.5, 9, 11));
        });
    if (name == QLatin1String("CutSector"))
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink, 1.6));
            p.drawLine(QPointF(6, 2), QPointF(13, 13));
            p.drawLine(QPointF(14, 2), QPointF(7, 13));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(5.5, 15), 2.6, 2.6);
            p.drawEllipse(QPointF(14.5, 15), 2.6, 2.6);
        });
    if (name == QLatin1String("PasteSector"))
        return Draw([](QPainter& p) {
            p.setBrush(QColor(0xC8, 0x96, 0x5A));
            p.drawRoundedRect(QRectF(3.5, 3.5, 11, 14), 1.5, 1.5);
            p.setBrush(QColor(0x90, 0x90, 0x98));
            p.drawRect(QRectF(6.5, 2.5, 5, 3));
            Page(p, QRectF(9.5, 8.5, 8, 10));
        });
    if (name == QLatin1String("EditorCFG"))
        return Draw([](QPainter& p) {
            p.setPen(QPen(Ink, 1.4));
            for (int i = 0; i < 3; ++i) {
                // Three slider rows lie 5.5 pixels apart, at y = 4.5, 10 and 15.5. The knob's left
                // edge is at x = 5 on the first row, 11 on the middle row, and 10 (5 + 2 * 2.5) on
                // the last.
                const double y = 4.5 + i * 5.5;
                p.drawLine(QPointF(3, y), QPointF(17, y));
                p.setBrush(QColor(0x4A, 0x90, 0xD9));
                p.drawRect(QRectF(i == 1 ? 11 : 5 + i * 2.5, y - 2, 4, 4));
            }
        });
    if (name == QLatin1String("Content"))
        return Draw([](QPainter& p) {
            p.setBrush(QColor(0x2E, 0x9C, 0x4A));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
            QFont f;
            f.setPixelSize(14);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::white);
            // The question mark is centred on the whole 20-pixel image, which matches the circle
            // centred at (10, 10).
            p.drawText(QRectF(0, 0, S, S), Qt::AlignCenter, QStringLiteral("?"));
        });
    if (name == QLatin1String("DelSector"))
        return Draw([](QPainter& p) {
            p.setBrush(Paper);
            p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
            p.drawRect(QRectF(2.5, 2.5, 15, 15));
            Cross(p, {10, 10}, 4.5, QColor(0xC8, 0x18, 0x18));
        });
    if (name == QLatin1String("Links"))
        return Draw([](QPainter& p) {
            const QColor navy(0x00, 0x00, 0x80);
            p.setPen(QPen(navy, 1.5));
            p.drawLine(QPointF(5, 15), QPointF(15, 5));
            // fillRect ignores the pen, so the two end squares come out solid navy with no
            // outline.
            p.fillRect(QRectF(2, 12, 6, 6), navy);
            p.fillRect(QRectF(12, 2, 6, 6), navy);
        });
    // Both zoom images share one recipe. The captured flag decides whether the vertical bar that
    // turns the minus into a plus is drawn.
    if (name == QLatin1String("ZoomIn") || name == QLatin1String("ZoomOut")) {
        const bool in = name == QLatin1String("ZoomIn");
        return Draw([in](QPainter& p) {
            Magnifier(p, {8.5, 8.5}, 5.5);
            p.setPen(QPen(Ink, 1.6));
            p.drawLine(QPointF(5.5, 8.5), QPointF(11.5, 8.5));
            if (in)
                p.drawLine(QPointF(8.5, 5.5), QPointF(8.5, 11.5));
        });
    }
    if (name == QLatin1String("Ok"))
        return Draw([](QPainter& p) {
            p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QList<QPointF>{{4, 10.5}, {8.5, 15}, {16, 5}});
        });
    return {};
}

QIcon RaceIcon(const QColor& color)
{
    return Draw([color](QPainter& p) {
        // Antialiasing is switched off for this image, so the 1-pixel border falls on whole pixels
        // with hard edges.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setBrush(color);
        p.setPen(QPen(QColor(0x00, 0x80, 0x00), 1));
        p.drawRect(QRect(3, 3, 13, 13));
    });
}

// Returns an icon with an Off pixmap for a side without a gate and an On pixmap for a side with
// one. A checkable tool button shows the pixmap that matches its checked state.
QIcon GateIcon(int side, bool cyrillic)
{
    static const char16_t latin[4] = {u'N', u'S', u'W', u'E'};
    static const char16_t cyr[4] = {u'\u0421', u'\u042E', u'\u0417', u'\u0412'}; // С Ю З В
    // Masking with 3 keeps any side value in 0..3, so the letter tables are never indexed out of
    // range. Side 5, for example, gives 1, the south letter.
    const int s = side & 3;
    const QString letter(QChar(cyrillic ? cyr[s] : latin[s]));
    // Captures s and letter by reference. This works because the lambda is called only twice,
    // further down in this same function.
    auto glyph = [&](bool on) {
        QPixmap pm(S, S);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing, false);
        // A sector frame with the opening on its side when the gate exists.
        const QColor green(0x00, 0x80, 0x00);
        // Fills the whole square, border included; the frame is drawn over it afterwards.
        p.fillRect(QRect(1, 1, 18, 18), on ? QColor(0xFF, 0xF2, 0xB0) : QColor(0xF4, 0xF4, 0xF4));
        p.setPen(green);
        p.drawRect(QRect(1, 1, 17, 17));
        // The opening is a 6-pixel run painted over the frame in the fill colour, so the frame
        // looks broken on that side. It covers pixels 7 to 12 of row 1 or row 18, or of column 1
        // or column 18.
        if (on) {
            const QColor gap(0xFF, 0xF2, 0xB0);
            switch (s) {
            case 0: p.fillRect(QRect(7, 1, 6, 1), gap); break;
            case 1: p.fillRect(QRect(7, 18, 6, 1), gap); break;
            case 2: p.fillRect(QRect(1, 7, 1, 6), gap); break;
            default: p.fillRect(QRect(18, 7, 1, 6), gap); break;
            }
        }
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(on ? QColor(0x80, 0x30, 0x00) : QColor(0x50, 0x50, 0x50));
        p.drawText(QRect(0, 0, S, S), Qt::AlignCenter, letter);
        p.end();
        return pm;
    };
    QIcon icon;
    icon.addPixmap(glyph(false), QIcon::Normal, QIcon::Off);
    icon.addPixmap(glyph(true), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace zv

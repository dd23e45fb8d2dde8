/*
 * Draws each object icon by code into a transparent ARGB image and keeps the whole set after the
 * first request. ObjectIconImage builds the array once through DrawIcon, which picks a drawing
 * routine by cell number: fixed numbers for asteroid, gates, sun, planet and dust, a set of ship
 * cells, a set of dock cells, and the station figure for every other number. Station, dock and
 * ship figures take their colour from the cell number and carry its bits in their foot rows, so
 * icons sharing a figure still differ.
 */
#include "editor/sector/forms/object_icons.h"

#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_objects.h"

#include <QPainter>
#include <QPolygon>

#include <array>

namespace zv {
namespace {

// Cells that hold docks (trading stations, shipyards, equipment docks ...) rather
// than factories, and the cells of special objects among the ships.
bool IsDockCell(int n) { return n == 24 || n == 25 || n == 26 || n == 36 || n == 59; }
constexpr int FirstShipCell = 38, LastShipCell = 53;
constexpr int StationaryObjectCell = 72; // most special objects of the ship type table
bool IsShipCell(int n)
{
    return (n >= FirstShipCell && n <= LastShipCell) || n == IconSpecialObject || n == IconSpecialShip
        || n == StationaryObjectCell;
}

// A colour per cell, spread round the hue circle so neighbouring numbers differ.
QColor CellColour(int n, int saturation = 170)
{
    // The hue steps 47 degrees per cell and wraps at 360: cell 1 gets hue 47, cell 8 gets 376 mod
    // 360 = 16.
    return QColor::fromHsv((n * 47) % 360, saturation, 235);
}

// The cell's number as a column of bits at the icon's foot: every cell of one family
// shares the figure, and the bits keep them apart.
void NumberBits(QPainter& p, int n, int row, const QColor& on)
{
    // Seven bits cover numbers 0..127, one pixel per bit from x = 2 to x = 8; for n = 5, bits 0
    // and 2 light x = 2 and x = 4.
    for (int b = 0; b < 7; ++b)
        if ((n >> b) & 1)
            p.fillRect(2 + b, row, 1, 1, on);
}

void Station(QPainter& p, int n)
{
    const QColor c = CellColour(n);
    p.setPen(c.darker(150));
    p.setBrush(c);
    p.drawRect(1, 1, 8, 8);
    p.fillRect(4, 0, 3, 11, c.lighter(130)); // docking spine
    p.fillRect(3, 3, 5, 5, Qt::black);
    p.fillRect(4, 4, 3, 3, c.lighter(160));
    NumberBits(p, n, 11, QColor(230, 230, 230));
    // The row below draws the complement in the figure's colour, so each of the seven positions is
    // lit in exactly one of the two rows.
    NumberBits(p, ~n, 12, c);
}

void Dock(QPainter& p, int n)
{
    const QColor c = CellColour(n, 120);
    p.setPen(c.darker(160));
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(10, 5), QPoint(5, 10), QPoint(0, 5)}));
    p.fillRect(4, 4, 3, 3, Qt::white);
    NumberBits(p, n, 12, QColor(255, 255, 160));
}

void Ship(QPainter& p, int n)
{
    const QColor c = CellColour(n, 200);
    p.setPen(c.darker(140));
    p.setBrush(c);
    p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(9, 9), QPoint(5, 7), QPoint(1, 9)}));
    p.fillRect(5, 3, 1, 3, Qt::white); // cockpit
    NumberBits(p, n, 11, QColor(200, 255, 200));
    NumberBits(p, ~n, 12, c.darker(120));
}

void Gate(QPainter& p, int n)
{
    const QColor ring(120, 200, 255);
    p.setPen(QPen(ring, 1));
    p.setBrush(Qt::NoBrush);
    // A broken gate draws an open arc with red marks instead of the ring and returns before the
    // ring is drawn.
    if (n == IconBrokenGate) {
        p.setPen(QColor(160, 90, 60));
        // Qt arc angles are in sixteenths of a degree: this arc starts at 30 degrees and spans
        // 250.
        p.drawArc(1, 2, 8, 8, 30 * 16, 250 * 16);
        p.fillRect(8, 2, 2, 2, QColor(220, 60, 40));
        p.fillRect(3, 11, 5, 1, QColor(220, 60, 40));
        return;
    }
    p.drawEllipse(1, 2, 8, 8);
    if (n == IconJumpGate) {
        p.setPen(QColor(255, 240, 120));
        p.drawLine(5, 4, 5, 8);
        p.drawLine(3, 6, 7, 6);
        p.fillRect(2, 12, 7, 1, QColor(255, 240, 120));
        return;
    }
    // Neighbour gates: a marker on the side they face (north, south, west, east).
    const QColor mark(255, 255, 255);
    // The offset from IconGateNorth picks the side: 0 north, 1 south, 2 west, and any other offset
    // east.
    switch (n - IconGateNorth) {
    case 0: p.fillRect(3, 0, 5, 2, mark); break;
    case 1: p.fillRect(3, 11, 5, 2, mark); break;
    case 2: p.fillRect(0, 4, 2, 5, mark); break;
    default: p.fillRect(9, 4, 2, 5, mark); break;
    }
}

void Asteroid(QPainter& p)
{
    const QColor rock(150, 130, 110);
    p.setPen(rock.darker(150));
    p.setBrush(rock);
    p.drawPolygon(QPolygon({QPoint(2, 3), QPoint(6, 1), QPoint(9, 4), QPoint(8, 9), QPoint(4, 11), QPoint(1, 8)}));
    p.fillRect(4, 5, 2, 2, rock.darker(170));
}

void Sun(QPainter& p)
{
    const QColor core(255, 220, 60);
    p.setPen(QColor(255, 160, 40));
    p.drawLine(5, 0, 5, 12);
    p.drawLine(0, 6, 10, 6);
    p.setBrush(core);
    p.setPen(core.darker(120));
    p.drawEllipse(2, 3, 6, 6);
}

void Planet(QPainter& p)
{
    p.setPen(QColor(30, 80, 160));
    p.setBrush(QColor(60, 140, 230));
    p.drawEllipse(2, 3, 6, 6);
    p.setPen(QColor(200, 200, 150));
    p.drawLine(0, 8, 10, 4);
}

void Dust(QPainter& p)
{
    const QColor mist(190, 120, 220);
    static constexpr int dots[][2] = {{1, 3}, {3, 1}, {5, 2}, {8, 1}, {2, 6}, {5, 5}, {7, 4},
                                      {9, 6}, {1, 9}, {4, 8}, {6, 9}, {8, 8}, {3, 11}, {7, 11}};
    for (const auto& d : dots)
        p.fillRect(d[0], d[1], 1, 1, mist);
    p.fillRect(4, 5, 3, 2, mist.lighter(120));
}

QImage DrawIcon(int n)
{
    QImage img(IconWidth, IconHeight, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Tests run in this order, so a number taken by an earlier branch never reaches the ship, dock
    // or station routine; any number no test matches draws a station.
    if (n == IconAsteroid)
        Asteroid(p);
    else if (n >= IconGateNorth && n <= IconJumpGate)
        Gate(p, n);
    else if (n == IconBrokenGate)
        Gate(p, n);
    else if (n == IconSun)
        Sun(p);
    else if (n == IconPlanet)
        Planet(p);
    else if (n == IconDust)
        Dust(p);
    else if (IsShipCell(n))
        Ship(p, n);
    else if (IsDockCell(n))
        Dock(p, n);
    else
        Station(p, n);
    // Painting is ended before the image is returned, so no painter is still active on it.
    p.end();
    return img;
}

} // namespace

const QImage& ObjectIconImage(int number)
{
    // Filled on the first call; a function-local static is initialised once, also with concurrent
    // callers.
    static const std::array<QImage, IconCount> icons = [] {
        std::array<QImage, IconCount> a;
        for (int i = 0; i < IconCount; ++i)
            a[static_cast<size_t>(i)] = DrawIcon(i);
        return a;
    }();
    // Numbers outside 0..IconCount-1 get a reference to this null image, which lives as long as
    // the cache.
    static const QImage none;
    if (number < 0 || number >= IconCount)
        return none;
    return icons[static_cast<size_t>(number)];
}

} // namespace zv

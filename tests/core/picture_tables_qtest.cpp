// The map picture's tables entry by entry (the icon of every station type, every
// order of a sector's icons, the 16 colours), and the drawings where a column and a
// row or the two resolutions of a printer could be exchanged: gate openings of the
// picture and the grid on a cell whose column and row differ, and the printed map at
// unequal horizontal and vertical resolutions.
#include "core/picture_fixture.h"
#include "common/qtest_registry.h"

#include "editor/core/forms/map_picture.h"
#include "editor/core/forms/print_map.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/map_routines.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <set>

namespace picture_tables_qtest {

using namespace zv;
using namespace zv::test;

namespace {

constexpr int C = 7, R = 3; // a cell off the diagonal

struct Cell {
    int Col, Row;
};
// Neighbours north, south, west, east of (C, R), and the cells an exchanged column and
// row would name.
const Cell Neighbour[4] = {{C, R - 1}, {C, R + 1}, {C - 1, R}, {C + 1, R}};
const Cell Transposed[4] = {{R - 1, C}, {R + 1, C}, {R, C - 1}, {R, C + 1}};

TGateRec GateTo(uint8_t kind, const Cell& t)
{
    TGateRec g;
    g.GateKind = kind;
    g.GateId = static_cast<int8_t>(kind - GateNorth);
    g.TargetX = static_cast<uint8_t>(t.Col);
    g.TargetY = static_cast<uint8_t>(t.Row);
    return g;
}

bool Black(QRgb c) { return qGray(c) < 64; }

} // namespace

class PictureTablesTest : public QObject {
    Q_OBJECT
private slots:
    // Which icon each station type shows on the map picture and the printed map.
    void iconOfEveryStationType()
    {
        const std::set<int> shipyards = {3, 4, 55, 56, 104, 105, 155, 156, 205, 206, 257, 262};
        const std::set<int> docks = {1, 53, 103, 153, 204};
        const std::set<int> pirates = {259, 260};
        for (int code = 0; code <= 263; ++code) {
            auto m = EmptyMap();
            PutSector(*m, C, R, 1);
            PutStations(*m, C, R, {code});
            const IconStrip strip = SectorIcons(*m, C, R);
            int want = -1;
            if (shipyards.count(code))
                want = int(MapIcon::Shipyard);
            else if (docks.count(code))
                want = int(MapIcon::Dock);
            else if (pirates.count(code))
                want = int(MapIcon::PirateBase);
            else if (code == 261)
                want = int(MapIcon::Station261);
            QVERIFY2(strip.Count == (want < 0 ? 0 : 1), qPrintable(QString::number(code)));
            if (want >= 0)
                QVERIFY2(int(strip.Icons[0]) == want, qPrintable(QString::number(code)));
            QCOMPARE(IsShipyardIconType(code), shipyards.count(code) == 1);
        }
    }

    // Every set of the four kinds gives its icons once each, in the order shipyard,
    // dock, pirate base, type 261, whatever order the stations stand in.
    void iconStripOfEveryCombination()
    {
        const int codes[4] = {262, 204, 260, 261}; // one of each kind
        for (int set = 0; set < 16; ++set) {
            auto m = EmptyMap();
            PutSector(*m, C, R, 1);
            for (int k = 3; k >= 0; --k)
                if (set & (1 << k))
                    PutStations(*m, C, R, {codes[k], codes[k], 5});
            const IconStrip strip = SectorIcons(*m, C, R);
            std::vector<int> want, got;
            for (int k = 0; k < 4; ++k)
                if (set & (1 << k))
                    want.push_back(k);
            for (int i = 0; i < strip.Count; ++i)
                got.push_back(int(strip.Icons[size_t(i)]));
            QVERIFY2(got == want, qPrintable(QString::number(set)));
            QCOMPARE(strip.Width(16, 5), want.empty() ? 0 : int(want.size()) * 16 + (int(want.size()) - 1) * 5);
        }
    }

    void paletteEveryEntry()
    {
        auto m = EmptyMap();
        for (int slot = 0; slot <= 10; ++slot)
            m->Settings.RaceColors[size_t(slot)] = TColor(0x030201 * (slot + 1) + 0x400000); // 0x00BBGGRR
        const TMapPalette p = MapPalette(*m);
        QCOMPARE(p[0] & 0xFFFFFFu, qRgb(0, 0, 0) & 0xFFFFFFu);
        for (int slot = 1; slot <= 10; ++slot) {
            const TColor c = m->Settings.RaceColors[size_t(slot)];
            QCOMPARE(p[size_t(slot)] & 0xFFFFFFu,
                     qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)) & 0xFFFFFFu);
        }
        const QRgb fixed[5] = {qRgb(255, 153, 204), qRgb(0, 255, 255), qRgb(245, 159, 90), qRgb(128, 128, 128),
                               qRgb(255, 255, 255)};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(p[size_t(11 + i)] & 0xFFFFFFu, fixed[i] & 0xFFFFFFu);
    }

    // A side gate opens its side only when it leads to the neighbour that side faces.
    void gateOpeningsOffTheDiagonal()
    {
        for (int kind = 0; kind < 4; ++kind)
            for (int t = 0; t < 8; ++t) {
                const Cell target = t < 4 ? Neighbour[t] : Transposed[t - 4];
                const bool opens = t == kind;
                QVERIFY2(GateOpensSide(GateTo(uint8_t(GateNorth + kind), target), C, R) == opens,
                         qPrintable(QStringLiteral("kind %1 target %2").arg(kind).arg(t)));
            }
    }

    // The main window's grid: the opening on the side of the gate, nowhere else.
    void gridGapsOffTheDiagonal()
    {
        for (int kind = 0; kind < 4; ++kind)
            for (int t = 0; t < 8; ++t) {
                const Cell target = t < 4 ? Neighbour[t] : Transposed[t - 4];
                auto m = std::make_unique<MapModel>();
                m->SectorTable[C][R].Race = 3;
                m->SectorTable[C][R].GateCount = 1;
                m->ObjectTable[C][R].Gates[0] = GateTo(uint8_t(GateNorth + kind), target);
                QImage img(GridPixelWidth, GridPixelHeight, QImage::Format_RGB32);
                img.fill(Qt::black);
                {
                    QPainter p(&img);
                    PaintSectorGrid(p, *m, GridPaintOptions{});
                }
                const QRect box = GridCellRect(C + 1, R + 1);
                const QColor green = QColor::fromRgb(GridFrameColor);
                const QColor sides[4] = {img.pixelColor(box.left() + 15, box.top()),
                                         img.pixelColor(box.left() + 15, box.bottom()),
                                         img.pixelColor(box.left(), box.top() + 15),
                                         img.pixelColor(box.right(), box.top() + 15)};
                for (int side = 0; side < 4; ++side)
                    QVERIFY2((sides[side] != green) == (t == kind && side == kind),
                             qPrintable(QStringLiteral("kind %1 target %2 side %3").arg(kind).arg(t).arg(side)));
            }
        // The empty neighbours draw the edge they share with the sector, each its own.
        auto m = std::make_unique<MapModel>();
        m->SectorTable[C][R].Race = 3;
        QImage img(GridPixelWidth, GridPixelHeight, QImage::Format_RGB32);
        img.fill(Qt::black);
        {
            QPainter p(&img);
            PaintSectorGrid(p, *m, GridPaintOptions{});
        }
        const QColor green = QColor::fromRgb(GridFrameColor);
        const int shared[4] = {1, 0, 3, 2}; // the north neighbour shares its south edge ...
        for (int n = 0; n < 4; ++n) {
            const QRect e = GridCellRect(Neighbour[n].Col + 1, Neighbour[n].Row + 1);
            const QColor sides[4] = {img.pixelColor(e.left() + 5, e.top()), img.pixelColor(e.left() + 5, e.bottom()),
                                     img.pixelColor(e.left(), e.top() + 5), img.pixelColor(e.right(), e.top() + 5)};
            for (int side = 0; side < 4; ++side)
                QVERIFY2((sides[side] == green) == (side == shared[n]),
                         qPrintable(QStringLiteral("neighbour %1 side %2").arg(n).arg(side)));
            const QRect x = GridCellRect(Transposed[n].Col + 1, Transposed[n].Row + 1);
            QVERIFY(img.pixelColor(x.left() + 5, x.top()) != green);
            QVERIFY(img.pixelColor(x.left(), x.top() + 5) != green);
        }
    }

    // The printed map at 600 x 300 dpi and at 300 x 600 dpi: frames, openings, link
    // marks and icons each take the unit of their own axis.
    void printedMapAtUnequalResolutions_data()
    {
        QTest::addColumn<int>("dpiX");
        QTest::addColumn<int>("dpiY");
        QTest::newRow("600 x 300") << 600 << 300;
        QTest::newRow("300 x 600") << 300 << 600;
    }
    void printedMapAtUnequalResolutions()
    {
        QFETCH(int, dpiX);
        QFETCH(int, dpiY);
        const int UX = dpiX / 300, UY = dpiY / 300;
        // A 4 x 3 map on 1000 x 800: cells 246 x 262 (not made square), from (8, 7).
        const int X0 = 8, Y0 = 7, CW = 246, CH = 262;
        auto m = EmptyMap();
        m->MapWidth = 4;
        m->MapHeight = 3;
        m->Settings.PrintNames = false;
        m->Settings.PrintJumps = m->Settings.PrintIcons = true;
        m->Settings.NoFillSectors = false;
        PutSector(*m, 0, 0, 1);
        PutSector(*m, 1, 0, 2);
        PutSector(*m, 0, 1, 3);
        PutGatePair(*m, 0, 0, GateEast);
        PutGatePair(*m, 0, 0, GateSouth);
        PutGate(*m, 1, 0, GateJump, 4, 3, 2);
        PutStations(*m, 0, 0, {3, 259});
        RebuildJumpLinks(*m);
        const PrintLayout L = ComputePrintLayout(1000, 800, dpiX, dpiY, m->MapWidth, m->MapHeight);
        QCOMPARE((QList<int>{L.CellW, L.CellH, L.OffX, L.OffY, L.UX, L.UY}), (QList<int>{CW, CH, X0, Y0, UX, UY}));
        QImage page(1000, 800, QImage::Format_RGB32);
        page.fill(Qt::gray);
        {
            QPainter p(&page);
            PaintPrintedMap(p, *m, L, MapFontFamily());
        }
        const QRgb red = ToQRgb(DefaultRaceColors[1]), blue = ToQRgb(DefaultRaceColors[2]);

        // Frames: 10 UX - 1 across a vertical edge, 10 UY - 1 across a horizontal one
        // (measured on edges without a neighbour beyond them).
        auto blackRun = [&](int x, int y, int dx, int dy) {
            while (!Black(page.pixel(x, y)))
                x += dx, y += dy;
            int n = 0;
            while (Black(page.pixel(x, y)))
                ++n, x += dx, y += dy;
            return n;
        };
        const int eastEdge = X0 + 2 * CW, southEdge = Y0 + CH; // of (1, 0)
        QCOMPARE(blackRun(eastEdge - 20, Y0 + CH / 2, 1, 0), 10 * UX - 1);
        QCOMPARE(blackRun(X0 + CW + CW / 2, southEdge - 20, 0, 1), 10 * UY - 1);

        // Openings: a third of the side long, 6 U deep into each square, so no black
        // is left across the shared edge there; the frame resumes right after.
        const int sharedX = X0 + CW; // (0, 0) | (1, 0)
        for (int x = sharedX - 6 * UX; x < sharedX + 6 * UX; ++x)
            QVERIFY2(!Black(page.pixel(x, Y0 + CH / 3 + CH / 6)), qPrintable(QString::number(x)));
        QCOMPARE(page.pixel(sharedX - 1, Y0 + CH / 3), red);
        QCOMPARE(page.pixel(sharedX, Y0 + CH / 3), blue);
        QVERIFY(Black(page.pixel(sharedX, Y0 + CH / 3 - 1)));
        QCOMPARE(page.pixel(sharedX, Y0 + 2 * (CH / 3) - 1), blue);
        QVERIFY(Black(page.pixel(sharedX, Y0 + 2 * (CH / 3))));
        const int sharedY = Y0 + CH; // (0, 0) over (0, 1)
        for (int y = sharedY - 6 * UY; y < sharedY + 6 * UY; ++y)
            QVERIFY2(!Black(page.pixel(X0 + CW / 3 + CW / 6, y)), qPrintable(QString::number(y)));
        QCOMPARE(page.pixel(X0 + CW / 3, sharedY - 1), red);
        QVERIFY(Black(page.pixel(X0 + CW / 3 - 1, sharedY)));
        QVERIFY(!Black(page.pixel(X0 + 2 * (CW / 3) - 1, sharedY)));
        QVERIFY(Black(page.pixel(X0 + 2 * (CW / 3), sharedY)));

        // The link's end mark at the centre of (1, 0): 10 UX wide and 10 UY high from
        // the centre - 5 U; its top-right corner lies off the line.
        const int cx = X0 + CW + CW / 2, cy = Y0 + CH / 2;
        QVERIFY(Black(page.pixel(cx + 5 * UX - 1, cy - 5 * UY)));
        QVERIFY(!Black(page.pixel(cx + 5 * UX, cy - 5 * UY)));
        QVERIFY(!Black(page.pixel(cx + 5 * UX - 1, cy - 5 * UY - 1)));

        // Icons: 32 UX x 32 UY each, 5 UX apart, the strip centred and 64 UY above the
        // square's bottom.
        const int stripW = 2 * 32 * UX + 5 * UX;
        const int sx = X0 + CW / 2 - stripW / 2, sy = Y0 + CH - 64 * UY;
        const TMapPalette pal = MapPalette(*m);
        for (int i = 0; i < 2; ++i) {
            const MapIcon icon = i == 0 ? MapIcon::Shipyard : MapIcon::PirateBase;
            const int ix0 = sx + i * 37 * UX;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    const uint8_t c = MapIconPixel(icon, x, y);
                    const QRgb want = c == ColorIconTransparent ? red : pal[c];
                    // Each icon pixel covers 2 UX x 2 UY page pixels: probe all of them.
                    for (int py = 0; py < 2 * UY; ++py)
                        for (int px = 0; px < 2 * UX; ++px)
                            QVERIFY2(page.pixel(ix0 + 2 * UX * x + px, sy + 2 * UY * y + py) == want,
                                     qPrintable(QStringLiteral("icon %1 pixel %2,%3").arg(i).arg(x).arg(y)));
                }
        }
        QCOMPARE(page.pixel(sx + 32 * UX + 2 * UX, sy + 10), red); // in the gap
    }
};

} // namespace picture_tables_qtest

ZV_QTEST_MAIN(picture_tables_qtest::PictureTablesTest)
#include "picture_tables_qtest.moc"

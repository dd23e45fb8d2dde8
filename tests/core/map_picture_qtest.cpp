// The map picture: probes of the palette indices DrawMap gives (squares, frames, gate
// openings, links, names, icon strips, clipping at the picture's edges) and the GIF
// file read back by giflib's decoder and by ImageMagick.
#include "core/gif_decode.h"
#include "common/qtest_registry.h"
#include "core/picture_fixture.h"
#include "core/text_recorder.h"

#include "editor/core/forms/map_picture.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace map_picture_qtest {

using namespace zv;
using namespace zv::test;

namespace {

constexpr int W = MapPictureWidth, H = MapPictureHeight;
int Left(int cell) { return 69 * cell + 2; }

// The bounding box of the pixels where two pictures differ (empty when none).
QRect DiffBox(const MapPicture& a, const MapPicture& b)
{
    QRect box;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (a.At(x, y) != b.At(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

std::string ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// Race colours all different from each other and from the fixed entries, so a fill
// index shows which slot it came from.
void DistinctColours(MapModel& m)
{
    for (int slot = 1; slot <= 10; ++slot)
        m.Settings.RaceColors[size_t(slot)] = TColor(0x101000 * slot + 0x20 + slot); // 0x00BBGGRR
}

} // namespace

class MapPictureTest : public QObject {
    Q_OBJECT
private slots:
    void emptyMapIsWhiteAndTheGifCarriesSizePaletteAndComment()
    {
        auto m = EmptyMap();
        DistinctColours(*m);
        const MapPicture pic = DrawMap(*m, true, MapFontFamily());
        QCOMPARE(pic.Pixels.size(), size_t(W) * H);
        QVERIFY(std::all_of(pic.Pixels.begin(), pic.Pixels.end(), [](uint8_t i) { return i == ColorWhite; }));

        std::string error;
        const test::DecodedGif gif = test::DecodeGif(EncodeMapPicture(pic, error));
        QVERIFY2(gif.Ok, error.c_str());
        QCOMPARE(gif.Version, std::string("GIF89a"));
        QCOMPARE(gif.Width, 1384);
        QCOMPARE(gif.Height, 1039);
        std::vector<uint32_t> expected = {0x000000};
        for (int slot = 1; slot <= 10; ++slot) {
            const TColor c = m->Settings.RaceColors[size_t(slot)];
            expected.push_back((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
        }
        for (uint32_t fixed : {0xFF99CCu, 0x00FFFFu, 0xF59F5Au, 0x808080u, 0xFFFFFFu})
            expected.push_back(fixed);
        QCOMPARE(gif.Palette, expected);
        QCOMPARE(gif.Comments, std::vector<std::string>{"Created in Vo Zir Edovov by Orvanta"});
        QCOMPARE(gif.Pixels, pic.Pixels);
    }

    void squaresTakeTheirOwnersSlotAndShareFramesToThePictureEdges()
    {
        auto m = EmptyMap();
        // Owner -> palette index: races 1 to 8 their own, the unknown owner (14) and
        // codes without a slot of their own slot 9, the player 10.
        const struct {
            int col, row;
            uint8_t race, index;
        } cells[] = {{0, 0, 1, 1}, {1, 0, 8, 8}, {19, 14, 14, 9}, {5, 3, 10, 10}, {6, 3, 12, 9}, {7, 3, 9, 9}};
        for (const auto& c : cells)
            PutSector(*m, c.col, c.row, c.race);
        const MapPicture pic = DrawMap(*m, false, MapFontFamily());
        for (const auto& c : cells) {
            const int x = Left(c.col), y = Left(c.row);
            QCOMPARE(pic.At(x + 35, y + 35), c.index);
            QCOMPARE(pic.At(x + 2, y + 35), c.index);  // first pixel inside the frame
            QCOMPARE(pic.At(x + 1, y + 35), uint8_t(ColorBlack));
            QCOMPARE(pic.At(x + 66, y + 35), c.index);
            QCOMPARE(pic.At(x + 67, y + 35), uint8_t(ColorBlack));
            QCOMPARE(pic.At(x + 35, y + 66), c.index);
            QCOMPARE(pic.At(x + 35, y + 70), uint8_t(ColorBlack)); // the frame's outer line
        }
        // The first and the last square reach the picture's edges exactly.
        QCOMPARE(pic.At(0, 0), uint8_t(ColorBlack));
        QCOMPARE(pic.At(W - 1, H - 1), uint8_t(ColorBlack));
        QCOMPARE(pic.At(W - 5, H - 1), uint8_t(ColorBlack));
        // Neighbours share one border line; an empty cell stays white.
        QCOMPARE(pic.At(Left(1) - 3, 35), uint8_t(1));
        QCOMPARE(pic.At(Left(1) - 2, 35), uint8_t(ColorBlack));
        QCOMPARE(pic.At(Left(1) + 1, 35), uint8_t(ColorBlack));
        QCOMPARE(pic.At(Left(1) + 2, 35), uint8_t(8));
        QCOMPARE(pic.At(Left(2) + 35, 35), uint8_t(ColorWhite));
        QCOMPARE(pic.At(Left(2) + 2, 35), uint8_t(ColorWhite));
    }

    void cellsBeyondTheMapInUseAreNotDrawn()
    {
        auto m = EmptyMap();
        PutSector(*m, 4, 2, 1);
        PutSector(*m, 2, 5, 1);
        m->MapWidth = 4;
        m->MapHeight = 5;
        const MapPicture pic = DrawMap(*m, false, MapFontFamily());
        QCOMPARE(pic.At(Left(4) + 35, Left(2) + 35), uint8_t(ColorWhite));
        QCOMPARE(pic.At(Left(2) + 35, Left(5) + 35), uint8_t(ColorWhite));
    }

    void gatePairsOpenTheMiddleThirdOfTheSharedBorder()
    {
        // Sector (4, 6) with a neighbour east and one south; (7, 6) has a gate facing
        // east whose target is not its neighbour, so that border stays closed.
        auto m = EmptyMap();
        for (auto [c, r] : {std::pair{4, 6}, {5, 6}, {4, 7}, {7, 6}, {8, 6}})
            PutSector(*m, c, r, uint8_t(c == 4 ? 2 : 3));
        PutGatePair(*m, 4, 6, GateEast);
        PutGatePair(*m, 4, 6, GateSouth);
        PutGate(*m, 7, 6, GateEast, 3, 9, 6);
        const MapPicture pic = DrawMap(*m, false, MapFontFamily());
        const int x = Left(4), y = Left(6);
        // The east border: columns x+67 .. x+70, open on rows y+23 .. y+45 (23 pixels).
        for (int bx = x + 67; bx <= x + 70; ++bx)
            for (int by = y + 2; by <= y + 66; ++by) {
                const bool open = by >= y + 23 && by <= y + 45;
                QVERIFY2((pic.At(bx, by) != ColorBlack) == open, qPrintable(QStringLiteral("%1,%2").arg(bx).arg(by)));
            }
        // The opening takes each side's own colour up to where the neighbour's starts.
        QCOMPARE(pic.At(x + 68, y + 35), uint8_t(2));
        QCOMPARE(pic.At(x + 70, y + 35), uint8_t(3));
        // The south border: rows y+67 .. y+70, open on columns x+23 .. x+45.
        for (int by = y + 67; by <= y + 70; ++by)
            for (int bx = x + 2; bx <= x + 66; ++bx) {
                const bool open = bx >= x + 23 && bx <= x + 45;
                QVERIFY2((pic.At(bx, by) != ColorBlack) == open, qPrintable(QStringLiteral("%1,%2").arg(bx).arg(by)));
            }
        // A gate that does not lead to the neighbour it faces opens nothing.
        for (int by = y + 2; by <= y + 66; ++by)
            QCOMPARE(pic.At(Left(7) + 68, by), uint8_t(ColorBlack));
    }

    // The shapes the picture and the printed map both cut, on a square that is not
    // a multiple of three and with depths that differ across and along the axes.
    void openingsOfEachSideOnAnyCell_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRect>("opening");
        // On the cell (100, 200, 40, 70): thirds of 13 across and 23 down.
        QTest::newRow("north") << int(GateNorth) << QRect(113, 200, 13, 4);
        QTest::newRow("south") << int(GateSouth) << QRect(113, 266, 13, 4);
        QTest::newRow("west") << int(GateWest) << QRect(100, 223, 7, 23);
        QTest::newRow("east") << int(GateEast) << QRect(133, 223, 7, 23);
    }
    void openingsOfEachSideOnAnyCell()
    {
        QFETCH(int, kind);
        QFETCH(QRect, opening);
        const QRect cell(100, 200, 40, 70);
        auto m = EmptyMap();
        PutSector(*m, 5, 5, 1);
        PutGatePair(*m, 5, 5, uint8_t(kind));
        // A jump gate and a side gate aimed past its neighbour open nothing.
        PutGate(*m, 5, 5, GateJump, 4, 9, 9);
        PutGate(*m, 5, 5, uint8_t(kind), 5, 7, 7);
        const std::vector<QRect> openings = SectorOpenings(*m, 5, 5, cell, 7, 4);
        QCOMPARE(openings.size(), size_t(1));
        QCOMPARE(openings[0], opening);
        QVERIFY(SectorOpenings(*m, -1, 5, cell, 7, 4).empty());
    }

    void jumpLinksOnlyWhenAskedAndClippedToThePicture()
    {
        auto m = EmptyMap();
        PutSector(*m, 1, 1, 1);
        PutSector(*m, 6, 4, 2);
        PutGate(*m, 1, 1, GateJump, 4, 6, 4);
        // Aimed far beyond the map: the line runs to the picture's right edge.
        PutSector(*m, 17, 0, 3);
        PutGate(*m, 17, 0, GateJump, 5, 255, 0);
        RebuildJumpLinks(*m);
        QCOMPARE(m->JumpLinkCount, 2);
        const MapPicture without = DrawMap(*m, false, MapFontFamily());
        const MapPicture with = DrawMap(*m, true, MapFontFamily());

        const int ax = Left(1) + 35, ay = Left(1) + 35, bx = Left(6) + 35, by = Left(4) + 35;
        QCOMPARE(without.At(ax, ay), uint8_t(1));
        for (auto [cx, cy] : {std::pair{ax, ay}, {bx, by}}) {
            // The 8 x 8 marks are centred on the squares' centres.
            QCOMPARE(with.At(cx - 4, cy - 4), uint8_t(ColorBlack));
            QCOMPARE(with.At(cx + 3, cy + 3), uint8_t(ColorBlack));
            QVERIFY(with.At(cx - 5, cy - 5) != ColorBlack);
            QVERIFY(with.At(cx + 4, cy + 4) != ColorBlack);
        }
        // Half-way, over empty cells, only the linked picture has ink.
        const int mx = (ax + bx) / 2;
        int ink = 0;
        for (int y = 0; y < H; ++y) {
            QCOMPARE(without.At(mx, y) == ColorBlack, false);
            ink += with.At(mx, y) == ColorBlack;
        }
        QCOMPARE(ink, 1);
        // The long line: black from its start to the last column, and nothing wraps
        // into the next row.
        const int sy = Left(0) + 35;
        for (int x = Left(17) + 35; x < W; ++x)
            QCOMPARE(with.At(x, sy), uint8_t(ColorBlack));
        for (int x = 0; x < 10; ++x)
            QCOMPARE(with.At(x, sy + 1), uint8_t(ColorWhite));
    }

    void iconStrips_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<int>>("icons");
        QTest::addColumn<int>("width");
        const int S = int(MapIcon::Shipyard), D = int(MapIcon::Dock), P = int(MapIcon::PirateBase),
                  T = int(MapIcon::Station261);
        QTest::newRow("shipyard") << QList<int>{262} << QList<int>{S} << 16;
        QTest::newRow("shipyard and pirate base") << QList<int>{259, 3} << QList<int>{S, P} << 37;
        QTest::newRow("all four, in strip order") << QList<int>{261, 260, 153, 4} << QList<int>{S, D, P, T} << 79;
        QTest::newRow("two shipyards, one icon") << QList<int>{104, 56} << QList<int>{S} << 16;
        QTest::newRow("dock and 261") << QList<int>{261, 1, 12} << QList<int>{D, T} << 37;
        QTest::newRow("no notable station") << QList<int>{2, 5, 258} << QList<int>{} << 0;
    }

    void iconStrips()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<int>, icons);
        QFETCH(int, width);
        auto m = EmptyMap();
        PutSector(*m, 10, 7, 3);
        const MapPicture base = DrawMap(*m, false, MapFontFamily());
        for (int t : types)
            PutStations(*m, 10, 7, {t});
        const MapPicture pic = DrawMap(*m, false, MapFontFamily());
        const QRect strip(69 * 10 + 36 - width / 2, 69 * 7 + 40, width, 16);
        // Nothing outside the strip changes; inside, each icon at its place with the
        // picture showing through the grey corners and the 5-pixel gaps.
        QVERIFY(strip.contains(DiffBox(base, pic)) || DiffBox(base, pic).isEmpty());
        QCOMPARE(DiffBox(base, pic).isEmpty(), icons.isEmpty());
        for (int i = 0; i < icons.size(); ++i) {
            const int x0 = strip.x() + i * 21;
            for (int y = 0; y < 16; ++y)
                for (int x = -1; x < 17; ++x) {
                    const uint8_t icon = MapIconPixel(MapIcon(icons[i]), x, y);
                    const int px = x0 + x, py = strip.y() + y;
                    const uint8_t want = icon == ColorIconTransparent ? base.At(px, py) : icon;
                    QVERIFY2(pic.At(px, py) == want, qPrintable(QStringLiteral("icon %1 at %2,%3").arg(i).arg(x).arg(y)));
                }
        }
    }

    void iconStripsAtTheEdgesAreClipped()
    {
        // Four icons are 79 pixels wide: in the first and the last column the strip
        // reaches 3 pixels past the picture. Those pixels are dropped, not written into
        // the row before or after.
        for (int col : {0, 19}) {
            auto m = EmptyMap();
            PutSector(*m, col, 0, 1);
            PutStations(*m, col, 0, {3, 1, 259, 261});
            const MapPicture pic = DrawMap(*m, false, MapFontFamily());
            const int x0 = 69 * col + 36 - 39, y0 = 40;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 79; ++x) {
                    const int px = x0 + x;
                    if (px < 0 || px >= W)
                        continue;
                    const uint8_t icon = MapIconPixel(MapIcon(x / 21), x % 21, y);
                    if (x % 21 < 16 && icon != ColorIconTransparent)
                        QCOMPARE(pic.At(px, y0 + y), icon);
                }
                // Where a wrapped pixel would land: the far end of the neighbouring row.
                const int far = col == 0 ? W - 1 : 0;
                QCOMPARE(pic.At(far, y0 + y + (col == 0 ? -1 : 1)), uint8_t(ColorWhite));
            }
        }
    }

    void namesAreCentredInTwoLinesUnderTheTopFrame()
    {
        if (MapFontFamily().isEmpty())
            QSKIP("no map font in the build");
        // The font file's own face: condensed and bold.
        const QFont font = MapFont(MapFontFamily(), 11, true);
        QCOMPARE(QFontInfo(font).styleName(), QStringLiteral("Condensed Bold"));
        const int h = QFontMetrics(font).height();
        auto m = EmptyMap();
        PutSector(*m, 2, 2, 4);
        PutSector(*m, 5, 2, 4);
        const MapPicture base = DrawMap(*m, false, MapFontFamily());
        m->SectorTexts[2][2].Name = "Alpha";
        m->SectorTexts[5][2].Name = "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta";
        const MapPicture pic = DrawMap(*m, false, MapFontFamily());
        for (size_t i = 0; i < pic.Pixels.size(); ++i)
            QVERIFY(pic.Pixels[i] == base.Pixels[i] || pic.Pixels[i] == ColorBlack); // aliased: black ink only
        auto boxOf = [&](int col) {
            QRect box;
            for (int y = 0; y < H; ++y)
                for (int x = Left(col) - 2; x <= Left(col) + 70; ++x)
                    if (pic.At(x, y) != base.At(x, y))
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const QRect shortName = boxOf(2), longName = boxOf(5);
        const QRect area(Left(2) + 3, Left(2) + 8, 60, 2 * h);
        QVERIFY(!shortName.isEmpty() && area.contains(shortName));
        QVERIFY(shortName.bottom() < area.y() + h);                   // one line
        QVERIFY(std::abs(shortName.center().x() - area.center().x()) <= 2); // centred
        // The long name wraps onto the second line and is cut after it.
        const QRect longArea = area.translated(Left(5) - Left(2), 0);
        QVERIFY(longArea.contains(longName));
        QVERIFY(longName.bottom() >= longArea.y() + h);
    }

    // A name of megabytes (a text import keeps it whole) reaches the painter only as far
    // as a name box can show it, and the picture still shows its start.
    void aVeryLongNameIsLaidOutOnlyAsFarAsItsBoxShows()
    {
        // The second word alone is wider than the box: it fills the second line.
        const std::string name = "Alpha Far" + std::string(2 << 20, 'x') + " Omega";
        TextRecorder box(60, 40);
        {
            QPainter p(&box);
            p.setFont(MapFont(MapFontFamily(), 11, true));
            DrawSectorName(p, QRect(0, 0, 60, 40), name);
        }
        QVERIFY2(box.Text().size() <= OneLineTextLimit, qPrintable(QString::number(box.Text().size())));
        QVERIFY(box.Text().startsWith(QStringLiteral("Alpha")));
        QVERIFY(box.Text().contains(QStringLiteral("Farxxx")));
        QVERIFY(!box.Text().contains(QStringLiteral("Omega")));

        if (MapFontFamily().isEmpty())
            QSKIP("no map font in the build");
        auto m = EmptyMap();
        PutSector(*m, 2, 2, 4, "Alpha");
        const MapPicture shortName = DrawMap(*m, false, MapFontFamily());
        m->SectorTexts[2][2].Name = name;
        const MapPicture longName = DrawMap(*m, false, MapFontFamily());
        // The first line is the same "Alpha"; the second holds the long word's middle.
        const int h = QFontMetrics(MapFont(MapFontFamily(), 11, true)).height();
        const QRect firstLine(Left(2) + 3, Left(2) + 8, 60, h);
        const QRect secondLine = firstLine.translated(0, h);
        for (int y = firstLine.top(); y <= secondLine.bottom(); ++y)
            for (int x = firstLine.left(); x <= firstLine.right(); ++x)
                if (y <= firstLine.bottom())
                    QCOMPARE(longName.At(x, y), shortName.At(x, y));
                else
                    QCOMPARE(shortName.At(x, y), uint8_t(4));
        QVERIFY(!DiffBox(shortName, longName).isEmpty());
        QVERIFY(secondLine.contains(DiffBox(shortName, longName)));
    }

    void cyrillicNamesAreDrawn()
    {
        if (MapFontFamily().isEmpty())
            QSKIP("no map font in the build");
        auto m = EmptyMap();
        PutSector(*m, 3, 3, 4);
        const MapPicture base = DrawMap(*m, false, MapFontFamily());
        m->SectorTexts[3][3].Name = "\xC7\xE5\xEC\xEB\xFF"; // "Земля" in Windows-1251
        QVERIFY(!DiffBox(base, DrawMap(*m, false, MapFontFamily())).isEmpty());
    }

    void savedFileIsTheDrawingAndOpensInASecondReader()
    {
        QTemporaryDir dir;
        auto m = EmptyMap();
        PutSector(*m, 0, 0, 1, "Home");
        PutSector(*m, 1, 0, 2, "Next");
        PutGatePair(*m, 0, 0, GateEast);
        PutStations(*m, 1, 0, {3, 259});
        PutGate(*m, 1, 0, GateJump, 4, 9, 9);
        RebuildJumpLinks(*m);
        const QString path = dir.filePath(QStringLiteral("map.gif"));
        QCOMPARE(SaveMapPicture(*m, true, MapFontFamily(), path), QString());
        const test::DecodedGif gif = test::DecodeGif(ReadAll(path));
        QVERIFY(gif.Ok);
        QCOMPARE(gif.Pixels, DrawMap(*m, true, MapFontFamily()).Pixels);

        if (QStandardPaths::findExecutable(QStringLiteral("identify")).isEmpty())
            QSKIP("ImageMagick's identify is not installed");
        QProcess identify;
        identify.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %c"), path});
        QVERIFY(identify.waitForFinished(30000));
        QCOMPARE(identify.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(identify.readAllStandardOutput()).trimmed(),
                 QStringLiteral("GIF 1384 1039 Created in Vo Zir Edovov by Orvanta"));
    }

    void aFailedWriteLeavesThePreviousFile()
    {
        QTemporaryDir dir;
        auto m = EmptyMap();
        PutSector(*m, 0, 0, 1);
        const QString path = dir.filePath(QStringLiteral("map.gif"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old picture");
        }
        // A folder where the file would go cannot be written; the old file stays.
        QVERIFY(!SaveMapPicture(*m, false, {}, dir.filePath(QStringLiteral("no/such/folder/map.gif"))).isEmpty());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.gif")));
        QVERIFY(!SaveMapPicture(*m, false, {}, dir.filePath(QStringLiteral("taken.gif"))).isEmpty());
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("taken.gif"))).isDir());
        QCOMPARE(ReadAll(path), std::string("old picture"));
        // A good write replaces it.
        QCOMPARE(SaveMapPicture(*m, false, {}, path), QString());
        QVERIFY(test::DecodeGif(ReadAll(path)).Ok);
    }
};

} // namespace map_picture_qtest

ZV_QTEST_MAIN(map_picture_qtest::MapPictureTest)
#include "map_picture_qtest.moc"

// The printed map: the layout as a table of pages and resolutions, and the page
// painted into an image and probed for every printing option.
#include "core/picture_fixture.h"
#include "core/text_recorder.h"
#include "common/qtest_registry.h"

#include "editor/core/forms/map_picture.h"
#include "editor/core/forms/print_dialog.h"
#include "editor/core/forms/print_map.h"
#include "editor/core/language.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>

namespace print_map_qtest {

using namespace zv;
using namespace zv::test;

namespace {

// A 4 x 3 map on a 1000 x 800 page at 300 dpi: cells of 246, the map from (8, 31).
constexpr int PageW = 1000, PageH = 800;

QImage Paint(const MapModel& m)
{
    QImage page(PageW, PageH, QImage::Format_RGB32);
    page.fill(Qt::gray);
    QPainter p(&page);
    PaintPrintedMap(p, m, ComputePrintLayout(PageW, PageH, 300, 300, m.MapWidth, m.MapHeight), MapFontFamily());
    return page;
}

int Ink(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(img.pixel(x, y)) < 64;
    return n;
}

std::unique_ptr<MapModel> SmallMap()
{
    auto m = EmptyMap();
    m->MapWidth = 4;
    m->MapHeight = 3;
    m->Settings.PrintIcons = m->Settings.PrintNames = m->Settings.PrintJumps = false;
    m->Settings.NoFillSectors = false;
    PutSector(*m, 0, 0, 1);
    PutSector(*m, 1, 0, 2);
    PutSector(*m, 3, 2, 3);
    return m;
}

const QRgb Red = ToQRgb(DefaultRaceColors[1]);

} // namespace

class PrintMapTest : public QObject {
    Q_OBJECT
private slots:
    void units_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("unit");
        // Halves go to the even neighbour; at 150 dpi or less the unit stays 1.
        const std::pair<int, int> table[] = {{300, 1}, {450, 2}, {600, 2}, {720, 2}, {750, 2}, {1050, 4},
                                             {1200, 4}, {449, 1}, {451, 2}, {299, 1}, {150, 1}, {96, 1},
                                             {72, 1}, {0, 1}, {-300, 1}, {2400, 8}};
        for (auto [dpi, unit] : table)
            QTest::addRow("%d dpi", dpi) << dpi << unit;
    }
    void units()
    {
        QFETCH(int, dpi);
        QFETCH(int, unit);
        QCOMPARE(PrintUnit(dpi), unit);
    }

    void layouts_data()
    {
        QTest::addColumn<QList<int>>("in");  // pageW, pageH, dpiX, dpiY, mapW, mapH
        QTest::addColumn<QList<int>>("out"); // cellW, cellH, offX, offY, UX, UY
        QTest::newRow("A4 at 300 dpi, full map") << QList<int>{2480, 3508, 300, 300, 20, 15}
                                                 << QList<int>{120, 120, 40, 854, 1, 1};
        QTest::newRow("A4 landscape at 600 dpi") << QList<int>{7016, 4960, 600, 600, 20, 15}
                                                 << QList<int>{326, 326, 248, 35, 2, 2};
        QTest::newRow("resolutions differ: cells follow the page") << QList<int>{2480, 7016, 300, 600, 20, 15}
                                                                   << QList<int>{120, 463, 40, 35, 1, 2};
        QTest::newRow("a map of one sector") << QList<int>{2480, 3508, 300, 300, 1, 1}
                                             << QList<int>{2476, 2476, 2, 516, 1, 1};
        QTest::newRow("72 dpi: units stay 1") << QList<int>{595, 842, 72, 72, 20, 15}
                                              << QList<int>{25, 25, 47, 233, 1, 1};
        QTest::newRow("width 0 counts as 1") << QList<int>{2480, 3508, 300, 300, 0, 15}
                                             << QList<int>{229, 229, 1125, 36, 1, 1};
        QTest::newRow("both 0") << QList<int>{2480, 3508, 300, 300, 0, 0} << QList<int>{2476, 2476, 2, 516, 1, 1};
    }
    void layouts()
    {
        QFETCH(QList<int>, in);
        QFETCH(QList<int>, out);
        const PrintLayout L = ComputePrintLayout(in[0], in[1], in[2], in[3], in[4], in[5]);
        QCOMPARE((QList<int>{L.CellW, L.CellH, L.OffX, L.OffY, L.UX, L.UY}), out);
        QCOMPARE(L.PageW, in[0]);
        QCOMPARE(L.PageH, in[1]);
    }

    void squaresFramesAndOpenings()
    {
        auto m = SmallMap();
        PutGatePair(*m, 0, 0, GateEast);
        const QImage page = Paint(*m);
        // Cell (0, 0) spans x 8..254, y 31..277; (1, 0) starts at x 254.
        QCOMPARE(page.pixel(2, 2), qRgb(255, 255, 255)); // the page is white
        QCOMPARE(page.pixel(100, 200), Red);
        QCOMPARE(page.pixel(400, 200), ToQRgb(DefaultRaceColors[2]));
        QCOMPARE(page.pixel(600, 200), qRgb(255, 255, 255)); // no sector
        // Frames 9 pixels wide (10 U - 1) centred on the cell lines.
        QCOMPARE(page.pixel(8, 60), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(4, 60), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(2, 60), qRgb(255, 255, 255));
        QCOMPARE(page.pixel(13, 60), Red);
        QCOMPARE(page.pixel(254, 60), qRgb(0, 0, 0));
        // The opening: the middle third (82 pixels from y 31 + 82) of the shared line,
        // 6 pixels deep on each side.
        QCOMPARE(page.pixel(251, 31 + 82 + 40), Red);
        QCOMPARE(page.pixel(257, 31 + 82 + 40), ToQRgb(DefaultRaceColors[2]));
        QCOMPARE(page.pixel(254, 31 + 80), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(254, 31 + 82 + 84), qRgb(0, 0, 0));

        m->Settings.NoFillSectors = true;
        const QImage plain = Paint(*m);
        QCOMPARE(plain.pixel(100, 200), qRgb(255, 255, 255));
        QCOMPARE(plain.pixel(8, 60), qRgb(0, 0, 0));
        QCOMPARE(plain.pixel(251, 31 + 82 + 40), qRgb(255, 255, 255)); // cut in white
        QCOMPARE(plain.pixel(257, 31 + 82 + 40), qRgb(255, 255, 255));
    }

    void jumpLinksOnlyWithTheOption()
    {
        auto m = SmallMap();
        PutGate(*m, 0, 0, GateJump, 4, 3, 2);
        RebuildJumpLinks(*m);
        // Centres (131, 154) and (869, 646); half-way (500, 400) over an empty cell.
        const QRect middle(495, 395, 11, 11);
        QCOMPARE(Ink(Paint(*m), middle), 0);
        m->Settings.PrintJumps = true;
        const QImage page = Paint(*m);
        QVERIFY(Ink(page, middle) > 0);
        // The end marks: 10 U squares from the centre - 5 U.
        QCOMPARE(page.pixel(126, 149), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(135, 158), qRgb(0, 0, 0));
        QCOMPARE(page.pixel(864, 641), qRgb(0, 0, 0));
    }

    void namesWithTheOptionInTwoLinesAndBoldOnRequest()
    {
        if (MapFontFamily().isEmpty())
            QSKIP("no map font in the build");
        auto m = SmallMap();
        m->SectorTexts[0][0].Name = "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa";
        // The name box: from (8 + 5, 31 + 20), 236 wide.
        const QRect inside(14, 52, 234, 200);
        QCOMPARE(Ink(Paint(*m), inside), 0);
        m->Settings.PrintNames = true;
        m->Settings.UseBoldFont = false;
        const QImage regular = Paint(*m);
        m->Settings.UseBoldFont = true;
        const QImage bold = Paint(*m);
        const int h = QFontMetrics(MapFont(MapFontFamily(), 24, false)).height();
        const QRect twoLines(13, 51, 236, 2 * h);
        QVERIFY(Ink(regular, twoLines.adjusted(0, h, 0, 0)) > 0);     // wrapped
        QCOMPARE(Ink(regular, QRect(14, 51 + 2 * h, 234, 40)), 0);   // and cut after two lines
        QVERIFY(Ink(bold, twoLines) > Ink(regular, twoLines));
    }

    // A name of megabytes (a text import keeps it whole) is laid out only as far as a
    // name box can show it: the page gets its start, and the printout stays quick.
    void aVeryLongNameIsLaidOutOnlyAsFarAsItsBoxShows()
    {
        auto m = SmallMap();
        m->Settings.PrintNames = true;
        // The second word alone is wider than the box: it fills the second line.
        m->SectorTexts[0][0].Name = "Alpha Far" + std::string(2 << 20, 'x') + " Omega";
        TextRecorder page(PageW, PageH);
        {
            QPainter p(&page);
            PaintPrintedMap(p, *m, ComputePrintLayout(PageW, PageH, 300, 300, m->MapWidth, m->MapHeight),
                            MapFontFamily());
        }
        QVERIFY2(page.Text().size() <= OneLineTextLimit, qPrintable(QString::number(page.Text().size())));
        QVERIFY(page.Text().startsWith(QStringLiteral("Alpha")));
        QVERIFY(page.Text().contains(QStringLiteral("Farxxx")));
        QVERIFY(!page.Text().contains(QStringLiteral("Omega")));
        // Drawn, the long name's box holds its start as a short one's does.
        auto shortName = SmallMap();
        shortName->Settings.PrintNames = true;
        shortName->SectorTexts[0][0].Name = "Alpha Farxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";
        const QRect firstLine(13, 51, 236, QFontMetrics(MapFont(MapFontFamily(), 24, false)).height());
        const QImage a = Paint(*m).copy(firstLine), b = Paint(*shortName).copy(firstLine);
        QVERIFY(Ink(a, a.rect()) > 0);
        QCOMPARE(a, b);
    }

    void iconsWithTheOption()
    {
        auto m = SmallMap();
        PutStations(*m, 0, 0, {3, 259});
        // Strip of 32 + 5 + 32 = 69 at (8 + 123 - 34, 31 + 246 - 64) = (97, 213).
        const QRect strip(97, 213, 69, 32);
        QCOMPARE(Ink(Paint(*m), strip), 0);
        m->Settings.PrintIcons = true;
        const QImage page = Paint(*m);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                const uint8_t a = MapIconPixel(MapIcon::Shipyard, x, y), b = MapIconPixel(MapIcon::PirateBase, x, y);
                const QRgb below = Red;
                const TMapPalette pal = MapPalette(*m);
                QCOMPARE(page.pixel(97 + 2 * x, 213 + 2 * y), a == ColorIconTransparent ? below : pal[a]);
                QCOMPARE(page.pixel(97 + 37 + 2 * x + 1, 213 + 2 * y + 1), b == ColorIconTransparent ? below : pal[b]);
            }
        QCOMPARE(page.pixel(97 + 34, 220), Red); // the gap
    }

    void jobTitleNamesTheAuthorTrimmed()
    {
        Language::Active().LoadBuiltin();
        MapModel m;
        m.MapInfo.Author = "\t  Ann Example \r\n";
        QCOMPARE(PrintJobTitle(m), QStringLiteral("Universe map Ann Example"));
        m.MapInfo.Author = " \x01 ";
        QCOMPARE(PrintJobTitle(m), QStringLiteral("Universe map "));
    }

    void theDialogAlwaysOffersPrintingToAFile()
    {
        QPrinter printer;
        for (int i = 0; i < 2; ++i) {
            const auto dialog = MakeMapPrintDialog(printer, nullptr);
            QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintToFile));
            QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintCollateCopies));
            QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            QVERIFY(!dialog->testOption(QAbstractPrintDialog::PrintSelection));
            // What one dialog turned off does not reach the next one.
            dialog->setOption(QAbstractPrintDialog::PrintToFile, false);
            printer.setOutputFormat(QPrinter::NativeFormat);
        }
    }
};

} // namespace print_map_qtest

ZV_QTEST_MAIN(print_map_qtest::PrintMapTest)
#include "print_map_qtest.moc"

// Gradient bands, checked on painted images.
#include "editor/ui/gradient.h"
#include "common/qtest_registry.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(zv::TGradientStyle)

namespace gradient_qtest {

using namespace zv;

namespace {

const QColor kSentinel(1, 2, 3);

QImage Paint(const TGradient& g, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(kSentinel);
    QPainter p(&img);
    DrawGradient(p, QRect(QPoint(0, 0), size), g);
    return img;
}

int Distance(QRgb a, const QColor& b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

TGradient Make(TGradientStyle style, int count, int lineSize)
{
    TGradient g;
    g.SetGradientStyle(style);
    g.SetColorCount(std::uint8_t(count));
    g.SetLineSize(lineSize);
    g.SetColor1(QColor(200, 0, 0));
    g.SetColor2(QColor(0, 200, 0));
    g.SetColor3(QColor(0, 0, 200));
    g.SetColor4(QColor(250, 250, 0));
    g.SetColor5(QColor(0, 250, 250));
    return g;
}

} // namespace

class GradientTest : public QObject {
    Q_OBJECT
private slots:
    void oneColourIsAFlatFill_data();
    void oneColourIsAFlatFill();
    void lineWalksThroughEveryColourInOrder_data();
    void lineWalksThroughEveryColourInOrder();
    void overshootIsClampedToTheChannelRange_data();
    void overshootIsClampedToTheChannelRange();
    void colourCountAboveTheListStopsAtTheLastColour();
    void degenerateSizesFinish_data();
    void degenerateSizesFinish();
    void tinyAreaTakesOneColourPerPixel();
    void ellipseAndRectangleShrinkTowardTheCentre();
    void customStyleHandsEachStepToTheHandler();
    void emptyAreaPaintsNothing();
    void changesAreReported();
    void lineBandsWorkedOutByHand_data();
    void lineBandsWorkedOutByHand();
    void rectangleAndEllipseBandsWorkedOutByHand();
};

void GradientTest::oneColourIsAFlatFill_data()
{
    QTest::addColumn<TGradientStyle>("style");
    QTest::addColumn<bool>("coversAll");
    QTest::newRow("line") << TGradientStyle::gsLine << true;
    QTest::newRow("ellipse") << TGradientStyle::gsEllipse << false;
    QTest::newRow("rect") << TGradientStyle::gsRect << true;
    QTest::newRow("custom without handler") << TGradientStyle::gsCustomRect << true;
}

void GradientTest::oneColourIsAFlatFill()
{
    QFETCH(TGradientStyle, style);
    QFETCH(bool, coversAll);
    // Only 1 segment: the walk must never drift toward Color2 even past the last
    // threshold, which the line style reaches at its bottom edge.
    const TGradient g = Make(style, 1, 1);
    const QImage img = Paint(g, QSize(30, 24));
    int painted = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (c == kSentinel.rgb()) {
                QVERIFY2(!coversAll, qPrintable(QString("unpainted pixel %1,%2").arg(x).arg(y)));
                continue;
            }
            ++painted;
            QCOMPARE(QColor(c), g.Color1());
        }
    QVERIFY(painted > 0);
}

void GradientTest::lineWalksThroughEveryColourInOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("vertical");
    for (int n = 2; n <= 4; ++n) {
        QTest::addRow("%d colours, horizontal lines", n) << n << false;
        QTest::addRow("%d colours, vertical lines", n) << n << true;
    }
}

void GradientTest::lineWalksThroughEveryColourInOrder()
{
    QFETCH(int, count);
    QFETCH(bool, vertical);
    TGradient g = Make(TGradientStyle::gsLine, count, 1);
    if (vertical)
        g.SetLineDirection(TDirection::diVertical);
    const int segment = 12;
    const int extent = segment * count;
    const QImage img = Paint(g, vertical ? QSize(extent, 9) : QSize(9, extent));
    auto at = [&](int pos) { return vertical ? img.pixel(pos, 4) : img.pixel(4, pos); };

    // Each segment starts on its list colour and heads for the next one.
    for (int k = 0; k < count; ++k) {
        const int start = k * segment;
        QVERIFY2(Distance(at(start), g.Color(k)) <= 3, qPrintable(QString("segment %1 start").arg(k)));
        const int mid = start + segment / 2;
        for (int c = 0; c < 3; ++c) {
            auto ch = [c](const QColor& q) { return c == 0 ? q.red() : c == 1 ? q.green() : q.blue(); };
            const int a = ch(g.Color(k)), b = ch(g.Color(k + 1));
            const int v = ch(QColor(at(mid)));
            QVERIFY(v >= std::min(a, b) - 1 && v <= std::max(a, b) + 1);
        }
    }
    // The far end is one step short of the colour after the last segment.
    QVERIFY(Distance(at(extent - 1), g.Color(count)) <= 3 * 250 / segment + 3);
    // Lines are uniform across the strip.
    for (int pos = 0; pos < extent; ++pos)
        for (int across = 0; across < 9; ++across)
            QCOMPARE(vertical ? img.pixel(pos, across) : img.pixel(across, pos), at(pos));
}

void GradientTest::overshootIsClampedToTheChannelRange_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<QColor>("last");
    // A step larger than the segment carries the walk past its target.
    QTest::newRow("upward") << QColor(0, 0, 0) << QColor(255, 255, 255) << QColor(255, 255, 255);
    QTest::newRow("downward") << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(0, 0, 0);
}

void GradientTest::overshootIsClampedToTheChannelRange()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(QColor, last);
    TGradient g;
    g.SetColorCount(2);
    g.SetLineSize(4);
    g.SetColor1(from);
    g.SetColor2(to);
    g.SetColor3(to);
    const QImage img = Paint(g, QSize(4, 10)); // segment 5, steps of 4
    QCOMPARE(QColor(img.pixel(1, 0)), from);
    QCOMPARE(QColor(img.pixel(1, 9)), last);
    for (const GradientBand& b : GradientBands(g, QRect(0, 0, 4, 10)))
        QVERIFY(b.Color.isValid());
}

void GradientTest::colourCountAboveTheListStopsAtTheLastColour()
{
    TGradient four = Make(TGradientStyle::gsLine, 4, 2);
    TGradient many = Make(TGradientStyle::gsLine, 200, 2);
    const QImage a = Paint(four, QSize(8, 80));
    const QImage b = Paint(many, QSize(8, 80));
    QCOMPARE(b, a);
    for (TGradientStyle s : {TGradientStyle::gsEllipse, TGradientStyle::gsRect}) {
        four.SetGradientStyle(s);
        many.SetGradientStyle(s);
        QCOMPARE(Paint(many, QSize(80, 80)), Paint(four, QSize(80, 80)));
    }
}

void GradientTest::degenerateSizesFinish_data()
{
    QTest::addColumn<TGradientStyle>("style");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<QSize>("size");
    const std::pair<const char*, TGradientStyle> styles[] = {{"line", TGradientStyle::gsLine},
                                                             {"ellipse", TGradientStyle::gsEllipse},
                                                             {"rect", TGradientStyle::gsRect},
                                                             {"custom", TGradientStyle::gsCustomRect}};
    for (const auto& [name, s] : styles) {
        QTest::addRow("%s, line size 0", name) << s << 0 << QSize(40, 30);
        QTest::addRow("%s, line size -5", name) << s << -5 << QSize(40, 30);
        QTest::addRow("%s, area smaller than the segments", name) << s << 1 << QSize(3, 2);
        QTest::addRow("%s, one pixel", name) << s << 1 << QSize(1, 1);
    }
}

void GradientTest::degenerateSizesFinish()
{
    QFETCH(TGradientStyle, style);
    QFETCH(int, lineSize);
    QFETCH(QSize, size);
    const TGradient g = Make(style, 4, lineSize);
    const QRect area(QPoint(0, 0), size);
    const std::vector<GradientBand> bands = GradientBands(g, area);
    // A non-positive step behaves as a step of 1 (it used to stand still for ever).
    const TGradient one = Make(style, 4, 1);
    QCOMPARE(bands.size(), GradientBands(one, area).size());
    QVERIFY(bands.size() <= size_t(std::max(size.width(), size.height())) + 1);
    for (const GradientBand& b : bands) {
        QVERIFY(b.Color.isValid()); // a zero-length segment used to divide by zero
        QVERIFY(area.contains(b.Box));
    }
}

void GradientTest::tinyAreaTakesOneColourPerPixel()
{
    // Two rows for four segments: each segment shrinks to one pixel instead of to
    // nothing, so the rows are the first two list colours, not a division by zero.
    const TGradient g = Make(TGradientStyle::gsLine, 4, 1);
    const QImage img = Paint(g, QSize(3, 2));
    for (int x = 0; x < 3; ++x) {
        QCOMPARE(QColor(img.pixel(x, 0)), g.Color1());
        QCOMPARE(QColor(img.pixel(x, 1)), g.Color2());
    }
    // The same for the shapes: a 4 x 4 area has room for two steps.
    for (TGradientStyle s : {TGradientStyle::gsEllipse, TGradientStyle::gsRect}) {
        const std::vector<GradientBand> bands = GradientBands(Make(s, 4, 1), QRect(0, 0, 4, 4));
        QCOMPARE(bands.size(), size_t(2));
        QCOMPARE(bands[0].Color, g.Color1());
        QCOMPARE(bands[1].Color, g.Color2());
    }
}

void GradientTest::ellipseAndRectangleShrinkTowardTheCentre()
{
    TGradient g = Make(TGradientStyle::gsRect, 2, 2);
    const QImage rect = Paint(g, QSize(40, 40));
    // Each rectangle runs to the bottom-right corner: that corner ends in the last
    // band's colour, the top-left corner keeps Color1.
    QCOMPARE(QColor(rect.pixel(0, 0)), g.Color1());
    QVERIFY(Distance(rect.pixel(39, 39), g.Color1()) > 100);
    QCOMPARE(rect.pixel(39, 39), rect.pixel(19, 19));

    g.SetGradientStyle(TGradientStyle::gsEllipse);
    const QImage ell = Paint(g, QSize(40, 40));
    QCOMPARE(ell.pixel(0, 0), kSentinel.rgb()); // outside the first ellipse
    QCOMPARE(QColor(ell.pixel(20, 1)), g.Color1());
    QVERIFY(Distance(ell.pixel(20, 20), g.Color1()) > 100);
}

void GradientTest::customStyleHandsEachStepToTheHandler()
{
    TGradient g = Make(TGradientStyle::gsCustomRect, 2, 4);
    const QRect area(0, 0, 40, 40);
    const std::vector<GradientBand> bands = GradientBands(g, area);
    std::vector<std::pair<QRect, QColor>> seen;
    g.OnDrawRect = [&seen](QPainter& p, const QRect& r) {
        seen.emplace_back(r, p.brush().color());
        QCOMPARE(p.pen().style(), Qt::NoPen);
        p.setPen(Qt::red); // must not leak into the next step
    };
    QImage img(area.size(), QImage::Format_RGB32);
    img.fill(kSentinel);
    QPainter p(&img);
    DrawGradient(p, area, g);
    p.end();
    QCOMPARE(seen.size(), bands.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        QCOMPARE(seen[i].first, bands[i].Box);
        QCOMPARE(seen[i].second, bands[i].Color);
    }
    QCOMPARE(img.pixel(5, 5), kSentinel.rgb()); // the handler drew nothing itself
}

void GradientTest::emptyAreaPaintsNothing()
{
    for (TGradientStyle s : {TGradientStyle::gsLine, TGradientStyle::gsEllipse, TGradientStyle::gsRect}) {
        const TGradient g = Make(s, 3, 2);
        QVERIFY(GradientBands(g, QRect(0, 0, 0, 10)).empty());
        QVERIFY(GradientBands(g, QRect(0, 0, 10, 0)).empty());
    }
}

void GradientTest::changesAreReported()
{
    TGradient g;
    int changes = 0;
    g.OnChange = [&changes](TGradient&) { ++changes; };
    g.SetLineSize(g.LineSize()); // unchanged: silent
    g.SetColor(7, Qt::red);     // no such colour: ignored
    QCOMPARE(changes, 0);
    g.SetLineSize(5);
    g.SetColor3(Qt::red);
    g.SetGradientStyle(TGradientStyle::gsRect);
    QCOMPARE(changes, 3);

    TGradient other;
    other.SetColorCount(1);
    other.SetLineDirection(TDirection::diVertical);
    g.Assign(other);
    QCOMPARE(changes, 4);
    QCOMPARE(g.ColorCount(), 1);
    QCOMPARE(g.LineDirection(), TDirection::diVertical);
    QCOMPARE(g.Color3(), other.Color3());
    QVERIFY(g.OnChange); // events are not copied
}

// Small gradients whose every band colour is worked out by hand: the colour moves by
// (target - start) / segment x line size after each band and is never reset, and the
// segment is the extent divided by the colour count. The areas are wide and short or
// narrow and tall, and lie away from the image's corner.
void GradientTest::lineBandsWorkedOutByHand_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lineSize");
    QTest::addColumn<QList<QColor>>("colours"); // Color1 .. Color4
    QTest::addColumn<QList<QColor>>("bands");   // one per line-size step, first to last
    // Horizontal bands over a height of 12: segment 4, moves of half a segment.
    QTest::newRow("horizontal, three segments")
        << int(TDirection::diHorizonal) << QSize(10, 12) << 3 << 2
        << QList<QColor>{QColor(0, 0, 0), QColor(120, 60, 30), QColor(0, 240, 0), QColor(200, 244, 100)}
        << QList<QColor>{QColor(0, 0, 0),    QColor(60, 30, 15),  QColor(120, 60, 30),
                         QColor(60, 150, 15), QColor(0, 240, 0),   QColor(100, 242, 50)};
    // Vertical bands over a width of 14: segment 7, steps of 3 cross the segment
    // boundary mid-band, so the second segment starts from the carried colour, and
    // blue overshoots and is held at 255.
    QTest::newRow("vertical, two segments")
        << int(TDirection::diVertical) << QSize(14, 6) << 2 << 3
        << QList<QColor>{QColor(0, 0, 0), QColor(70, 140, 210), QColor(70, 0, 210), QColor(9, 9, 9)}
        << QList<QColor>{QColor(0, 0, 0), QColor(30, 60, 90), QColor(60, 120, 180), QColor(90, 180, 255),
                         QColor(90, 120, 255)};
}

void GradientTest::lineBandsWorkedOutByHand()
{
    QFETCH(int, direction);
    QFETCH(QSize, size);
    QFETCH(int, count);
    QFETCH(int, lineSize);
    QFETCH(QList<QColor>, colours);
    QFETCH(QList<QColor>, bands);
    TGradient g;
    g.SetGradientStyle(TGradientStyle::gsLine);
    g.SetLineDirection(TDirection(direction));
    g.SetColorCount(std::uint8_t(count));
    g.SetLineSize(lineSize);
    for (int i = 0; i < 4; ++i)
        g.SetColor(i, colours[i]);
    const QRect area(QPoint(3, 5), size);
    QImage img(30, 30, QImage::Format_RGB32);
    img.fill(kSentinel);
    {
        QPainter p(&img);
        DrawGradient(p, area, g);
    }
    const bool horizontal = TDirection(direction) == TDirection::diHorizonal;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor want = kSentinel;
            if (area.contains(x, y)) {
                const int pos = horizontal ? y - area.top() : x - area.left();
                want = bands[pos / lineSize];
            }
            QVERIFY2(QColor(img.pixel(x, y)) == want,
                     qPrintable(QStringLiteral("(%1,%2): %3 want %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(QColor(img.pixel(x, y)).name(), want.name())));
        }
}

// A 12 x 8 rectangle gradient in steps of one: segment 12 / 2 / 2 = 3, four bands
// (until the position reaches 8 / 2), each from (pos, pos) to the bottom-right corner.
void GradientTest::rectangleAndEllipseBandsWorkedOutByHand()
{
    TGradient g;
    g.SetGradientStyle(TGradientStyle::gsRect);
    g.SetColorCount(2);
    g.SetLineSize(1);
    g.SetColor1(QColor(0, 0, 0));
    g.SetColor2(QColor(30, 60, 90));
    g.SetColor3(QColor(60, 0, 90));
    const QList<QColor> colours{QColor(0, 0, 0), QColor(10, 20, 30), QColor(20, 40, 60), QColor(30, 60, 90)};
    const QRect area(2, 4, 12, 8);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(kSentinel);
    {
        QPainter p(&img);
        DrawGradient(p, area, g);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor want = area.contains(x, y)
                                    ? colours[std::min({x - area.left(), y - area.top(), 3})]
                                    : kSentinel;
            QVERIFY2(QColor(img.pixel(x, y)) == want, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
        }
    // The ellipse walks the same colours in boxes shrinking from every side.
    g.SetGradientStyle(TGradientStyle::gsEllipse);
    const std::vector<GradientBand> bands = GradientBands(g, area);
    QCOMPARE(bands.size(), size_t(4));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(bands[size_t(i)].Ellipse);
        QCOMPARE(bands[size_t(i)].Box, QRect(2 + i, 4 + i, 12 - 2 * i, 8 - 2 * i));
        QCOMPARE(bands[size_t(i)].Color, colours[i]);
    }
}

} // namespace gradient_qtest

ZV_QTEST_MAIN(gradient_qtest::GradientTest)
#include "gradient_qtest.moc"

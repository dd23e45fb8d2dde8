// The scrolling credits: the still text 4 pixels below the top, the scroll positions
// from one line below the bottom edge until the text has left the top, the timer, and
// the picture the control shows.
#include "editor/ui/scrolling_credits.h"
#include "common/qtest_registry.h"

#include <QtTest>

namespace scrolling_credits_qtest {

using namespace zv;

namespace {

const QRgb Text = qRgb(255, 255, 0);
const QRgb Back = qRgb(0, 0, 64);
const QRgb Border = qRgb(255, 255, 255);

// A control whose lines are full blocks, so each line is a solid bar of text colour.
std::unique_ptr<TScrollingCredits> Blocks(int lines)
{
    auto c = std::make_unique<TScrollingCredits>();
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(14);
    c->SetCreditsFont(f);
    c->SetCreditsColor(QColor::fromRgb(Text));
    c->SetBackgroundColor(QColor::fromRgb(Back));
    c->SetBorderColor(QColor::fromRgb(Border));
    QStringList l;
    for (int i = 0; i < lines; ++i)
        l << QString(3, QChar(0x2588));
    c->SetCredits(l);
    return c;
}

// First and last row holding text colour in the middle column; -1 when none.
std::pair<int, int> TextRows(const QImage& img)
{
    int first = -1, last = -1;
    const int x = img.width() / 2;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) == Text) {
            if (first < 0)
                first = y;
            last = y;
        }
    return {first, last};
}

QImage Shown(TScrollingCredits& c)
{
    return c.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ScrollingCreditsTest : public QObject {
    Q_OBJECT
private slots:
    void defaults()
    {
        TScrollingCredits c;
        QCOMPARE(c.size(), QSize(305, 201));
        QCOMPARE(c.Interval(), 50u);
        QVERIFY(!c.Animate());
        QVERIFY(!c.TimerRunning());
        QCOMPARE(c.CreditsColor(), QColor(255, 255, 255));
        QCOMPARE(c.BackgroundColor(), QColor(0, 0, 0));
        QCOMPARE(c.BorderColor(), QColor(255, 255, 255));
        QVERIFY(c.Credits().isEmpty());
    }

    void stillTextStartsFourPixelsBelowTheTopInsideTheFrame()
    {
        auto c = Blocks(3);
        const QImage img = Shown(*c);
        QCOMPARE(img.size(), QSize(305, 201));
        const auto [first, last] = TextRows(img);
        // a full block fills the line from its top, give or take the face's rounding
        QVERIFY2(first >= TScrollingCredits::StillTop && first <= TScrollingCredits::StillTop + 2,
                 qPrintable(QString::number(first)));
        QVERIFY(last >= TScrollingCredits::StillTop + 3 * c->LineHeight() - 3);
        QVERIFY(last < TScrollingCredits::StillTop + 3 * c->LineHeight());
        for (const QPoint p : {QPoint(0, 0), QPoint(304, 200), QPoint(152, 0), QPoint(0, 100)})
            QCOMPARE(img.pixel(p), Border);
        QCOMPARE(img.pixel(20, 150), Back);
        // centred: as much background left of the block as right of it
        int left = 1, right = 303;
        while (left < 304 && img.pixel(left, 10) != Text)
            ++left;
        while (right > 0 && img.pixel(right, 10) != Text)
            --right;
        QVERIFY2(std::abs((left - 1) - (303 - right)) <= 2, qPrintable(QStringLiteral("%1 %2").arg(left).arg(right)));
    }

    void scrollStartsOneLineBelowTheBottomAndRises()
    {
        auto c = Blocks(2);
        const int h = c->LineHeight();
        c->SetAnimate(true);
        QCOMPARE(c->ScrollPos(), h + 201);
        QCOMPARE(TextRows(Shown(*c)).first, -1); // nothing shows yet
        for (int i = 0; i < h + 21; ++i)
            c->TimerTick();
        QCOMPARE(c->ScrollPos(), 180);
        const int first = TextRows(Shown(*c)).first;
        QVERIFY2(first >= 180 && first <= 182, qPrintable(QString::number(first)));
    }

    void scrollWrapsOnceTheTextHasLeftTheTop_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1;
        QTest::newRow("two lines") << 2;
        QTest::newRow("the about box's 38") << 38;
        QTest::newRow("no lines") << 0;
    }
    void scrollWrapsOnceTheTextHasLeftTheTop()
    {
        QFETCH(int, lines);
        auto c = Blocks(lines);
        const int h = c->LineHeight();
        c->SetAnimate(true);
        const int start = h + 201;
        // one pixel per step down to one pixel past the whole text's height above the top
        const int steps = start + lines * h + 1;
        for (int i = 0; i < steps; ++i)
            c->TimerTick();
        QCOMPARE(c->ScrollPos(), -(lines * h) - 1);
        QCOMPARE(TextRows(Shown(*c)).first, -1);
        c->TimerTick();
        QCOMPARE(c->ScrollPos(), start);
        c->TimerTick();
        QCOMPARE(c->ScrollPos(), start - 1);
    }

    void stoppingShowsTheStillTextAgain()
    {
        auto c = Blocks(2);
        c->SetAnimate(true);
        for (int i = 0; i < 150; ++i)
            c->TimerTick();
        QVERIFY(TextRows(Shown(*c)).first > 50);
        c->SetAnimate(false);
        QVERIFY(!c->TimerRunning());
        const int first = TextRows(Shown(*c)).first;
        QVERIFY(first >= TScrollingCredits::StillTop && first <= TScrollingCredits::StillTop + 2);
    }

    void timerRunsOnlyWhileAnimatingWithAnInterval()
    {
        auto c = Blocks(1);
        c->SetInterval(0);
        c->SetAnimate(true);
        QVERIFY(!c->TimerRunning());
        const int pos = c->ScrollPos();
        QTest::qWait(30);
        QCOMPARE(c->ScrollPos(), pos);
        c->SetInterval(5);
        QVERIFY(c->TimerRunning());
        QTRY_VERIFY(c->ScrollPos() < pos);
        c->SetInterval(0);
        QVERIFY(!c->TimerRunning());
        c->SetInterval(5);
        c->SetAnimate(false);
        QVERIFY(!c->TimerRunning());
        c->SetInterval(0xFFFFFFFFu); // far beyond what a timer holds: clamped, not negative
        QCOMPARE(c->Interval(), 0xFFFFFFFFu);
        c->SetAnimate(true);
        QVERIFY(c->TimerRunning());
    }
};

} // namespace scrolling_credits_qtest

ZV_QTEST_MAIN(scrolling_credits_qtest::ScrollingCreditsTest)
#include "scrolling_credits_qtest.moc"

// The skybox track bar reads downward and has no marks.
#include "editor/ui/trk_bar.h"
#include "common/qtest_registry.h"

#include <QStyleOptionSlider>
#include <QtTest>

namespace trk_bar_qtest {

using namespace zv;

namespace {

// Subclass only to reach the protected initStyleOption, so the test can ask the style where the
// thumb is drawn.
class ProbedBar : public TTrkBar {
public:
    QRect HandleRect()
    {
        QStyleOptionSlider o;
        initStyleOption(&o);
        // The rectangle follows this bar's current size, range and value, so it moves with each
        // setValue below.
        return style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderHandle, this);
    }
};

} // namespace

class TrkBarTest : public QObject {
    Q_OBJECT
private slots:
    void minimumAtTheTop();
};

void TrkBarTest::minimumAtTheTop()
{
    ProbedBar bar;
    QCOMPARE(bar.orientation(), Qt::Vertical);
    QCOMPARE(bar.tickPosition(), QSlider::NoTicks);
    bar.resize(30, 200);
    bar.setRange(0, 10);
    bar.setValue(0);
    // In a bar 200 pixels high, value 0 must put the thumb's centre above 50 and value 10 below
    // 150, which places the minimum at the top.
    const int top = bar.HandleRect().center().y();
    bar.setValue(10);
    const int bottom = bar.HandleRect().center().y();
    QVERIFY2(top < 50 && bottom > 150, qPrintable(QString("%1 %2").arg(top).arg(bottom)));

    // The Up key moves the thumb up, toward the minimum.
    bar.setValue(5);
    // One step each: Up takes 5 to 4, then two Down presses take 4 to 6.
    QTest::keyClick(&bar, Qt::Key_Up);
    QCOMPARE(bar.value(), 4);
    QTest::keyClick(&bar, Qt::Key_Down);
    QTest::keyClick(&bar, Qt::Key_Down);
    QCOMPARE(bar.value(), 6);
}

} // namespace trk_bar_qtest

ZV_QTEST_MAIN(trk_bar_qtest::TrkBarTest)
#include "trk_bar_qtest.moc"

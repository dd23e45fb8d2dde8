/*
 * Checks the strip of object icons returned by ObjectIconImage. Each of the IconCount cells must
 * be an 11 by 13 image with at least one pixel that is not fully transparent. No two cells may be
 * equal, and a number outside 0 to IconCount-1 must give a null image.
 */
#include "editor/sector/forms/object_icons.h"
#include "common/qtest_registry.h"
#include "editor/sector/sector_objects.h"

#include <QGuiApplication>
#include <QtTest>

namespace object_icons_qtest {

using namespace zv;

class ObjectIconsTest : public QObject {
    Q_OBJECT
private slots:
    // The icons are drawn into plain images, which needs no GUI application: this
    // test runs without one.
    void initTestCase() { QVERIFY(!qobject_cast<QGuiApplication*>(QCoreApplication::instance())); }

    void everyCellIsElevenByThirteenAndDrawn()
    {
        for (int i = 0; i < IconCount; ++i) {
            const QImage& img = ObjectIconImage(i);
            QCOMPARE(img.size(), QSize(11, 13));
            // The scan stops at the first pixel with a nonzero alpha, so a fully transparent cell
            // fails with its number in the message.
            bool painted = false;
            for (int y = 0; y < img.height() && !painted; ++y)
                for (int x = 0; x < img.width() && !painted; ++x)
                    painted = qAlpha(img.pixel(x, y)) != 0;
            QVERIFY2(painted, qPrintable(QStringLiteral("icon %1 is empty").arg(i)));
        }
    }

    void cellsArePairwiseDistinct()
    {
        for (int i = 0; i < IconCount; ++i)
            for (int j = i + 1; j < IconCount; ++j)
                QVERIFY2(ObjectIconImage(i) != ObjectIconImage(j), qPrintable(QStringLiteral("icons %1 and %2").arg(i).arg(j)));
    }

    void numbersOutsideTheStripGiveNoImage()
    {
        QVERIFY(ObjectIconImage(-1).isNull());
        QVERIFY(ObjectIconImage(IconCount).isNull());
        // 255 is checked as well as IconCount, the first number past the strip.
        QVERIFY(ObjectIconImage(255).isNull());
    }
};

} // namespace object_icons_qtest

// Runs the tests without a GUI application, as initTestCase requires.
ZV_QTEST_GUILESS_MAIN(object_icons_qtest::ObjectIconsTest)
#include "object_icons_qtest.moc"

// The owner buttons of the sector editor entry by entry: each button's race code, and
// the button shown down at opening for a sector of every owner; the fixed sizes of the
// window's parts.
#include "editor/core/map_model.h"
#include "common/qtest_registry.h"
#include "editor/sector/forms/sector_window.h"
#include "sector/sector_dialog_test.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace window_tables_qtest {

using namespace zv;

namespace {

constexpr int Col = 6, Row = 9;
// Rase1 .. Rase10: the race codes they give.
constexpr int Tags[10] = {1, 2, 3, 4, 5, 6, 7, 8, 14, 10};

std::unique_ptr<MapModel> MakeModel(int race)
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    m->SectorTable[Col][Row].Race = static_cast<uint8_t>(race);
    m->MapSaved = true;
    return m;
}

} // namespace

class WindowTablesTest : public test::SectorDialogTest {
    Q_OBJECT
private slots:
    void initTestCase() { StartEnglish(); }

    void ownerButtonsGiveTheirRace()
    {
        OpenSector(MakeModel(3), Col, Row);
        TSector w(nullptr, *model_, *ws_);
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}) {
            auto* b = w.findChild<QToolButton*>(QStringLiteral("Rase%1").arg(i + 1));
            QVERIFY(b);
            model_->MapSaved = true;
            b->click();
            QCOMPARE(int(model_->SectorTable[Col][Row].Race), Tags[i]);
            QVERIFY(!model_->MapSaved);
            QVERIFY(b->isChecked());
        }
    }

    void theOwnersButtonIsDownAtOpening()
    {
        for (int i = 0; i < 10; ++i) {
            OpenSector(MakeModel(Tags[i]), Col, Row);
            TSector w(nullptr, *model_, *ws_);
            for (int k = 0; k < 10; ++k) {
                auto* b = w.findChild<QToolButton*>(QStringLiteral("Rase%1").arg(k + 1));
                QVERIFY(b);
                QVERIFY2(b->isChecked() == (k == i), qPrintable(QStringLiteral("owner %1 button %2").arg(Tags[i]).arg(k + 1)));
            }
        }
    }

    // The tool bar, the race panel and its buttons, the status panels: each fixed size
    // as the window is laid out. The coordinate panels are widened alike to hold the
    // widest coordinate; the empty last panel keeps its own width; the description panel
    // stretches.
    void fixedSizesOfTheWindowsParts()
    {
        OpenSector(MakeModel(3), Col, Row);
        TSector w(nullptr, *model_, *ws_);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* sys = w.findChild<QWidget*>(QStringLiteral("SysPanel"));
        auto* p1 = w.findChild<QWidget*>(QStringLiteral("P1"));
        QVERIFY(sys && p1);
        QCOMPARE(sys->height(), 30);
        QCOMPARE(p1->width(), 246);
        for (int i = 1; i <= 10; ++i) {
            auto* b = w.findChild<QToolButton*>(QStringLiteral("Rase%1").arg(i));
            QVERIFY(b);
            QCOMPARE(b->size(), QSize(24, 24));
        }
        QLabel* panel[5] = {};
        for (int i = 0; i < 5; ++i) {
            panel[i] = w.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
            QVERIFY(panel[i]);
        }
        const int coordinate = std::max(75, panel[0]->fontMetrics().horizontalAdvance(QStringLiteral("X=-9673.337")) + 8);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(panel[i]->width(), coordinate);
        QCOMPARE(panel[4]->width(), 50);
        // The description panel takes the rest of the bar.
        QVERIFY(panel[3]->width() >= 100);
    }
};

} // namespace window_tables_qtest

ZV_QTEST_MAIN(window_tables_qtest::WindowTablesTest)
#include "window_tables_qtest.moc"

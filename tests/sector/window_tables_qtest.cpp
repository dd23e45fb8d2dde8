// The owner buttons of the sector editor entry by entry: each button's race code, and
// the button shown down at opening for a sector of every owner.
#include "editor/core/map_model.h"
#include "editor/sector/forms/sector_window.h"
#include "sector/sector_dialog_test.h"

#include <QToolButton>
#include <QtTest>

#include <memory>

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
};

QTEST_MAIN(WindowTablesTest)
#include "window_tables_qtest.moc"

// The object properties dialog on the offscreen platform, each mend with the object it
// names: ship 57 and station 255 among look-alike names, a fighter of group 0, a
// station whose type changes kind, a gate whose new target is refused.
#include "editor/core/language.h"
#include "common/qtest_registry.h"
#include "editor/core/map_model.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/sector/forms/obj_prop.h"
#include "editor/sector/sector_handover.h"
#include "sector/sector_dialog_test.h"
#include "sector/sector_fixture.h"
#include "core/text_room.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace obj_prop_qtest {

using namespace zv;

namespace {

constexpr int Col = 3, Row = 4;
constexpr int TCol = 6, TRow = 2;

std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    // Names that repeat, as the game's text file has them, and empty ones.
    m->Names.StationTypeNames.assign(263, "Dock");
    m->Names.ShipTypeNames.assign(102, "");
    m->Names.TradeProductNames = {"Ore", "Food"};
    m->Names.RaceProductNames = {"A", "B", "C", "D", "E"};
    m->SectorTable[Col][Row].Race = 1;
    m->SectorTable[TCol][TRow].Race = 2;
    m->SectorTexts[TCol][TRow].Name = "Far";
    TObjectBlock& b = m->ObjectTable[Col][Row];
    b.Ships[0] = TShipRec{0, 0, 0, 7, 57, 0, 0, 0};  // ship 57
    b.Ships[1] = TShipRec{0, 0, 0, 1, 0, 0, 0, 0};   // a carrier of group 0
    b.Ships[2] = TShipRec{0, 0, 0, 1, 4, 0, 0, 0};   // a fighter of group 0
    b.Ships[3] = TShipRec{0, 0, 0, 1, 1, 5, 0, 0};   // a carrier of group 5
    m->SectorTable[Col][Row].ShipCount = 4;
    b.Stations[0] = TStationRec{0, 0, 0, 6, 255, 0, 5, 0, 0, 0, 0, 0};
    b.Stations[1] = TStationRec{0, 0, 0, 1, 3, 0b11, 5, 0, 0, 0, 0, 0}; // a shipyard
    m->SectorTable[Col][Row].StationCount = 2;
    b.Gates[0] = TGateRec{0, 0, 1000, GateJump, 4, TCol, TRow, 4, 0x777, 0, 0};
    m->SectorTable[Col][Row].GateCount = 1;
    m->ObjectTable[TCol][TRow].Gates[0] = TGateRec{0, 0, 0, GateJump, 4, Col, Row, 4, 0, 0, 0};
    m->SectorTable[TCol][TRow].GateCount = 1;
    m->MapSaved = true;
    return m;
}

} // namespace

class ObjPropTest : public test::SectorDialogTest {
    Q_OBJECT

    std::unique_ptr<TObjProp> Open(int code)
    {
        ws_->State.SelectedObject = code;
        return std::make_unique<TObjProp>(nullptr, *model_, *ws_);
    }

private slots:
    void initTestCase() { StartEnglish(); }

    void init()
    {
        OpenSector(MakeModel(), Col, Row);
    }

    void typesAreChosenByTheirIndexNotTheirName()
    {
        auto d = Open(2000); // ship 57: 55 to 58 share one name
        QCOMPARE(d->Box1->currentIndex(), 6);
        QCOMPARE(d->Box2->currentIndex(), 7);
        d->Btn1->click();
        QCOMPARE(ws_->WorkShips[0].ShipType, 57);
        auto s = Open(1000); // station 255: 254 and 255 share one name
        QCOMPARE(s->Box2->currentIndex(), 1);
        s->Btn1->click();
        QCOMPARE(ws_->WorkStations[0].StationType, 255);
        QCOMPARE(ws_->WorkStations[0].Race, 6);
        QVERIFY(!model_->MapSaved);
    }

    void aFighterOfGroupZeroOpensUnassignedAndJoiningGivesTheCarrierAGroup()
    {
        auto d = Open(2002);
        QVERIFY(d->Check->isEnabled());
        QVERIFY(!d->Check->isChecked());
        QVERIFY(!d->Box3->isEnabled());
        QCOMPARE(d->Box3->count(), 2);
        d->Check->setChecked(true);
        QVERIFY(d->Box3->isEnabled());
        d->Box3->setCurrentIndex(0); // the carrier of group 0, in slot 1
        QCOMPARE(d->Box3->currentData().toInt(), 1);
        d->Btn1->click();
        QCOMPARE(ws_->WorkShips[1].Group, 1);
        QCOMPARE(ws_->WorkShips[2].Group, 1);
        QCOMPARE(ws_->WorkShips[3].Group, 5);
    }

    void aCarrierKeepsItsGroup()
    {
        auto d = Open(2003);
        QVERIFY(!d->Check->isEnabled());
        d->Btn1->click();
        QCOMPARE(ws_->WorkShips[3].Group, 5);
    }

    void changingTheTypeToAnotherKindRefreshesTheProductPage()
    {
        auto d = Open(1001);
        QVERIFY(d->ProductPageShown());
        QCOMPARE(d->Page1->tabText(1), QStringLiteral("Shipyard"));
        QCOMPARE(d->List1->count(), 47);
        QCOMPARE(d->List1->item(1)->checkState(), Qt::Checked);
        d->Box2->setCurrentIndex(0); // a trading station
        emit d->Box2->activated(0);
        QVERIFY(d->ProductPageShown());
        QCOMPARE(d->List1->count(), 3);
        QCOMPARE(d->List1->item(1)->checkState(), Qt::Unchecked);
        d->List1->item(2)->setCheckState(Qt::Checked);
        d->Box2->setCurrentIndex(4); // a kind without products
        emit d->Box2->activated(4);
        QVERIFY(!d->ProductPageShown());
        d->Btn1->click();
        QCOMPARE(ws_->WorkStations[1].StationType, 4);
        QCOMPARE(ws_->WorkStations[1].Products, uint64_t{0});
    }

    void aRaceChangeClearsProductsAndWaitsForAType()
    {
        auto d = Open(1001);
        d->Box1->setCurrentIndex(2);
        emit d->Box1->activated(2);
        QVERIFY(!d->Btn1->isEnabled());
        QVERIFY(!d->ProductPageShown());
        d->Box2->setCurrentIndex(2); // race 3's shipyard 104
        emit d->Box2->activated(2);
        QVERIFY(d->Btn1->isEnabled());
        QVERIFY(d->ProductPageShown());
        d->Btn1->click();
        QCOMPARE(ws_->WorkStations[1].StationType, 104);
        QCOMPARE(ws_->WorkStations[1].Products, uint64_t{0});
    }

    // A target named with megabytes shows the start of its name; the map keeps it whole.
    void aVeryLongTargetNameIsCut()
    {
        const std::string name = "Far" + std::string(3 << 20, 'f');
        model_->SectorTexts[TCol][TRow].Name = name;
        auto d = Open(0);
        const QString shown = d->L13->text();
        QVERIFY2(shown.size() <= OneLineTextLimit, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(QStringLiteral("Farfff")));
        QCOMPARE(model_->SectorTexts[TCol][TRow].Name, name);
    }

    // The target's name is shortened with "..." to the width of its place, never cut
    // mid-letter; a name that fits shows whole.
    void theTargetNameIsShortenedToItsPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("fits") << "Far Reach" << true;
        QTest::newRow("some words too long")
            << "Far Reaches of the Outer Rim, beyond the Veil and the Long Drift" << false;
        QTest::newRow("one long word") << QString(300, QLatin1Char('W')) << false;
    }
    void theTargetNameIsShortenedToItsPlace()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        model_->SectorTexts[TCol][TRow].Name = name.toStdString();
        auto d = Open(0);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->Page1->setCurrentIndex(2);
        const QString shown = d->L13->text();
        QVERIFY(d->L13->fontMetrics().horizontalAdvance(shown) <= d->L13->contentsRect().width());
        if (whole) {
            QCOMPARE(shown, name);
            return;
        }
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 10, qPrintable(shown));
        QCOMPARE(shown.chopped(1), name.left(shown.size() - 1));
    }

    // A carrier's long name gives way to its group in the list a fighter joins from:
    // carriers of one type differ only there.
    void aCarriersLongNameGivesWayToItsGroup()
    {
        for (const std::string& name : {"Ark" + std::string(120, 'a'), "Ark" + std::string(3 << 20, 'a')}) {
            model_->CustomNames = {"50000=" + name};
            ws_->WorkShips[3].NameId = 50000;
            auto d = Open(2002);
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d.get()));
            QCOMPARE(d->Box3->count(), 2);
            QCOMPARE(d->Box3->itemData(1).toInt(), 3);
            const QString shown = d->Box3->itemText(1);
            const QString after = QStringLiteral(" [id=5]");
            QVERIFY2(shown.endsWith(QChar(0x2026) + after) && shown.size() > 10 + after.size(), qPrintable(shown));
            const QString start = shown.chopped(after.size() + 1);
            QCOMPARE(start, QString::fromStdString(name.substr(0, static_cast<size_t>(start.size()))));
            QVERIFY(d->Box3->fontMetrics().horizontalAdvance(shown) < d->Box3->width());
            // A short one shows whole.
            QCOMPARE(d->Box3->itemText(0), QStringLiteral(" [id=0]"));
        }
    }

    // The target's name and a carrier's name are cut to the longest start Qt shows
    // whole in their places: the label by its size hint, the combo box by what it paints.
    void namesKeepAsMuchAsTheirPlacesShow()
    {
        const std::string name = "Far Reaches of the Outer Rim, beyond the Veil and the Long Drift, where no gate leads "
                                 "and the suns burn low";
        model_->SectorTexts[TCol][TRow].Name = name;
        auto gate = Open(0);
        gate->show();
        QVERIFY(QTest::qWaitForWindowExposed(gate.get()));
        gate->Page1->setCurrentIndex(2);
        const QString target = gate->L13->text();
        QVERIFY2(target.endsWith(QChar(0x2026)), qPrintable(target));
        QVERIFY2(test::FitsLabel(gate->L13, target), qPrintable(target));
        QVERIFY2(!test::FitsLabel(gate->L13, test::OneLetterMore(target, QString::fromStdString(name))),
                 qPrintable(target));

        // Narrow letters where the name is cut, after starts of several widths: one of
        // them ends within a pixel or two of the room.
        for (const QString& start : {QStringLiteral("Ark "), QStringLiteral("Ark W"), QStringLiteral("Ark Wx"),
                                     QStringLiteral("Ark Wxo"), QStringLiteral("Ark WxoW")}) {
            const QString carrierName = start + QString(150, QLatin1Char('i'));
            model_->CustomNames = {"50000=" + carrierName.toStdString()};
            ws_->WorkShips[3].NameId = 50000;
            auto fighter = Open(2002);
            fighter->show();
            QVERIFY(QTest::qWaitForWindowExposed(fighter.get()));
            const QString carrier = fighter->Box3->itemText(1);
            const QString full = carrierName + QStringLiteral(" [id=5]");
            QVERIFY2(carrier.contains(QChar(0x2026)), qPrintable(carrier));
            QVERIFY2(test::FitsCombo(fighter->Box3, carrier), qPrintable(carrier));
            QVERIFY2(!test::FitsCombo(fighter->Box3, test::OneLetterMore(carrier, full)), qPrintable(carrier));
        }
    }

    void aGateTargetIsCheckedOnlyWhenItChanges()
    {
        auto d = Open(0);
        QVERIFY(d->Page1->isTabVisible(2));
        QVERIFY(d->EditSX->isEnabled());
        QVERIFY(d->Btn1->isEnabled());
        QCOMPARE(d->L13->text(), QStringLiteral("Far"));
        d->EditSX->setValue(0);
        QVERIFY(!d->Btn1->isEnabled());
        QCOMPARE(d->Reason->text(), QStringLiteral("The target cell holds no sector."));
        d->EditSX->setValue(Col);
        d->EditSY->setValue(Row);
        QVERIFY(!d->Btn1->isEnabled());
        d->EditSX->setValue(TCol);
        d->EditSY->setValue(TRow);
        QVERIFY(d->Btn1->isEnabled());
        QVERIFY(d->Reason->text().isEmpty());
        // Unchanged fields keep the exact position and the yaw.
        d->Btn1->click();
        QCOMPARE(ws_->WorkGates[0].Z, 1000);
        QCOMPARE(ws_->WorkGates[0].Alpha, 0x777);
        QCOMPARE(model_->SectorTable[TCol][TRow].GateCount, 1);
    }

    void aGateIntoAFullSectorCanStillBeMoved()
    {
        // Its partner is one of the 16: the stored target itself is never refused.
        model_->SectorTable[TCol][TRow].GateCount = MaxGates;
        auto d = Open(0);
        QVERIFY(d->Btn1->isEnabled());
        QVERIFY(d->Reason->text().isEmpty());
        d->EditZ->setValue(-30);
        d->Btn1->click();
        QCOMPARE(ws_->WorkGates[0].Z, -30 * UnitsPerKm);
        QCOMPARE(ws_->WorkGates[0].Alpha, GateYawFromPosition(0, 0, -30 * UnitsPerKm));
        QCOMPARE(model_->SectorTable[TCol][TRow].GateCount, MaxGates);
    }

    void anImportedGateTargetCannotBeEdited()
    {
        ws_->WorkGates[0].TargetX = 255;
        ws_->WorkGates[0].TargetY = 255;
        auto d = Open(0);
        QVERIFY(!d->EditSX->isEnabled());
        QVERIFY(!d->EditSY->isEnabled());
        d->EditZ->setValue(20);
        d->Btn1->click();
        QCOMPARE(ws_->WorkGates[0].TargetX, 255);
        QCOMPARE(ws_->WorkGates[0].Z, 20 * UnitsPerKm);
        QCOMPARE(model_->SectorTable[TCol][TRow].GateCount, 1);
    }

    // Every gate shows its own target: the cell's numbers and, on the grid, its name;
    // only a jump gate inside the table can be edited, and only its page says that a
    // partner gate is placed in the target.
    void theTargetPageShowsTheStoredTarget_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tx");
        QTest::addColumn<int>("ty");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QString>("name");
        QTest::newRow("jump gate") << int(GateJump) << TCol << TRow << true << "Far";
        QTest::newRow("north gate") << int(GateNorth) << TCol << TRow << false << "Far";
        QTest::newRow("south gate") << int(GateSouth) << TCol << TRow << false << "Far";
        QTest::newRow("west gate") << int(GateWest) << TCol << TRow << false << "Far";
        QTest::newRow("east gate of an unnamed cell") << int(GateEast) << 1 << 7 << false << "Unnamed sector";
        QTest::newRow("broken gate") << int(GateBroken) << TCol << TRow << false << "Far";
        QTest::newRow("broken gate off the grid") << int(GateBroken) << 25 << 255 << false << "";
        QTest::newRow("jump gate one column past the grid") << int(GateJump) << MaxCols << 3 << false << "";
        QTest::newRow("jump gate one row past the grid") << int(GateJump) << 2 << MaxRows << false << "";
    }
    void theTargetPageShowsTheStoredTarget()
    {
        QFETCH(int, kind);
        QFETCH(int, tx);
        QFETCH(int, ty);
        QFETCH(bool, editable);
        QFETCH(QString, name);
        TWorkGate& g = ws_->WorkGates[0];
        g.GateKind = static_cast<uint8_t>(kind);
        g.TargetX = static_cast<uint8_t>(tx);
        g.TargetY = static_cast<uint8_t>(ty);
        auto d = Open(0);
        QVERIFY(d->Page1->isTabVisible(2));
        QCOMPARE(d->EditSX->value(), tx);
        QCOMPARE(d->EditSY->value(), ty);
        QCOMPARE(d->L13->text(), name);
        QCOMPARE(d->EditSX->isEnabled(), editable);
        QCOMPARE(d->EditSY->isEnabled(), editable);
        QVERIFY(d->Btn1->isEnabled());
        QCOMPARE(d->Info->text(), editable ? QStringLiteral("The gate leads into the target sector shown above. "
                                                             "Its partner gate there is placed for you.")
                                           : QString());
        QCOMPARE(d->Img1->isVisibleTo(d->TS3), editable);
    }

    void cancelWritesNothing()
    {
        const test::SectorSnapshot before(*model_, *ws_);
        auto d = Open(1001);
        d->List1->item(0)->setCheckState(Qt::Checked);
        d->Shields->setValue(9);
        d->Deb->setChecked(true);
        d->EditX->setValue(3);
        d->Box1->setCurrentIndex(2);
        emit d->Box1->activated(2);
        d->Btn2->click();
        const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before);
        QVERIFY2(changed.empty(), changed.c_str());
    }
};

} // namespace obj_prop_qtest

ZV_QTEST_MAIN(obj_prop_qtest::ObjPropTest)
#include "obj_prop_qtest.moc"

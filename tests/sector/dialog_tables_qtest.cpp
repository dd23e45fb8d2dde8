// The lists of the sector editor's dialogs entry by entry: the special objects' kinds
// and owners with the owner list greyed from the fourth kind on (every kind, so the
// boundary shows), the station and ship lists of the add dialog for every race and
// the wizard's station lists for every race it offers.
#include "editor/core/language.h"
#include "common/qtest_registry.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/generator_dialogs.h"
#include "editor/sector/forms/obj_name.h"
#include "editor/sector/forms/obj_prop.h"
#include "editor/sector/forms/sector_look_dialog.h"
#include "editor/sector/sector_workspace.h"
#include "sector/sector_dialog_test.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace dialog_tables_qtest {

using namespace zv;

namespace {

constexpr int Col = 5, Row = 8;

std::unique_ptr<MapModel> NamedModel()
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    for (int i = 0; i < 263; ++i)
        m->Names.StationTypeNames.push_back("Station " + std::to_string(i));
    for (int i = 0; i < 102; ++i)
        m->Names.ShipTypeNames.push_back("Ship " + std::to_string(i));
    m->SectorTable[Col][Row].Race = 4;
    return m;
}

QStringList Items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList Named(const char* prefix, int first, int last)
{
    QStringList out;
    for (int code = first; code <= last; ++code)
        out << QStringLiteral("%1 %2").arg(QLatin1String(prefix)).arg(code);
    return out;
}

// The owners of special objects as the game names them, race codes 1 to 9 and the
// unknown owner.
const char* const GameOwners[10] = {"Корван", "Тешар",   "Варнек", "Олумбри", "Квесса",
                                    "Мехракс", "Жирр", "Пираты", "Велуны",  "Неизвестно"};

} // namespace

class DialogTablesTest : public test::SectorDialogTest {
    Q_OBJECT

private slots:
    // Every dialog of the editor: its window name, its fixed client size where the
    // design gives one, the 11-pixel dialog font, and a close box on all but the
    // station wizard, which has no border icons.
    void everyDialogHasItsNameSizeFontAndBorderIcons()
    {
        MapModel model;
        SectorWorkspace ws;
        ws.WorkStations[0].Used = 1;
        ws.WorkStations[0].Race = 1;
        ws.WorkStations[0].StationType = 3;
        ws.State.SelectedObject = 1000;
        struct Case {
            const char* name;
            std::function<QDialog*()> make;
            QSize size; // empty: not fixed by the design
            bool closeBox;
        };
        const Case cases[] = {
            {"ObjAdd", [&] { return new TObjAdd(nullptr, model, ws, 0, 1); }, {418, 308}, true},
            {"AddSpec", [&] { return new TAddSpec(nullptr, model); }, {426, 159}, true},
            {"AddSysObj", [&] { return new TAddSysObj(nullptr, 0); }, {414, 256}, true},
            {"ObjName", [&] { return new TObjName(nullptr, model, ws); }, {422, 397}, true},
            {"ObjProp", [&] { return new TObjProp(nullptr, model, ws); }, {}, true},
            {"VisSect", [&] { return new TVisSect(nullptr, model, 0, 0, QString()); }, {}, true},
            {"AstField", [&] { return new TAstField(nullptr, {0, 0, 100, 60}, 1, false, 255); }, {}, true},
            {"Wizard", [&] { return new TWizard(nullptr, model); }, {508, 281}, false},
        };
        for (const Case& c : cases) {
            const std::unique_ptr<QDialog> d(c.make());
            const QByteArray what = c.name;
            QVERIFY2(d->objectName() == QLatin1String(c.name), what);
            QVERIFY2(d->minimumSize() == d->maximumSize(), what);
            if (!c.size.isEmpty())
                QVERIFY2(d->minimumSize() == c.size, what + ": " + QByteArray::number(d->minimumWidth()) + " x "
                                                          + QByteArray::number(d->minimumHeight()));
            QVERIFY2(d->font().pixelSize() == 11, what);
            QVERIFY2(d->windowFlags() & Qt::WindowTitleHint, what);
            QVERIFY2(bool(d->windowFlags() & Qt::WindowCloseButtonHint) == c.closeBox, what);
            QVERIFY2(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)), what);
        }
    }

    void initTestCase() { StartEnglish(); }
    void init() { OpenSector(NamedModel(), Col, Row); }

    void specialKindsGreyTheOwnerFromTheFourthOn()
    {
        TAddSpec d(nullptr, *model_);
        QCOMPARE(Items(d.Box2), Named("Ship", 65, 101));
        QCOMPARE(d.Box1->count(), 10);
        d.Box1->setCurrentIndex(7);
        // Every kind in turn, up and back down across the boundary.
        QList<int> order;
        for (int i = 0; i <= 36; ++i)
            order << i;
        for (int i = 36; i >= 0; --i)
            order << i;
        for (int kind : order) {
            d.Box2->setCurrentIndex(kind);
            const bool owned = kind <= 2; // the special ships 65, 66 and 67
            QVERIFY2(d.Box1->isEnabled() == owned, qPrintable(QString::number(kind)));
            QVERIFY2(d.L4->isEnabled() == owned, qPrintable(QString::number(kind)));
            QCOMPARE(d.Box1->currentIndex(), 7);
        }
    }

    void specialOwnersInTheGameWordsWhereTheFileHasNone()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("bare.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Language]\nLocaleID=1049\nZvLangID=7\n");
        f.close();
        Language::Active().StartUp(dir.path(), 1049);
        QStringList game;
        for (const char* owner : GameOwners)
            game << QString::fromUtf8(owner);
        {
            TAddSpec d(nullptr, *model_);
            QCOMPARE(Items(d.Box1), game);
        }
        // The Russian file names them as its other owner lists do.
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1049);
        {
            TAddSpec d(nullptr, *model_);
            const QStringList russian = {"Корваны", "Тешар", "Варнеки", "Олумбри", "Квесса",
                                         "Мехраксы", "Жирры", "Пираты", "Велун", "Неизвестные"};
            QCOMPARE(Items(d.Box1), russian);
        }
        StartEnglish();
    }

    void stationAndShipListsOfEveryRace()
    {
        // Race codes 1 to 9: the station and ship codes each race's list holds.
        const struct { int sFirst, sLast, shFirst, shLast; } lists[9] = {
            {0, 51, 0, 8},       {52, 101, 9, 17},   {102, 151, 18, 26}, {152, 202, 27, 35}, {203, 253, 36, 44},
            {254, 257, 45, 49}, {258, 258, 50, 58}, {259, 260, 59, 62}, {261, 262, 63, 64},
        };
        TObjAdd stations(nullptr, *model_, *ws_, 1, 4);
        TObjAdd ships(nullptr, *model_, *ws_, 2, 4);
        QCOMPARE(stations.Box1->count(), 9);
        QCOMPARE(ships.Box3->count(), 9);
        // Up through the races and back, so a list that is not refilled shows.
        QList<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0};
        for (int i : order) {
            stations.Box1->setCurrentIndex(i);
            emit stations.Box1->activated(i);
            QCOMPARE(Items(stations.Box2), Named("Station", lists[i].sFirst, lists[i].sLast));
            QCOMPARE(stations.Box2->currentIndex(), 0);
            ships.Box3->setCurrentIndex(i);
            emit ships.Box3->activated(i);
            QCOMPARE(Items(ships.Box4), Named("Ship", lists[i].shFirst, lists[i].shLast));
            QCOMPARE(ships.Box4->currentIndex(), 0);
        }
    }

    void wizardStationListsOfEveryRace()
    {
        const std::pair<int, int> lists[5] = {{0, 51}, {52, 101}, {102, 151}, {152, 202}, {203, 253}};
        TWizard w(nullptr, *model_);
        QCOMPARE(w.RaseList->count(), 5);
        for (int i : {0, 1, 2, 3, 4, 3, 2, 1, 0}) {
            w.RaseList->setCurrentIndex(i);
            QStringList got;
            for (int row = 0; row < w.FabList->count(); ++row)
                got << w.FabList->item(row)->text();
            QCOMPARE(got, Named("Station", lists[i].first, lists[i].second));
        }
        // The last entry of a race's list is its last code.
        w.RaseList->setCurrentIndex(3);
        w.FabList->setCurrentRow(w.FabList->count() - 1);
        w.FabListDblClick();
        w.FabList->setCurrentRow(0);
        w.FabListDblClick();
        const auto live = w.Choice().Live();
        QCOMPARE(live.size(), size_t(2));
        QCOMPARE(live[0].StationType, 202);
        QCOMPARE(live[1].StationType, 152);
        QCOMPARE(live[1].Race, 4);
    }
};

} // namespace dialog_tables_qtest

ZV_QTEST_MAIN(dialog_tables_qtest::DialogTablesTest)
#include "dialog_tables_qtest.moc"

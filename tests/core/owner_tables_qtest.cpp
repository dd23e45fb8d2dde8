// The main window's owner commands entry by entry: the race code each tool button and
// each item of the add-sector menu gives the selected sector.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/sector_grid.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace owner_tables_qtest {

using namespace zv;

// Each test slot gets a fresh temporary folder from init, and the fake asker and dialogs are
// handed to the window test set-up there; cleanup ends the window test after every slot.
class OwnerTablesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    void everyOwnerCommandGivesItsRace()
    {
        // Each row pairs a tool button with an add-sector menu item, and both must give the same
        // race code; the codes are not consecutive: the player gives 10, the unknown owner 14, and
        // no row gives 9.
        const struct { const char *Button, *Item; int Race; } owners[] = {
            {"RaseCorvan", "AddCorvan", 1}, {"RaseTeshar", "AddTeshar", 2},   {"RaseVarnek", "AddVarnek", 3},
            {"RaseOlumbri", "AddOlumbri", 4}, {"RaseQuessa", "AddQuessa", 5}, {"RaseMechrax", "AddMechrax", 6},
            {"RaseZhirr", "AddZhirr", 7},   {"RasePirate", "AddPirate", 8},   {"RaseUnknown", "AddUnknown", 14},
            {"RasePlayer", "AddPlayer", 10},
        };
        auto w = test::MakeTestWindowWithMap(asker_);
        w->Grid()->SetCurrentCell(11, 4);
        for (const auto& o : owners)
            for (const char* name : {o.Button, o.Item}) {
                QAction* a = w->Action(QString::fromLatin1(name));
                QVERIFY2(a, name);
                // The race is set back to 0 before every trigger, so a command that changes
                // nothing fails here instead of passing on the code left by the command before it.
                w->Model().SectorTable[11][4].Race = 0;
                a->trigger();
                QVERIFY2(int(w->Model().SectorTable[11][4].Race) == o.Race, name);
            }
    }
};

} // namespace owner_tables_qtest

ZV_QTEST_MAIN(owner_tables_qtest::OwnerTablesTest)
#include "owner_tables_qtest.moc"

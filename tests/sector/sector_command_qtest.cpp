// Opening the sector editor from the main window (double click, Ctrl+Enter) and what
// the map holds after the editor ended, normally or by an error.
#include "editor/core/forms/main_window.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/map_routines.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/look_generator_commands.h"
#include "editor/sector/forms/sector_commands_attach.h"
#include "editor/sector/forms/sector_edit_commands.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_geometry.h"
#include "core/fake_answers.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace sector_command_qtest {

using namespace zv;
using namespace zv::test;

namespace {

// The cell the editor opens on, shown as "[2, 3]" in the window title.
constexpr int Col = 2, Row = 3;
// Positions below are written in pixels times U, so the stations lie 20 pixels apart.
constexpr int32_t U = UnitsPerPixel;

// Three stations in a row 20 pixels apart and a jump gate to (10, 10); a sector there.
void FillMap(MapModel& m)
{
    // The race marks the edited cell and the gate's target cell (10, 10).
    m.SectorTable[Col][Row].Race = 1;
    m.SectorTable[10][10].Race = 2;
    TObjectBlock& b = m.ObjectTable[Col][Row];
    for (int i = 0; i < 3; ++i)
        b.Stations[static_cast<size_t>(i)] = TStationRec{(20 * i) * U, 7, 10 * U, 1, static_cast<int16_t>(i),
                                                         0x1122334455667788ull, 2, 0, 0, 11, 22, 33};
    m.SectorTable[Col][Row].StationCount = 3;
    // Gate 4 leads to (10, 10), where gate 4 leads back; this pair is what the link rebuild
    // counts.
    b.Gates[0] = TGateRec{-20 * U, 0, -20 * U, GateJump, 4, 10, 10, 4, 90, 0, 0};
    m.SectorTable[Col][Row].GateCount = 1;
    TGateRec& back = m.ObjectTable[10][10].Gates[0];
    back = TGateRec{0, 0, 0, GateJump, 4, Col, Row, 4, 0, 0, 0};
    m.SectorTable[10][10].GateCount = 1;
    // XMLFound enables the editor command (see withoutTheNameListsTheEditorStaysClosed); MapSaved
    // starts set, so a test can tell whether the editor marked a change.
    m.XMLFound = true;
    m.MapSaved = true;
}

// The screen point at the centre of a station's drawn rectangle at zoom 1, where a press hits it.
QPoint CentreOf(const TWorkStation& s) { const ViewPoint c = DrawnCentre(s.TopRect, 1); return {c.X, c.Y}; }

} // namespace

class SectorCommandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Record the messages the program shows and the dialogs it opens, in place of real modal
    // boxes.
    FakeAsker asker_;
    FakeDialogs dialogs_;
    std::unique_ptr<TMapEdit> w_;
    // Counts editor runs, so a test can prove the editor opened, or did not.
    int runs_ = 0;

    // Shows the editor window as the modal loop would and hands it to `act`.
    void RunWith(std::function<void(TSector&)> act)
    {
        // The runner replaces the modal loop: `act` drives the shown editor, and the editor ends
        // when it returns or throws.
        SetSectorEditorRunner([this, act](TSector& editor) {
            ++runs_;
            editor.show();
            if (!QTest::qWaitForWindowExposed(&editor))
                qWarning("editor not shown");
            act(editor);
        });
    }

private slots:
    // Each test gets a new main window with a filled map and cell (2, 3) selected, so double
    // click, Ctrl+Enter and the SectorEdit action all open that cell.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        StartWindowTest(*dir_, asker_, dialogs_);
        MapEditOptions o;
        o.ProgramFolder = QStringLiteral(ZV_BIN_DIR);
        o.SystemLocaleId = 1033;
        o.RegisterFileTypes = false;
        w_ = std::make_unique<TMapEdit>(o);
        w_->show();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
        w_->NewMapClick();
        FillMap(w_->Model());
        w_->Grid()->SetCurrentCell(Col, Row);
        // Reset after setup, so only runs the test itself causes are counted.
        runs_ = 0;
    }

    void cleanup()
    {
        // Clears the runner so a later test cannot call a lambda that captured this test's
        // objects.
        SetSectorEditorRunner({});
        w_.reset();
        EndWindowTest();
    }

    void doubleClickOpensTheEditorAndItsEditsGoBackIntoTheMap()
    {
        MapModel& m = w_->Model();
        const TStationRec third = m.ObjectTable[Col][Row].Stations[2];
        RunWith([](TSector& e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Sector editor - Unnamed sector [2, 3]"));
            QCOMPARE(e.Workspace().State.SelectedObject, NoObject);
            // Delete the middle station with a press in delete mode.
            e.EnterDeleteMode();
            const QPoint p = CentreOf(e.Workspace().WorkStations[1]);
            QTest::mouseMove(e.Map(), p);
            QTest::mouseClick(e.Map(), Qt::LeftButton, {}, p);
            QVERIFY(!e.Workspace().WorkStations[1].Used);
        });
        const QRect cell = GridCellRect(Col + 1, Row + 1);
        QTest::mouseDClick(w_->Grid(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(runs_, 1);
        // Packed back compacted: the third station is now the second, whole.
        QCOMPARE(m.SectorTable[Col][Row].StationCount, 2);
        QCOMPARE(m.ObjectTable[Col][Row].Stations[1], third);
        QCOMPARE(m.ObjectTable[Col][Row].Stations[2], TStationRec{});
        QVERIFY(!m.MapSaved);
    }

    void everyItemOfTheEditorsMenusHasItsCommand()
    {
        QStringList unattached;
        int items = 0;
        RunWith([&](TSector& e) {
            for (QAction* a : e.findChildren<QAction*>()) {
                const QString name = a->objectName();
                // Separators and the actions of submenus and menu titles carry no command.
                if (name.isEmpty() || a->isSeparator() || a->menu() || !e.Action(name))
                    continue;
                ++items;
                if (!e.IsAttached(name))
                    unattached << name;
            }
        });
        QTest::keyClick(w_->Grid(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(runs_, 1);
        // The lower bound keeps an empty or failed search from passing.
        QVERIFY2(items > 40, qPrintable(QString::number(items)));
        QVERIFY2(unattached.isEmpty(), qPrintable(unattached.join(u' ')));
        QVERIFY(w_->Model().MapSaved);
    }

    void ctrlEnterOpensItAndClosingAtOnceChangesNothing()
    {
        MapModel& m = w_->Model();
        const TObjectBlock block = m.ObjectTable[Col][Row];
        const TSectorRec rec = m.SectorTable[Col][Row];
        RunWith([](TSector& e) {
            // Looking around and a plain click change nothing.
            const QPoint p = CentreOf(e.Workspace().WorkStations[0]) + QPoint(2, 3);
            QTest::mouseMove(e.Map(), p);
            QTest::mouseClick(e.Map(), Qt::LeftButton, {}, p);
            QTest::keyClick(e.Map(), Qt::Key_Escape);
            QVERIFY(e.isVisible());
        });
        QTest::keyClick(w_->Grid(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(runs_, 1);
        // The block and record are compared whole, so even a repacked but equal sector would show
        // as a change.
        QVERIFY(m.ObjectTable[Col][Row] == block);
        QCOMPARE(m.SectorTable[Col][Row], rec);
        QVERIFY(m.MapSaved);
    }

    void withoutTheNameListsTheEditorStaysClosed()
    {
        w_->Model().XMLFound = false;
        // The flag change takes effect only once the command states are recomputed.
        w_->UpdateCommandStates();
        // A runner is set, so any opening would be counted; runs_ staying 0 proves none happened.
        RunWith([](TSector&) {});
        QVERIFY(!w_->Action(QStringLiteral("SectorEdit"))->isEnabled());
        QTest::mouseDClick(w_->Grid(), Qt::LeftButton, {}, GridCellRect(Col + 1, Row + 1).center());
        QTest::keyClick(w_->Grid(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(runs_, 0);
    }

    // A full array is no silent no-op: each add command that finds no room says why,
    // in a box titled like the program's others, and opens no dialog; the workspace
    // stays as it was.
    void addCommandsSayWhyAFullSectorTakesNoMore()
    {
        struct Case {
            const char* item;
            bool sys;            // from the view of suns and planets
            uint8_t lastKind;    // what "Add again" repeats
            uint8_t lastSysKind; // what the sun-and-planet "Add again" repeats
            const char* says;
        };
        const Case cases[] = {
            {"AddAsteriod", false, 0, 0, "This sector already holds 255 asteroids."},
            {"AddLast", false, 3, 0, "This sector already holds 255 asteroids."},
            {"AddFld", false, 0, 0, "This sector already holds 255 asteroids."},
            {"AddShip", false, 0, 0, "This sector already holds 128 ships and objects."},
            {"AddLast", false, 2, 0, "This sector already holds 128 ships and objects."},
            {"AddSp", false, 0, 0, "This sector already holds 128 ships and objects."},
            {"AddFab", false, 0, 0, "This sector already holds 64 stations."},
            {"AddLast", false, 1, 0, "This sector already holds 64 stations."},
            {"AddDust", false, 0, 0, "This sector already holds 64 dust clouds."},
            {"AddLast", false, 4, 0, "This sector already holds 64 dust clouds."},
            {"AddGate", false, 0, 0, "This sector already holds 16 gates."},
            {"AddStar", true, 0, 0, "This sector already holds 10 suns."},
            {"AddLast2", true, 0, 1, "This sector already holds 10 suns."},
            {"AddPlanet", true, 0, 0, "This sector already holds 10 planets."},
            {"AddLast2", true, 0, 2, "This sector already holds 10 planets."},
        };
        int dialogs = 0;
        SetObjectDialogRunner([&](QDialog&) { ++dialogs; return int(QDialog::Rejected); });
        SetGeneratorDialogRunner([&](QDialog&) { ++dialogs; return int(QDialog::Rejected); });
        for (const Case& c : cases) {
            asker_.Asked.clear();
            RunWith([&](TSector& e) {
                SectorWorkspace& ws = e.Workspace();
                // Every array as full as a sector stores it: 255 asteroids, though the
                // array has a slot more.
                for (int k = 0; k < ObjectKindCount; ++k) {
                    const auto kind = static_cast<ObjectKind>(k);
                    // The room is capped at MaxUsedEntries, so an array with a spare slot is
                    // filled only to the count a sector stores.
                    const int room = std::min(SectorWorkspace::Capacity(kind), MaxUsedEntries);
                    for (int i = 0; i < room; ++i)
                        if (!ws.IsUsed({kind, i}))
                            PlaceNewObject(ws, {kind, i}, i * U, 0, (900 + 10 * k) * U);
                }
                ws.LastAddedObject.Kind = c.lastKind;
                ws.LastAddedObject.Yield = 5;
                ws.LastAddedSysObject.Kind = c.lastSysKind;
                // Suns and planets are added from the system view, reached with this button.
                if (c.sys)
                    e.Button(QStringLiteral("SysObj"))->click();
                const SectorWorkspace before = ws;
                const QPoint empty(1250 + 300, 1250 + 200);
                QTest::mouseMove(e.Map(), empty);
                // The edit items take their state from the mouse point, so they are prepared after
                // the move and before the trigger.
                PrepareEditItems(e);
                QAction* a = e.Action(QLatin1String(c.item));
                // The command stays enabled; the refusal must come from the full array, with a
                // message.
                QVERIFY2(a->isEnabled(), c.item);
                a->trigger();
                QCOMPARE(ws.WorkGates, before.WorkGates);
                QCOMPARE(ws.WorkStations, before.WorkStations);
                QCOMPARE(ws.WorkShips, before.WorkShips);
                QCOMPARE(ws.WorkAsteroids, before.WorkAsteroids);
                QCOMPARE(ws.WorkSuns, before.WorkSuns);
                QCOMPARE(ws.WorkPlanets, before.WorkPlanets);
                QCOMPARE(ws.WorkDust, before.WorkDust);
                // The field command must not enter field mode when there is no room.
                QVERIFY2(!ws.State.FieldMode, c.item);
            });
            const int runs = runs_;
            w_->Action(QStringLiteral("SectorEdit"))->trigger();
            QCOMPARE(runs_, runs + 1);
            // Exactly one message per command, with the text for the full kind and the program's
            // caption; MapSaved stays set because nothing changed.
            QVERIFY2(asker_.Asked.size() == 1, c.item);
            QCOMPARE(asker_.Asked[0].Text, QLatin1String(c.says));
            QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Sectorforge - universe map editor"));
            QVERIFY(w_->Model().MapSaved);
        }
        // No command opened its object or generator dialog.
        QCOMPARE(dialogs, 0);
        SetObjectDialogRunner({});
        SetGeneratorDialogRunner({});
    }

    // "Add again" from the popup puts the copy at the game units the mouse rule gives
    // for the mouse point, at zoom 1 and 16, in both views, along a row of the view.
    void addAgainLandsExactlyUnderTheMouse()
    {
        RunWith([](TSector& e) {
            SectorWorkspace& ws = e.Workspace();
            ws.LastAddedObject.Kind = 3; // an asteroid
            ws.LastAddedObject.Yield = 9;
            for (int zoom : {1, 16}) {
                // Keypad plus zooms in one step per press, until the wanted zoom is reached.
                while (ws.State.Zoom < zoom)
                    QTest::keyClick(e.Map(), Qt::Key_Plus, Qt::KeypadModifier);
                for (bool front : {false, true}) {
                    if (ws.State.FrontView != front)
                        QTest::keyClick(e.Map(), Qt::Key_Insert);
                    const QRect seen = e.Map()->visibleRegion().boundingRect();
                    const int y = seen.top() + seen.height() / 3;
                    int wrong = 0, tried = 0;
                    // 300 neighbouring pixels along one row, so a rounding error at any pixel
                    // shows.
                    for (int x = seen.left() + 20; x < seen.left() + 320; ++x) {
                        // Sent to the view itself: the main window lies under the editor
                        // and would take a move made by placing the cursor.
                        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), e.Map()->mapToGlobal(QPointF(x, y)),
                                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                        QApplication::sendEvent(e.Map(), &move);
                        QCOMPARE(ws.State.MouseX, x);
                        PrepareEditItems(e);
                        e.Action(QStringLiteral("AddLast"))->trigger();
                        const TWorkAsteroid& a = ws.WorkAsteroids[0];
                        QVERIFY(a.Used);
                        const int64_t w2 = e.Map()->width() / 2, h2 = e.Map()->height() / 2;
                        // Pixel offset from the view centre times 45000 / zoom: at zoom 16, 10
                        // pixels right gives 28125 units; up is +Z in the top view and +Y in the
                        // front view.
                        const int32_t across = static_cast<int32_t>((x - w2) * 45000 / zoom);
                        const int32_t up = static_cast<int32_t>((h2 - y) * 45000 / zoom);
                        wrong += a.X != across || (front ? a.Y : a.Z) != up || a.Yield != 9;
                        ++tried;
                        // Frees slot 0 again so each copy lands in the same slot.
                        ws.WorkAsteroids[0].Used = 0;
                    }
                    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("zoom %1 %2: %3 of %4 off")
                                                        .arg(zoom).arg(front ? "front" : "top").arg(wrong).arg(tried)));
                }
            }
        });
        w_->Action(QStringLiteral("SectorEdit"))->trigger();
        QCOMPARE(runs_, 1);
    }

    void anErrorEndStillPacksTheSectorAndRebuildsTheLinks()
    {
        MapModel& m = w_->Model();
        // Links are cleared first, so the count below proves they were rebuilt.
        m.JumpLinks = {};
        m.JumpLinkCount = 0;
        RunWith([](TSector& e) {
            // Drag station 0 twenty pixels right, then fail.
            const QPoint p = CentreOf(e.Workspace().WorkStations[0]);
            QTest::mouseMove(e.Map(), p);
            QTest::mousePress(e.Map(), Qt::LeftButton, {}, p);
            QTest::mouseMove(e.Map(), p + QPoint(10, 0));
            QTest::mouseMove(e.Map(), p + QPoint(20, 0));
            QTest::mouseRelease(e.Map(), Qt::LeftButton, {}, p + QPoint(20, 0));
            // The editor ends with an exception after the drag.
            throw std::runtime_error("editor failed");
        });
        asker_.Asked.clear();
        w_->Action(QStringLiteral("SectorEdit"))->trigger();
        QCOMPARE(runs_, 1);
        // The drag is kept: station 0 moved from 0 to 20 pixels, and no station was lost.
        QCOMPARE(m.ObjectTable[Col][Row].Stations[0].X, 20 * U);
        QCOMPARE(m.SectorTable[Col][Row].StationCount, 3);
        // The rebuild finds the pair from FillMap and counts it from both ends.
        QCOMPARE(m.JumpLinkCount, 2); // one link from each end of the pair
        // The end by error still marks the map unsaved, shows the exception's text once, and
        // leaves the main window open.
        QVERIFY(!m.MapSaved);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Text, QStringLiteral("editor failed"));
        QVERIFY(w_->isVisible());
    }
};

} // namespace sector_command_qtest

// Builds the test program's main around SectorCommandTest through the project's Qt test registry.
ZV_QTEST_MAIN(sector_command_qtest::SectorCommandTest)
#include "sector_command_qtest.moc"

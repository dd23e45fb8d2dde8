// The sector editor's delete, owner, properties and list commands driven through
// their items on the offscreen platform, and the object list dialog.
#include "editor/core/forms/help_window.h"
#include "common/qtest_registry.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/object_list_dialog.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_handover.h"
#include "core/fake_answers.h"
#include "sector/sector_fixture.h"
#include "core/text_room.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace edit_commands_qtest {

using namespace zv;
using namespace zv::test;

namespace {

// Exercises the sector editor's delete, owner, resource, properties and object-list commands
// against one prepared sector cell, and the object list dialog (TObj) built on its own. Each test
// starts from MakeModel's sector, unpacked into a SectorWorkspace and shown in a TSector window.
// Items are found by name and triggered directly, and popups are refreshed by emitting
// aboutToShow. FakeAsker supplies queued answers and records each question, so a test can check
// both what was asked and what changed in the workspace and model. Object codes follow the ranges
// the tests use: 0 is the gate, 1000s are stations, 2000s ships, 3000s asteroids, 4000 the dust
// cloud and -200 the sun.
constexpr int Col = 3, Row = 4;
constexpr int32_t U = UnitsPerPixel;

// Two stations, a carrier of group 3 in ship slot 1 with two
// fighters, an ore and a silicon asteroid, a dust cloud, a jump gate and a sun; all
// apart from each other around the view's centre.
std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    m->Names.StationTypeNames = {"Trade post", "Shipyard"};
    // The ships below use types 4 and 46, both inside these 102 entries.
    m->Names.ShipTypeNames.assign(102, "Hauler");
    m->RaceNames[1] = "Corvan";
    TSectorRec& rec = m->SectorTable[Col][Row];
    rec.Race = 1;
    TObjectBlock& b = m->ObjectTable[Col][Row];
    // Station 0 has owner race 1; station 1 has race 2 and type 0, which the owner test checks
    // after changing its race.
    b.Stations[0] = TStationRec{10 * U, 0, 10 * U, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    b.Stations[1] = TStationRec{40 * U, 0, 10 * U, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    rec.StationCount = 2;
    // Ships 0 and 2 share type 4, and ship 1 has type 46; all three carry group 3, which the
    // carrier test reads back from slot 0.
    b.Ships[0] = TShipRec{-40 * U, 0, 10 * U, 1, 4, 3, 0, 0};
    b.Ships[1] = TShipRec{-10 * U, 0, 40 * U, 1, 46, 3, 0, 0};
    b.Ships[2] = TShipRec{-70 * U, 0, 10 * U, 1, 4, 3, 0, 0};
    rec.ShipCount = 3;
    // The asteroids differ only in position, in the fifth field (0 against 1) and in size. The
    // resource test treats 3001 as silicon and sets that field to 2.
    b.Asteroids[0] = TAsteroidRec{70 * U, 0, -40 * U, 0, 0, 10, 0, 0, 0};
    b.Asteroids[1] = TAsteroidRec{100 * U, 0, -40 * U, 0, 1, 20, 0, 0, 0};
    rec.AsteroidCount = 2;
    b.Dust[0] = TDustRec{0, 0, -70 * U, 1, 0, 0, 0};
    rec.DustCount = 1;
    // The jump gate leads to cell [9, 9], so the list shows its row as "Gate to [9, 9]" and takes
    // the name from SectorTexts[9][9].
    b.Gates[0] = TGateRec{-70 * U, 0, -70 * U, GateJump, 4, 9, 9, 4, 0, 0, 0};
    rec.GateCount = 1;
    // The sun is the only object placed in SysUnitsPerPixel rather than UnitsPerPixel; the tests
    // reach it as code -200 after switching to system objects.
    b.Suns[0] = TSunRec{5 * SysUnitsPerPixel, 0, 5 * SysUnitsPerPixel, 1, 0};
    rec.SunCount = 1;
    m->SectorTexts[Col][Row].Name = "Home";
    // Starting from saved means any edit shows up as MapSaved turning false, and a refused edit
    // leaves it true.
    m->MapSaved = true;
    return m;
}

} // namespace

// Qt test class whose init builds a fresh model, workspace and window before each test, and whose
// cleanup destroys them window first. The window holds references to the workspace and model, so
// it must go before them. asker_ replays its Answers queue and records each question in Asked, and
// dialogs_ and dir_ are passed to StartWindowTest. The helpers turn object codes into mouse
// positions on the map and look up named actions and popups.
class EditCommandsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    FakeAsker asker_;
    FakeDialogs dialogs_;
    std::unique_ptr<MapModel> model_;
    std::unique_ptr<SectorWorkspace> ws_;
    std::unique_ptr<TSector> w_;

    QPoint CentreOf(int code) const
    {
        // The code must name an occupied slot; DrawnCentreOf then gives its centre in view pixels.
        Q_ASSERT(ws_->UsedObject(code));
        const ViewPoint c = DrawnCentreOf(*ws_, code);
        return {c.X, c.Y};
    }
    // A move from elsewhere first: a move to where the mouse already is sends nothing.
    void HoverOver(int code)
    {
        QTest::mouseMove(w_->Map(), CentreOf(code) + QPoint(40, 40));
        QTest::mouseMove(w_->Map(), CentreOf(code));
    }
    // Empty space inside the visible part of the view.
    void HoverNowhere() { QTest::mouseMove(w_->Map(), CentreOf(1000) + QPoint(100, -100)); }
    QAction* Item(const char* name) const { return w_->Action(QLatin1String(name)); }
    bool Used(int code) const { return ws_->UsedObject(code).has_value(); }
    // Emitting aboutToShow runs the popup's update of enabled and checked states without opening a
    // menu, so later isEnabled and isChecked reads reflect the hovered object.
    void OpenPopup(int n) { emit w_->Popup(n)->aboutToShow(); }

private slots:
    // Loads the language texts once, so captions such as "Mode: delete" and "Object list" compare
    // against the locale-1033 strings.
    void initTestCase() { Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033); }

    void init()
    {
        StartWindowTest(dir_, asker_, dialogs_);
        model_ = MakeModel();
        ws_ = std::make_unique<SectorWorkspace>();
        // The workspace is a working copy: deletes show in UsedObject at once, while the model
        // only records MapSaved.
        UnpackSector(*model_, Col, Row, *ws_);
        // A gap, as an earlier delete leaves one: station 1 moves to slot 2.
        ws_->WorkStations[2] = ws_->WorkStations[1];
        ws_->WorkStations[1] = TWorkStation{};
        w_ = std::make_unique<TSector>(nullptr, *model_, *ws_);
        w_->show();
        // Mouse moves sent before the window is exposed would not reach the map, so hovering in
        // the tests depends on this wait.
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
    }

    void cleanup()
    {
        w_.reset();
        ws_.reset();
        model_.reset();
        EndWindowTest();
    }

    void deletingACarrierAsksAboutItsGroup_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("fightersLeft");
        QTest::addColumn<int>("fighterGroup");
        QTest::addColumn<bool>("carrierLeft");
        // Yes removes both fighters, and slot 0 still reads group 3. No keeps the fighters but
        // sets their group to 0. In both cases the carrier goes. Cancel leaves everything as it
        // was.
        QTest::newRow("yes") << static_cast<int>(AskAnswer::Yes) << 0 << 3 << false;
        QTest::newRow("no") << static_cast<int>(AskAnswer::No) << 2 << 0 << false;
        QTest::newRow("cancel") << static_cast<int>(AskAnswer::Cancel) << 2 << 3 << true;
    }
    void deletingACarrierAsksAboutItsGroup()
    {
        QFETCH(int, answer);
        QFETCH(int, fightersLeft);
        QFETCH(int, fighterGroup);
        QFETCH(bool, carrierLeft);
        HoverOver(2001);
        QCOMPARE(ws_->State.SelectedObject, 2001);
        OpenPopup(1);
        // Opening the popup freezes the selection, so that trigger acts on 2001 even if the mouse
        // moves; the delete must unfreeze it again.
        QVERIFY(ws_->State.SelectionFrozen);
        QVERIFY(Item("DeleteSel")->isEnabled());
        // One queued answer; the size check below shows the delete asks exactly once.
        asker_.Answers = {static_cast<AskAnswer>(answer)};
        Item("DeleteSel")->trigger();
        QCOMPARE(asker_.Asked.size(), size_t{1});
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("ConfirmDelAssignShip")));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Mode: delete"));
        QCOMPARE(asker_.Asked[0].Buttons, AskButtons::YesNoCancel);
        // The bools add as 0 or 1, so this counts the surviving fighters out of slots 0 and 2.
        QCOMPARE(Used(2000) + Used(2002), fightersLeft);
        QCOMPARE(static_cast<int>(ws_->WorkShips[0].Group), fighterGroup);
        QCOMPARE(Used(2001), carrierLeft);
        QVERIFY(!ws_->State.SelectionFrozen);
        // The map becomes unsaved exactly when something was deleted, which happens in every row
        // except Cancel.
        QCOMPARE(model_->MapSaved, carrierLeft);
        if (!carrierLeft) {
            // Nothing stays selected: the old code would name a free slot.
            QCOMPARE(ws_->State.SelectedObject, NoObject);
            QVERIFY(!w_->OverObject());
            QCOMPARE(w_->Map()->cursor().shape(), Qt::CrossCursor);
            QVERIFY(!Item("DeleteSel")->isEnabled());
            QVERIFY(w_->StatusPanel(3)->text().isEmpty());
        }
    }

    void categoryItemsAskFirst_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<int>>("gone");
        // Digit suffixes name copies of one command in the edit menu, popups and buttons. The gone
        // lists show that stations take 1000 and 1002, and that a clear removes every object
        // except the gate (0) and the sun (-200).
        QTest::newRow("stations, edit menu") << "DelFab" << "ConfirmDelFab" << "Delete objects" << QList<int>{1000, 1002};
        QTest::newRow("ore, popup") << "DelOre2" << "ConfirmDelOre" << "Delete objects" << QList<int>{3000};
        QTest::newRow("silicon, button") << "DelSil3" << "ConfirmDelSil" << "Delete objects" << QList<int>{3001};
        QTest::newRow("dust") << "DelNebula5" << "ConfirmDelete4" << "Delete objects" << QList<int>{4000};
        QTest::newRow("ships") << "DelShip2" << "ConfirmDelShip" << "Delete objects" << QList<int>{2000, 2001, 2002};
        QTest::newRow("clear") << "DelAll3" << "ConfirmDelete3" << "Clear sector"
                               << QList<int>{1000, 1002, 2000, 2001, 2002, 3000, 3001, 4000};
    }
    void categoryItemsAskFirst()
    {
        QFETCH(QString, item);
        QFETCH(QString, question);
        QFETCH(QString, caption);
        QFETCH(QList<int>, gone);
        // Covers every occupied code, including the gate and the sun, which no row removes; slot
        // 1001 is left out because init freed it.
        const QList<int> all = {0, 1000, 1002, 2000, 2001, 2002, 3000, 3001, 4000, -200};
        QAction* a = w_->Action(item);
        QVERIFY(a->isEnabled());
        a->trigger(); // answered No
        QCOMPARE(asker_.Asked.size(), size_t{1});
        QCOMPARE(asker_.Asked[0].Text, GetLangText(question));
        QCOMPARE(asker_.Asked[0].Caption, caption);
        QCOMPARE(asker_.Asked[0].Buttons, AskButtons::YesNo);
        // After the No answer, all ten objects must still be in use and the map must still be
        // saved.
        for (int code : all)
            QVERIFY2(Used(code), qPrintable(QString::number(code)));
        QVERIFY(model_->MapSaved);
        asker_.Answers = {AskAnswer::Yes};
        a->trigger();
        for (int code : all)
            QVERIFY2(Used(code) == !gone.contains(code), qPrintable(QString::number(code)));
        QVERIFY(!model_->MapSaved);
    }

    void categoryItemsFollowWhatIsLeft()
    {
        // One Yes for each of the four deletes below: stations, ships, asteroids and the final
        // clear.
        asker_.Answers = {AskAnswer::Yes, AskAnswer::Yes, AskAnswer::Yes, AskAnswer::Yes};
        Item("DelFab")->trigger();
        w_->Map()->repaint(); // the view shows the change
        for (const char* name : {"DelFab", "DelFab2", "DelFab3"})
            QVERIFY2(!Item(name)->isEnabled(), name);
        // The ship items must still be on, so disabling the station items only depends on the
        // stations being gone.
        QVERIFY(Item("DelShip3")->isEnabled());
        Item("DelShip")->trigger();
        Item("DelAllAst")->trigger();
        // Popup 3 has to be refreshed before its asteroid items can show that no asteroids are
        // left.
        OpenPopup(3);
        QVERIFY(!Item("DelAstCat3")->isEnabled());
        QVERIFY(!Item("DelOre3")->isEnabled());
        // Dust is left: its items in all three menus stay, and the sector can still be cleared.
        for (const char* name : {"DelNebula1", "DelNebula3", "DelNebula5"})
            QVERIFY2(Item(name)->isEnabled(), name);
        QVERIFY(Item("DelAll")->isEnabled());
        Item("DelAll")->trigger();
        OpenPopup(1);
        for (const char* name : {"DelAll", "DelAll2", "DelAll3", "DelNebula1"})
            QVERIFY2(!Item(name)->isEnabled(), name);
        // What a clear leaves.
        QVERIFY(Used(0));
        QVERIFY(Used(-200));
    }

    void ownerAndResourceItemsChangeTheObjectUnderTheMouse()
    {
        // 1002 is station 1 moved to slot 2 by init, owner race 2; the checked Owner2 item
        // reflects that.
        HoverOver(1002);
        OpenPopup(1);
        QVERIFY(Item("Owner2")->isChecked());
        QVERIFY(!Item("Owner1")->isChecked());
        // SetName is checked only when the window attaches it.
        QVERIFY(Item("SetName")->isEnabled() || !w_->IsAttached(QStringLiteral("SetName")));
        QVERIFY(!Item("ResType")->isEnabled());
        QVERIFY(Item("SetOwner")->isEnabled());
        Item("Owner5")->trigger();
        // The owner item writes the race of the hovered station in slot 2 and leaves its station
        // type at 0.
        QCOMPARE(static_cast<int>(ws_->WorkStations[2].Race), 5);
        QVERIFY(!model_->MapSaved);
        QCOMPARE(static_cast<int>(ws_->WorkStations[2].StationType), 0);

        HoverOver(3001);
        OpenPopup(1);
        QVERIFY(Item("ResType")->isEnabled());
        QVERIFY(!Item("SetOwner")->isEnabled());
        QVERIFY(Item("SilType")->isChecked());
        QVERIFY(!Item("OreType")->isChecked());
        Item("SarType")->trigger();
        // 3001 is asteroid slot 1, so the resource item writes WorkAsteroids[1].
        QCOMPARE(static_cast<int>(ws_->WorkAsteroids[1].Ore), 2);
        // The owner items reach no asteroid.
        Item("Owner3")->trigger();
        QCOMPARE(static_cast<int>(ws_->WorkAsteroids[1].Ore), 2);
    }

    void propertiesGoThroughTheHookOnly()
    {
        HoverOver(1000);
        OpenPopup(1);
        // Prop1 stays off while OpenProperties is unset. The second OpenPopup after setting the
        // hook is what turns it on.
        QVERIFY(!Item("Prop1")->isEnabled()); // no dialog yet
        QList<std::pair<QWidget*, int>> calls;
        w_->OpenProperties = [&](QWidget* parent, int code) {
            calls << std::make_pair(parent, code);
            return true;
        };
        OpenPopup(1);
        QVERIFY(Item("Prop1")->isEnabled());
        Item("Prop1")->trigger();
        QCOMPARE(calls.size(), 1);
        // The hook receives the sector window as parent and the hovered object's code.
        QCOMPARE(calls[0].first, static_cast<QWidget*>(w_.get()));
        QCOMPARE(calls[0].second, 1000);
        QVERIFY(!ws_->State.SelectionFrozen);
        // Over empty space there is nothing to show.
        HoverNowhere();
        // Triggered without reopening the popup, so the item acts on the current hover; over empty
        // space the hook is not called again.
        Item("Prop1")->trigger();
        QCOMPARE(calls.size(), 1);
        // A neighbour gate has no properties of its own; a jump gate has.
        HoverOver(0);
        OpenPopup(1);
        QVERIFY(Item("Prop1")->isEnabled());
    }

    void sunsAndPlanetsDeleteFromTheirPopup()
    {
        // The SysObj button puts the view into the mode where the sun is hit by the mouse and
        // popup 2 applies.
        w_->Button(QStringLiteral("SysObj"))->click();
        HoverOver(-200);
        OpenPopup(2);
        QVERIFY(Item("DeleteSel2")->isEnabled());
        // Suns get a delete item but no properties item in this popup.
        QVERIFY(!Item("Prop2")->isEnabled());
        Item("DeleteSel2")->trigger();
        QVERIFY(!Used(-200));
        QVERIFY(!model_->MapSaved);
        QCOMPARE(ws_->State.SelectedObject, NoObject);
        OpenPopup(2);
        QVERIFY(!Item("DeleteSel2")->isEnabled());
    }

    void theListCommandShowsTheListModally()
    {
        HoverOver(1000);
        bool seen = false;
        // The zero-delay timer fires inside the modal loop started by trigger, so the dialog can
        // be inspected and closed while trigger is still blocked. If no modal TObj appears, seen
        // stays false.
        QTimer::singleShot(0, this, [&] {
            auto* list = qobject_cast<TObj*>(QApplication::activeModalWidget());
            seen = list != nullptr;
            if (list) {
                list->Combo1->setCurrentIndex(1);
                // Category 1 (stations) has two rows, 1000 and 1002, and the dialog's parent must
                // be the sector window.
                seen = list->ListObj->topLevelItemCount() == 2 && list->parentWidget() == w_.get();
                list->Btn1->click();
            }
        });
        Item("ObjList")->trigger();
        QVERIFY(seen);
        // Closing the list clears the selection the hover had made.
        QCOMPARE(ws_->State.SelectedObject, NoObject);
    }

    // ---- the list dialog on its own

    void listRowsFollowTheCategory()
    {
        // An empty hook leaves Prop disabled; with no category chosen yet, Category() is -1 and
        // there are no rows.
        TObj list(w_.get(), *model_, *ws_, {});
        QCOMPARE(list.Category(), -1);
        QCOMPARE(list.ListObj->topLevelItemCount(), 0);
        QCOMPARE(list.windowTitle(), QStringLiteral("Object list"));
        QCOMPARE(list.Combo1->count(), 6);
        list.Combo1->setCurrentIndex(2);
        QCOMPARE(list.ListObj->topLevelItemCount(), 3);
        QCOMPARE(list.L2->text(), QStringLiteral("Objects: 3"));
        QCOMPARE(list.ListObj->headerItem()->text(0), QStringLiteral("Ship"));
        QCOMPARE(list.ListObj->headerItem()->text(1), QStringLiteral("Owner"));
        QCOMPARE(list.ListObj->topLevelItem(0)->text(1), QStringLiteral("Corvan"));
        // Column 2 is the first ship's coordinate in kilometres with three decimals; its workspace
        // value is -40 * U.
        QCOMPARE(list.ListObj->topLevelItem(0)->text(2), QString::number(-40.0 * U / UnitsPerKm, 'f', 3));
        QVERIFY(!list.Prop->isEnabled());
        list.Combo1->setCurrentIndex(0);
        // Category 0 lists the single gate, with its kind in column 1.
        QCOMPARE(list.ListObj->topLevelItem(0)->text(0), QStringLiteral("Gate to [9, 9]"));
        QCOMPARE(list.ListObj->topLevelItem(0)->text(1), QStringLiteral("Jump"));
        // The check items act on every row.
        list.SelectAllClick();
        QCOMPARE(list.CheckedRows(), std::vector<bool>{true});
        list.InvertAllClick();
        QCOMPARE(list.CheckedRows(), std::vector<bool>{false});
    }

    // A name too long for the first column is shortened with "..." so that it fits;
    // a gate's target cell after it stays whole, and what fits shows as it is.
    void listRowsShortenTheNameAndKeepTheGatesCell()
    {
        struct Case {
            const char* name;
            std::string text;
            int category;
            int row;
            QString before, after;
            bool whole; // fits as it is
        };
        // The third case is 3 << 20 letters, so shortening must handle a multi-megabyte name; the
        // last case goes through the station category via custom name 7.
        const Case cases[] = {
            {"short target", "Far", 0, 0, QStringLiteral("Gate to "), QStringLiteral(" [9, 9]"), true},
            {"long target", "Far" + std::string(120, 'f'), 0, 0, QStringLiteral("Gate to "), QStringLiteral(" [9, 9]"),
             false},
            {"target of megabytes", "Far" + std::string(3 << 20, 'f'), 0, 0, QStringLiteral("Gate to "),
             QStringLiteral(" [9, 9]"), false},
            {"long custom name", "Mill" + std::string(120, 'm'), 1, 0, QString(), QString(), false},
        };
        for (const Case& c : cases) {
            // The same text goes to the gate's target sector and to custom name 7, which station
            // slot 0 uses, so one loop covers both kinds of row.
            model_->SectorTexts[9][9].Name = c.text;
            model_->CustomNames = {"7=" + c.text};
            ws_->WorkStations[0].NameId = 7;
            TObj list(w_.get(), *model_, *ws_, {});
            list.show();
            // Column widths and font metrics only mean something once the list is shown.
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            list.Combo1->setCurrentIndex(c.category);
            const QString shown = list.ListObj->topLevelItem(c.row)->text(0);
            if (c.whole) {
                QCOMPARE(shown, c.before + QString::fromStdString(c.text) + c.after);
                continue;
            }
            QVERIFY2(shown.startsWith(c.before) && shown.endsWith(c.after), qPrintable(shown));
            // Strips the fixed text around the name: with "Gate to " (8 characters) and " [9, 9]"
            // (7), mid starts at 8 and drops 15 characters in all.
            const QString name = shown.mid(c.before.size(), shown.size() - c.before.size() - c.after.size());
            QVERIFY2(name.endsWith(QChar(0x2026)) && name.size() > 10, qPrintable(shown));
            // Without the trailing ellipsis, what remains must be exactly the first characters of
            // the original text.
            QCOMPARE(name.chopped(1), QString::fromStdString(c.text.substr(0, static_cast<size_t>(name.size() - 1))));
            // Within the column beside the check box, so the view cuts nothing more.
            const int room = list.ListObj->columnWidth(0)
                             - list.ListObj->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list.ListObj);
            // The room is column 0 minus the check box indicator width, which leaves the whole row
            // text within it.
            QVERIFY2(list.ListObj->fontMetrics().horizontalAdvance(shown) <= room, c.name);
        }
    }

    // A row's cut name is the longest start the first column holds beside its check
    // box, by the width the view's delegate asks for the cell.
    void listRowsKeepAsMuchOfTheNameAsTheColumnHolds()
    {
        const std::string name = "Far Reaches of the Outer Rim, beyond the Veil and the Long Drift, where no gate leads";
        model_->SectorTexts[9][9].Name = name;
        model_->CustomNames = {"7=" + name};
        ws_->WorkStations[0].NameId = 7;
        const struct {
            int Category;
            QString Full;
        } cases[] = {
            {0, QStringLiteral("Gate to ") + QString::fromStdString(name) + QStringLiteral(" [9, 9]")},
            {1, QString::fromStdString(name)},
        };
        for (const auto& c : cases) {
            TObj list(w_.get(), *model_, *ws_, {});
            list.show();
            QVERIFY(QTest::qWaitForWindowExposed(&list));
            list.Combo1->setCurrentIndex(c.Category);
            const QString shown = list.ListObj->topLevelItem(0)->text(0);
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
            // Together with the next check this shows the cut is maximal: the shown text fits, but
            // adding one more letter of Full does not.
            QVERIFY2(FitsFirstColumn(list.ListObj, shown), qPrintable(shown));
            QVERIFY2(!FitsFirstColumn(list.ListObj, OneLetterMore(shown, c.Full)), qPrintable(shown));
        }
    }

    void listPropertiesOpenTheChosenRowsObject()
    {
        QList<int> codes;
        // The hook records each code, or -2 if no parent is given, and returns false.
        TObj list(w_.get(), *model_, *ws_, [&](QWidget* parent, int code) {
            codes << (parent != nullptr ? code : -2);
            return false;
        });
        QVERIFY(list.Prop->isEnabled());
        list.Combo1->setCurrentIndex(1);
        // Nothing chosen, or an empty list: a double click does nothing.
        list.ListObjDblClick();
        list.Combo1->setCurrentIndex(5);
        list.ListObjDblClick();
        QVERIFY(codes.isEmpty());
        list.Combo1->setCurrentIndex(1);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.ListObj->setCurrentItem(list.ListObj->topLevelItem(1));
        const QRect r = list.ListObj->visualItemRect(list.ListObj->topLevelItem(1));
        // A real click and then a double click on the row's centre go through the view's own mouse
        // handling rather than calling ListObjDblClick directly.
        QTest::mouseClick(list.ListObj->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list.ListObj->viewport(), Qt::LeftButton, {}, r.center());
        // Opening properties from the list also selects that object in the sector.
        QCOMPARE(codes, QList<int>{1002}); // row 1 is slot 2: slot 1 is free
        QCOMPARE(ws_->State.SelectedObject, 1002);
    }

    void listDeletesCheckedRowsAfterAsking()
    {
        TObj list(w_.get(), *model_, *ws_, {});
        list.Combo1->setCurrentIndex(2);
        // Ship rows 0 and 2 are slots 0 and 2, codes 2000 and 2002; the carrier in row 1 must
        // survive.
        list.SetRowChecked(0, true);
        list.SetRowChecked(2, true);
        list.DeleteSelClick(); // answered No
        QCOMPARE(asker_.Asked.size(), size_t{1});
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("ConfirmDelete2")));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Delete objects"));
        QVERIFY(Used(2000) && Used(2002));
        QVERIFY(model_->MapSaved);
        asker_.Answers = {AskAnswer::Yes};
        list.DeleteSelClick();
        QVERIFY(!Used(2000));
        QVERIFY(Used(2001));
        QVERIFY(!Used(2002));
        // The list rebuilds after the delete, leaving one row and an updated count label.
        QCOMPARE(list.ListObj->topLevelItemCount(), 1);
        QCOMPARE(list.L2->text(), QStringLiteral("Objects: 1"));
        QVERIFY(!model_->MapSaved);

        // Gates: neither delete asks or acts.
        list.Combo1->setCurrentIndex(0);
        list.SelectAllClick();
        list.DeleteSelClick();
        list.DeleteAllClick();
        // Gate rows are all checked, yet neither delete raises a question: the count stays at the
        // No and Yes from before, and the gate remains.
        QCOMPARE(asker_.Asked.size(), size_t{2});
        QVERIFY(Used(0));

        asker_.Answers = {AskAnswer::Yes};
        list.Combo1->setCurrentIndex(3);
        list.DeleteAllClick();
        QCOMPARE(asker_.Asked.back().Text, GetLangText(QStringLiteral("ConfirmDelete1")));
        QCOMPARE(asker_.Asked.back().Caption, QStringLiteral("Delete category"));
        // Clearing category 3 removes 3000 while 3001 stays in use.
        QVERIFY(!Used(3000));
        QVERIFY(Used(3001));
    }

    // Items of the list's popup that could not act are greyed when it opens.
    void listPopupGreysItemsThatCannotAct()
    {
        TObj list(w_.get(), *model_, *ws_, [](QWidget*, int) { return false; });
        struct Case {
            int category;
            bool chooseRow;
            bool deletes;
            bool prop;
        };
        const Case cases[] = {
            {0, false, false, false}, {0, true, false, true}, {1, false, true, false},
            {2, true, true, true},    {3, false, true, false},
        };
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (const Case& c : cases) {
            list.Combo1->setCurrentIndex(c.category);
            QVERIFY(list.ListObj->topLevelItemCount() > 0);
            // Clears any row left current by the previous case, so a case with chooseRow false
            // really has none.
            list.ListObj->clearSelection();
            list.ListObj->setCurrentItem(nullptr);
            if (c.chooseRow)
                list.ListObj->setCurrentItem(list.ListObj->topLevelItem(0));
            emit list.Popup1->aboutToShow();
            QCOMPARE(list.DeleteSel->isEnabled(), c.deletes);
            QCOMPARE(list.DeleteAll->isEnabled(), c.deletes);
            QCOMPARE(list.Prop->isEnabled(), c.prop);
        }
    }

    void listBeforeAChoiceAsksAndChangesNothing()
    {
        TObj list(w_.get(), *model_, *ws_, {});
        // Two Yes answers: even when confirmed, neither delete may remove anything while no
        // category is chosen.
        asker_.Answers = {AskAnswer::Yes, AskAnswer::Yes};
        list.DeleteSelClick();
        list.DeleteAllClick();
        QCOMPARE(asker_.Asked.size(), size_t{2});
        QVERIFY(model_->MapSaved);
        QVERIFY(Used(1000) && Used(2000) && Used(3000));
    }

    void listMenuItemsHaveTheirOwnAccessKeys()
    {
        // Runs the check in both locales; in each, every non-separator item must have an ampersand
        // followed by a character, and no two items may share that key ignoring case.
        for (int locale : {1033, 1049}) {
            Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
            TObj list(w_.get(), *model_, *ws_, {});
            QSet<QChar> keys;
            for (QAction* a : list.Popup1->actions()) {
                const QString text = a->text();
                const qsizetype amp = text.indexOf(u'&');
                if (a->isSeparator())
                    continue;
                QVERIFY2(amp >= 0 && amp + 1 < text.size(), qPrintable(text));
                const QChar key = text.at(amp + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(text));
                keys.insert(key);
            }
        }
        // Restores the locale loaded in initTestCase, so later tests compare against the same
        // texts.
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
    }

    void listHelpOpensItsPageLinkedFromBothContents()
    {
        SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"));
        TObj list(w_.get(), *model_, *ws_, {});
        // Btn2 opens the shared help window on the list's English page.
        list.Btn2->click();
        QVERIFY(TheHelpWindow());
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QStringLiteral("/en/object_list.html")));
        TheHelpWindow()->close();
        for (const char* lang : {"en", "ru"}) {
            QFile index(QStringLiteral(ZV_SOURCE_DIR "/helpfiles/%1/index.html").arg(QLatin1String(lang)));
            QVERIFY(index.open(QIODevice::ReadOnly));
            // Both help indexes must link to the page by its relative name.
            QVERIFY(index.readAll().contains("href=\"object_list.html\""));
        }
    }
};

} // namespace edit_commands_qtest

ZV_QTEST_MAIN(edit_commands_qtest::EditCommandsTest)
#include "edit_commands_qtest.moc"

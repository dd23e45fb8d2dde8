// The sector editor window driven by real mouse and key events on the offscreen
// platform: hover, drag, band delete, pan, view and zoom keys, the modes, and the
// painted view probed pixel by pixel.
#include "editor/core/forms/help_window.h"
#include "common/qtest_registry.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/object_icons.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_paint.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_handover.h"
#include "editor/sector/sector_objects.h"
#include "sector/sector_fixture.h"
#include "core/text_room.h"
#include "editor/core/one_line_text.h"

#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace sector_window_qtest {

using namespace zv;

namespace {

constexpr int Col = 3, Row = 4;
constexpr int32_t U = UnitsPerPixel; // game units per pixel at zoom 1

// A small sector near the view's centre: stations 0 (10, -4 px from the centre) and 1
// (40, 20), a ship over station 0's icon, a north gate, a sun and an asteroid.
std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    m->Names.StationTypeNames = {"Trade post", "Shipyard"};
    m->Names.ShipTypeNames = {"Courier", "Freighter"};
    m->RaceNames[1] = "Corvan";
    TSectorRec& rec = m->SectorTable[Col][Row];
    rec.Race = 1;
    TObjectBlock& b = m->ObjectTable[Col][Row];
    b.Stations[0] = TStationRec{10 * U, 3 * U, 4 * U, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    b.Stations[1] = TStationRec{40 * U, -2 * U, -20 * U, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    rec.StationCount = 2;
    b.Ships[0] = TShipRec{12 * U, 0, 4 * U, 1, 1, 0, 0, 0};
    rec.ShipCount = 1;
    b.Gates[0] = TGateRec{-30 * U, 0, 30 * U, GateNorth, 0, Col, Row - 1, 0, 0, 0, 0};
    rec.GateCount = 1;
    b.Suns[0] = TSunRec{5 * SysUnitsPerPixel, 0, 5 * SysUnitsPerPixel, 1, 0};
    rec.SunCount = 1;
    b.Asteroids[0] = TAsteroidRec{-60 * U, 0, -40 * U, 0, 0, 10, 0, 0, 0};
    rec.AsteroidCount = 1;
    m->SectorTexts[Col][Row].Name = "Home";
    m->MapSaved = true;
    return m;
}

} // namespace

class SectorWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MapModel> model_;
    std::unique_ptr<SectorWorkspace> ws_;
    std::unique_ptr<TSector> w_;

    // The current-pixel point where an object's icon is drawn (its centre).
    QPoint CentreOf(int code) const
    {
        Q_ASSERT(ws_->UsedObject(code));
        const ViewPoint c = test::DrawnCentreOf(*ws_, code);
        return {c.X, c.Y};
    }
    QWidget* Map() const { return w_->Map(); }
    void Move(const QPoint& p) { QTest::mouseMove(Map(), p); }
    void Press(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(Map(), b, {}, p); }
    void Release(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(Map(), b, {}, p); }
    void Key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(Map(), k, mods); }
    // A drag from one point to another through a middle point, as a hand makes it.
    void Drag(const QPoint& from, const QPoint& to)
    {
        Move(from);
        Press(from);
        Move((from + to) / 2);
        Move(to);
        Release(to);
    }
    // Presses on an object and drags it off the view's visible part, 20 pixels above
    // it over the tool bar (yet on the map), without the release; returns that point.
    QPoint DragAboveTheView(const QPoint& from)
    {
        const QPoint out(from.x(), Map()->visibleRegion().boundingRect().top() - 20);
        Press(from);
        Move(from + QPoint(0, -5));
        Move(out);
        // A move with the button held leaves the pointer where it was; a hand takes it along.
        QCursor::setPos(Map()->mapToGlobal(out));
        return out;
    }
    bool OutsideTheView(const QPoint& global) const
    {
        return !w_->Box()->viewport()->rect().contains(w_->Box()->viewport()->mapFromGlobal(global));
    }
    bool Used(int code) const { return ws_->UsedObject(code).has_value(); }
    // The panels' texts, coordinates and description.
    QStringList Panels() const
    {
        QStringList texts;
        for (int i = 0; i < 4; ++i)
            texts << w_->StatusPanel(i)->text();
        return texts;
    }
    // The coordinate panels as a move to `p` (view pixels) names it in the state shown.
    QStringList CoordinatesAt(const QPoint& p) const
    {
        const SectorEditorState& st = ws_->State;
        const CoordinateTexts t = CoordinatesOf(
            MouseToUnits(p.x(), p.y(), Map()->width(), Map()->height(), st.Zoom, st.SysObjMode), st.FrontView);
        return {t.Panel[0], t.Panel[1], t.Panel[2]};
    }
    QImage Shot() const { return Map()->grab(Map()->visibleRegion().boundingRect()).toImage(); }

    // Opens the editor on the cell of model_, as the hand-over does.
    void Open()
    {
        ws_ = std::make_unique<SectorWorkspace>();
        UnpackSector(*model_, Col, Row, *ws_);
        w_ = std::make_unique<TSector>(nullptr, *model_, *ws_);
        w_->show();
        QVERIFY(QTest::qWaitForWindowExposed(w_.get()));
        w_->activateWindow();
    }

    // A fresh editor switched into delete mode, the view of suns and planets and pan
    // mode as asked, in that order.
    void ReopenIn(bool del, bool sys, bool pan)
    {
        cleanup();
        init();
        if (del)
            w_->EnterDeleteMode();
        if (sys)
            w_->Button(QStringLiteral("SysObj"))->click();
        if (pan)
            w_->Button(QStringLiteral("PanMap"))->click();
    }

private slots:
    void initTestCase()
    {
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
    }

    void init()
    {
        model_ = MakeModel();
        Open();
    }

    void cleanup()
    {
        // Closed before it goes, as the editor is: a view that loses the mouse while its
        // window is half destroyed would report to a window no longer there.
        if (w_)
            w_->hide();
        w_.reset();
        ws_.reset();
        model_.reset();
    }

    void opensOnTheCellAtZoomOneInTheTopView()
    {
        QCOMPARE(w_->windowTitle(), QStringLiteral("Sector editor - Home [3, 4]"));
        QCOMPARE(Map()->size(), QSize(2500, 2500));
        QCOMPARE(w_->Box()->horizontalScrollBar()->value(), 885);
        QCOMPARE(w_->Box()->verticalScrollBar()->value(), 1008);
        QCOMPARE(w_->AxisLabel(1)->text(), QStringLiteral("+Z"));
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: normal"));
        QCOMPARE(w_->ScaleLabel()->text(), QStringLiteral("Grid step: 8.00 km"));
        QVERIFY(w_->RaceButton(1)->isChecked());
        QVERIFY(!w_->RaceButton(2)->isChecked());
        QVERIFY(!w_->Button(QStringLiteral("ZoomOut"))->isEnabled());
        // Commands of other parts are there, named, and wait to be attached.
        for (const char* name : {"AddGate", "AddLast", "AddStar", "SectOptions", "AddFld"}) {
            QAction* a = w_->Action(QLatin1String(name));
            QVERIFY2(a, name);
            QVERIFY2(!a->isEnabled(), name);
            QVERIFY2(!a->text().isEmpty(), name);
        }
        // The editing commands are attached; those of an object wait for one under the mouse.
        for (const char* name : {"DeleteSel", "Prop1", "DeleteSel2"})
            QVERIFY2(!w_->Action(QLatin1String(name))->isEnabled(), name);
        for (const char* name : {"DelFab3", "DelAll", "ObjList", "Owner9", "OreType"})
            QVERIFY2(w_->IsAttached(QLatin1String(name)), name);
        QVERIFY(w_->Action(QStringLiteral("Quit"))->isEnabled());
        QCOMPARE(w_->CurrentPopup(), w_->Popup(1));
    }

    void noTwoItemsOfAMenuShareAnAccessKey()
    {
        for (int locale : {1033, 1049}) {
            cleanup();
            Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
            init();
            QList<QWidget*> menus;
            menus << w_->findChild<QMenuBar*>(QStringLiteral("MainMenu"));
            for (QMenu* m : w_->findChildren<QMenu*>())
                menus << m;
            for (QWidget* m : menus) {
                QSet<QChar> keys;
                for (QAction* a : m->actions()) {
                    const QString text = a->text();
                    const qsizetype amp = text.indexOf(u'&');
                    if (a->isSeparator() || amp < 0 || amp + 1 >= text.size())
                        continue;
                    const QChar key = text.at(amp + 1).toLower();
                    QVERIFY2(!keys.contains(key), qPrintable(m->objectName() + u' ' + text));
                    keys.insert(key);
                }
            }
        }
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
    }

    void attachedCommandRunsFromItsItem()
    {
        int runs = 0;
        QVERIFY(w_->AttachCommand(QStringLiteral("OreType"), [&] { ++runs; }));
        QVERIFY(!w_->AttachCommand(QStringLiteral("NoSuchItem"), [&] { ++runs; }));
        QAction* a = w_->Action(QStringLiteral("OreType"));
        QVERIFY(a->isEnabled());
        a->trigger();
        QCOMPARE(runs, 1);
    }

    void raceButtonsSetTheSectorsOwner()
    {
        w_->RaceButton(9)->click(); // unknown owner, code 14
        QCOMPARE(model_->SectorTable[Col][Row].Race, 14);
        QVERIFY(!model_->MapSaved);
        QVERIFY(w_->RaceButton(9)->isChecked());
        QVERIFY(!w_->RaceButton(1)->isChecked());
        // In delete mode the race panel is out of use.
        w_->EnterDeleteMode();
        QVERIFY(!w_->RaceButton(3)->isEnabled());
    }

    void helpOpensTheEditorsPageLinkedFromBothContents()
    {
        SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"));
        QTest::keyClick(Map(), Qt::Key_F1);
        QVERIFY(TheHelpWindow());
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QStringLiteral("/en/sector_editor.html")));
        TheHelpWindow()->close();
        for (const char* lang : {"en", "ru"}) {
            QFile index(QStringLiteral(ZV_SOURCE_DIR "/helpfiles/%1/index.html").arg(QLatin1String(lang)));
            QVERIFY(index.open(QIODevice::ReadOnly));
            QVERIFY(index.readAll().contains("href=\"sector_editor.html\""));
            QVERIFY(QFile::exists(QStringLiteral(ZV_SOURCE_DIR "/helpfiles/%1/sector_editor.html").arg(QLatin1String(lang))));
        }
    }

    void hoverFillsTheStatusPanels()
    {
        const QPoint st1 = CentreOf(1001);
        Move(st1);
        QCOMPARE(ws_->State.SelectedObject, 1001);
        QCOMPARE(w_->StatusPanel(0)->text(), QStringLiteral("X=%1").arg(40.0 * U / UnitsPerKm, 0, 'f', 3));
        QCOMPARE(w_->StatusPanel(1)->text(), QString());
        QCOMPARE(w_->StatusPanel(2)->text(), QStringLiteral("Z=%1").arg(-20.0 * U / UnitsPerKm, 0, 'f', 3));
        QCOMPARE(w_->StatusPanel(3)->text(), DescribeObject(*ws_, *model_, w_->Texts(), 1001));
        QVERIFY(w_->StatusPanel(3)->text().startsWith(QStringLiteral("Trade post; Corvan; X=")));
        QCOMPARE(Map()->cursor().shape(), Qt::ArrowCursor);

        // The ship lies over station 0: the later category wins.
        Move(CentreOf(1000));
        QCOMPARE(ws_->State.SelectedObject, 2000);
        QVERIFY(w_->StatusPanel(3)->text().startsWith(QStringLiteral("Freighter")));

        Move(st1 + QPoint(0, 30));
        QCOMPARE(ws_->State.SelectedObject, NoObject);
        QCOMPARE(w_->StatusPanel(3)->text(), QString());
        QCOMPARE(Map()->cursor().shape(), Qt::CrossCursor);
        QCOMPARE(ws_->State.MouseX, st1.x());
        QCOMPARE(ws_->State.MouseY, st1.y() + 30);
    }

    // The coordinate panels hold the widest coordinates, those at the edges of the view
    // of suns and planets, without cutting them.
    void coordinatePanelsHoldTheWidestCoordinates()
    {
        // Wider coordinate panels take nothing from the description at the opening size:
        // the window grows by what they need beyond 75 pixels each (and opens wider
        // still where the tool bar's widest texts need it).
        int extra = 0;
        for (int i = 0; i < 3; ++i)
            extra += w_->StatusPanel(i)->width() - 75;
        QVERIFY(w_->width() - extra >= 752);
        w_->Button(QStringLiteral("SysObj"))->click();
        QVERIFY(ws_->State.SysObjMode);
        auto* area = w_->findChild<QScrollArea*>();
        QVERIFY(area);
        for (bool far : {false, true}) {
            QScrollBar* bars[] = {area->horizontalScrollBar(), area->verticalScrollBar()};
            for (QScrollBar* b : bars)
                b->setValue(far ? b->maximum() : b->minimum());
            QCoreApplication::processEvents();
            const QRect shown = Map()->visibleRegion().boundingRect();
            Move(shown.center());
            Move(far ? shown.bottomRight() : shown.topLeft());
            for (int i : {0, 2}) {
                const QLabel* panel = w_->StatusPanel(i);
                QVERIFY(panel->text().size() >= 10);
                QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width(),
                         qPrintable(panel->text()));
            }
        }
    }

    void dragMovesTheObjectAndMarksTheMapChanged()
    {
        const QPoint from = CentreOf(1001);
        const QPoint to = from + QPoint(-25, 14);
        Drag(from, to);
        const TWorkStation& s = ws_->WorkStations[1];
        const ViewUnits u = MouseToUnits(to.x(), to.y(), 2500, 2500, 1, false);
        QCOMPARE(s.X, u.Across);
        QCOMPARE(s.Z, u.Up);
        QCOMPARE(s.Y, -2 * U); // the hidden axis stays
        QCOMPARE(CentreOf(1001), to);
        QVERIFY(!model_->MapSaved);
        // The window hovers again and shows the object where it now lies.
        QCOMPARE(ws_->State.SelectedObject, 1001);
        QCOMPARE(Shot().size().isEmpty(), false);
    }

    void aFrozenSelectionStartsNoDragUntilAClickOnTheView()
    {
        ws_->State.SelectionFrozen = true; // as an open popup of the view leaves it
        const TWorkStation before = ws_->WorkStations[1];
        const QPoint from = CentreOf(1001);
        Drag(from, from + QPoint(30, 0));
        QCOMPARE(ws_->WorkStations[1], before);
        QVERIFY(model_->MapSaved);
        QVERIFY(!ws_->State.SelectionFrozen); // that release was a click on the view
        Drag(from, from + QPoint(30, 0));
        QCOMPARE(CentreOf(1001), from + QPoint(30, 0));
    }

    void aSunDraggedTenPixelsMovesFortyTimesFurther()
    {
        w_->Button(QStringLiteral("SysObj"))->click();
        const QPoint from = CentreOf(-200);
        Move(from);
        QCOMPARE(ws_->State.SelectedObject, -200);
        const int32_t z = ws_->WorkSuns[0].Z;
        Drag(from, from + QPoint(10, 0));
        QCOMPARE(ws_->WorkSuns[0].X, 5 * SysUnitsPerPixel + 18000000);
        QCOMPARE(ws_->WorkSuns[0].Z, z);
        QCOMPARE(CentreOf(-200), from + QPoint(10, 0));
    }

    void theRightButtonOpensTheModesPopup()
    {
        struct Case {
            const char* name;
            bool del, sys;
            int popup; // 0 none
        };
        const Case cases[] = {{"normal", false, false, 1}, {"suns and planets", false, true, 2},
                              {"delete", true, false, 0}};
        for (const Case& c : cases) {
            ReopenIn(c.del, c.sys, false);
            const QPoint p = CentreOf(1001) + QPoint(0, 40);
            Move(p);
            QContextMenuEvent menuKey(QContextMenuEvent::Mouse, p, Map()->mapToGlobal(p));
            QApplication::sendEvent(Map(), &menuKey);
            for (int n = 1; n <= 3; ++n) {
                QMenu* menu = w_->Popup(n);
                const bool shown = menu->isVisible();
                menu->hide();
                QVERIFY2(shown == (n == c.popup), c.name);
            }
        }
    }

    void clickWithoutAMoveChangesNothing()
    {
        const TWorkStation before = ws_->WorkStations[1];
        const QPoint off = CentreOf(1001) + QPoint(3, -4); // on the icon, not its centre
        Move(off);
        Press(off);
        Release(off);
        QCOMPARE(ws_->WorkStations[1], before);
        QVERIFY(model_->MapSaved);
    }

    void releaseOutsideTheViewIsHeldToIt()
    {
        // Scroll to the view's top-left corner and drag the asteroid past it.
        w_->Box()->horizontalScrollBar()->setValue(0);
        w_->Box()->verticalScrollBar()->setValue(0);
        TWorkAsteroid& a = ws_->WorkAsteroids[0];
        a.X = -1240 * U;
        a.Z = 1240 * U;
        a.TopRect = TopRectOf(a.X, a.Z, U);
        const QPoint from = CentreOf(3000);
        QCOMPARE(from, QPoint(10, 10));
        Move(from);
        Press(from);
        Move(QPoint(2, 2));
        Release(QPoint(-40, -30));
        QCOMPARE(a.X, -1250 * U);
        QCOMPARE(a.Z, 1250 * U);
        QCOMPARE(CentreOf(3000), QPoint(0, 0));
        QVERIFY(!model_->MapSaved);
    }

    void bandDeletesInDeleteModeWhateverWayItIsDrawn()
    {
        w_->Action(QStringLiteral("DelObj"))->trigger();
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: delete"));
        QVERIFY(!w_->RacePanel()->isEnabled());
        QCOMPARE(w_->CurrentPopup(), nullptr);
        // The Sector and Edit menus are out of use, their keys with them.
        QVERIFY(!w_->Action(QStringLiteral("Quit"))->isEnabled());
        QVERIFY(!w_->Action(QStringLiteral("DelObj"))->isEnabled());
        QVERIFY(w_->Action(QStringLiteral("HelpContent"))->isEnabled());
        // Around station 0, the ship over it and the gate, drawn from bottom right to top left.
        const QPoint gate = CentreOf(0);
        const QPoint st0 = CentreOf(1000);
        const QPoint a(st0.x() + 20, st0.y() + 20);
        const QPoint b(gate.x() - 10, gate.y() - 10);
        Move(a);
        Press(a);
        Move((a + b) / 2);
        Move(b);
        Release(b);
        QVERIFY(!Used(1000));
        QVERIFY(!Used(2000));
        QVERIFY(Used(0));    // a band never deletes gates
        QVERIFY(Used(1001)); // outside the band
        QVERIFY(Used(3000));
        QVERIFY(!model_->MapSaved);
    }

    void aBandInFieldModeGoesToTheFieldGenerator()
    {
        QList<ViewRect> bands;
        w_->FieldBand = [&](const ViewRect& band) { bands << band; };
        ws_->State.FieldMode = true; // as the field command enters it
        w_->PresentModes();
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: asteroid field"));
        QCOMPARE(w_->CurrentPopup(), nullptr);
        Drag(QPoint(1300, 1300), QPoint(1280, 1270));
        QCOMPARE(bands.size(), 1);
        QCOMPARE(bands[0], (ViewRect{1280, 1270, 1300, 1300}));
        QVERIFY(Used(1001)); // nothing deleted
        Key(Qt::Key_Escape);
        QVERIFY(!ws_->State.FieldMode);
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: normal"));
        Drag(QPoint(1300, 1300), QPoint(1280, 1270));
        QCOMPARE(bands.size(), 1);
    }

    void pressInDeleteModeDeletesTheObjectUnderTheMouse()
    {
        w_->EnterDeleteMode();
        const QPoint p = CentreOf(1001);
        Move(p);
        Press(p);
        Release(p);
        QVERIFY(!Used(1001));
        QVERIFY(Used(1000));
        QVERIFY(!model_->MapSaved);
    }

    void pressDeletesAGateWithItsPartnerButNotABrokenGates()
    {
        struct Case {
            const char* name;
            uint8_t kind;
            int partnersLeft; // gates of the target sector after the press
        };
        const Case cases[] = {{"jump gate", GateJump, 0}, {"broken gate", GateBroken, 1}};
        for (const Case& c : cases) {
            cleanup();
            model_ = MakeModel();
            // Gate 1 leads to (10, 10), whose gate 2 leads back here.
            TObjectBlock& b = model_->ObjectTable[Col][Row];
            b.Gates[1] = TGateRec{20 * U, 0, 30 * U, c.kind, 2, 10, 10, 2, 0, 0, 0};
            model_->SectorTable[Col][Row].GateCount = 2;
            model_->SectorTable[10][10].Race = 2;
            model_->ObjectTable[10][10].Gates[0] = TGateRec{0, 0, 0, GateJump, 2, Col, Row, 2, 0, 0, 0};
            model_->SectorTable[10][10].GateCount = 1;
            Open();
            w_->EnterDeleteMode();
            const QPoint p = CentreOf(1);
            Move(p);
            Press(p);
            Release(p);
            QVERIFY2(!Used(1), c.name);
            QVERIFY2(Used(0), c.name);
            QCOMPARE(model_->SectorTable[10][10].GateCount, c.partnersLeft);
        }
    }

    void systemObjectsModeKeepsDeleteModeAndItsBandSparesHiddenObjects()
    {
        w_->EnterDeleteMode();
        w_->Button(QStringLiteral("SysObj"))->click();
        QVERIFY(ws_->State.SysObjMode);
        QVERIFY(ws_->State.DeleteMode);
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: delete"));
        QCOMPARE(w_->ScaleLabel()->text(), QStringLiteral("Grid step: 320.00 km"));
        // A band over the whole visible view: stations, ships and asteroids are hidden
        // here, and the sun is never band-deleted.
        const QRect seen = Map()->visibleRegion().boundingRect();
        const QPoint a = seen.topLeft() + QPoint(5, 5), b = seen.bottomRight() - QPoint(5, 5);
        Move(a);
        Press(a);
        Move(b);
        Release(b);
        for (int code : {0, 1000, 1001, 2000, 3000, -200})
            QVERIFY2(Used(code), qPrintable(QString::number(code)));
        QVERIFY(model_->MapSaved);
        // Switching back shows delete mode still in force.
        w_->Button(QStringLiteral("SysObj"))->click();
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: delete"));
    }

    void panScrollsByTheMouseMovement()
    {
        Key(Qt::Key_Space);
        QVERIFY(ws_->State.PanMode);
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: pan"));
        QCOMPARE(Map()->cursor().shape(), Qt::ArrowCursor);
        QScrollBar* h = w_->Box()->horizontalScrollBar();
        QScrollBar* v = w_->Box()->verticalScrollBar();
        const int h0 = h->value(), v0 = v->value();
        const QPoint p = CentreOf(1001) + QPoint(0, 40); // on an object: still pans
        Press(p);
        Move(p + QPoint(-30, -20));
        QCOMPARE(h->value(), h0 + 30);
        QCOMPARE(v->value(), v0 + 20);
        Release(p);
        const TWorkStation before = ws_->WorkStations[1];
        Move(CentreOf(1001));
        QCOMPARE(ws_->WorkStations[1], before);
        QVERIFY(model_->MapSaved);
        // Released: moving no longer scrolls.
        const int h1 = h->value();
        Move(p);
        QCOMPARE(h->value(), h1);
    }

    void insertSwitchesTheView()
    {
        Key(Qt::Key_Insert);
        QVERIFY(ws_->State.FrontView);
        QCOMPARE(w_->AxisLabel(1)->text(), QStringLiteral("+Y"));
        QCOMPARE(w_->AxisLabel(2)->text(), QStringLiteral("-Y"));
        // Station 1 now lies at its Y (2 px below the centre), not its Z.
        QCOMPARE(CentreOf(1001), QPoint(1290, 1252));
        Move(CentreOf(1001));
        QCOMPARE(ws_->State.SelectedObject, 1001);
        QVERIFY(w_->StatusPanel(1)->text().startsWith(QStringLiteral("Y=")));
        QCOMPARE(w_->StatusPanel(2)->text(), QString());
        Key(Qt::Key_Insert);
        QVERIFY(!ws_->State.FrontView);
        QCOMPARE(w_->AxisLabel(1)->text(), QStringLiteral("+Z"));
        // The mouse has not moved: the panels name the same point in the new view's axes.
        QCOMPARE(w_->StatusPanel(1)->text(), QString());
        QVERIFY(w_->StatusPanel(2)->text().startsWith(QStringLiteral("Z=")));
    }

    void keypadZoomsAndKeepsTheSamePointInView()
    {
        struct Step {
            Qt::Key key;
            int zoom, scroll;
        };
        const Step steps[] = {{Qt::Key_Plus, 2, 885 + 1250},          {Qt::Key_Plus, 4, 885 + 3750},
                              {Qt::Key_Plus, 8, 885 + 8750},          {Qt::Key_Plus, 16, 885 + 18750},
                              {Qt::Key_Plus, 16, 885 + 18750},        {Qt::Key_Minus, 8, 885 + 8750},
                              {Qt::Key_Minus, 4, 885 + 3750},         {Qt::Key_Minus, 2, 885 + 1250},
                              {Qt::Key_Minus, 1, 885},                {Qt::Key_Minus, 1, 885}};
        for (const Step& s : steps) {
            Key(s.key, Qt::KeypadModifier);
            QCOMPARE(ws_->State.Zoom, s.zoom);
            QCOMPARE(Map()->width(), 2500 * s.zoom);
            QCOMPARE(w_->Box()->horizontalScrollBar()->value(), s.scroll);
            QCOMPARE(w_->Button(QStringLiteral("ZoomIn"))->isEnabled(), s.zoom != 16);
            QCOMPARE(w_->Button(QStringLiteral("ZoomOut"))->isEnabled(), s.zoom != 1);
        }
        Key(Qt::Key_Plus); // the main keyboard's + is no zoom key
        QCOMPARE(ws_->State.Zoom, 1);
        Key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(w_->ScaleLabel()->text(), QStringLiteral("Grid step: 4.00 km"));
    }

    void keysAreIgnoredDuringABandOrADrag()
    {
        w_->EnterDeleteMode();
        const QPoint a = CentreOf(1001) + QPoint(-20, -20);
        Move(a);
        Press(a);
        Move(a + QPoint(8, 8));
        // Halfway through the band the zoom, view and pan keys do nothing.
        Key(Qt::Key_Plus, Qt::KeypadModifier);
        Key(Qt::Key_Insert);
        Key(Qt::Key_Space);
        QCOMPARE(ws_->State.Zoom, 1);
        QVERIFY(!ws_->State.FrontView);
        QVERIFY(!ws_->State.PanMode);
        QCOMPARE(Map()->width(), 2500);
        // The band deletes the square drawn, not a zoomed one.
        const QPoint b = CentreOf(1001) + QPoint(-5, -5);
        Move(b);
        Release(b);
        QVERIFY(Used(1001));
        QVERIFY(model_->MapSaved);

        w_->Action(QStringLiteral("DelObj"))->trigger();
        Key(Qt::Key_Escape);
        const QPoint p = CentreOf(1001);
        Move(p);
        Press(p);
        Move(p + QPoint(6, 6));
        Key(Qt::Key_Minus, Qt::KeypadModifier);
        Key(Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(ws_->State.Zoom, 1);
        Release(p + QPoint(6, 6));
        QCOMPARE(CentreOf(1001), p + QPoint(6, 6));
        // Dropped, not kept for later: the release brings no zoom.
        QCOMPARE(ws_->State.Zoom, 1);
        QCOMPARE(Map()->width(), 2500);
        // The help says so in both languages.
        const struct {
            const char* lang;
            const char* says;
            const char* never;
        } pages[] = {{"en", "keys are ignored", "wait until"}, {"ru", "не действуют", "ждут"}};
        for (const auto& page : pages) {
            QFile f(QStringLiteral(ZV_SOURCE_DIR "/helpfiles/%1/sector_editor.html").arg(QLatin1String(page.lang)));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll()).simplified();
            QVERIFY2(text.contains(QString::fromUtf8(page.says)), page.lang);
            QVERIFY2(!text.contains(QString::fromUtf8(page.never)), page.lang);
        }
    }

    // After a zoom or a view switch by key, with the mouse still over the view, the
    // panels and the hover name what lies under the mouse now.
    void zoomAndViewKeysWithoutAMovePointAtWhatIsUnderTheMouse()
    {
        Move(CentreOf(1001) + QPoint(37, -23));
        struct Step {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            int zoom;
            bool front;
        };
        const Step steps[] = {{Qt::Key_Plus, Qt::KeypadModifier, 2, false},
                              {Qt::Key_Plus, Qt::KeypadModifier, 4, false},
                              {Qt::Key_Insert, {}, 4, true},
                              {Qt::Key_Minus, Qt::KeypadModifier, 2, true},
                              {Qt::Key_Insert, {}, 2, false},
                              {Qt::Key_Minus, Qt::KeypadModifier, 1, false}};
        for (const Step& step : steps) {
            Key(step.key, step.mods);
            QCOMPARE(ws_->State.Zoom, step.zoom);
            QCOMPARE(ws_->State.FrontView, step.front);
            const QPoint now = Map()->mapFromGlobal(QCursor::pos());
            QCOMPARE(ws_->State.MouseX, now.x());
            QCOMPARE(ws_->State.MouseY, now.y());
            const CoordinateTexts t =
                CoordinatesOf(MouseToUnits(now.x(), now.y(), Map()->width(), Map()->height(), step.zoom, false), step.front);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(w_->StatusPanel(i)->text(), t.Panel[i]);
            QCOMPARE(ws_->State.SelectedObject, HitTest(*ws_, now.x(), now.y()));
        }
        // Over a station after a zoom: it is described without a move.
        Move(CentreOf(1001));
        Key(Qt::Key_Plus, Qt::KeypadModifier);
        const QPoint now = Map()->mapFromGlobal(QCursor::pos());
        const int under = HitTest(*ws_, now.x(), now.y());
        QCOMPARE(ws_->State.SelectedObject, under);
        QCOMPARE(w_->StatusPanel(3)->text(), under == NoObject ? QString() : DescribeObject(*ws_, *model_, w_->Texts(), under));
    }

    // The right button ends a drag and opens the popup for what lies under the mouse,
    // not for the object that was being dragged.
    void aRightClickDuringADragOpensTheMenuForWhatIsUnderTheMouse()
    {
        struct Case {
            const char* name;
            QPoint offset;  // from station 1 to the point of the right click
            int under;      // what lies there
        };
        const QPoint st1 = CentreOf(1001), ship = CentreOf(2000);
        const Case cases[] = {{"empty space", QPoint(33, 41), NoObject}, {"the ship", ship - st1, 2000}};
        for (const Case& c : cases) {
            cleanup();
            init();
            const TWorkStation before = ws_->WorkStations[1];
            const QPoint to = st1 + c.offset;
            Move(st1);
            Press(st1);
            Move((st1 + to) / 2);
            Move(to);
            QVERIFY(w_->Busy());
            Press(to, Qt::RightButton);
            QContextMenuEvent menuKey(QContextMenuEvent::Mouse, to, Map()->mapToGlobal(to));
            QApplication::sendEvent(Map(), &menuKey);
            QVERIFY2(!w_->Busy(), c.name);
            QMenu* popup = w_->Popup(1);
            QVERIFY2(popup->isVisible(), c.name);
            QCOMPARE(ws_->State.SelectedObject, c.under);
            QCOMPARE(w_->OverObject(), c.under != NoObject);
            QCOMPARE(w_->Action(QStringLiteral("DeleteSel"))->isEnabled(), c.under != NoObject);
            QCOMPARE(w_->StatusPanel(3)->text(),
                     c.under == NoObject ? QString() : DescribeObject(*ws_, *model_, w_->Texts(), c.under));
            popup->hide();
            Release(to, Qt::RightButton);
            Release(to);
            QCOMPARE(ws_->WorkStations[1], before);
            QVERIFY(model_->MapSaved);
        }
    }

    // The tool bar is sized once for its widest texts: switching the modes and zooming
    // neither widens the window nor moves the view and its axis labels.
    void theWindowKeepsItsSizeThroughTheModesInBothLanguages()
    {
        for (int locale : {1033, 1049}) {
            cleanup();
            Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), locale);
            init();
            auto geometry = [&] {
                QCoreApplication::processEvents();
                QList<QRect> g{QRect(0, 0, w_->width(), w_->height()), w_->Box()->geometry(),
                               w_->ScaleLabel()->geometry(), w_->ModeLabel()->geometry()};
                for (int i = 1; i <= 4; ++i)
                    g << w_->AxisLabel(i)->geometry();
                return g;
            };
            const QList<QRect> before = geometry();
            const std::function<void()> steps[] = {
                [&] { w_->Button(QStringLiteral("SysObj"))->click(); },
                [&] { Key(Qt::Key_Plus, Qt::KeypadModifier); },
                [&] { Key(Qt::Key_Minus, Qt::KeypadModifier); },
                [&] { w_->Button(QStringLiteral("SysObj"))->click(); },
                [&] { w_->EnterDeleteMode(); },
                [&] { Key(Qt::Key_Space); },
                [&] { Key(Qt::Key_Escape); },
                [&] { Key(Qt::Key_Escape); },
            };
            int n = 0;
            for (const auto& step : steps) {
                step();
                ++n;
                QVERIFY2(geometry() == before, qPrintable(QStringLiteral("locale %1, step %2").arg(locale).arg(n)));
                // Every text still shows whole.
                for (QLabel* l : {w_->ScaleLabel(), w_->ModeLabel()})
                    QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->contentsRect().width(),
                             qPrintable(l->text()));
            }
        }
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
    }

    // A long custom name is shortened in the hover panel so that the owner and the
    // position stay in sight; the tooltip holds the whole text.
    void aLongNameGivesWayToTheOwnerAndThePosition()
    {
        const std::string name(300, 'N');
        model_->CustomNames = {"7=" + name};
        ws_->WorkStations[1].NameId = 7;
        for (int width : {0, 200}) {
            if (width > 0)
                w_->resize(w_->width() + width, w_->height());
            Move(CentreOf(1001) + QPoint(1, 0));
            Move(CentreOf(1001));
            QCoreApplication::processEvents();
            const QString full = DescribeObject(*ws_, *model_, w_->Texts(), 1001);
            QVERIFY(full.startsWith(QString::fromStdString(name) + QStringLiteral("; Corvan; X=")));
            const QLabel* panel = w_->StatusPanel(3);
            const QString shown = panel->text();
            QVERIFY2(shown != full, qPrintable(shown));
            QVERIFY2(shown.endsWith(full.mid(qsizetype(name.size()))), qPrintable(shown));
            QVERIFY2(shown.startsWith(QStringLiteral("NNN")), qPrintable(shown));
            QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
            QCOMPARE(panel->toolTip(), full);
        }
        // A widened window gives the name more room without a move.
        const int shownBefore = w_->StatusPanel(3)->text().size();
        w_->resize(w_->width() + 300, w_->height());
        QCoreApplication::processEvents();
        QVERIFY(w_->StatusPanel(3)->text().size() > shownBefore);
        // A short description shows whole.
        Move(CentreOf(1000));
        QCOMPARE(w_->StatusPanel(3)->text(), DescribeObject(*ws_, *model_, w_->Texts(), 2000));
    }

    // A gate's long target name is shortened in the hover panel; its cell, the
    // position and the whole text in the tooltip stay.
    void aLongTargetNameGivesWayToTheGatesCell()
    {
        model_->SectorTexts[Col][Row - 1].Name = std::string(300, 'N');
        Move(CentreOf(0) + QPoint(1, 0));
        Move(CentreOf(0));
        QCOMPARE(ws_->State.SelectedObject, 0);
        const QString full = DescribeObject(*ws_, *model_, w_->Texts(), 0);
        const QString cell = QStringLiteral(" [%1, %2]; X=").arg(Col).arg(Row - 1);
        QVERIFY2(full.startsWith(QStringLiteral("Gate to NNN")) && full.contains(cell), qPrintable(full));
        const QLabel* panel = w_->StatusPanel(3);
        const QString shown = panel->text();
        QVERIFY2(shown != full, qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("Gate to NNN")), qPrintable(shown));
        QVERIFY2(shown.endsWith(full.mid(full.indexOf(cell))), qPrintable(shown));
        QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
        QCOMPARE(panel->toolTip(), full);
    }

    // A description whose name gives way keeps the longest start of the name that Qt
    // shows whole in the panel, beside what surrounds it.
    void aDescriptionShowsAsMuchOfTheNameAsThePanelHolds()
    {
        const std::string name = "Mill of the Long Drift beyond the Outer Rim of the Veil, where no gate leads, "
                                 "and the suns burn low and red over the empty lanes";
        model_->CustomNames = {"7=" + name};
        ws_->WorkStations[1].NameId = 7;
        model_->SectorTexts[Col][Row - 1].Name = name;
        for (int code : {1001, 0}) { // a station's own name; a gate's target
            Move(CentreOf(code) + QPoint(1, 0));
            Move(CentreOf(code));
            QCOMPARE(ws_->State.SelectedObject, code);
            const QString full = DescribeObject(*ws_, *model_, w_->Texts(), code);
            const QLabel* panel = w_->StatusPanel(3);
            const QString shown = panel->text();
            QVERIFY2(shown != full && shown.contains(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(test::FitsLabel(panel, shown), qPrintable(shown));
            QVERIFY2(!test::FitsLabel(panel, test::OneLetterMore(shown, full)), qPrintable(shown));
        }
    }

    // The description panel names only what lies under the mouse in the view shown:
    // switching between the normal view and that of suns and planets names what lies
    // under the mouse in the new view, if anything; leaving the view clears it.
    void theDescriptionGoesWhenItsObjectIsNoLongerUnderTheMouse()
    {
        struct Case {
            const char* name;
            bool sys;   // hover in the view of suns and planets
            int before; // the object described before
            bool leave; // the mouse leaves the view, else the view is switched
        };
        const Case cases[] = {
            {"to suns and planets", false, 1001, false},
            {"back from suns and planets", true, -200, false},
            {"leaving the view", false, 1001, true},
            {"leaving the suns and planets", true, -200, true},
        };
        for (const Case& c : cases) {
            cleanup();
            init();
            if (c.sys)
                w_->Button(QStringLiteral("SysObj"))->click();
            Move(CentreOf(c.before) + QPoint(1, 0));
            Move(CentreOf(c.before));
            const QString before = w_->StatusPanel(3)->text();
            QCOMPARE(before, DescribeObject(*ws_, *model_, w_->Texts(), c.before));
            if (c.leave) {
                QTest::mouseMove(w_->ScaleLabel(), QPoint(5, 5));
            } else {
                w_->Button(QStringLiteral("SysObj"))->click();
                QCOMPARE(ws_->State.SysObjMode, !c.sys);
            }
            const QPoint now = Map()->mapFromGlobal(QCursor::pos());
            const int under = c.leave ? NoObject : HitTest(*ws_, now.x(), now.y());
            const QString shown = w_->StatusPanel(3)->text();
            QVERIFY2(shown != before, c.name);
            QCOMPARE(shown, under == NoObject ? QString() : DescribeObject(*ws_, *model_, w_->Texts(), under));
            QCOMPARE(w_->StatusPanel(3)->toolTip(), shown);
            if (!c.leave) {
                QCOMPARE(ws_->State.SelectedObject, under);
                QCOMPARE(w_->Action(QStringLiteral("DeleteSel"))->isEnabled(), under != NoObject);
            }
        }
        // Back over the view, a move names the object again.
        Move(CentreOf(-200) + QPoint(1, 0));
        Move(CentreOf(-200));
        QCOMPARE(w_->StatusPanel(3)->text(), DescribeObject(*ws_, *model_, w_->Texts(), -200));
    }

    // With the mouse off the view (moved away, or a drag released outside it) the
    // object last hovered stays selected; a switch of the view leaves nothing of the
    // other view selected for the commands or named in the panel.
    void aViewSwitchFromOutsideTheViewLeavesNothingSelected()
    {
        struct Case {
            const char* name;
            bool sys;  // hovered in the view of suns and planets
            int code;  // the object hovered
            bool drag; // dragged and released outside the view, else the mouse moves off it
        };
        const Case cases[] = {
            {"moved off, to suns and planets", false, 1001, false},
            {"moved off, back from suns and planets", true, -200, false},
            {"dropped outside, to suns and planets", false, 1001, true},
            {"dropped outside, back from suns and planets", true, -200, true},
        };
        for (const Case& c : cases) {
            cleanup();
            init();
            if (c.sys)
                w_->Button(QStringLiteral("SysObj"))->click();
            const QPoint from = CentreOf(c.code);
            Move(from + QPoint(1, 0));
            Move(from);
            QCOMPARE(ws_->State.SelectedObject, c.code);
            QVERIFY2(w_->Action(QStringLiteral("DeleteSel"))->isEnabled(), c.name);
            if (c.drag) {
                const QPoint out = DragAboveTheView(from);
                Release(out);
                QCOMPARE(CentreOf(c.code), out);
            } else {
                QTest::mouseMove(w_->ScaleLabel(), QPoint(5, 5));
            }
            QCOMPARE(ws_->State.SelectedObject, c.code); // as the last hover left it
            w_->Button(QStringLiteral("SysObj"))->click();
            QCOMPARE(ws_->State.SysObjMode, !c.sys);
            QVERIFY2(OutsideTheView(QCursor::pos()), c.name);
            QVERIFY2(w_->StatusPanel(3)->text().isEmpty(), c.name);
            QVERIFY2(w_->StatusPanel(3)->toolTip().isEmpty(), c.name);
            QCOMPARE(ws_->State.SelectedObject, NoObject);
            QVERIFY2(!w_->OverObject(), c.name);
            QCOMPARE(Map()->cursor().shape(), Qt::CrossCursor);
            for (const char* item : {"DeleteSel", "Prop1"})
                QVERIFY2(!w_->Action(QLatin1String(item))->isEnabled(), qPrintable(QLatin1String(c.name) + u' ' + item));
            QVERIFY2(Used(c.code), c.name);
        }
    }

    // A drag goes on outside the view until its release: the panel keeps naming the
    // object dragged while the mouse is out (a band names nothing: it starts where no
    // object is). Once released, the mouse leaving the view takes the text away.
    void aDragLeavingTheViewKeepsItsDescriptionUntilTheRelease()
    {
        const QPoint from = CentreOf(1001);
        Move(from + QPoint(1, 0));
        Move(from);
        const QString named = DescribeObject(*ws_, *model_, w_->Texts(), 1001);
        QCOMPARE(w_->StatusPanel(3)->text(), named);
        const QPoint out = DragAboveTheView(from);
        QVERIFY(w_->Busy());
        QVERIFY(OutsideTheView(QCursor::pos()));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Map(), &leave);
        QCOMPARE(w_->StatusPanel(3)->text(), named);
        QCOMPARE(w_->StatusPanel(3)->toolTip(), named);
        QCOMPARE(ws_->State.SelectedObject, 1001);
        Release(out);
        QVERIFY(!w_->Busy());
        QCOMPARE(CentreOf(1001), out);
        QCOMPARE(w_->StatusPanel(3)->text(), DescribeObject(*ws_, *model_, w_->Texts(), 1001)); // where it lies now
        QApplication::sendEvent(Map(), &leave);
        QVERIFY(w_->StatusPanel(3)->text().isEmpty());
        QVERIFY(w_->StatusPanel(3)->toolTip().isEmpty());
    }

    // Names of megabytes (a pasted sector or an information file can carry them) reach
    // the caption, the hover panel and its tooltip cut short, their start in sight; the
    // map keeps them whole.
    void veryLongNamesAreCutWhereOneLineShowsThem()
    {
        constexpr size_t Big = 6 * 1024 * 1024;
        const std::string sector = "Home" + std::string(Big, 'h');
        const std::string target = "North" + std::string(Big, 'n');
        const std::string custom = "7=Ark" + std::string(Big, 'a');
        model_->SectorTexts[Col][Row].Name = sector;
        model_->SectorTexts[Col][Row - 1].Name = target;
        model_->CustomNames = {custom};
        model_->ObjectTable[Col][Row].Stations[1].NameId = 7;
        w_.reset();
        Open();
        struct Case {
            const char* Name;
            int Code;
            const char* Start;
            char Fill;
        };
        for (const Case& c : {Case{"gate", 0, "North", 'n'}, Case{"station", 1001, "Ark", 'a'}}) {
            Move(CentreOf(c.Code));
            QCOMPARE(ws_->State.SelectedObject, c.Code);
            QLabel* panel = w_->StatusPanel(3);
            panel->grab(); // laid out and painted as on the screen
            const QString shown = panel->text(), tip = panel->toolTip();
            QVERIFY2(shown.size() <= OneLineTextLimit, c.Name);
            QVERIFY2(tip.size() <= 2 * OneLineTextLimit, c.Name);
            QVERIFY2(shown.contains(QLatin1String(c.Start)), qPrintable(shown));
            QVERIFY2(tip.contains(QLatin1String(c.Start) + QString(20, QLatin1Char(c.Fill))), c.Name);
            QVERIFY2(shown.contains(QStringLiteral("; X=")), c.Name); // the position stays in sight
        }
        const QString title = w_->windowTitle();
        QVERIFY2(title.size() <= 2 * OneLineTextLimit, qPrintable(QString::number(title.size())));
        QVERIFY(title.startsWith(QStringLiteral("Sector editor - Homehhh")));
        QVERIFY(title.endsWith(QStringLiteral(" [3, 4]")));
        // Nothing above changed the map's texts.
        QCOMPARE(model_->SectorTexts[Col][Row].Name, sector);
        QCOMPARE(model_->SectorTexts[Col][Row - 1].Name, target);
        QCOMPARE(model_->CustomNames, std::vector<std::string>{custom});
    }

    // A switch of the view or of the suns-and-planets scale with the mouse off the view
    // (on the tool bar, or in pan mode, where moves point at nothing) names no point:
    // the last point's pixels read in the new axes or scale would name one the mouse
    // never was at. A zoom keeps naming the same point. Back over the view, a move
    // names where it is.
    void aSwitchWithTheMouseOffTheViewNamesNoPoint()
    {
        struct Case {
            const char* name;
            std::function<void()> act;
            bool pan;    // the mouse stays over the view in pan mode, else goes to the tool bar
            bool stays;  // the panels keep naming the last point
        };
        const Case cases[] = {
            {"suns and planets button", [&] { w_->Button(QStringLiteral("SysObj"))->click(); }, false, false},
            {"view button", [&] { w_->Button(QStringLiteral("View"))->click(); }, false, false},
            {"Insert", [&] { Key(Qt::Key_Insert); }, false, false},
            {"Insert in pan mode", [&] { Key(Qt::Key_Insert); }, true, false},
            {"suns and planets in pan mode", [&] { w_->Button(QStringLiteral("SysObj"))->click(); }, true, false},
            {"keypad zoom", [&] { Key(Qt::Key_Plus, Qt::KeypadModifier); }, false, true},
        };
        for (const Case& c : cases) {
            cleanup();
            init();
            const QPoint at = CentreOf(1001) + QPoint(37, -23); // no object there
            Move(at + QPoint(1, 0));
            Move(at);
            const QStringList named = CoordinatesAt(at);
            QCOMPARE(Panels().mid(0, 3), named);
            if (c.pan)
                Key(Qt::Key_Space);
            else
                QTest::mouseMove(w_->ScaleLabel(), QPoint(5, 5));
            QVERIFY2(c.pan != OutsideTheView(QCursor::pos()), c.name);
            c.act();
            const QStringList none{QString(), QString(), QString(), QString()};
            QCOMPARE(Panels(), c.stays ? named + QStringList{QString()} : none);
            // A zoom after the switch brings no point back.
            Key(Qt::Key_Minus, Qt::KeypadModifier);
            Key(Qt::Key_Plus, Qt::KeypadModifier);
            QCOMPARE(Panels(), c.stays ? named + QStringList{QString()} : none);
            if (c.pan)
                Key(Qt::Key_Space);
            const QPoint back = Map()->visibleRegion().boundingRect().center() + QPoint(11, 7);
            Move(back);
            QCOMPARE(Panels().mid(0, 3), CoordinatesAt(back));
        }
    }

    // Wherever the description panel shortens a name (a long one by the width, one of
    // megabytes first to its start), what stands before and after it shows whole: the
    // gate's text and target cell, the wreck mark, the owner, the position.
    void theTextAroundAShortenedNameShowsWhole()
    {
        constexpr size_t Big = 6 * 1024 * 1024;
        auto km = [](int pixels) { return QString::number(pixels * double(U) / UnitsPerKm, 'f', 3); };
        auto at = [&](int x, int y, int z) {
            return QStringLiteral("X=%1  Y=%2  Z=%3 km").arg(km(x), km(y), km(z));
        };
        struct Case {
            const char* name;
            std::string text;  // the name
            int code;
            QString before, after;
        };
        const Case cases[] = {
            {"gate, a long target", "North" + std::string(300, 'n'), 0, QStringLiteral("Gate to "),
             QStringLiteral(" [3, 3]; ") + at(-30, 0, 30)},
            {"gate, a target of megabytes", "North" + std::string(Big, 'n'), 0, QStringLiteral("Gate to "),
             QStringLiteral(" [3, 3]; ") + at(-30, 0, 30)},
            {"station, a custom name of megabytes", "Ark" + std::string(Big, 'a'), 1001, QString(),
             QStringLiteral("; Corvan; ") + at(40, -2, -20)},
            {"wrecked ship, a long type name", "Freighter" + std::string(300, 'f'), 2000, QString(),
             QStringLiteral(" (wreck); Corvan; ") + at(12, 0, 4)},
            {"wrecked ship, a type name of megabytes", "Freighter" + std::string(Big, 'f'), 2000, QString(),
             QStringLiteral(" (wreck); Corvan; ") + at(12, 0, 4)},
        };
        for (const Case& c : cases) {
            cleanup();
            model_ = MakeModel();
            model_->SectorTexts[Col][Row - 1].Name = c.text;
            model_->CustomNames = {"7=" + c.text};
            model_->ObjectTable[Col][Row].Stations[1].NameId = 7;
            model_->Names.ShipTypeNames[1] = c.text;
            model_->ObjectTable[Col][Row].Ships[0].Debris = 1;
            Open();
            Move(CentreOf(c.code) + QPoint(1, 0));
            Move(CentreOf(c.code));
            QCOMPARE(ws_->State.SelectedObject, c.code);
            QLabel* panel = w_->StatusPanel(3);
            const QString shown = panel->text();
            QVERIFY2(shown.startsWith(c.before), qPrintable(shown));
            QVERIFY2(shown.endsWith(c.after), qPrintable(shown));
            const QString name = shown.mid(c.before.size(), shown.size() - c.before.size() - c.after.size());
            QVERIFY2(name.endsWith(QChar(0x2026)), qPrintable(shown));
            // A good part of the name in sight, and nothing but its start.
            QVERIFY2(name.size() > 20, qPrintable(shown));
            QCOMPARE(name.chopped(1), QString::fromStdString(c.text.substr(0, static_cast<size_t>(name.size() - 1))));
            QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
        }
    }

    void escapeLeavesModesAndNeverClosesTheEditor()
    {
        struct Case {
            const char* name;
            bool del, pan, sys;
            const char* label; // after one Escape
            int popup;         // 0 none, 1, 2
            bool del2, pan2;   // modes left after it
        };
        const Case cases[] = {
            {"normal", false, false, false, "Mode: normal", 1, false, false},
            {"pan", false, true, false, "Mode: normal", 1, false, false},
            {"delete", true, false, false, "Mode: normal", 1, false, false},
            {"pan over delete", true, true, false, "Mode: delete", 0, true, false},
            {"delete in system view", true, false, true, "Mode: suns and planets", 2, false, false},
            {"system view", false, false, true, "Mode: suns and planets", 2, false, false},
        };
        for (const Case& c : cases) {
            ReopenIn(c.del, c.sys, c.pan);
            Key(Qt::Key_Escape);
            QVERIFY2(w_->isVisible(), c.name);
            QCOMPARE(w_->ModeLabel()->text(), QLatin1String(c.label));
            QCOMPARE(w_->CurrentPopup(), c.popup == 0 ? nullptr : w_->Popup(c.popup));
            QCOMPARE(ws_->State.DeleteMode, c.del2);
            QCOMPARE(ws_->State.PanMode, c.pan2);
            QCOMPARE(w_->Button(QStringLiteral("PanMap"))->isChecked(), c.pan2);
            QCOMPARE(ws_->State.SysObjMode, c.sys);
            QCOMPARE(w_->RacePanel()->isEnabled(), !c.sys && !c.del2);
            QCOMPARE(w_->Action(QStringLiteral("Quit"))->isEnabled(), !c.sys && !c.del2);
        }
    }

    void anotherButtonAbandonsADrag()
    {
        const TWorkStation before = ws_->WorkStations[1];
        const QPoint p = CentreOf(1001);
        Move(p);
        Press(p);
        Move(p + QPoint(30, 30));
        QVERIFY(w_->Busy());
        Press(p + QPoint(30, 30), Qt::RightButton);
        QVERIFY(!w_->Busy());
        if (QMenu* popup = w_->CurrentPopup())
            popup->hide();
        Release(p + QPoint(30, 30));
        QCOMPARE(ws_->WorkStations[1], before);
        QVERIFY(model_->MapSaved);
    }

    void paintsTheAxesTheGridAndTheIcons()
    {
        const QImage shot = Shot();
        const QPoint origin = Map()->visibleRegion().boundingRect().topLeft();
        auto at = [&](int x, int y) { return shot.pixelColor(x - origin.x(), y - origin.y()).rgb() & 0xFFFFFF; };
        // Axes through the centre, grid lines every 40 pixels from it, black between.
        QCOMPARE(at(1250, 1100), AxisColor);
        QCOMPARE(at(1100, 1250), AxisColor);
        QCOMPARE(at(1210, 1100), GridColor);
        QCOMPARE(at(1100, 1290), GridColor);
        QCOMPARE(at(1230, 1110), 0u);
        // Station 1's icon sits with its top-left corner 5 left and 6 above its centre.
        const QPoint c = CentreOf(1001);
        const QImage& icon = ObjectIconImage(StationTypeIcon(0));
        int same = 0, painted = 0;
        for (int y = 0; y < IconHeight; ++y)
            for (int x = 0; x < IconWidth; ++x) {
                const QColor want = icon.pixelColor(x, y);
                if (want.alpha() != 255)
                    continue;
                ++painted;
                same += at(c.x() - 5 + x, c.y() - 6 + y) == (want.rgb() & 0xFFFFFF);
            }
        QVERIFY(painted > 10);
        QCOMPARE(same, painted);
    }

    void paintingWritesNothingOutsideTheExposedPart()
    {
        // The exposed part cuts through station 1's icon (centre 1290, 1270) and the axes.
        const QRect exposed(1245, 1248, 48, 20);
        QImage img(100, 60, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        {
            QPainter p(&img);
            p.translate(-1220, -1230);
            PaintSectorView(p, *ws_, exposed);
        }
        const QRect inImage = exposed.translated(-1220, -1230);
        int drawnIcon = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool magenta = img.pixelColor(x, y) == QColor(Qt::magenta);
                QVERIFY2(magenta != inImage.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                const QRgb c = img.pixel(x, y) & 0xFFFFFF;
                drawnIcon += !magenta && c != 0 && c != GridColor && c != AxisColor;
            }
        QVERIFY(drawnIcon > 0); // the part of the icon inside is there
    }

    // Any exposed part is painted as the whole view is there: the ground, grid and
    // axes come in bands, and parts cut across the bands, the grid lines and the
    // icons at odd places, at the lowest and the highest zoom.
    void exposedPartsPaintAsTheWholeViewDoes()
    {
        for (int zoom : {1, 16}) {
            ws_->State.Zoom = zoom;
            const QRect view = zoom == 1 ? QRect(1101, 1117, 331, 243) : QRect(19873, 19911, 331, 243);
            auto paint = [&](const QRect& exposed) {
                QImage img(view.size(), QImage::Format_RGB32);
                img.fill(Qt::magenta);
                QPainter p(&img);
                p.translate(-view.topLeft());
                PaintSectorView(p, *ws_, exposed);
                return img;
            };
            const QImage whole = paint(view);
            // The whole view: the axes through the centre, grid lines every 40 pixels
            // from it, black between, wherever no icon stands.
            const int centre = MapSizeAt(zoom) / 2;
            int icons = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x) {
                    const int vx = view.left() + x, vy = view.top() + y;
                    const QRgb ground = vx == centre || vy == centre                          ? AxisColor
                                        : (vx - centre) % 40 == 0 || (vy - centre) % 40 == 0 ? GridColor
                                                                                              : 0u;
                    const QRgb c = whole.pixel(x, y) & 0xFFFFFF;
                    const bool icon = c != 0 && c != GridColor && c != AxisColor;
                    icons += icon;
                    QVERIFY2(c == ground || icon, qPrintable(QStringLiteral("zoom %1 at %2,%3").arg(zoom).arg(vx).arg(vy)));
                }
            QVERIFY(zoom == 16 || icons > 0);
            for (const QRect& part : {QRect(7, 3, 1, 200), QRect(40, 39, 83, 2), QRect(13, 77, 250, 121),
                                      QRect(0, 0, 331, 41), QRect(199, 150, 132, 93)}) {
                const QRect exposed = part.translated(view.topLeft());
                const QImage img = paint(exposed);
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) {
                        const QRgb want = part.contains(x, y) ? whole.pixel(x, y) : QColor(Qt::magenta).rgb();
                        QVERIFY2(img.pixel(x, y) == want, qPrintable(QStringLiteral("zoom %1 at %2,%3").arg(zoom).arg(x).arg(y)));
                    }
            }
        }
    }

    void paintingAtZoomSixteenTouchesOnlyTheExposedPart()
    {
        ws_->State.Zoom = 16;
        // A viewport far from the origin: grid lines at (20000 mod 40) + 40k.
        const QRect exposed(30001, 29999, 120, 90);
        QImage img(exposed.size(), QImage::Format_RGB32);
        img.fill(Qt::magenta);
        {
            QPainter p(&img);
            p.translate(-exposed.topLeft());
            PaintSectorView(p, *ws_, exposed);
        }
        auto at = [&](int x, int y) { return img.pixelColor(x - exposed.x(), y - exposed.y()).rgb() & 0xFFFFFF; };
        QCOMPARE(at(30040, 30010), GridColor);
        QCOMPARE(at(30010, 30000), GridColor);
        QCOMPARE(at(30041, 30010), 0u);
        QCOMPARE(at(30001, 29999), 0u);
        QCOMPARE(at(30119, 30088), 0u);
        QCOMPARE(at(30120, 30088), GridColor);
        // At zoom 16 the sun sits at 16 x its unzoomed centre; only in system mode.
        ws_->State.SysObjMode = true;
        const QRect sunRect(20080 - 5, 19920 - 6, 11, 13);
        QCOMPARE(CentreOf(-200), QPoint(20080, 19920));
        QImage sun(sunRect.size(), QImage::Format_RGB32);
        {
            QPainter p(&sun);
            p.translate(-sunRect.topLeft());
            PaintSectorView(p, *ws_, sunRect);
        }
        QImage expected(sunRect.size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter p(&expected);
            p.drawImage(0, 0, ObjectIconImage(IconSun));
        }
        // The grid runs through the icon's box; compare only the icon's own pixels.
        const QImage& icon = ObjectIconImage(IconSun);
        for (int y = 0; y < IconHeight; ++y)
            for (int x = 0; x < IconWidth; ++x)
                if (icon.pixelColor(x, y).alpha() == 255)
                    QCOMPARE(sun.pixel(x, y), expected.pixel(x, y));
    }
};

} // namespace sector_window_qtest

ZV_QTEST_MAIN(sector_window_qtest::SectorWindowTest)
#include "sector_window_qtest.moc"

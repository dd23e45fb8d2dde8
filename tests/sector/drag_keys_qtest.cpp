// Every key and shortcut of the sector editor's menus, pressed as a real key event in
// the middle of an object drag, a band and a pan drag: none of them may open a dialog,
// a menu or the help, switch a mode or touch the sector, and the gesture ends with
// its own release as if no key had been pressed. Each key is first shown to act when
// no mouse button is held, so that a key that reaches nothing cannot pass.
#include "common/qtest_registry.h"
#include "core/fake_answers.h"
#include "core/model_snapshot.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/add_commands.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/look_generator_commands.h"
#include "editor/sector/forms/sector_map.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_handover.h"
#include "sector/sector_fixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace drag_keys_qtest {

using namespace zv;

namespace {

constexpr int Col = 5, Row = 2;
constexpr int32_t U = UnitsPerPixel;
constexpr int Station = 1000; // the code of station slot 0, the object dragged

// A station to drag and an asteroid for a band to hold, with space free of objects
// between them for a band to start in.
std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    m->Names.StationTypeNames = {"Trade post"};
    m->RaceNames[1] = "Corvan";
    TSectorRec& rec = m->SectorTable[Col][Row];
    rec.Race = 1;
    TObjectBlock& b = m->ObjectTable[Col][Row];
    b.Stations[0] = TStationRec{10 * U, 3 * U, 4 * U, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    rec.StationCount = 1;
    b.Asteroids[0] = TAsteroidRec{-60 * U, 0, -40 * U, 0, 0, 10, 0, 0, 0};
    rec.AsteroidCount = 1;
    m->SectorTexts[Col][Row].Name = "Drag";
    m->MapSaved = true;
    return m;
}

// What a key does when no mouse button is held, besides what it brings up.
enum class Effect {
    None,
    DeleteMode, // the editor enters delete mode
    Scroll,     // the view scrolls
};

struct KeyCase {
    const char* item; // what carries the key
    QKeySequence key;
    const char* opens; // the start of what it brings up (a dialog's class, "question",
                       // "help", "menu" and the menu's name), nullptr for nothing
    Effect effect;
};

// The keys as the menus are built: the items with a shortcut, and the access keys of
// the menu bar's titles (English texts). A popup's key counts only while the popup is
// open; Del is the Edit menu's then.
const KeyCase MenuKeys[] = {
    {"DelObj", QKeySequence(Qt::Key_Delete), nullptr, Effect::DeleteMode},
    {"DelAll", QKeySequence(Qt::ALT | Qt::Key_Delete), "question Remove all", Effect::None},
    {"SectOptions", QKeySequence(Qt::CTRL | Qt::Key_P), "zv::TVisSect", Effect::None},
    {"ObjList", QKeySequence(Qt::CTRL | Qt::Key_L), "zv::TObj", Effect::None},
    {"HelpContent", QKeySequence(Qt::Key_F1), "help", Effect::None},
    {"AddStar", QKeySequence(Qt::Key_S), nullptr, Effect::None},
    {"AddPlanet", QKeySequence(Qt::Key_P), nullptr, Effect::None},
    {"DeleteSel2", QKeySequence(Qt::Key_Delete), nullptr, Effect::DeleteMode},
    {"SectorMenu", QKeySequence(Qt::ALT | Qt::Key_S), "menu SectorMenu", Effect::None},
    {"EditMenu", QKeySequence(Qt::ALT | Qt::Key_E), "menu EditMenu", Effect::None},
    {"HelpMenu", QKeySequence(Qt::ALT | Qt::Key_H), "menu HelpMenu", Effect::None},
};

// Keys of no menu, which the scroll box takes once a click on the view gave it the
// focus.
const KeyCase OtherKeys[] = {
    {"Box", QKeySequence(Qt::Key_Right), nullptr, Effect::Scroll},
    {"Box", QKeySequence(Qt::Key_PageDown), nullptr, Effect::Scroll},
};

std::vector<KeyCase> AllKeys()
{
    std::vector<KeyCase> keys(std::begin(MenuKeys), std::end(MenuKeys));
    keys.insert(keys.end(), std::begin(OtherKeys), std::end(OtherKeys));
    return keys;
}

enum class Gesture { Drag, Band, Pan };

const struct {
    Gesture gesture;
    const char* name;
} Gestures[] = {{Gesture::Drag, "drag"}, {Gesture::Band, "band"}, {Gesture::Pan, "pan drag"}};

QString KeyText(const QKeySequence& k) { return k.toString(QKeySequence::PortableText); }

// What the mouse and the keyboard do, one at a time, in pan mode; and whether a pan
// drag is under way right after it (Held: keys but Escape do nothing and moves scroll;
// Free: moves do not scroll; Any: not looked at).
enum class Step { LeftDown, LeftUp, RightDown, RightUp, MiddleDown, MiddleUp, Escape };
enum class After { Held, Free, Any };

Qt::MouseButton ButtonOf(Step s)
{
    switch (s) {
    case Step::LeftDown:
    case Step::LeftUp: return Qt::LeftButton;
    case Step::RightDown:
    case Step::RightUp: return Qt::RightButton;
    case Step::MiddleDown:
    case Step::MiddleUp: return Qt::MiddleButton;
    case Step::Escape: break;
    }
    return Qt::NoButton;
}

bool IsPress(Step s) { return s == Step::LeftDown || s == Step::RightDown || s == Step::MiddleDown; }

struct PanCase {
    const char* name;
    std::vector<std::pair<Step, After>> steps; // the last one leaves no button held
};

// Only the left button starts and ends a pan drag, and Escape, leaving pan mode, ends
// it too; another button pressed or let go on the way changes nothing.
const PanCase PanCases[] = {
    {"no button", {}},
    {"left click", {{Step::LeftDown, After::Held}, {Step::LeftUp, After::Free}}},
    {"right click", {{Step::RightDown, After::Free}, {Step::RightUp, After::Free}}},
    {"middle click", {{Step::MiddleDown, After::Free}, {Step::MiddleUp, After::Free}}},
    {"right click in a left hold",
     {{Step::LeftDown, After::Held}, {Step::RightDown, After::Held}, {Step::RightUp, After::Held},
      {Step::LeftUp, After::Free}}},
    {"middle click in a left hold",
     {{Step::LeftDown, After::Held}, {Step::MiddleDown, After::Held}, {Step::MiddleUp, After::Held},
      {Step::LeftUp, After::Free}}},
    {"left let go before the right",
     {{Step::LeftDown, After::Held}, {Step::RightDown, After::Held}, {Step::LeftUp, After::Free},
      {Step::RightUp, After::Free}}},
    {"Escape in a left hold", {{Step::LeftDown, After::Held}, {Step::Escape, After::Any}, {Step::LeftUp, After::Free}}},
};

} // namespace

class DragKeysTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;
    std::unique_ptr<MapModel> model_;
    std::unique_ptr<SectorWorkspace> ws_;
    std::unique_ptr<TSector> w_;
    QStringList opened_; // the dialogs, help and menus that a key brought up

    QWidget* Map() const { return w_->Map(); }
    QPoint CentreOf(int code) const
    {
        const ViewPoint c = test::DrawnCentreOf(*ws_, code);
        return {c.X, c.Y};
    }
    void Move(const QPoint& p) { QTest::mouseMove(Map(), p); }
    void Press(const QPoint& p) { QTest::mousePress(Map(), Qt::LeftButton, {}, p); }
    void Release(const QPoint& p) { QTest::mouseRelease(Map(), Qt::LeftButton, {}, p); }
    QPoint Scroll() const
    {
        return {w_->Box()->horizontalScrollBar()->value(), w_->Box()->verticalScrollBar()->value()};
    }

    // The editor as the sector command opens it, with the commands of the other files.
    void Open()
    {
        model_ = MakeModel();
        ws_ = std::make_unique<SectorWorkspace>();
        UnpackSector(*model_, Col, Row, *ws_);
        w_ = std::make_unique<TSector>(nullptr, *model_, *ws_);
        AttachObjectCommands(*w_);
        AttachLookGeneratorCommands(*w_, QStringLiteral(ZV_BIN_DIR "/"));
        w_->show();
        QVERIFY(QTest::qWaitForWindowActive(w_.get()));
    }

    // The map with the workspace packed into its cell: everything an edit could touch.
    test::Snapshot Sector() const
    {
        MapModel packed = *model_;
        PackSector(*ws_, packed);
        test::Snapshot s;
        s.AddModel(packed);
        return s;
    }

    // Presses a key where the keyboard sends it (the window's focus widget) and closes
    // whatever it brought up; a modal dialog is caught and closed from inside its loop.
    void Press(const QKeySequence& key)
    {
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != w_.get()) {
                opened_ << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        watch.start();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w_.get();
        QTest::keySequence(target, key);
        watch.stop();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened_ << QStringLiteral("menu ") + popup->objectName();
            popup->close();
        }
        if (HelpWindow* help = TheHelpWindow(); help && help->isVisible()) {
            opened_ << QStringLiteral("help");
            help->close();
        }
        for (const test::Question& q : asker_.Asked)
            opened_ << QStringLiteral("question ") + q.Text;
        asker_.Asked.clear();
    }

    // Starts a gesture and holds the button at the returned point.
    QPoint Begin(Gesture g)
    {
        const QPoint station = CentreOf(Station);
        const QPoint from = g == Gesture::Drag ? station : station + QPoint(-120, -90);
        if (g == Gesture::Pan)
            w_->Button(QStringLiteral("PanMap"))->click();
        Move(from);
        Press(from);
        Move(from + QPoint(7, 4));
        Move(from + QPoint(15, 9));
        return from + QPoint(15, 9);
    }

private slots:
    void initTestCase()
    {
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
        SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"));
    }

    void init()
    {
        QVERIFY(dir_.isValid());
        test::StartWindowTest(dir_, asker_, dialogs_);
        auto record = [this](QDialog& d) {
            opened_ << QString::fromLatin1(d.metaObject()->className());
            return int(QDialog::Rejected);
        };
        SetObjectDialogRunner(record);
        SetGeneratorDialogRunner(record);
        opened_.clear();
        Open();
    }

    void cleanup()
    {
        w_.reset();
        ws_.reset();
        model_.reset();
        SetObjectDialogRunner({});
        SetGeneratorDialogRunner({});
        test::EndWindowTest();
    }

    // The keys the window carries at run time are the ones listed above: a key added
    // to the menus, or one dropped from them, shows here.
    void theListedKeysAreEveryKeyOfTheMenus()
    {
        std::multimap<QString, QString> live; // item -> key
        for (QAction* a : w_->findChildren<QAction*>())
            for (const QKeySequence& k : a->shortcuts())
                live.insert({a->objectName(), KeyText(k)});
        for (QAction* a : w_->findChild<QMenuBar*>()->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (!mnemonic.isEmpty())
                live.insert({a->objectName(), KeyText(mnemonic)});
        }
        for (QShortcut* s : w_->findChildren<QShortcut*>())
            live.insert({s->objectName(), KeyText(s->key())});
        std::multimap<QString, QString> listed;
        for (const KeyCase& c : MenuKeys)
            listed.insert({QLatin1String(c.item), KeyText(c.key)});
        QStringList liveText, listedText;
        for (const auto& [item, key] : live)
            liveText << item + u'=' + key;
        for (const auto& [item, key] : listed)
            listedText << item + u'=' + key;
        QCOMPARE(liveText, listedText);
    }

    // Without a mouse button held, each key reaches its command.
    void eachKeyActsWithNoButtonHeld()
    {
        for (const KeyCase& c : AllKeys()) {
            cleanup();
            init();
            // As a gesture leaves it: the focus in the scroll box after a click on the view.
            const QPoint empty = CentreOf(Station) + QPoint(-120, -90);
            Move(empty);
            QTest::mouseClick(Map(), Qt::LeftButton, {}, empty);
            QCOMPARE(QApplication::focusWidget(), w_->Box());
            const QPoint scroll = Scroll();
            Press(c.key);
            if (c.opens)
                QVERIFY2(opened_.size() == 1 && opened_[0].startsWith(QLatin1String(c.opens)),
                         qPrintable(QLatin1String(c.item) + u' ' + opened_.join(u',')));
            else
                QVERIFY2(opened_.isEmpty(), qPrintable(QLatin1String(c.item) + u' ' + opened_.join(u',')));
            QCOMPARE(ws_->State.DeleteMode, c.effect == Effect::DeleteMode);
            QCOMPARE(Scroll() != scroll, c.effect == Effect::Scroll);
        }
    }

    // The same keys halfway through a gesture do nothing at all, and the gesture ends
    // with its release as it would have without them.
    void noKeyActsDuringADragABandOrAPan()
    {
        // Every key is tried and every fault named, rather than the first only.
        QStringList faults;
        for (const auto& g : Gestures)
            for (const KeyCase& c : AllKeys()) {
                cleanup();
                init();
                const QString what = QStringLiteral("%1 during a %2: ").arg(KeyText(c.key), QLatin1String(g.name));
                auto expect = [&](bool ok, const QString& fault) {
                    if (!ok)
                        faults << what + fault;
                };
                const QPoint held = Begin(g.gesture);
                QCOMPARE(w_->Busy(), g.gesture != Gesture::Pan);
                QCOMPARE(ws_->State.SelectedObject, g.gesture == Gesture::Drag ? Station : NoObject);
                QCOMPARE(QApplication::focusWidget(), w_->Box());
                const SectorEditorState state = ws_->State;
                const test::Snapshot before = Sector();
                const QString mode = w_->ModeLabel()->text();
                const QPoint scroll = Scroll();

                Press(c.key);
                expect(opened_.isEmpty(), QStringLiteral("opened ") + opened_.join(u','));
                opened_.clear();
                expect(ws_->State == state, QStringLiteral("the editor's state changed"));
                expect(w_->ModeLabel()->text() == mode, QStringLiteral("the mode became ") + w_->ModeLabel()->text());
                expect(Sector().Difference(before).empty(), QStringLiteral("the sector changed"));
                expect(w_->Busy() == (g.gesture != Gesture::Pan), QStringLiteral("the gesture ended"));
                expect(Scroll() == scroll, QStringLiteral("the view scrolled"));

                // The gesture goes on and ends where the mouse lets go.
                const QPoint drop = held + QPoint(12, -20);
                Move(drop);
                Release(drop);
                expect(!w_->Busy(), QStringLiteral("the gesture outlived the release"));
                if (g.gesture == Gesture::Drag)
                    expect(CentreOf(Station) == drop && !model_->MapSaved,
                           QStringLiteral("the station is not where it was dropped"));
                else
                    expect(Sector().Difference(before).empty(), QStringLiteral("the release changed the sector"));
                // Nothing follows the mouse with no button held, and the next click
                // on empty space moves nothing.
                const test::Snapshot dropped = Sector();
                const QPoint after = Scroll();
                const QPoint elsewhere = drop + QPoint(-70, 55);
                Move(elsewhere);
                expect(!w_->Busy(), QStringLiteral("a move with no button held goes on with the gesture"));
                QTest::mouseClick(Map(), Qt::LeftButton, {}, elsewhere);
                expect(Sector().Difference(dropped).empty() && Scroll() == after,
                       QStringLiteral("a later click moved something"));
                expect(opened_.isEmpty(), QStringLiteral("opened later ") + opened_.join(u','));
            }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    }

    // In pan mode, keys are dead exactly while the left button holds a pan drag, and
    // the view follows the mouse exactly then: with no button held every key acts.
    void thePanDragFollowsTheLeftButtonAlone()
    {
        QStringList faults;
        for (const PanCase& c : PanCases) {
            cleanup();
            init();
            auto expect = [&](bool ok, const QString& fault) {
                if (!ok)
                    faults << QLatin1String(c.name) + QStringLiteral(": ") + fault;
            };
            const QPoint from = CentreOf(Station) + QPoint(-120, -90);
            Move(from);
            QTest::mouseClick(Map(), Qt::LeftButton, {}, from); // the focus in the scroll box
            w_->Button(QStringLiteral("PanMap"))->click();
            QVERIFY(ws_->State.PanMode);
            QCOMPARE(QApplication::focusWidget(), w_->Box());
            QPoint at = from;
            int moves = 0;
            // A move there and back by unequal amounts keeps the view off its edges.
            auto moveScrolls = [&] {
                const QPoint before = Scroll();
                at = from + (++moves % 2 ? QPoint(17, 11) : QPoint(-13, -7));
                Move(at);
                return Scroll() != before;
            };
            for (size_t i = 0; i < c.steps.size(); ++i) {
                const auto [step, after] = c.steps[i];
                const QString when = QStringLiteral(" after step %1").arg(i + 1);
                if (step == Step::Escape) {
                    Press(QKeySequence(Qt::Key_Escape));
                    expect(!ws_->State.PanMode, QStringLiteral("Escape kept pan mode"));
                }
                else if (IsPress(step))
                    QTest::mousePress(Map(), ButtonOf(step), {}, at);
                else
                    QTest::mouseRelease(Map(), ButtonOf(step), {}, at);
                if (after == After::Free) {
                    expect(!moveScrolls(), QStringLiteral("a move scrolled") + when);
                } else if (after == After::Held) {
                    const SectorEditorState state = ws_->State;
                    const QString mode = w_->ModeLabel()->text();
                    for (const QKeySequence& k : {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::Key_Space),
                                                  QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Delete),
                                                  QKeySequence(Qt::CTRL | Qt::Key_P)})
                        Press(k);
                    expect(opened_.isEmpty(), QStringLiteral("opened ") + opened_.join(u',') + when);
                    opened_.clear();
                    expect(ws_->State == state && w_->ModeLabel()->text() == mode,
                           QStringLiteral("a key acted") + when);
                    expect(moveScrolls(), QStringLiteral("a move did not scroll") + when);
                }
            }
            // No button held: every key acts. Ctrl+P and Del are out of use in pan mode
            // itself, so they are tried once Space has left it.
            const bool pan = ws_->State.PanMode;
            const bool front = ws_->State.FrontView;
            Press(QKeySequence(Qt::Key_Insert));
            expect(ws_->State.FrontView != front, QStringLiteral("Insert did not switch the view"));
            Press(QKeySequence(Qt::Key_F1));
            expect(opened_ == QStringList{QStringLiteral("help")}, QStringLiteral("F1 opened ") + opened_.join(u','));
            opened_.clear();
            Press(QKeySequence(Qt::Key_Space));
            expect(ws_->State.PanMode != pan, QStringLiteral("Space did not switch pan mode"));
            if (ws_->State.PanMode) {
                Press(QKeySequence(Qt::Key_Space));
                expect(!ws_->State.PanMode, QStringLiteral("Space did not leave pan mode"));
            }
            Press(QKeySequence(Qt::CTRL | Qt::Key_P));
            expect(opened_.size() == 1 && opened_[0].startsWith(QLatin1String("zv::TVisSect")),
                   QStringLiteral("Ctrl+P opened ") + opened_.join(u','));
            opened_.clear();
            Press(QKeySequence(Qt::Key_Delete));
            expect(ws_->State.DeleteMode, QStringLiteral("Del did not enter delete mode"));
        }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
    }

    // Escape keeps its one task during a gesture: it leaves the mode, the gesture
    // itself goes on to its release.
    void escapeLeavesTheModeAndTheGestureGoesOn()
    {
        w_->EnterDeleteMode();
        Begin(Gesture::Band);
        QVERIFY(w_->Busy());
        Press(QKeySequence(Qt::Key_Escape));
        QVERIFY(w_->isVisible());
        QVERIFY(!ws_->State.DeleteMode);
        QCOMPARE(w_->ModeLabel()->text(), QStringLiteral("Mode: normal"));
        QVERIFY(w_->Busy());
        // Out of delete mode, the band releases without deleting what it holds.
        const int asteroid = ObjectCodeOf({ObjectKind::Asteroid, 0});
        const QPoint drop = CentreOf(asteroid) + QPoint(10, 10);
        Move(drop);
        Release(drop);
        QVERIFY(!w_->Busy());
        QVERIFY(ws_->UsedObject(asteroid));
        QVERIFY(model_->MapSaved);
        QVERIFY(opened_.isEmpty());
    }
};

} // namespace drag_keys_qtest

ZV_QTEST_MAIN(drag_keys_qtest::DragKeysTest)
#include "drag_keys_qtest.moc"

// The add dialogs and the add commands of the sector editor on the offscreen
// platform: when OK may be pressed, the lists by race, the previews, and the commands
// run through the editor's popups with the dialogs answered by a test runner.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "editor/core/language.h"
#include "editor/core/map_model.h"
#include "editor/core/one_line_text.h"
#include "editor/sector/forms/add_commands.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/look_generator_commands.h"
#include "editor/sector/forms/music_player.h"
#include "editor/sector/forms/obj_prop.h"
#include "editor/sector/forms/sector_look_dialog.h"
#include "editor/sector/forms/sector_window.h"
#include "editor/sector/sector_handover.h"
#include "editor/ui/bi_buttons.h"
#include "sector/sector_dialog_test.h"
#include "sector/sector_fixture.h"
#include "core/text_room.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace add_dialogs_qtest {

using namespace zv;

namespace {

// MakeModel gives this cell race 1 and the name "Home". AddExtremes places its first four gates
// one cell away in each direction, so neither value may drop to 0 without moving those targets off
// the grid.
constexpr int Col = 3, Row = 4;     // the sector being edited
constexpr int TCol = 6, TRow = 2;   // a sector to lead gates to
// MakeModel fills this sector's gate count to MaxGates, so the gate page must refuse it as a
// target; the "full" row expects the reason to name 16 gates.
constexpr int FullCol = 7, FullRow = 2;

// Each test starts from a fresh model. It holds 263 station names and 102 ship names of the form
// "Station i" and "Ship i", so list contents can be checked by their text, and three sectors of
// races 1, 2 and 3. MapSaved starts true so that a test can see whether a command cleared it.
std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    // The vectors are sized before the loops index them; the expected texts in the tests, such as
    // "Station 258" and "Ship 65", depend on these counts.
    m->Names.StationTypeNames.resize(263);
    m->Names.ShipTypeNames.resize(102);
    for (int i = 0; i < 263; ++i)
        m->Names.StationTypeNames[static_cast<size_t>(i)] = "Station " + std::to_string(i);
    for (int i = 0; i < 102; ++i)
        m->Names.ShipTypeNames[static_cast<size_t>(i)] = "Ship " + std::to_string(i);
    // The edited sector's race picks which station and ship lists the add dialogs offer; SetRace
    // changes it for single tests.
    m->SectorTable[Col][Row].Race = 1;
    m->SectorTexts[Col][Row].Name = "Home";
    m->SectorTable[TCol][TRow].Race = 2;
    m->SectorTexts[TCol][TRow].Name = "Far";
    m->SectorTable[FullCol][FullRow].Race = 3;
    m->SectorTable[FullCol][FullRow].GateCount = MaxGates;
    // Tests read a false MapSaved as proof that a command changed the map, and a true one as proof
    // that a refusal left it alone.
    m->MapSaved = true;
    return m;
}

// Imported extremes of every kind in the sector being edited: values the dialogs'
// fields cannot show (types beyond their lists, shields, yields and flags out of
// range, owners without a list, angles no dialog shows, positions at the 32-bit ends).
void AddExtremes(MapModel& m)
{
    // The 32-bit ends go into coordinates that no kilometre field can show, so a dialog that wrote
    // back its rounded field values would change these bytes.
    constexpr int32_t Lo = INT32_MIN, Hi = INT32_MAX;
    TSectorRec& sec = m.SectorTable[Col][Row];
    TObjectBlock& b = m.ObjectTable[Col][Row];
    // Each call writes the next free gate slot, at index GateCount, and then counts it. The id and
    // the signed byte both grow with the count, so no two gate records are alike. The eight calls
    // fill slots 0 to 7, which the property rows reach as codes 0 to 7.
    auto gate = [&](uint8_t kind, int tx, int ty) {
        b.Gates[sec.GateCount] = TGateRec{123457 + sec.GateCount, Lo, Hi,   kind,  int8_t(-3 - sec.GateCount),
                                          uint8_t(tx),            uint8_t(ty), 200, 0x1357, -0x2468, 77};
        ++sec.GateCount;
    };
    gate(GateNorth, Col, Row - 1);
    gate(GateSouth, Col, Row + 1);
    gate(GateWest, Col - 1, Row);
    gate(GateEast, Col + 1, Row);
    // A broken gate still carries a target, here a row of 255 that lies past the grid.
    gate(GateBroken, 25, 255);
    gate(GateJump, TCol, TRow);
    gate(GateJump, 25, 255); // off the grid
    gate(9, 4, 11);          // no kind the game knows
    // A colour with its top byte set: a dialog that stores only three colour bytes would change
    // this value.
    b.Suns[0] = TSunRec{Lo, 1, Hi, 200, 0x7F112233};
    sec.SunCount = 1;
    b.Planets[0] = TPlanetRec{Hi, -1, Lo, 255};
    sec.PlanetCount = 1;
    b.Dust[0] = TDustRec{-1, Hi, 1, 250, 0x4000, -5, Hi};
    sec.DustCount = 1;
    b.Asteroids[0] = TAsteroidRec{Lo, Lo, Hi, 200, 7, 0, 1, 2, 3};
    b.Asteroids[1] = TAsteroidRec{5, 6, 7, 3, 1, 255, 0, 0, -9};
    sec.AsteroidCount = 2;
    // Stations fill slots 0 to 3, which the property rows reach as codes 1000 to 1003, in this
    // order.
    b.Stations[0] = TStationRec{1, 2, 3, 14, 300, ~uint64_t{0}, 0, 12345, 2, 0x10, 0x20, 0x30};
    b.Stations[1] = TStationRec{Hi, Lo, Hi, 1, 60, 0xABCD, 200, 0, 1, 0, 0, 0};          // type outside race 1's list
    b.Stations[2] = TStationRec{0, 0, 0, 1, 3, 0xFFFF'0000'0000'FFFF, 17, 0, 0, 0, 0, 0}; // a shipyard: bits past its lines
    b.Stations[3] = TStationRec{0, 0, 0, 0, -7, 5, 5, 0, 0, 0, 0, 0};
    sec.StationCount = 4;
    // Ships fill slots 0 to 8, which the property rows reach as codes 2000 to 2008; the trailing
    // comments name the case each one covers.
    b.Ships[0] = TShipRec{Lo, Hi, 0, 0, 30, 200, 3, 0};  // owner 0
    b.Ships[1] = TShipRec{1, 1, 1, 1, 60, 7, 1, 0};      // a type outside race 1's list
    b.Ships[2] = TShipRec{2, 2, 2, 1, 0, 5, 0, 0};       // a carrier of group 5
    b.Ships[3] = TShipRec{3, 3, 3, 1, 4, 5, 0, 0};       // its fighter
    b.Ships[4] = TShipRec{4, 4, 4, 1, 4, 9, 0, 0};       // a fighter of a group no carrier has
    b.Ships[5] = TShipRec{5, 5, 5, 10, 70, 3, 1, 0};     // special object: owner 10, group 3, wreck
    b.Ships[6] = TShipRec{6, 6, 6, 0, 101, 0, 0, 0};     // special object without owner
    b.Ships[7] = TShipRec{7, 7, 7, 20, 200, 255, 9, 0};  // special: owner and kind beyond the lists
    b.Ships[8] = TShipRec{8, 8, 8, 14, 66, 0, 0, 0};     // special of the unknown owner
    // The count must match the records written above, or the property rows for the later ships
    // would find free slots.
    sec.ShipCount = 9;
}

// A silent stand-in for the look dialog's music preview.
class SilentPlayer : public MusicPlayer {
public:
    // Every member does nothing, and Playing always reports false, so the look dialog can be
    // opened and accepted without any sound; the colour test installs it through
    // SetMusicPlayerFactory.
    void Play(const QString&) override {}
    bool Playing() const override { return false; }
    void Stop() override {}
    void Close() override {}
};

// Answers a dialog by pressing its OK (Btn1) or Cancel (Btn2) button.
int Press(QDialog& d, const char* button)
{
    // The button is looked up by object name. QAbstractButton::click does nothing on a disabled
    // button, so pressing a disabled OK leaves the dialog's earlier result in place. A name that
    // is not found also clicks nothing.
    auto* b = d.findChild<QPushButton*>(QLatin1String(button));
    if (b)
        b->click();
    return d.result();
}

} // namespace

// The base fixture supplies model_ and ws_ through OpenSector. dir_, asker_ and dialogs_ are
// handed to StartWindowTest: asker_ records the messages shown, and dialogs_ answers colour picks
// from its ColorAnswers queue.
class AddDialogsTest : public test::SectorDialogTest {
    Q_OBJECT

    QTemporaryDir dir_;
    test::FakeAsker asker_;
    test::FakeDialogs dialogs_;

    // The race is stored as a byte; the races used here are small enough to fit.
    void SetRace(int race) { model_->SectorTable[Col][Row].Race = static_cast<uint8_t>(race); }

private slots:
    // English is loaded once so the expected texts match; tests that switch language switch back
    // before they end.
    void initTestCase() { StartEnglish(); }

    // A new model for every test keeps gates, slots and MapSaved from carrying over. Previews are
    // read from the build folder, where the sun pictures are expected to be found.
    void init()
    {
        OpenSector(MakeModel(), Col, Row);
        test::StartWindowTest(dir_, asker_, dialogs_);
        SetPreviewFolder(QStringLiteral(ZV_BIN_DIR "/"));
    }

    // The runner is cleared first, because a lambda left installed would capture the locals of a
    // test that has already ended.
    void cleanup()
    {
        SetObjectDialogRunner({});
        SetPreviewFolder({});
        test::EndWindowTest();
    }

    // One row for each outcome of the target check: an empty cell, the sector itself, a sector
    // already full of gates, and a valid target.
    void gatePageRefusesTargetsThatWouldCorruptTheMap_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << 0 << 0 << false << "Unnamed sector" << "The target cell holds no sector.";
        QTest::newRow("own") << Col << Row << false << "Home" << "A gate cannot lead into its own sector.";
        QTest::newRow("full") << FullCol << FullRow << false << "Unnamed sector"
                              << "The target sector already holds 16 gates.";
        QTest::newRow("good") << TCol << TRow << true << "Far" << "";
    }

    // Page 0 is the gate page. Each row moves the target spin boxes away from (0, 0) and checks
    // the OK state, the sector name and the reason together, since all three are recomputed from
    // the same cell.
    void gatePageRefusesTargetsThatWouldCorruptTheMap()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        TObjAdd d(nullptr, *model_, *ws_, 0, 1);
        QVERIFY(d.P0->isVisibleTo(&d));
        QVERIFY(!d.P1->isVisibleTo(&d));
        QVERIFY(d.Info->isVisibleTo(&d));
        QVERIFY(!d.Btn1->isEnabled()); // cell (0, 0) first
        d.EditSX->setValue(col);
        d.EditSY->setValue(row);
        QCOMPARE(d.Btn1->isEnabled(), ok);
        QCOMPARE(d.SecName->text(), name);
        QCOMPARE(d.Reason->text(), reason);
    }

    // A target named with megabytes shows the start of its name; the map keeps it whole.
    void aVeryLongTargetNameIsCut()
    {
        // The name is "Far" followed by 3 << 20 = 3,145,728 letters; the label has to show only a
        // short start while the model keeps every byte.
        const std::string name = "Far" + std::string(3 << 20, 'f');
        model_->SectorTexts[TCol][TRow].Name = name;
        TObjAdd d(nullptr, *model_, *ws_, 0, 1);
        d.EditSX->setValue(TCol);
        d.EditSY->setValue(TRow);
        const QString shown = d.SecName->text();
        QVERIFY2(shown.size() <= OneLineTextLimit, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(QStringLiteral("Farfff")));
        QCOMPARE(model_->SectorTexts[TCol][TRow].Name, name);
    }

    // A target name that fits shows whole; a wider one is cut to the longest start Qt
    // shows whole in its place, with "...".
    void aTargetNameKeepsAsMuchAsItsPlaceShows()
    {
        // The first name may fit and the second is made not to. The dialog is shown so that the
        // label has its real width, which FitsLabel measures against.
        for (const QString& name : {QStringLiteral("Far Reach"),
                                    QStringLiteral("Far Reaches of the Outer Rim, beyond the Veil and the Long Drift")}) {
            model_->SectorTexts[TCol][TRow].Name = name.toStdString();
            TObjAdd d(nullptr, *model_, *ws_, 0, 1);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            d.EditSX->setValue(TCol);
            d.EditSY->setValue(TRow);
            const QString shown = d.SecName->text();
            if (test::FitsLabel(d.SecName, name)) {
                QCOMPARE(shown, name);
                continue;
            }
            // The cut text has to end in U+2026 and keep more than ten characters; its body has to
            // be an exact prefix of the name.
            QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 10, qPrintable(shown));
            QCOMPARE(shown.chopped(1), name.left(shown.size() - 1));
            QVERIFY2(test::FitsLabel(d.SecName, shown), qPrintable(shown));
            // The text must not fit with one more letter of the name, which proves the cut keeps
            // the longest prefix that fits.
            QVERIFY2(!test::FitsLabel(d.SecName, test::OneLetterMore(shown, name)), qPrintable(shown));
        }
    }

    // Race 7 selects race-list index 6, whose list holds one station, "Station 258".
    // setCurrentIndex does not emit activated, which Qt emits only on user choice, so the signal
    // is raised by hand to refill the type list. Index 5 then gives four stations, ending with
    // "Station 257".
    void stationAndShipListsFollowTheRace()
    {
        SetRace(7);
        TObjAdd st(nullptr, *model_, *ws_, 1, 7);
        QCOMPARE(st.Box1->currentIndex(), 6);
        QCOMPARE(st.Box2->count(), 1);
        QCOMPARE(st.Box2->itemText(0), QStringLiteral("Station 258"));
        QVERIFY(st.Btn1->isEnabled());
        st.Box1->setCurrentIndex(5);
        emit st.Box1->activated(5);
        QCOMPARE(st.Box2->count(), 4);
        QCOMPARE(st.Box2->itemText(3), QStringLiteral("Station 257"));

        // Page 2 for race 9 lists two ships, starting with "Ship 63", and shows Check2.
        TObjAdd sh(nullptr, *model_, *ws_, 2, 9);
        QCOMPARE(sh.Box4->count(), 2);
        QCOMPARE(sh.Box4->itemText(0), QStringLiteral("Ship 63"));
        QVERIFY(sh.Check2->isVisibleTo(&sh));
    }

    // Owners 0, 10 and 14 have no list on the station page (1) or the ship page (2).
    void anOwnerWithoutAListLeavesOkDisabledUntilRaceAndType_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("race");
        for (int page : {1, 2})
            for (int race : {0, 10, 14})
                QTest::addRow("page %d race %d", page, race) << page << race;
    }

    // With such an owner the race box starts with no choice, the type list is empty and OK is
    // disabled. Picking race index 2 by hand has to fill the types and enable OK.
    void anOwnerWithoutAListLeavesOkDisabledUntilRaceAndType()
    {
        QFETCH(int, page);
        QFETCH(int, race);
        TObjAdd d(nullptr, *model_, *ws_, page, race);
        QComboBox* races = page == 1 ? d.Box1 : d.Box3;
        QComboBox* types = page == 1 ? d.Box2 : d.Box4;
        QCOMPARE(races->currentIndex(), -1);
        QCOMPARE(types->count(), 0);
        QVERIFY(!d.Btn1->isEnabled());
        races->setCurrentIndex(2);
        emit races->activated(2);
        QVERIFY(types->count() > 0);
        QVERIFY(d.Btn1->isEnabled());
    }

    // The asteroid page starts with OK disabled even though Box5 already shows its first of ten
    // items. Checking Sil enables OK and gives ore 1, the index that the caption cases below name
    // "кремний".
    void asteroidsWaitForAResource()
    {
        TObjAdd d(nullptr, *model_, *ws_, 3, 1);
        QCOMPARE(d.Box5->count(), 10);
        QCOMPARE(d.Box5->currentIndex(), 0);
        QVERIFY(!d.Btn1->isEnabled());
        d.Sil->setChecked(true);
        QVERIFY(d.Btn1->isEnabled());
        QCOMPARE(d.ChosenOre(), 1);
    }

    // A km field holding 1e9 is clamped so that value times UnitsPerKm fits in an int32. The upper
    // check also proves the bound lies within one km of INT32_MAX, so the range is not cut shorter
    // than needed.
    void kilometreFieldsHoldOnlyWhat32BitUnitsCan()
    {
        TObjAdd d(nullptr, *model_, *ws_, 3, 1);
        d.EditX->setValue(1e9);
        QVERIFY(d.EditX->value() * UnitsPerKm <= 2147483647.0);
        QVERIFY(d.EditX->value() * UnitsPerKm > 2147483647.0 - UnitsPerKm);
        d.EditX->setValue(-1e9);
        QVERIFY(d.EditX->value() * UnitsPerKm >= -2147483648.0);
    }

    // Ten owners and 37 kinds, starting with "Ship 65". Picking the fourth kind (index 3) disables
    // the race box and its label, while the race chosen before stays selected.
    void specialObjectsGreyTheRaceFromTheFourthKind()
    {
        TAddSpec d(nullptr, *model_);
        QCOMPARE(d.Box1->count(), 10);
        QCOMPARE(d.Box2->count(), 37);
        QCOMPARE(d.Box2->itemText(0), QStringLiteral("Ship 65"));
        d.Box1->setCurrentIndex(4);
        QVERIFY(d.Box1->isEnabled());
        d.Box2->setCurrentIndex(3);
        QVERIFY(!d.Box1->isEnabled());
        QVERIFY(!d.L4->isEnabled());
        QCOMPARE(d.Box1->currentIndex(), 4);
    }

    // Special objects' owner names follow the interface language; the ore word of the
    // repeat caption is the game's own word in every language.
    void specialOwnersFollowTheLanguageAndOreWordsStay()
    {
        // The record {3, 0, 0, 4, 0, 1, 7, 0} is an asteroid of ore 1 and yield 7; only the words
        // around the ore name change with the language.
        struct Case {
            int locale;
            const char* first;
            const char* last;
            const char* asteroid;
        };
        const Case cases[] = {
            {1033, "Corvan", "Unknown", "Asteroid: кремний, yield 7"},
            {1049, "Корваны", "Неизвестные", "Астероид: кремний, выход 7"},
        };
        for (const Case& c : cases) {
            Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), c.locale);
            TAddSpec d(nullptr, *model_);
            QCOMPARE(d.Box1->count(), 10);
            QCOMPARE(d.Box1->itemText(0), QString::fromUtf8(c.first));
            QCOMPARE(d.Box1->itemText(9), QString::fromUtf8(c.last));
            const SectorEditorTexts texts = LoadSectorEditorTexts(Language::Active());
            QCOMPARE(LastObjectCaption(*model_, texts, {3, 0, 0, 4, 0, 1, 7, 0}), QString::fromUtf8(c.asteroid));
        }
        // Language::Active is shared by all tests, so English is restored for the tests that
        // follow.
        Language::Active().StartUp(QStringLiteral(ZV_SOURCE_DIR "/languages"), 1033);
    }

    // Kind 0 shows only the sun tab. TypeSChange loads the picture for the current type, which is
    // 150 by 150, and type 7 has to give a different image.
    void previewsShowThePictureOrAPlaceholder()
    {
        TAddSysObj d(nullptr, 0);
        QVERIFY(d.PC->isTabVisible(0));
        QVERIFY(!d.PC->isTabVisible(1));
        d.TypeSChange();
        QVERIFY(!d.SunIsPlaceholder());
        QCOMPARE(d.Sun->pixmap().size(), QSize(150, 150));
        const QImage sun0 = d.Sun->pixmap().toImage();
        d.TypeS->setValue(7);
        QVERIFY(!d.SunIsPlaceholder());
        QVERIFY(d.Sun->pixmap().toImage() != sun0);

        // A missing picture and a file that is no picture both show the placeholder.
        QTemporaryDir empty;
        // The planets folder holds only planet3.jpg, and it contains text: type 0 tests a missing
        // file and type 3 tests a file that is no picture.
        QVERIFY(QDir(empty.path()).mkpath(QStringLiteral("planets")));
        QFile bad(empty.filePath(QStringLiteral("planets/planet3.jpg")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        // The folder is given with a trailing slash, as the build folder is in init.
        SetPreviewFolder(empty.path() + u'/');
        TAddSysObj p(nullptr, 1);
        p.TypePChange();
        QVERIFY(p.PlanetIsPlaceholder());
        p.TypeP->setValue(3);
        QVERIFY(p.PlanetIsPlaceholder());
        QCOMPARE(p.Planet->pixmap().size(), QSize(150, 150));
    }

    // The first field picks the kind: 1 station, 2 ship, 3 asteroid, 4 dust, and 0 gives an empty
    // caption. A 1 in the fifth field adds "(wreck)". Ore 7 has no word, so the caption keeps an
    // empty gap, and the double space in "type  5" is the expected text.
    void repeatCaptionsNameTheRememberedObject()
    {
        const SectorEditorTexts texts = LoadSectorEditorTexts(Language::Active());
        struct Case {
            TLastAddedObject last;
            QString caption;
        };
        const Case cases[] = {
            {{1, 0, 1, 7, 0, 0, 0, 0}, QStringLiteral("Station 7")},
            {{1, 0, 1, 7, 1, 0, 0, 0}, QStringLiteral("Station 7 (wreck)")},
            {{2, 3, 1, 40, 1, 0, 0, 0}, QStringLiteral("Ship 40 (wreck)")},
            {{3, 0, 0, 4, 0, 0, 12, 0}, QString::fromUtf8("Asteroid: железо, yield 12")},
            {{3, 0, 0, 4, 0, 1, 3, 0}, QString::fromUtf8("Asteroid: кремний, yield 3")},
            {{3, 0, 0, 4, 0, 2, 90, 0}, QString::fromUtf8("Asteroid: сарвит, yield 90")},
            {{3, 0, 0, 4, 0, 7, 90, 0}, QStringLiteral("Asteroid: , yield 90")},
            {{4, 0, 0, 0, 0, 0, 0, 5}, QStringLiteral("Dust cloud, type  5")},
            {{0, 0, 0, 0, 0, 0, 0, 0}, QString()},
        };
        for (const Case& c : cases)
            QCOMPARE(LastObjectCaption(*model_, texts, c.last), c.caption);
        QCOMPARE(LastSysObjectCaption(texts, {2, 0, 0, 11}), QStringLiteral("Planet, type  11"));
    }

    // -------------------------------------------------------------- the commands

    void addingAStationThroughThePopupRemembersIt()
    {
        // The runner stands in for the modal exec and counts its calls. It picks type index 3,
        // checks Check1 and sets X to 10 km.
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        int shown = 0;
        SetObjectDialogRunner([&](QDialog& dlg) {
            ++shown;
            auto& d = dynamic_cast<TObjAdd&>(dlg);
            d.Box2->setCurrentIndex(3);
            d.Check1->setChecked(true);
            d.EditX->setValue(10);
            return int(QDialog::Accepted);
        });
        // Before anything has been added there is no remembered station, so the repeat item is
        // disabled.
        QVERIFY(!e.Action(QStringLiteral("AddLast"))->isEnabled());
        e.Action(QStringLiteral("AddFab"))->trigger();
        QCOMPARE(shown, 1);
        const TWorkStation& s = ws_->WorkStations[0];
        QCOMPARE(s.Used, 1);
        QCOMPARE(s.StationType, 3);
        QCOMPARE(s.Race, 1);
        QCOMPARE(s.X, 10 * UnitsPerKm);
        // The first station is stored with these product bits, while the repeat below stores 0.
        QCOMPARE(s.Products, uint64_t{0x3F800000u});
        QVERIFY(!model_->MapSaved);
        QCOMPARE(e.Action(QStringLiteral("AddLast"))->text(), QStringLiteral("Station 3 (wreck)"));
        // The repeat item's enabled state is refreshed when the popup is about to show, so the
        // signal is raised before the item is checked.
        emit e.Popup(1)->aboutToShow();
        QVERIFY(e.Action(QStringLiteral("AddLast"))->isEnabled());
        e.Action(QStringLiteral("AddLast"))->trigger();
        QCOMPARE(ws_->WorkStations[1].StationType, 3);
        QCOMPARE(ws_->WorkStations[1].Products, uint64_t{0});
    }

    void addingAGateWritesItsPartner()
    {
        // The gate leads to the "Far" sector. The target sector gets a gate record of its own,
        // whose TargetGateId matches the new gate's id of 4.
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        SetObjectDialogRunner([&](QDialog& dlg) {
            auto& d = dynamic_cast<TObjAdd&>(dlg);
            d.EditSX->setValue(TCol);
            d.EditSY->setValue(TRow);
            return int(QDialog::Accepted);
        });
        e.Action(QStringLiteral("AddGate"))->trigger();
        QCOMPARE(ws_->WorkGates[0].Used, 1);
        QCOMPARE(ws_->WorkGates[0].GateId, 4);
        QCOMPARE(model_->SectorTable[TCol][TRow].GateCount, 1);
        QCOMPARE(model_->ObjectTable[TCol][TRow].Gates[0].TargetGateId, 4);
        // A dialog closed with OK while OK is disabled adds nothing.
        SetObjectDialogRunner([](QDialog&) { return int(QDialog::Accepted); });
        e.Action(QStringLiteral("AddGate"))->trigger();
        QCOMPARE(ws_->WorkGates[1].Used, 0);
        QCOMPARE(model_->SectorTable[0][0].GateCount, 0);
    }

    void aSpecialObjectWithEveryShipSlotUsedIsRefusedBeforeTheDialog()
    {
        // With every ship slot marked used, a special object cannot be added.
        for (auto& s : ws_->WorkShips)
            s.Used = 1;
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        int shown = 0;
        // The comma expression counts the call and then answers Accepted; a count of 0 proves the
        // dialog never opened.
        SetObjectDialogRunner([&](QDialog&) { return ++shown, int(QDialog::Accepted); });
        e.Action(QStringLiteral("AddSp"))->trigger();
        QCOMPARE(shown, 0);
        QCOMPARE(asker_.Asked.size(), size_t{1});
        // The refusal is a single message naming the limit of 128, and MapSaved stays true because
        // nothing was written.
        QCOMPARE(asker_.Asked[0].Text, QStringLiteral("This sector already holds 128 ships and objects."));
        QVERIFY(model_->MapSaved);
    }

    // The owner and the kind chosen in the dialog reach the new ship each in its own
    // field (two different, non-zero choices).
    void addingASpecialObjectStoresTheOwnerAndKindChosen()
    {
        // Kind index 1 of a list that starts at "Ship 65" gives ship type 66; owner index 4 is
        // stored as race 5.
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        SetObjectDialogRunner([&](QDialog& dlg) {
            auto& d = dynamic_cast<TAddSpec&>(dlg);
            d.Box2->setCurrentIndex(1);
            d.Box1->setCurrentIndex(4);
            return int(QDialog::Accepted);
        });
        e.Action(QStringLiteral("AddSp"))->trigger();
        const TWorkShip& s = ws_->WorkShips[0];
        QCOMPARE(s.Used, 1);
        QCOMPARE(int(s.Race), 5);
        QCOMPARE(int(s.ShipType), 66);
    }

    // Cancel after every field was touched adds nothing; only the dust dialog marks
    // the map as changed, as the editor always did.
    void cancellingAnAddDialogAddsNothing()
    {
        // The runner changes every km field, combo box and spin box, then presses Cancel (Btn2).
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        SetObjectDialogRunner([](QDialog& d) {
            for (QDoubleSpinBox* km : d.findChildren<QDoubleSpinBox*>())
                km->setValue(12.5);
            for (QComboBox* box : d.findChildren<QComboBox*>())
                box->setCurrentIndex(1);
            for (QSpinBox* n : d.findChildren<QSpinBox*>())
                n->setValue(n->value() + 1);
            return Press(d, "Btn2");
        });
        // MapSaved is never reset in this loop, so "AddDust" has to stay last: the items before it
        // must still find MapSaved true.
        for (const char* item :
             {"AddFab", "AddShip", "AddAsteriod", "AddGate", "AddSp", "AddStar", "AddPlanet", "AddDust"}) {
            const test::SectorSnapshot before(*model_, *ws_);
            e.Action(QLatin1String(item))->trigger();
            const bool dust = QLatin1String(item) == QLatin1String("AddDust");
            const std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before, !dust);
            QVERIFY2(changed.empty(), (item + (": " + changed)).c_str());
            QCOMPARE(model_->MapSaved, !dust);
        }
    }

    // Properties of every kind, opened on imported extremes: OK with nothing touched
    // stores nothing, and Cancel after every field was touched stores nothing either.
    void propertiesOkWithNothingChangedAndCancelKeepEveryByte_data()
    {
        // Codes 0 to 7 are the gate slots, -200 the sun, -100 the planet, 4000 the dust, 3000 and
        // 3001 the asteroids, 1000 to 1003 the stations and 2000 to 2008 the ships, matching the
        // slots filled by AddExtremes.
        QTest::addColumn<int>("code");
        static const char* const gates[] = {"north gate", "south gate", "west gate", "east gate", "broken gate",
                                            "jump gate", "jump gate off the grid", "gate of an unknown kind"};
        for (int i = 0; i < 8; ++i)
            QTest::newRow(gates[i]) << i;
        QTest::newRow("sun") << -200;
        QTest::newRow("planet") << -100;
        QTest::newRow("dust") << 4000;
        QTest::newRow("asteroid of no ore") << 3000;
        QTest::newRow("asteroid of yield 255") << 3001;
        QTest::newRow("station of owner 14") << 1000;
        QTest::newRow("station of a type outside its list") << 1001;
        QTest::newRow("shipyard with bits past its lines") << 1002;
        QTest::newRow("station of owner 0, type -7") << 1003;
        QTest::newRow("ship of owner 0") << 2000;
        QTest::newRow("ship of a type outside its list") << 2001;
        QTest::newRow("carrier") << 2002;
        QTest::newRow("fighter in its carrier's group") << 2003;
        QTest::newRow("fighter of a group without carrier") << 2004;
        QTest::newRow("special object of owner 10") << 2005;
        QTest::newRow("special object without owner") << 2006;
        QTest::newRow("special object beyond the lists") << 2007;
        QTest::newRow("special object of owner 14") << 2008;
    }

    // The model with the extremes replaces the one from init, and UsedObject confirms that the
    // slot for this code is occupied.
    void propertiesOkWithNothingChangedAndCancelKeepEveryByte()
    {
        QFETCH(int, code);
        auto m = MakeModel();
        AddExtremes(*m);
        OpenSector(std::move(m), Col, Row);
        QVERIFY(ws_->UsedObject(code));
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);

        const test::SectorSnapshot before(*model_, *ws_);
        // Pressing OK untouched must return true, so OK has to be enabled even on values that are
        // out of range, and it must store nothing.
        SetObjectDialogRunner([](QDialog& d) { return Press(d, "Btn1"); });
        QVERIFY(e.OpenProperties(&e, code)); // OK can be pressed
        std::string changed = test::SectorSnapshot(*model_, *ws_).Difference(before, false);
        QVERIFY2(changed.empty(), changed.c_str());

        // MapSaved is set again so the second snapshot compares with a saved map.
        model_->MapSaved = true;
        const test::SectorSnapshot saved(*model_, *ws_);
        // Only enabled fields are touched. Each spin box gets a value different from its current
        // one (1 becomes 2, anything else becomes 1), and each check box is toggled, so every
        // field really changes before Cancel.
        SetObjectDialogRunner([](QDialog& d) {
            for (QDoubleSpinBox* km : d.findChildren<QDoubleSpinBox*>())
                km->setValue(12.5);
            for (QComboBox* box : d.findChildren<QComboBox*>())
                if (box->isEnabled())
                    box->setCurrentIndex(1);
            for (QSpinBox* n : d.findChildren<QSpinBox*>())
                if (n->isEnabled())
                    n->setValue(n->value() == 1 ? 2 : 1);
            for (QAbstractButton* b : d.findChildren<QCheckBox*>())
                if (b->isEnabled())
                    b->toggle();
            return Press(d, "Btn2");
        });
        QVERIFY(!e.OpenProperties(&e, code));
        changed = test::SectorSnapshot(*model_, *ws_).Difference(saved);
        QVERIFY2(changed.empty(), changed.c_str());
    }

    // One colour rule for suns, backgrounds and fog: the universe XML's
    // color="16744576" (0xFF8080) is pink on every swatch, and an orange swatch
    // (#FF8000) is stored as the XML's 16744448.
    void coloursFollowOneRuleForSunsBackgroundAndFog()
    {
        // The sun, the background and the fog all start pink. Reopening the sector loads the sun
        // record into ws_, which the sun's properties then read.
        constexpr int32_t Pink = 16744576, Orange = 16744448;
        const QColor pink(255, 128, 128), orange(0xFF, 0x80, 0x00);
        SetMusicPlayerFactory([](QWidget*) { return std::make_unique<SilentPlayer>(); });
        model_->SectorTable[Col][Row].BackColor = Pink;
        model_->SectorTable[Col][Row].FogColor = Pink;
        model_->SectorTable[Col][Row].SunCount = 1;
        model_->ObjectTable[Col][Row].Suns[0] = TSunRec{0, 0, 0, 3, Pink};
        OpenSector(std::move(model_), Col, Row);
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        AttachLookGeneratorCommands(e, QStringLiteral(ZV_BIN_DIR "/"));

        // The sun's properties and a new sun.
        QList<QColor> swatches;
        // The swatch's colour is recorded before the click. The answer is queued first, because
        // the click opens the colour picker that dialogs_ answers.
        auto pickOrange = [&](QDialog& dlg) {
            auto& d = dynamic_cast<TAddSysObj&>(dlg);
            swatches << d.StarClr->Color();
            dialogs_.ColorAnswers = {orange};
            d.StarClr->click();
            return Press(d, "Btn1");
        };
        SetObjectDialogRunner(pickOrange);
        // The same runner serves the properties of the existing sun and the new sun; both have to
        // end orange, and so does the remembered sun.
        QVERIFY(e.OpenProperties(&e, -200));
        e.Action(QStringLiteral("AddStar"))->trigger();
        QCOMPARE(swatches.size(), 2);
        QCOMPARE(swatches[0], pink);
        QCOMPARE(ws_->WorkSuns[0].Color, Orange);
        QCOMPARE(ws_->WorkSuns[1].Color, Orange);
        QCOMPARE(ws_->LastAddedSysObject.SunColor, Orange);

        // The sector look's background and fog.
        SetGeneratorDialogRunner([&](QDialog& dlg) {
            auto& d = dynamic_cast<TVisSect&>(dlg);
            swatches << d.FonColor->Color() << d.FogColor->Color();
            dialogs_.ColorAnswers = {orange, orange};
            d.FonColor->click();
            d.FogColor->click();
            return Press(d, "Btn1");
        });
        e.Action(QStringLiteral("SectOptions"))->trigger();
        // The runners are cleared before the comparisons, so a failing QCOMPARE, which returns
        // early, cannot leave them installed.
        SetGeneratorDialogRunner({});
        SetMusicPlayerFactory({});
        QCOMPARE(swatches.size(), 4);
        QCOMPARE(swatches[2], pink);
        QCOMPARE(swatches[3], pink);
        QCOMPARE(model_->SectorTable[Col][Row].BackColor, Orange);
        QCOMPARE(model_->SectorTable[Col][Row].FogColor, Orange);
    }

    void sunsFromTheDialogAreRememberedAcrossOpenings()
    {
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        SetObjectDialogRunner([&](QDialog& dlg) {
            auto& d = dynamic_cast<TAddSysObj&>(dlg);
            // QVERIFY returns from the function it is in, which cannot be this runner because it
            // must return an int, so the check runs in a lambda that returns nothing.
            [&] { QVERIFY(!d.SunIsPlaceholder()); }(); // type 0 is shown at once
            d.TypeS->setValue(5);
            // The colour is set as 0x102030 and stored as 0x302010, with its first and last bytes
            // swapped.
            d.SetStarColor(0x102030);
            return int(QDialog::Accepted);
        });
        e.Action(QStringLiteral("AddStar"))->trigger();
        QCOMPARE(ws_->WorkSuns[0].SunType, 5);
        QCOMPARE(ws_->WorkSuns[0].Color, 0x302010);
        QCOMPARE(ws_->LastAddedSysObject.Kind, 1);
        QCOMPARE(e.Action(QStringLiteral("AddLast2"))->text(), QStringLiteral("Sun, type  5"));
        // A new editor window reads the remembered sun from ws_, so the repeat caption survives
        // reopening.
        TSector again(nullptr, *model_, *ws_);
        AttachObjectCommands(again);
        QCOMPARE(again.Action(QStringLiteral("AddLast2"))->text(), QStringLiteral("Sun, type  5"));
    }

    void propertiesOfEachKindOpenTheirOwnDialog()
    {
        TSector e(nullptr, *model_, *ws_);
        AttachObjectCommands(e);
        QVERIFY(e.OpenProperties); // the edit commands' items and the object list reach it
        // Slots are marked used directly in ws_. Ship type 66 makes the ship a special object, so
        // it opens TAddSpec instead of the properties dialog.
        ws_->WorkStations[2].Used = 1;
        ws_->WorkShips[0].Used = 1;
        ws_->WorkShips[0].ShipType = 66; // a special object
        ws_->WorkDust[1].Used = 1;
        ws_->WorkSuns[0].Used = 1;
        ws_->WorkPlanets[3].Used = 1;
        struct Case {
            int code;
            const char* dialog;
        };
        const Case cases[] = {{1002, "zv::TObjProp"}, {2000, "zv::TAddSpec"}, {4001, "zv::TAddSysObj"},
                              {-200, "zv::TAddSysObj"}, {-103, "zv::TAddSysObj"}};
        for (const Case& c : cases) {
            QString shown;
            int selected = -1;
            // The runner also records the selection: OpenProperties has to select the object
            // before its dialog is shown. Rejected makes the call return false.
            SetObjectDialogRunner([&](QDialog& dlg) {
                shown = QLatin1String(dlg.metaObject()->className());
                selected = ws_->State.SelectedObject;
                return int(QDialog::Rejected);
            });
            QVERIFY(!e.OpenProperties(&e, c.code)); // cancelled: nothing changed
            QCOMPARE(shown, QLatin1String(c.dialog));
            QCOMPARE(selected, c.code);
        }
        // A free slot opens nothing.
        int shown = 0;
        SetObjectDialogRunner([&](QDialog&) { return ++shown, int(QDialog::Accepted); });
        // Station slot 5 was never used, so no dialog is shown and the call returns false.
        QVERIFY(!e.OpenProperties(&e, 1005));
        QCOMPARE(shown, 0);
    }
};

} // namespace add_dialogs_qtest

ZV_QTEST_MAIN(add_dialogs_qtest::AddDialogsTest)
#include "add_dialogs_qtest.moc"

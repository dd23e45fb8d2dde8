// The ranges, starting values and steps of every number field of the sector editor's
// dialogs, field by field: an off-by-one bound shows here. Kilometre fields stop at
// 9673.349 km, the largest three-decimal value whose game units fit 32 bits.
#include "editor/core/map_model.h"
#include "common/qtest_registry.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/generator_dialogs.h"
#include "editor/sector/forms/obj_prop.h"
#include "editor/sector/forms/sector_look_dialog.h"
#include "editor/ui/trk_bar.h"
#include "sector/sector_dialog_test.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

#include <memory>

namespace dialog_bounds_qtest {

using namespace zv;

namespace {

// The sector the fixture opens for every test; MakeModel gives it race 5, the same number the add
// dialogs below are built with.
constexpr int Col = 2, Row = 11;
// The bound of every kilometre field but the wizard's, negated for the minimum, so each coordinate
// field spans -9673.349 to 9673.349 km.
constexpr double KmLimit = 9673.349;

// A bare model: no station or ship names, only the XML flag and the race of the opened sector,
// which is all the field bounds need.
std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->XMLFound = true;
    m->SectorTable[Col][Row].Race = 5;
    return m;
}

// Returns an empty string when both bounds match exactly, otherwise a message naming the field
// with the bounds it has and the bounds wanted; each assertion calls it twice, once as the test
// and once as the failure text.
QString Check(const QSpinBox* s, int lo, int hi)
{
    if (s->minimum() != lo || s->maximum() != hi)
        return QStringLiteral("%1: %2..%3, want %4..%5").arg(s->objectName()).arg(s->minimum()).arg(s->maximum()).arg(lo).arg(hi);
    return {};
}

// Like the integer check but also compares the step and the number of decimals (3 unless given);
// every comparison is exact, so a maximum of 9673.348 or a step of 0.01 fails.
QString Check(const QDoubleSpinBox* s, double lo, double hi, double step, int decimals = 3)
{
    if (s->minimum() != lo || s->maximum() != hi || s->singleStep() != step || s->decimals() != decimals)
        return QStringLiteral("%1: %2..%3 step %4 decimals %5, want %6..%7 step %8 decimals %9")
            .arg(s->objectName())
            .arg(s->minimum())
            .arg(s->maximum())
            .arg(s->singleStep())
            .arg(s->decimals())
            .arg(lo)
            .arg(hi)
            .arg(step)
            .arg(decimals);
    return {};
}

} // namespace

// model_ and ws_ come from the base fixture; OpenSector fills them before each test.
class DialogBoundsTest : public test::SectorDialogTest {
    Q_OBJECT
private slots:
    void initTestCase() { StartEnglish(); }
    // A fresh model and workspace per test, so no test sees another's edits.
    void init() { OpenSector(MakeModel(), Col, Row); }

    void addDialogFields()
    {
        // All four pages of the add dialog must carry the same bounds; a page that builds its
        // fields differently shows by its number.
        for (int page = 0; page < 4; ++page) {
            TObjAdd d(nullptr, *model_, *ws_, page, 5);
            for (QDoubleSpinBox* e : {d.EditX, d.EditY, d.EditZ})
                QVERIFY2(Check(e, -KmLimit, KmLimit, 0.1).isEmpty(), qPrintable(Check(e, -KmLimit, KmLimit, 0.1)));
            QVERIFY2(Check(d.EditSX, 0, 19).isEmpty(), qPrintable(Check(d.EditSX, 0, 19)));
            QVERIFY2(Check(d.EditSY, 0, 14).isEmpty(), qPrintable(Check(d.EditSY, 0, 14)));
            QVERIFY2(Check(d.Shields, 5, 16).isEmpty(), qPrintable(Check(d.Shields, 5, 16)));
            // Shields starts at its minimum of 5.
            QCOMPARE(d.Shields->value(), 5);
            QVERIFY2(Check(d.EditVal, 3, 127).isEmpty(), qPrintable(Check(d.EditVal, 3, 127)));
            QCOMPARE(d.Box5->count(), 10); // asteroid models 0 to 9
        }
        TAddSpec s(nullptr, *model_);
        for (QDoubleSpinBox* e : {s.EditX, s.EditY, s.EditZ})
            QVERIFY2(Check(e, -KmLimit, KmLimit, 0.1).isEmpty(), qPrintable(Check(e, -KmLimit, KmLimit, 0.1)));
        // Each of the three pages is checked in full: star and planet fields step by 10 km, dust
        // fields by 1 km, both with the common kilometre bound.
        for (int page = 0; page < 3; ++page) {
            TAddSysObj d(nullptr, page);
            QVERIFY2(Check(d.TypeS, 0, 22).isEmpty(), qPrintable(Check(d.TypeS, 0, 22)));
            QVERIFY2(Check(d.TypeP, 0, 19).isEmpty(), qPrintable(Check(d.TypeP, 0, 19)));
            QVERIFY2(Check(d.TypeD, 0, 133).isEmpty(), qPrintable(Check(d.TypeD, 0, 133)));
            for (QDoubleSpinBox* e : {d.StarX, d.StarY, d.StarZ, d.PlanetX, d.PlanetY, d.PlanetZ})
                QVERIFY2(Check(e, -KmLimit, KmLimit, 10).isEmpty(), qPrintable(Check(e, -KmLimit, KmLimit, 10)));
            for (QDoubleSpinBox* e : {d.DustX, d.DustY, d.DustZ})
                QVERIFY2(Check(e, -KmLimit, KmLimit, 1).isEmpty(), qPrintable(Check(e, -KmLimit, KmLimit, 1)));
        }
    }

    // The properties dialog allows values 1 to 255 where the add dialog allows 3 to 127; the other
    // bounds match the add dialog's.
    void propertiesDialogFields()
    {
        TObjProp d(nullptr, *model_, *ws_);
        for (QDoubleSpinBox* e : {d.EditX, d.EditY, d.EditZ})
            QVERIFY2(Check(e, -KmLimit, KmLimit, 0.1).isEmpty(), qPrintable(Check(e, -KmLimit, KmLimit, 0.1)));
        QVERIFY2(Check(d.Shields, 5, 16).isEmpty(), qPrintable(Check(d.Shields, 5, 16)));
        QVERIFY2(Check(d.EditVal, 1, 255).isEmpty(), qPrintable(Check(d.EditVal, 1, 255)));
        QVERIFY2(Check(d.EditSX, 0, 19).isEmpty(), qPrintable(Check(d.EditSX, 0, 19)));
        QVERIFY2(Check(d.EditSY, 0, 14).isEmpty(), qPrintable(Check(d.EditSY, 0, 14)));
    }

    void asteroidFieldFields()
    {
        // The count field's maximum and its start value both follow the last constructor argument:
        // 255 gives 1..255 starting at 255, 17 gives 1..17 starting at 17, so a bound fixed at 255
        // fails the second pass.
        for (int free : {255, 17}) {
            TAstField d(nullptr, ViewRect{1000, 1100, 1100, 1160}, 1, false, free);
            QVERIFY2(Check(d.Spin1, -127, 128, 0.1).isEmpty(), qPrintable(Check(d.Spin1, -127, 128, 0.1)));
            QVERIFY2(Check(d.Spin2, -127, 128, 0.1).isEmpty(), qPrintable(Check(d.Spin2, -127, 128, 0.1)));
            // The start values, -8 to 8 with 6 between, are checked for both passes, as they must
            // not depend on the free count.
            QCOMPARE(d.Spin1->value(), -8.0);
            QCOMPARE(d.Spin2->value(), 8.0);
            QVERIFY2(Check(d.XDist, 1, 255, 0.1).isEmpty(), qPrintable(Check(d.XDist, 1, 255, 0.1)));
            QCOMPARE(d.XDist->value(), 6.0);
            QVERIFY2(Check(d.Num, 1, free).isEmpty(), qPrintable(Check(d.Num, 1, free)));
            QCOMPARE(d.Num->value(), free);
            QVERIFY2(Check(d.Ore1, 1, 255).isEmpty(), qPrintable(Check(d.Ore1, 1, 255)));
            QVERIFY2(Check(d.Ore2, 1, 255).isEmpty(), qPrintable(Check(d.Ore2, 1, 255)));
            QCOMPARE(d.Ore1->value(), 1);
            QCOMPARE(d.Ore2->value(), 64);
        }
    }

    void wizardFields()
    {
        TWizard w(nullptr, *model_);
        // The box, from and to per axis: -30..30, -16..16, -30..30 km.
        const struct { QDoubleSpinBox* Spin; double Value; } box[] = {
            {w.BegX, -30}, {w.EndX, 30}, {w.BegY, -16}, {w.EndY, 16}, {w.BegZ, -30}, {w.EndZ, 30},
        };
        // The wizard's box fields stop at whole 9673 km, not at KmLimit, and each starts at the
        // value listed in the table above.
        for (const auto& b : box) {
            // Unlimited in the dialog's design; held to what a coordinate can take.
            QVERIFY2(Check(b.Spin, -9673, 9673, 0.1).isEmpty(), qPrintable(Check(b.Spin, -9673, 9673, 0.1)));
            QCOMPARE(b.Spin->value(), b.Value);
        }
        QVERIFY2(Check(w.NumShield, 0, 100).isEmpty(), qPrintable(Check(w.NumShield, 0, 100)));
        QCOMPARE(w.NumShield->value(), 8);
        QVERIFY2(Check(w.MinDist, 5, 64).isEmpty(), qPrintable(Check(w.MinDist, 5, 64)));
        QCOMPARE(w.MinDist->value(), 8);
    }

    void sectorLookFields()
    {
        // The sector look dialog is given the build's binary directory with a trailing slash as
        // its folder.
        TVisSect d(nullptr, *model_, Col, Row, QStringLiteral(ZV_BIN_DIR "/"));
        // Skybox is read by its own minimum and maximum rather than through Check, which takes
        // only spin boxes: 0 to 114.
        QCOMPARE(d.Skybox->minimum(), 0);
        QCOMPARE(d.Skybox->maximum(), 114);
        QVERIFY2(Check(d.FogNear, 0, 500).isEmpty(), qPrintable(Check(d.FogNear, 0, 500)));
        QVERIFY2(Check(d.FogFar, 0, 500).isEmpty(), qPrintable(Check(d.FogFar, 0, 500)));
    }
};

} // namespace dialog_bounds_qtest

ZV_QTEST_MAIN(dialog_bounds_qtest::DialogBoundsTest)
#include "dialog_bounds_qtest.moc"

// Every number field with decimals, in the settings and in the sector editor's dialogs,
// under a locale whose decimal mark is "," and under one whose mark is ".": "33.25" and
// "33,25" typed are both 33.25 (a separator once read as a thousands group stored 3325
// km), the field shows "." as the program's texts print their numbers, and the value
// reaches the settings and the workspace as typed.
#include "editor/core/forms/config_dialog.h"
#include "common/qtest_registry.h"
#include "editor/core/forms/gate_check_dialog.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/map_model.h"
#include "editor/sector/forms/add_dialogs.h"
#include "editor/sector/forms/generator_dialogs.h"
#include "editor/sector/forms/obj_prop.h"
#include "sector/sector_dialog_test.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace decimal_fields_qtest {

using namespace zv;

namespace {

constexpr int Col = 3, Row = 4;

std::unique_ptr<MapModel> MakeModel()
{
    auto m = std::make_unique<MapModel>();
    m->Names.StationTypeNames.assign(263, "Dock");
    m->Names.ShipTypeNames.assign(102, "Ship");
    m->SectorTable[Col][Row].Race = 1;
    m->ObjectTable[Col][Row].Gates[0] = TGateRec{0, 0, 1000, GateNorth, 0, 0, 0, 0, 0, 0, 0};
    m->SectorTable[Col][Row].GateCount = 1;
    m->Settings.DefaultGateDistance = 12500;
    return m;
}

// Replaces the field's text by typing, as a user does, and lets the field take it.
void Type(QDoubleSpinBox* box, const QString& text)
{
    auto* line = box->findChild<QLineEdit*>();
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, text);
    box->interpretText();
}

} // namespace

class DecimalFieldsTest : public test::SectorDialogTest {
    Q_OBJECT

    QLocale saved_;

private slots:
    void initTestCase()
    {
        StartEnglish();
        saved_ = QLocale();
    }
    void init() { OpenSector(MakeModel(), Col, Row); }
    void cleanup() { QLocale::setDefault(saved_); }

    void locales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia);
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    }

    void everyDecimalFieldReadsBothSeparators_data() { locales_data(); }
    void everyDecimalFieldReadsBothSeparators()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        TOpenSave xml, folder;
        std::vector<std::unique_ptr<QDialog>> dialogs;
        dialogs.push_back(std::make_unique<TCFG>(nullptr, xml, folder));
        ws_->State.SelectedObject = 0;
        dialogs.push_back(std::make_unique<TObjProp>(nullptr, *model_, *ws_));
        for (int page = 0; page < 4; ++page)
            dialogs.push_back(std::make_unique<TObjAdd>(nullptr, *model_, *ws_, page, 1));
        for (int page = 0; page < 3; ++page)
            dialogs.push_back(std::make_unique<TAddSysObj>(nullptr, page));
        dialogs.push_back(std::make_unique<TAstField>(nullptr, ViewRect{0, 0, 100, 60}, 1, false, 255));
        dialogs.push_back(std::make_unique<TWizard>(nullptr, *model_));

        int fields = 0;
        for (const auto& d : dialogs) {
            for (QDoubleSpinBox* box : d->findChildren<QDoubleSpinBox*>()) {
                const QString where = d->objectName() + u'.' + box->objectName();
                ++fields;
                for (const QString& typed : {QStringLiteral("33.25"), QStringLiteral("33,25")}) {
                    box->setValue(1);
                    Type(box, typed);
                    QVERIFY2(box->value() == 33.25, qPrintable(where + u' ' + typed + u' ' + box->text()));
                    QVERIFY2(box->text().startsWith(QLatin1String("33.25")), qPrintable(where + u' ' + box->text()));
                }
                // A second separator is refused as it is typed: neither is a thousands group.
                box->setValue(2);
                Type(box, QStringLiteral("1,234.5"));
                QVERIFY2(box->value() == 1.234, qPrintable(where + u' ' + box->text()));
            }
        }
        // The settings' gate distance, every km field of the object dialogs and the
        // generators' fields were all met.
        QVERIFY2(fields >= 1 + 3 + 4 * 3 + 3 * 3 + 3 + 6, qPrintable(QString::number(fields)));
    }

    // The gate distance typed either way is stored in metres as typed, and the field
    // shows it as the gate check prints it.
    void gateDistanceIsStoredAsTyped_data() { locales_data(); }
    void gateDistanceIsStoredAsTyped()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        TOpenSave xml, folder;
        TCFG dlg(nullptr, xml, folder);
        dlg.ShowSettings(model_->Settings);
        QCOMPARE(dlg.GateDist->text(), QStringLiteral("12.500"));
        {
            TSetGates check(nullptr, *model_);
            QVERIFY2(check.Memo1->toPlainText().contains(QStringLiteral(" 12.500 km")),
                     qPrintable(check.Memo1->toPlainText()));
        }
        for (const QString& typed : {QStringLiteral("33.25"), QStringLiteral("33,25")}) {
            Type(dlg.GateDist, typed);
            TSettings out = model_->Settings;
            dlg.StoreSettings(out);
            QCOMPARE(out.DefaultGateDistance, 33250);
            model_->Settings.DefaultGateDistance = out.DefaultGateDistance;
            TSetGates check(nullptr, *model_);
            QVERIFY2(check.Memo1->toPlainText().contains(u' ' + dlg.GateDist->text() + QStringLiteral(" km")),
                     qPrintable(dlg.GateDist->text() + u' ' + check.Memo1->toPlainText()));
        }
    }

    // A kilometre field of the sector editor: the gate moves to the typed place.
    void kilometresAreStoredAsTyped_data() { locales_data(); }
    void kilometresAreStoredAsTyped()
    {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        for (const QString& typed : {QStringLiteral("33.25"), QStringLiteral("-33,25")}) {
            ws_->State.SelectedObject = 0;
            TObjProp d(nullptr, *model_, *ws_);
            Type(d.EditZ, typed);
            d.Btn1->click();
            QCOMPARE(ws_->WorkGates[0].Z, (typed.startsWith(u'-') ? -33.25 : 33.25) * UnitsPerKm);
            QCOMPARE(ws_->WorkGates[0].X, 0);
        }
    }
};

} // namespace decimal_fields_qtest

ZV_QTEST_MAIN(decimal_fields_qtest::DecimalFieldsTest)
#include "decimal_fields_qtest.moc"

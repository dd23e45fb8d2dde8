// Cancel, Escape and OK with nothing touched in the map-level dialogs of the main
// window (settings, map information, ship tables, gate check, object search, the XML
// export and import), each opened through its command: every field the dialog has is
// changed, the dialog is left, and the whole model, MapSaved and the settings files on
// disk are compared with a snapshot taken before.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "core/map_fixture.h"
#include "core/model_snapshot.h"

#include "editor/core/forms/config_dialog.h"
#include "editor/core/forms/find_object_dialog.h"
#include "editor/core/forms/gate_check_dialog.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/map_info_dialog.h"
#include "editor/core/forms/ship_tables_dialog.h"
#include "editor/core/map_dialog_rules.h"
#include "editor/core/settings_store.h"
#include "editor/ui/bi_buttons.h"
#include "editor/xml/forms/xml_export_dialog.h"
#include "editor/xml/forms/xml_import_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>

namespace map_dialogs_cancel_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;
using zv::test::Snapshot;

namespace {

const QString TextXmlPath = QStringLiteral(ZV_SOURCE_DIR "/tests/core/text_xml_data/synthetic_text.xml");

// How a dialog is left.
enum class Leave { Button, Escape };

// What a case found wrong inside the dialog (a dialog that would not close, a control
// not found); reported after the command returns.
QString g_problem;

// Runs f on the modal dialog of type D once it is shown; f leaves it.
template <typename D>
void OnModal(std::function<void(D*)> f)
{
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d) {
            g_problem += QStringLiteral("no modal dialog of the expected kind\n");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        f(d);
    });
}

// Leaves dialog d by its Cancel (or closing) button or by Escape on the focused control;
// a dialog that stays open is noted and closed.
void LeaveBy(QDialog* d, QPushButton* button, Leave how)
{
    if (how == Leave::Button)
        QTest::mouseClick(button, Qt::LeftButton);
    else {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
    }
    if (d->isVisible()) {
        g_problem += d->objectName() + QStringLiteral(" stays open\n");
        d->reject();
    }
}

// Every check box of a dialog the other way.
void ToggleEveryCheckBox(QWidget* d)
{
    for (QCheckBox* box : d->findChildren<QCheckBox*>())
        box->setChecked(!box->isChecked());
}

// Every race and every station of the ship-table dialog shown once.
void BrowseShipTables(TStatInfo* d)
{
    for (int item = d->Box1->count() - 1; item >= 0; --item) {
        d->Box1->setCurrentIndex(item);
        for (int i = 0; i < d->Box2->count(); ++i)
            d->Box2->setCurrentIndex(i);
    }
}

// Text of n bytes running through every non-zero byte, so that no 8-bit value is lost
// on the way through a dialog unnoticed.
std::string EveryByte(size_t n, unsigned start)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += char(1 + (start + i) % 255);
    return s;
}

} // namespace

class MapDialogsCancelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    FakeAsker asker_;
    FakeDialogs dialogs_;

    // The snapshot of the window's model and of the settings files on disk.
    Snapshot Take(TMapEdit& w) const
    {
        Snapshot s;
        s.AddModel(w.Model());
        for (const QString& file : SettingsFilesOf(SettingsOrganisation, SettingsApplication))
            s.AddFile("settings file " + file.toStdString(), file);
        return s;
    }

    // A saved map whose every table holds values away from the defaults, unequal
    // between fields: sectors and objects of several kinds, long texts, custom names,
    // jump links, ship tables above the dialog's limits, a map information longer than
    // can be typed, and settings at the ends of their ranges, kept on disk.
    std::unique_ptr<TMapEdit> MakeFilled()
    {
        auto w = test::MakeTestWindowWithMap(asker_);
        MapModel& m = w->Model();
        using test::Blk;
        using test::Sec;
        Sec(m, 1, 0) = {-7, 1, 3, std::numeric_limits<int32_t>::min(), 0x7FABCDEF, 0, 1, 1, 1, 1, 1, 1, -1, 1, 1};
        Blk(m, 1, 0).Suns[0] = {-5, 6, -7, 2, 0x00FEDCBA};
        Blk(m, 1, 0).Planets[0] = {11, -12, 13, 4};
        Blk(m, 1, 0).Dust[0] = {21, 22, -23, 3, 1, -2, 3};
        Blk(m, 1, 0).Asteroids[0] = {31, -32, 33, 2, 5, 9, -4, 5, -6};
        Blk(m, 1, 0).Stations[0] = {41, 42, -43, 3, 190, 0xFFFFFFFFFFFFFFFFULL, 77, -1, 1, 7, 8, 9};
        Blk(m, 1, 0).Ships[0] = {51, -52, 53, 14, 63, 2, 123456, 1};
        // Two gates the gate check would move: a run changes the map.
        test::AddGate(m, 1, 0, {0, 0, 5, GateNorth});
        test::AddGate(m, 1, 0, {3'000'000, 0, 5, GateSouth});
        Sec(m, 19, 14).Race = 14;
        Sec(m, 19, 14).ShipCount = 1;
        Blk(m, 19, 14).Ships[0] = {-1, -2, -3, 9, 101, 0, -99, 0};
        m.SectorTexts[1][0] = {EveryByte(300, 0), EveryByte(1000, 40)};
        m.SectorTexts[19][14] = {"Omega", ""};
        m.CustomNames = {"1=" + EveryByte(200, 7), "2=b"};
        m.JumpLinks[0] = {1, 0, 19, 14};
        m.JumpLinks[1] = {19, 14, 1, 0};
        m.JumpLinkCount = 2;
        m.MapInfo.LangID = 7;
        m.MapInfo.Author = EveryByte(100, 3);
        // The comment is one line (OK joins lines): every byte but the line breaks.
        m.MapInfo.Comment = EveryByte(300, 90);
        std::replace_if(m.MapInfo.Comment.begin(), m.MapInfo.Comment.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
        for (size_t i = 0; i < m.ShipTables.size(); ++i)
            m.ShipTables[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i % 64), uint8_t(i % 63), uint8_t(i % 61), uint8_t(i % 59)};
        m.RaceNames[3] = "Third";

        TSettings& s = m.Settings;
        for (size_t i = 1; i < s.RaceColors.size(); ++i)
            s.RaceColors[i] = TColor(0x010203 * i + 0x0A0000 * (i % 3));
        s.RaceColors[10] = 0xFFFFFF;
        s.NoFillSectors = true;
        s.PrintIcons = false;
        s.PrintNames = false;
        s.UseBoldFont = false;
        s.PrintJumps = true;
        s.AddShuttle = true;
        s.SaveShipsTable = false; // no change of its own to save when the tables are only browsed
        s.DefaultGateDistance = 1;
        s.XMLFile = dir_->filePath(QStringLiteral("нет.xml")).toStdString(); // no such file
        s.GameFolder = "/games/Зв/";
        s.LastSavedXMLMapFile = "/out/карта.xml";
        s.LastSavedXMLLocalizationFile = "/out/texts.xml";
        w->KeepSettings();
        m.MapSaved = true;
        return w;
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTestWithoutTextXml(*dir_, asker_, dialogs_);
        g_problem.clear();
    }
    void cleanup() { test::EndWindowTest(); }

    // Every field changed, then Cancel or Escape (the ship tables, which have no Cancel,
    // browsed and closed): nothing of the map, the settings or their file changes.
    void cancelLeavesEverything()
    {
        QFile universe(dir_->filePath(QStringLiteral("universe.xml")));
        QVERIFY(universe.open(QIODevice::WriteOnly));
        universe.write("<universe/>");
        universe.close();
        const QString universePath = universe.fileName();

        struct Case {
            const char* Name;
            const char* Command;
            std::function<void(FakeDialogs&, Leave)> Script; // queues OnModal and the answers
        };
        const Case cases[] = {
            {"settings", "EditorCFG",
             [](FakeDialogs& dialogs, Leave how) {
                 for (int n = 1; n <= 10; ++n)
                     dialogs.ColorAnswers.push_back(QColor(n, 2 * n, 3 * n));
                 dialogs.OpenAnswers = {TextXmlPath};
                 dialogs.FolderAnswers = {QStringLiteral("/elsewhere")};
                 OnModal<TCFG>([how](TCFG* d) {
                     QTest::mouseClick(d->Def, Qt::LeftButton);
                     for (int n = 1; n <= 10; ++n)
                         QTest::mouseClick(d->R[size_t(n)], Qt::LeftButton);
                     ToggleEveryCheckBox(d);
                     d->GateDist->setValue(123.456);
                     QTest::mouseClick(d->Path, Qt::LeftButton);
                     QTest::mouseClick(d->Path2, Qt::LeftButton);
                     if (d->XMLFile->text() != TextXmlPath || d->GamePath->text() != QStringLiteral("/elsewhere/"))
                         g_problem += QStringLiteral("the choosers did not fill the dialog\n");
                     LeaveBy(d, d->Btn2, how);
                 });
             }},
            {"map information", "MapInfo",
             [](FakeDialogs&, Leave how) {
                 OnModal<TAboutMap>([how](TAboutMap* d) {
                     d->Author->setText(QStringLiteral("someone else"));
                     d->Comm->setFocus();
                     d->Comm->setPlainText(QStringLiteral("another comment"));
                     LeaveBy(d, d->Btn2, how);
                 });
             }},
            {"ship tables", "Fabrics",
             [](FakeDialogs&, Leave how) {
                 OnModal<TStatInfo>([how](TStatInfo* d) {
                     BrowseShipTables(d);
                     LeaveBy(d, d->Btn1, how);
                 });
             }},
            {"gate check", "MoveGate",
             [](FakeDialogs&, Leave how) {
                 OnModal<TSetGates>([how](TSetGates* d) { LeaveBy(d, d->Btn2, how); });
             }},
            {"object search", "FindObject",
             [](FakeDialogs&, Leave how) {
                 OnModal<TFindObj>([how](TFindObj* d) {
                     const std::pair<QComboBox*, QPushButton*> pages[] = {
                         {d->Combo1, d->Find1}, {d->Combo2, d->Find2}, {d->Combo4, d->Find3}};
                     for (const auto& [combo, find] : pages) {
                         combo->setCurrentIndex(combo->count() - 1);
                         QTest::mouseClick(find, Qt::LeftButton);
                     }
                     d->Combo3->setCurrentIndex(3);
                     QTest::mouseClick(d->Find2, Qt::LeftButton);
                     QTest::mouseClick(d->Copy1, Qt::LeftButton);
                     LeaveBy(d, d->Btn1, how);
                 });
             }},
            {"XML export", "ConvertMap",
             [](FakeDialogs&, Leave how) {
                 OnModal<TXMLcnv>([how](TXMLcnv* d) {
                     d->Edit1->setText(QStringLiteral("/typed/universe.xml"));
                     d->Edit2->setText(QStringLiteral("/typed/texts.xml"));
                     ToggleEveryCheckBox(d);
                     LeaveBy(d, d->Btn2, how);
                 });
             }},
            {"XML import", "ExtractMap",
             [universePath](FakeDialogs& dialogs, Leave how) {
                 dialogs.OpenAnswers = {universePath, TextXmlPath};
                 OnModal<TParser>([how, universePath](TParser* d) {
                     QTest::mouseClick(d->Btn1, Qt::LeftButton);
                     QTest::mouseClick(d->Btn2, Qt::LeftButton);
                     if (!d->Btn3->isEnabled())
                         g_problem += QStringLiteral("the import's OK stays grey\n");
                     LeaveBy(d, d->Btn4, how);
                 });
             }},
        };
        for (const Case& c : cases)
            for (Leave how : {Leave::Button, Leave::Escape}) {
                const QString label = QString::fromLatin1(c.Name) + QLatin1String(how == Leave::Button ? " button" : " Escape");
                auto w = MakeFilled();
                // Changed in this run but not written yet: a Cancel that writes the
                // settings shows in the file.
                w->Model().Settings.PrintJumps = false;
                const Snapshot before = Take(*w);
                g_problem.clear();
                c.Script(dialogs_, how);
                w->Action(QLatin1String(c.Command))->trigger();
                QVERIFY2(g_problem.isEmpty(), qPrintable(label + QStringLiteral(": ") + g_problem));
                if (!asker_.Asked.empty())
                    QFAIL(qPrintable(label + QStringLiteral(": asked ") + asker_.Asked.front().Text));
                const std::string diff = Take(*w).Difference(before);
                QVERIFY2(diff.empty(), qPrintable(label + QStringLiteral(":\n") + QString::fromStdString(diff)));
                dialogs_ = FakeDialogs{};
            }

        // The name import's file chooser cancelled.
        auto w = MakeFilled();
        const Snapshot before = Take(*w);
        w->Action(QStringLiteral("UploadXML"))->trigger();
        QCOMPARE(dialogs_.Opens, 1);
        const std::string diff = Take(*w).Difference(before);
        QVERIFY2(diff.empty(), diff.c_str());
    }

    // OK with nothing touched keeps every stored value the user did not edit: texts
    // longer than can be typed, every 8-bit character, ship counts above the arrows'
    // limits, the settings at the ends of their ranges and their file on disk. Only
    // what the dialog's OK means is allowed to change (the map information marks the
    // map changed).
    void okWithNothingTouchedKeepsEverything()
    {
        struct Case {
            const char* Name;
            const char* Command;
            std::function<void()> Script;
            std::set<std::string> MayChange;
            int32_t GateDistance; // metres, at the ends of the dialog's range
        };
        const Case cases[] = {
            {"settings", "EditorCFG", [] { OnModal<TCFG>([](TCFG* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); }); },
             {}, 1},
            {"settings", "EditorCFG", [] { OnModal<TCFG>([](TCFG* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); }); },
             {}, MaxGateDistanceMetres},
            {"settings", "EditorCFG", [] { OnModal<TCFG>([](TCFG* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); }); },
             {}, 1005},
            {"map information", "MapInfo",
             [] { OnModal<TAboutMap>([](TAboutMap* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); }); }, {"MapSaved"},
             1},
            {"ship tables", "Fabrics", [] {
                 OnModal<TStatInfo>([](TStatInfo* d) {
                     BrowseShipTables(d);
                     QTest::mouseClick(d->Btn1, Qt::LeftButton);
                 });
             },
             {}, 1},
        };
        for (const Case& c : cases) {
            const QString label = QString::fromLatin1(c.Name) + u' ' + QString::number(c.GateDistance);
            auto w = MakeFilled();
            w->Model().Settings.DefaultGateDistance = c.GateDistance;
            w->KeepSettings();
            const Snapshot before = Take(*w);
            g_problem.clear();
            c.Script();
            w->Action(QLatin1String(c.Command))->trigger();
            QVERIFY2(g_problem.isEmpty(), qPrintable(label + QStringLiteral(": ") + g_problem));
            const std::string diff = Take(*w).Difference(before, c.MayChange);
            QVERIFY2(diff.empty(), qPrintable(label + QStringLiteral(":\n") + QString::fromStdString(diff)));
        }
    }
};

} // namespace map_dialogs_cancel_qtest

ZV_QTEST_MAIN(map_dialogs_cancel_qtest::MapDialogsCancelTest)
#include "map_dialogs_cancel_qtest.moc"

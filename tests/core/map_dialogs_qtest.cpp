// The settings, map information, ship-table, gate check and object search dialogs,
// driven through the main window's menu items and their own widgets on the offscreen
// platform, with the file, folder and colour choosers and the questions answered by
// the test.
#include "core/fake_answers.h"
#include "common/qtest_registry.h"
#include "core/special_files.h"

#include "editor/core/forms/config_dialog.h"
#include "editor/core/forms/find_object_dialog.h"
#include "editor/core/forms/gate_check_dialog.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/map_dialog_commands.h"
#include "editor/core/forms/map_info_dialog.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/ship_tables_dialog.h"
#include "editor/core/format_text.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/help_topics.h"
#include "editor/core/language.h"
#include "editor/core/map_dialog_rules.h"
#include "editor/core/settings_store.h"
#include "editor/core/text_xml.h"
#include "editor/core/type_tables.h"
#include "editor/sector/forms/object_list_dialog.h"
#include "editor/sector/sector_workspace.h"
#include "editor/ui/bi_buttons.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace map_dialogs_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;

namespace {

// Drives the editor's settings, map information, ship-table, gate check and object search dialogs,
// mostly by triggering the main window's actions and steering the dialog widgets, sometimes by
// building a dialog directly on a MapModel. OnModal queues the steps for a modal dialog before the
// action that opens it, because trigger() does not return until that dialog closes. The fixture's
// FakeAsker and FakeDialogs supply the answers to questions and to the file, folder and colour
// choosers, and record what was shown, so each test fills their queues before the step that uses
// them. TextXmlPath names the sample text XML whose station names the settings tests load.
const QString TextXmlPath = QStringLiteral(ZV_SOURCE_DIR "/tests/core/text_xml_data/synthetic_text.xml");

// Runs f on the modal dialog of type Dialog once it is shown; f closes it.
template <typename Dialog>
void OnModal(std::function<void(Dialog*)> f)
{
    // A zero-delay timer fires only when the event loop runs again, which here is the modal loop
    // of the dialog the caller opens next, so OnModal must be called before the trigger that opens
    // the dialog.
    QTimer::singleShot(0, [f] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // If the active modal widget is of another kind, it is closed so the blocking trigger
        // returns and the test fails on its own checks rather than waiting forever.
        if (!d) {
            qWarning("no modal dialog of the expected kind");
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        // f must close the dialog itself, by a button or close(), or the modal loop never ends.
        f(d);
    });
}

} // namespace

class MapDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Questions are answered from Answers in order, and each one shown is appended to Asked with
    // its text, caption and buttons; tests clear Asked before counting.
    FakeAsker asker_;
    // Colour, open-file and folder answers are taken from queues; an empty colour answer or a
    // folder queue already used up acts as a cancelled chooser, and the last start colour, start
    // folder and filter are kept for checks.
    FakeDialogs dialogs_;

    // Opens a main window with no map, so the map commands start disabled.
    std::unique_ptr<TMapEdit> Make() { return test::MakeTestWindow(); }
    // The text XML question at the first showing is answered No (the settings point
    // nowhere), so XMLFound is false.
    std::unique_ptr<TMapEdit> MakeWithMap() { return test::MakeTestWindowWithMap(asker_); }

private slots:
    // A new temporary directory for each test keeps the special files made by one test out of the
    // next.
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        // The text XML the settings start from does not exist.
        test::StartWindowTestWithoutTextXml(*dir_, asker_, dialogs_);
    }
    void cleanup() { test::EndWindowTest(); }

    void commandsAreAttached()
    {
        auto w = Make();
        // The command object must be a child of the window; the settings commands work at once,
        // while MapInfo waits for a map.
        QVERIFY(w->findChild<MapDialogCommands*>());
        QVERIFY(w->Action("EditorCFG")->isEnabled());
        QVERIFY(w->Action("EditorCFGBtn")->isEnabled());
        QVERIFY(!w->Action("MapInfo")->isEnabled()); // map commands wait for a map
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // After a new map, both the menu and the button forms of MapInfo and FindObject turn on,
        // with the ship-table and gate commands.
        w->NewMapClick();
        for (const char* on : {"MapInfo", "MapInfoBtn", "Fabrics", "MoveGate", "FindObject", "FindObjectBtn"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
    }

    // ---- settings ----------------------------------------------------------------

    void settingsShowAndStoreEveryValue()
    {
        // The two TOpenSave objects give the dialog its text XML and game folder choosers; this
        // test clicks neither.
        TOpenSave xml, folder;
        TCFG dlg(nullptr, xml, folder);
        TSettings s;
        s.RaceColors[3] = 0x0000FF; // red in 0x00BBGGRR
        s.PrintIcons = false;
        s.NoFillSectors = true;
        s.AddShuttle = true;
        s.XMLFile = "/x/text.xml";
        s.GameFolder = "/games/zv/";
        // ShowSettings fills the widgets; the default gate distance shows in kilometres with three
        // decimals, 45.400.
        dlg.ShowSettings(s);
        QCOMPARE(dlg.GateDist->text(), QStringLiteral("45.400"));
        QCOMPARE(dlg.R[3]->Color(), QColor(Qt::red));
        QCOMPARE(dlg.XMLFile->text(), QStringLiteral("/x/text.xml"));
        // PrintIcons false shows as an unticked SYHide, while NoFillSectors and AddShuttle show as
        // ticked boxes.
        QVERIFY(!dlg.SYHide->isChecked() && dlg.NoFill->isChecked() && dlg.AddShuttle->isChecked());

        // Kilometres to metres exactly; only distances above 0 and within 32-bit units.
        const std::pair<double, int32_t> cases[] = {
            {1.005, 1005}, {12.5, 12500}, {0.0, 1}, {-3.0, 1}, {1e9, MaxGateDistanceMetres}};
        // Worked: 1.005 is held in a double as slightly less than 1.005, so cutting off km times
        // 1000 would give 1004 and only rounding gives 1005; zero and negatives become 1 metre,
        // and 1e9 km, far past 32 bits of metres, becomes MaxGateDistanceMetres.
        for (const auto& [km, metres] : cases) {
            dlg.GateDist->setValue(km);
            // Each case starts from s, so the checks show that the colours, paths and flags come
            // out as they were shown while only the distance comes from the spin box.
            TSettings out = s;
            dlg.StoreSettings(out);
            QCOMPARE(out.DefaultGateDistance, metres);
            QCOMPARE(out.RaceColors, s.RaceColors);
            QCOMPARE(out.XMLFile, s.XMLFile);
            QCOMPARE(out.GameFolder, s.GameFolder);
            QCOMPARE(out.PrintIcons, false);
            QCOMPARE(out.NoFillSectors, true);
        }
        // Typed text goes through the same limits.
        dlg.GateDist->clear();
        QTest::keyClicks(dlg.GateDist, QStringLiteral("2.675"));
        // interpretText commits the typed text to the spin value before StoreSettings reads it, so
        // 2.675 km is stored as 2675 metres.
        dlg.GateDist->interpretText();
        TSettings typed;
        dlg.StoreSettings(typed);
        QCOMPARE(typed.DefaultGateDistance, 2675);
    }

    void settingsCancelKeepsEverythingAndOkTakesTheDefaults()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        m.Settings.RaceColors[1] = 0x123456;
        m.Settings.RaceColors[10] = 0x654321;
        m.Settings.PrintJumps = true;
        const TSettings before = m.Settings;

        dialogs_.ColorAnswers = {QColor(1, 2, 3)};
        // Inside the dialog swatch R[4] takes the answered colour 1,2,3, the defaults are applied
        // and JumpPrn is unticked, but Btn2 cancels the dialog.
        OnModal<TCFG>([](TCFG* d) {
            QTest::mouseClick(d->R[4], Qt::LeftButton);
            QCOMPARE(d->R[4]->Color(), QColor(1, 2, 3));
            d->DefClick();
            d->JumpPrn->setChecked(false);
            QTest::mouseClick(d->Btn2, Qt::LeftButton);
        });
        w->Action("EditorCFG")->trigger();
        // Cancel leaves RaceColors and PrintJumps as before, even though the dialog changed a
        // swatch, reset to defaults and unticked JumpPrn.
        QCOMPARE(m.Settings.RaceColors, before.RaceColors);
        QCOMPARE(m.Settings.PrintJumps, true);

        // A cancelled colour chooser leaves the swatch as it was; the defaults button
        // restores all ten factory colours and nothing else.
        dialogs_.ColorAnswers = {std::nullopt};
        OnModal<TCFG>([this](TCFG* d) {
            QTest::mouseClick(d->R[1], Qt::LeftButton);
            // The chooser starts at the stored colour: 0x123456 in 0x00BBGGRR order gives red
            // 0x56, green 0x34, blue 0x12.
            QCOMPARE(dialogs_.LastColorStart, QColor(0x56, 0x34, 0x12));
            QCOMPARE(d->R[1]->Color(), QColor(0x56, 0x34, 0x12));
            QTest::mouseClick(d->Def, Qt::LeftButton);
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
        });
        w->Action("EditorCFGBtn")->trigger();
        // OK after Def stores the factory colours, while PrintJumps, the gate distance and the XML
        // path, which Def does not touch, stay as they were.
        QCOMPARE(m.Settings.RaceColors, DefaultRaceColors);
        QCOMPARE(m.Settings.PrintJumps, true);
        QCOMPARE(m.Settings.DefaultGateDistance, before.DefaultGateDistance);
        QCOMPARE(m.Settings.XMLFile, before.XMLFile);
    }

    void settingsChooseTheTextXmlAndTheGameFolder()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // The window starts with the text XML not found, so no station type names are loaded.
        QVERIFY(!m.XMLFound);
        QVERIFY(m.Names.StationTypeNames.empty());
        w->RaseCorvanClick(1); // the current cell holds a sector
        CommandInputs in;
        in.MapOpen = true;
        in.Selection = CellRect{0, 0, 0, 0};
        // Without a text XML the sector editing command stays off, even for a one-cell selection
        // at 0,0 that holds a sector.
        QVERIFY(!ComputeCommandStates(m, in).SectorEdit);

        // The file chooser returns the sample XML and the folder chooser returns a path without a
        // trailing slash.
        dialogs_.OpenAnswers = {TextXmlPath};
        dialogs_.FolderAnswers = {QStringLiteral("/games/zv")};
        OnModal<TCFG>([this](TCFG* d) {
            QTest::mouseClick(d->Path, Qt::LeftButton);
            QCOMPARE(d->XMLFile->text(), TextXmlPath);
            // The file chooser gets the XMLFilter text of the current language as its filter.
            QCOMPARE(dialogs_.LastFilter, GetLangText(QStringLiteral("XMLFilter")));
            QTest::mouseClick(d->Path2, Qt::LeftButton);
            // The chosen folder is shown with a trailing slash added.
            QCOMPARE(d->GamePath->text(), QStringLiteral("/games/zv/"));
            // Path keeps its "..." caption; the chosen file appears in XMLFile, not on the button.
            QCOMPARE(d->Path->text(), QStringLiteral("..."));
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
        });
        w->Action("EditorCFG")->trigger();
        // OK stores both paths and loads the names at once: the sample file yields 263 station
        // type names, and SectorEdit turns on.
        QCOMPARE(QString::fromStdString(m.Settings.XMLFile), TextXmlPath);
        QCOMPARE(m.Settings.GameFolder, std::string("/games/zv/"));
        QVERIFY(m.XMLFound);
        QCOMPARE(m.Names.StationTypeNames.size(), size_t(263));
        QVERIFY(!m.Names.StationTypeNames[0].empty());
        QVERIFY(ComputeCommandStates(m, in).SectorEdit); // no restart needed

        // The folder chooser starts at the folder shown; a folder as the XML file is no file.
        dialogs_.OpenAnswers = {dir_->path()};
        // The folder queue is now used up, so the folder chooser acts as cancelled and GamePath
        // stays; choosing the temporary directory as the text XML then turns XMLFound and
        // SectorEdit off again.
        OnModal<TCFG>([this](TCFG* d) {
            QTest::mouseClick(d->Path2, Qt::LeftButton); // cancelled
            QCOMPARE(dialogs_.LastFolderStart, QStringLiteral("/games/zv/"));
            QCOMPARE(d->GamePath->text(), QStringLiteral("/games/zv/"));
            QTest::mouseClick(d->Path, Qt::LeftButton);
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
        });
        w->Action("EditorCFG")->trigger();
        QVERIFY(!m.XMLFound);
        QVERIFY(!ComputeCommandStates(m, in).SectorEdit);
    }

    // OK with a text file that is there but cannot be read names it with the reason;
    // a missing one is no read error (the start asks for it), Cancel says nothing.
    void settingsNameATextXmlThatCannotBeRead()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // Opens the settings from the menu, picks choice with the Path button, and confirms with
        // Btn1 or cancels with Btn2; Asked is cleared first so each run counts only its own
        // questions.
        auto ok = [this, &w](const QString& choice, bool confirm) {
            asker_.Asked.clear();
            dialogs_.OpenAnswers = {choice};
            OnModal<TCFG>([confirm](TCFG* d) {
                QTest::mouseClick(d->Path, Qt::LeftButton);
                QTest::mouseClick(confirm ? d->Btn1 : d->Btn2, Qt::LeftButton);
            });
            w->Action("EditorCFG")->trigger();
        };
        // Each kind of special file is made in the temporary directory with an .xml name, and
        // MakeSpecialFile is given the text XML size limit for the TooLarge kind.
        for (test::SpecialFile k : {test::SpecialFile::Folder, test::SpecialFile::Fifo, test::SpecialFile::TooLarge}) {
            const QString path = dir_->filePath(QString::fromLatin1(test::SpecialFileName(k)) + QStringLiteral(".xml"));
            QVERIFY(test::MakeSpecialFile(k, path, MaxTextXmlFileSize));
            // Cancelling after choosing such a file asks nothing.
            ok(path, false);
            QVERIFY(asker_.Asked.empty());
            // OK stores the path even though the file cannot be read, shows one Error message
            // built by UserFileErrorText from the path and the error of that kind, and leaves no
            // usable station names.
            ok(path, true);
            QCOMPARE(QString::fromStdString(m.Settings.XMLFile), path);
            QCOMPARE(asker_.Asked.size(), size_t(1));
            QCOMPARE(asker_.Asked[0].Text, UserFileErrorText(path, test::SpecialFileError(k)));
            QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Error"));
            QVERIFY(m.Names.StationTypeNames.empty() || m.Names.StationTypeNames[0].empty());
        }
        // A path to a missing file raises no message; it only leaves XMLFound false.
        ok(dir_->filePath(QStringLiteral("gone.xml")), true);
        QVERIFY(asker_.Asked.empty());
        QVERIFY(!m.XMLFound);
        // Choosing the readable sample afterwards loads the names with no message, so an earlier
        // failure leaves nothing behind.
        ok(TextXmlPath, true);
        QVERIFY(asker_.Asked.empty());
        QVERIFY(!m.Names.StationTypeNames[0].empty());
    }

    // ---- map information ---------------------------------------------------------

    void mapInfoKeepsLongTextsUnlessEditedAndStoresOneLine()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        const std::string longAuthor(100, 'a');
        m.MapInfo.Author = longAuthor;
        m.MapInfo.Comment = "first line\r\nsecond\nthird";
        // MapSaved starts true so each run shows whether the dialog marked the map as changed.
        m.MapSaved = true;

        // The 100-character author is shown whole, although typing into the field is limited.
        OnModal<TAboutMap>([](TAboutMap* d) {
            QCOMPARE(d->Author->text().size(), 100); // shown whole
            QTest::mouseClick(d->Btn2, Qt::LeftButton);
        });
        w->Action("MapInfo")->trigger();
        QCOMPARE(m.MapInfo.Author, longAuthor);
        QVERIFY(m.MapSaved);

        // OK without edits rewrites the comment, turning each line break, CRLF or LF alike, into
        // one space, and the map is marked unsaved.
        OnModal<TAboutMap>([](TAboutMap* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); });
        w->Action("MapInfoBtn")->trigger();
        QCOMPARE(m.MapInfo.Author, longAuthor); // kept, not cut to 64
        QCOMPARE(m.MapInfo.Comment, std::string("first line second third"));
        QVERIFY(!m.MapSaved);

        OnModal<TAboutMap>([](TAboutMap* d) {
            d->Author->clear();
            d->Comm->moveCursor(QTextCursor::End);
            // The appended Cyrillic word is stored as four bytes, one per letter, after the
            // one-line comment, rather than as UTF-8's two bytes per letter.
            d->Comm->insertPlainText(QStringLiteral("Ясно"));
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
        });
        w->Action("MapInfo")->trigger();
        // Clearing the author field stores an empty author.
        QCOMPARE(m.MapInfo.Author, std::string());
        QCOMPARE(m.MapInfo.Comment, std::string("first line second third\xDF\xF1\xED\xEE"));
    }

    void mapInfoLimitsTyping()
    {
        TAboutMap d(nullptr);
        TMapInfo info;
        d.ShowInfo(info);
        QTest::keyClicks(d.Author, QString(70, u'x'));
        // Typing 70 characters stops at MaxAuthorTyped, and typing 300 stops at MaxCommentTyped;
        // the extra keys are dropped.
        QCOMPARE(d.Author->text().size(), MaxAuthorTyped);
        d.Comm->setFocus();
        QTest::keyClicks(d.Comm, QString(300, u'y'));
        QCOMPARE(d.Comm->toPlainText().size(), MaxCommentTyped);
        // Enter is the OK button, not a line break.
        QTest::keyClick(d.Comm, Qt::Key_Return);
        QVERIFY(!d.Comm->toPlainText().contains(u'\n'));
        // The Return key accepted the dialog, so its result is Accepted.
        QCOMPARE(d.result(), int(QDialog::Accepted));

        // A longer text may shrink, but typing does not make it longer.
        TAboutMap d2(nullptr);
        info.Comment = std::string(300, 'c');
        d2.ShowInfo(info);
        QTest::keyClick(d2.Comm, Qt::Key_End);
        QTest::keyClick(d2.Comm, Qt::Key_Backspace);
        // Worked: the loaded comment has 300 characters, one Backspace leaves 299, and of the two
        // typed z only the first fits, back to 300, so here the loaded length caps typing.
        QCOMPARE(d2.Comm->toPlainText().size(), 299);
        QTest::keyClicks(d2.Comm, QStringLiteral("zz"));
        QCOMPARE(d2.Comm->toPlainText().size(), 300);
        d2.StoreInfo(info);
        // StoreInfo writes the shortened text as it stands: 299 c followed by one z.
        QCOMPARE(info.Comment, std::string(299, 'c') + "z");
    }

    // ---- ship tables -------------------------------------------------------------

    void shipTableBrowsingLeavesTheTablesUnchanged()
    {
        auto m = std::make_unique<MapModel>();
        // Values above 31 check that stored counts are not clamped while the user only browses.
        m->ShipTables[60] = {1, 2, 40, 50, 60, 70}; // counts above 31 from a project
        m->ShipTables[253] = {0, 0, 31, 0, 31, 0};
        const TShipTables before = m->ShipTables;
        TStatInfo d(nullptr, *m);
        d.show();
        // A freshly built dialog opens both lists at their first entry.
        QCOMPARE(d.Box1->currentIndex(), 0);
        QCOMPARE(d.Box2->currentIndex(), 0);
        for (int item : {1, 2, 3, 4, 0}) {
            // Changing the category clears the station choice to index -1, so no entry is shown,
            // and fills Box2 with the codes of category item + 1; the count is inclusive, Last -
            // First + 1.
            d.Box1->setCurrentIndex(item);
            QCOMPARE(d.Box2->currentIndex(), -1);
            QVERIFY(!d.ShownEntry());
            const TCodeRange codes = ShipTableCodes(item + 1);
            QCOMPARE(d.Box2->count(), codes.Last - codes.First + 1);
            // Every station of every category is visited, ending back on category 0, and none of
            // it may write to the tables.
            for (int i = 0; i < d.Box2->count(); ++i)
                d.Box2->setCurrentIndex(i);
        }
        QVERIFY(m->ShipTables == before);
    }

    void shipTableArrowWritesOnlyItsField()
    {
        auto m = std::make_unique<MapModel>();
        // Numbered names let the labels show which table index they were taken from.
        for (int i = 0; i < StationTypeCount; ++i)
            m->Names.StationTypeNames.push_back("St" + std::to_string(i));
        for (int i = 0; i < ShipTypeCount; ++i)
            m->Names.ShipTypeNames.push_back("Sh" + std::to_string(i));
        m->ShipTables[60] = {1, 2, 40, 50, 60, 70};
        TStatInfo d(nullptr, *m);
        d.show();
        d.Box1->setCurrentIndex(1);
        // In category 1, Box2 index 8 is station code 60, named St60.
        d.Box2->setCurrentIndex(8); // code 60
        QCOMPARE(d.Box2->currentText(), QStringLiteral("St60"));
        QCOMPARE(d.PriRes->text(), QStringLiteral("1"));
        // The stored NumTS of 40 is shown as 31, and showing it writes nothing back.
        QCOMPARE(d.NumTS->value(), 31);
        // Worked: the stored NumM3 of 50 shows as 31, one step down gives 30, and only NumM3
        // changes; NumTS keeps 40 although its spin shows 31.
        d.NumM3->stepDown();
        QCOMPARE(m->ShipTables[60], (TShipTableEntry{1, 2, 40, 30, 60, 70}));
        // The Down key on NumM5 likewise turns the stored 70 into 30.
        QTest::keyClick(d.NumM5, Qt::Key_Down);
        QCOMPARE(m->ShipTables[60], (TShipTableEntry{1, 2, 40, 30, 60, 30}));
        QTest::keyClicks(d.NumTS, QStringLiteral("5")); // the text cannot be typed
        QCOMPARE(m->ShipTables[60].NumTS, 40);
        // Ship classes of race 3 beside the spins.
        d.Box1->setCurrentIndex(2);
        QCOMPARE(d.L3->text(), QStringLiteral("Sh25"));
        QCOMPARE(d.L4->text(), QStringLiteral("Sh22"));
        QCOMPARE(d.L5->text(), QStringLiteral("Sh23"));
        QCOMPARE(d.L6->text(), QStringLiteral("Sh24"));
        // Without a station chosen nothing of the last entry stays on show, and the
        // arrows and the defaults button are off and write nothing.
        QCOMPARE(d.PriRes->text(), QString());
        for (QWidget* c : {static_cast<QWidget*>(d.NumTS), static_cast<QWidget*>(d.NumM3),
                           static_cast<QWidget*>(d.NumM4), static_cast<QWidget*>(d.NumM5), static_cast<QWidget*>(d.Def)})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QVERIFY(d.DefAll->isEnabled());
        const TShipTables before = m->ShipTables;
        // A stepUp on the disabled spin and a direct DefClick are both tried, and neither may
        // change the tables.
        d.NumTS->stepUp();
        d.DefClick();
        QVERIFY(m->ShipTables == before);

        d.Box1->setCurrentIndex(1);
        d.Box2->setCurrentIndex(8);
        QVERIFY(d.NumTS->isEnabled() && d.NumM5->isEnabled() && d.Def->isEnabled());
        QCOMPARE(d.PriRes->text(), QStringLiteral("1"));
        // Def restores only entry 60 to its default and refreshes the spins to match.
        QTest::mouseClick(d.Def, Qt::LeftButton);
        QCOMPARE(m->ShipTables[60], DefaultShipTables[60]);
        QCOMPARE(d.NumTS->value(), int(DefaultShipTables[60].NumTS));
        // Entry 0 is changed so that DefAll has something besides the shown entry to restore.
        m->ShipTables[0].NumM4 = 9;
        QTest::mouseClick(d.DefAll, Qt::LeftButton);
        QVERIFY(m->ShipTables == DefaultShipTables);
    }

    void shipTableKeepsTheChoiceWhenShownAgain()
    {
        auto m = std::make_unique<MapModel>();
        TStatInfo d(nullptr, *m);
        d.show();
        d.Box1->setCurrentIndex(2);
        d.Box2->setCurrentIndex(5);
        d.hide();
        d.show();
        // Hiding and showing again keeps both choices rather than going back to the first entries
        // a new dialog starts with.
        QCOMPARE(d.Box1->currentIndex(), 2);
        QCOMPARE(d.Box2->currentIndex(), 5);
    }

    void shipTableCommandKeepsChangesAndTheSaveOption()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        m.Settings.SaveShipsTable = true;
        m.MapSaved = true;
        OnModal<TStatInfo>([](TStatInfo* d) {
            // The box starts ticked because SaveShipsTable is on in the settings.
            QVERIFY(d->SaveTable->isChecked());
            d->NumTS->stepDown();
            QTest::mouseClick(d->SaveTable, Qt::LeftButton); // untick
            d->close(); // the close box keeps every change
        });
        w->Action("Fabrics")->trigger();
        // Entry 0's NumTS ends one below its default, so the step down survived closing with the
        // close box.
        QCOMPARE(m.ShipTables[0].NumTS, uint8_t(DefaultShipTables[0].NumTS - 1));
        QVERIFY(!m.Settings.SaveShipsTable);
        QVERIFY(!m.MapSaved); // unticking is a change to save

        m.MapSaved = true;
        OnModal<TStatInfo>([](TStatInfo* d) { QTest::mouseClick(d->Btn1, Qt::LeftButton); });
        w->Action("Fabrics")->trigger();
        QVERIFY(!m.Settings.SaveShipsTable);
        // OK with the option off before and after leaves the map marked saved.
        QVERIFY(m.MapSaved); // off before and after: nothing to save
    }

    // ---- gate check --------------------------------------------------------------

    void gateCheckRunsOnceThenCloses()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // Sector [1][0] gets race 1 and two gates: a north gate at X 0 and a south gate at X
        // 3,000,000, both at Z 5.
        m.SectorTable[1][0].Race = 1;
        m.SectorTable[1][0].GateCount = 2;
        m.ObjectTable[1][0].Gates[0] = {0, 0, 5, GateNorth};
        m.ObjectTable[1][0].Gates[1] = {3'000'000, 0, 5, GateSouth};
        m.SectorTexts[1][0].Name = "Gamma";
        m.MapSaved = true;
        bool closed = false;
        OnModal<TSetGates>([&](TSetGates* d) {
            // Before the check runs, the memo explains the move with the default distance, 45.4.
            QVERIFY(d->Memo1->toPlainText().contains(QStringLiteral("45.4")));
            // The first Btn1 click runs the check instead of closing: the report names sector
            // Gamma, then its wrong south gate, and Btn1 becomes Close.
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
            QCOMPARE(d->Memo1->toPlainText(),
                     FormatText(GetLangText(QStringLiteral("SectorFmt")), {1, 0, QStringLiteral("Gamma")}) + u'\n'
                         + GetLangText(QStringLiteral("WrongSouth")));
            QCOMPARE(d->Btn1->text(), GetLangText(QStringLiteral("Close")));
            QVERIFY(d->Btn1->isEnabled() && d->Btn2->isEnabled());
            QVERIFY(d->isVisible());
            QTest::mouseClick(d->Btn1, Qt::LeftButton); // now it closes
            closed = !d->isVisible();
        });
        w->Action("MoveGate")->trigger();
        QVERIFY(closed);
        // The north gate, on its axis, is moved out to Z 10,078,800; the south gate, off its axis
        // at X 3,000,000, is only reported and keeps Z 5; the move marks the map unsaved.
        QCOMPARE(m.ObjectTable[1][0].Gates[0].Z, 10'078'800);
        QCOMPARE(m.ObjectTable[1][0].Gates[1].Z, 5);
        QVERIFY(!m.MapSaved);
    }

    // The explanation gives the distance as the settings field shows it, to the metre.
    void gateCheckShowsTheDistanceAsTheSettingsDo()
    {
        TOpenSave xml, folder;
        TCFG settings(nullptr, xml, folder);
        auto m = std::make_unique<MapModel>();
        // For 33250, 45400, 1005 and 12000 metres the explanation carries exactly the text the
        // settings spin shows, so 1005 appears as 1.005.
        for (const int32_t metres : {33250, 45400, 1005, 12000}) {
            m->Settings.DefaultGateDistance = metres;
            settings.ShowSettings(m->Settings);
            TSetGates d(nullptr, *m);
            QCOMPARE(d.Memo1->toPlainText(), FormatText(GetLangText(QStringLiteral("MoveGateFmt")),
                                                        {settings.GateDist->text()}));
        }
        // The last distance left in the model is 12000, which appears with a space before it and
        // the unit after it.
        QVERIFY(TSetGates(nullptr, *m).Memo1->toPlainText().contains(QStringLiteral(" 12.000 km")));
    }

    // A check that lists nothing says so in one line, whether gates were moved or the
    // map has none; a listed gate is reported without it.
    void gateCheckWithNothingToListSaysSo()
    {
        // Builds a model whose sector [2][1] has race 1 and one west gate at X x and Z 5.
        auto withGate = [](int32_t x) {
            auto m = std::make_unique<MapModel>();
            m->SectorTable[2][1].Race = 1;
            m->SectorTable[2][1].GateCount = 1;
            m->ObjectTable[2][1].Gates[0] = {x, 0, 5, GateWest};
            return m;
        };
        const QString none = GetLangText(QStringLiteral("NoGateListed"));
        QVERIFY(!none.isEmpty());
        const struct {
            const char* Name;
            std::unique_ptr<MapModel> Model;
            bool Listed;
        } cases[] = {
            {"a gate put on its axis", withGate(0), false},
            {"no gate at all", std::make_unique<MapModel>(), false},
            {"a gate too far off", withGate(0), true},
        };
        // The third case's gate is moved to a Z of 10 kilometres in map units, far enough to be
        // listed; the array is const, but the model its pointer owns can still change.
        cases[2].Model->ObjectTable[2][1].Gates[0].Z = 10 * UnitsPerKm;
        for (const auto& c : cases) {
            TSetGates d(nullptr, *c.Model);
            // Btn1Click runs the check without showing the dialog.
            d.Btn1Click();
            const QStringList lines = d.Memo1->toPlainText().split(u'\n');
            // A listed gate gives exactly two lines, a heading and one reason, and no
            // nothing-listed line.
            if (c.Listed)
                QVERIFY2(!lines.contains(none) && lines.size() == 2, c.Name);
            else
                QVERIFY2(lines == QStringList{none}, c.Name);
        }
    }

    // The heading of a sector whose name is megabytes long keeps to one line of the
    // report: the name is cut, the coordinates before it and the text after it stay.
    void gateCheckHeadingOfAVeryLongNameIsOneLine()
    {
        auto m = std::make_unique<MapModel>();
        m->SectorTable[2][1].Race = 1;
        m->SectorTable[2][1].GateCount = 1;
        m->ObjectTable[2][1].Gates[0] = {0, 0, 10 * UnitsPerKm, GateWest}; // too far off: listed
        // 3 << 20 is 3,145,728 f characters after "Far", far wider than any line.
        m->SectorTexts[2][1].Name = "Far" + std::string(3 << 20, 'f');
        TSetGates d(nullptr, *m);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::mouseClick(d.Btn1, Qt::LeftButton);
        // Grabbing paints the memo, so its document is laid out at the viewport width before the
        // lines are counted.
        d.Memo1->grab(); // laid out as on the screen
        // Using "|" as the sector name splits the heading into the text before the name and the
        // text after it.
        const QString framed = FormatText(GetLangText(QStringLiteral("SectorFmt")), {2, 1, QStringLiteral("|")});
        const QString before = framed.section(u'|', 0, 0), after = framed.section(u'|', 1);
        QVERIFY(before.contains(u'2') && before.contains(u'1') && !after.isEmpty());
        const QTextBlock heading = d.Memo1->document()->firstBlock();
        QVERIFY2(heading.text().startsWith(before + QStringLiteral("Farfff")), qPrintable(heading.text().left(40)));
        // The cut name ends in an ellipsis, U+2026, followed by the text that comes after the name
        // in the heading.
        QVERIFY2(heading.text().endsWith(QChar(0x2026) + after), qPrintable(heading.text().right(40)));
        QCOMPARE(heading.layout()->lineCount(), 1);
        // Cut no shorter than the line needs: the name fills most of it.
        QVERIFY(d.Memo1->fontMetrics().horizontalAdvance(heading.text()) > d.Memo1->viewport()->width() * 3 / 4);
        // The reason line follows the heading unchanged.
        QCOMPARE(heading.next().text(), GetLangText(QStringLiteral("WrongWest")));
    }

    // ---- object search -----------------------------------------------------------

    void searchAreaFollowsTheSelectionAndTheAnswer()
    {
        auto w = MakeWithMap();
        CellRect seen;
        // Records the area the dialog was given, then closes the dialog with Btn1.
        auto record = [&seen](TFindObj* d) {
            seen = d->Area();
            QTest::mouseClick(d->Btn1, Qt::LeftButton);
        };
        // One cell: the whole map, no question.
        OnModal<TFindObj>(record);
        w->Action("FindObject")->trigger();
        // With only the current cell selected, the search covers the whole map, cells 0,0 to
        // 19,14, and nothing is asked.
        QCOMPARE(seen, (CellRect{0, 0, 19, 14}));
        QVERIFY(asker_.Asked.empty());

        // Two selected cells in row 0 make the command ask a Yes/No/Cancel question under the
        // SearchObj caption, and Yes searches only the selection.
        w->Grid()->SetSelection(CellRect{1, 0, 2, 0});
        asker_.Answers = {AskAnswer::Yes};
        OnModal<TFindObj>(record);
        w->Action("FindObjectBtn")->trigger();
        QCOMPARE(seen, (CellRect{1, 0, 2, 0}));
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Buttons, AskButtons::YesNoCancel);
        QCOMPARE(asker_.Asked[0].Caption, GetLangText(QStringLiteral("SearchObj")));

        asker_.Answers = {AskAnswer::No};
        OnModal<TFindObj>(record);
        // The answer No searches the whole map instead.
        w->Action("FindObject")->trigger();
        QCOMPARE(seen, (CellRect{0, 0, 19, 14}));

        asker_.Answers = {AskAnswer::Cancel};
        seen = {};
        // Cancel opens no dialog, so no OnModal is queued, and seen stays empty.
        w->Action("FindObject")->trigger(); // no dialog
        QCOMPARE(seen, CellRect{});
    }

    void searchFindsReplacesAndCopies()
    {
        auto m = std::make_unique<MapModel>();
        m->SectorTable[4][2].Race = 3;
        m->SectorTable[4][2].StationCount = 1;
        // One station is placed in sector [4][2] and one ship in sector [5][2], both in race 3
        // sectors.
        m->ObjectTable[4][2].Stations[0] = {0, 0, 0, 3, 190};
        m->SectorTable[5][2].Race = 3;
        m->SectorTable[5][2].ShipCount = 1;
        m->ObjectTable[5][2].Ships[0] = {0, 0, 0, 14, 63};
        TFindObj d(nullptr, *m, CellRect{0, 0, 19, 14});
        QCOMPARE(d.Combo1->count(), StationCategoryCount);
        QCOMPARE(d.Combo2->count(), ShipCategoryCount);
        // Combo3 has ten entries and starts at index 0.
        QCOMPARE(d.Combo3->count(), 10);
        QCOMPARE(d.Combo4->count(), AsteroidCategoryCount);
        QCOMPARE(d.Combo3->currentIndex(), 0);
        // Each Search button stays off until a category is chosen on its page.
        for (QPushButton* find : {d.Find1, d.Find2, d.Find3})
            QVERIFY(!find->isEnabled());
        d.Combo1->setCurrentIndex(15); // component factories, 190 among them
        QVERIFY(d.Find1->isEnabled());
        QTest::mouseClick(d.Find1, Qt::LeftButton);
        const QString report = d.Memo1->toPlainText();
        // The report starts with the sector in brackets as two-digit numbers, 4 and 2 giving
        // (04-02), and ends with the count line for one match.
        QVERIFY(report.startsWith(QStringLiteral(" (04-02)\n   ")));
        QVERIFY(report.endsWith(FormatText(GetLangText(QStringLiteral("NumFound1")), {1})));
        QTest::mouseClick(d.Find1, Qt::LeftButton);
        QCOMPARE(d.Memo1->toPlainText(), report); // replaced, not appended
        QTest::mouseClick(d.Copy1, Qt::LeftButton);
        // Copy puts the report text on the clipboard exactly as shown.
        QCOMPARE(QGuiApplication::clipboard()->text(), report);

        d.Combo2->setCurrentIndex(10);
        // Ship category 10 with Combo3 at index 9 finds nothing, while index 0 finds the one ship;
        // each page writes only its own memo.
        d.Combo3->setCurrentIndex(9);
        QTest::mouseClick(d.Find2, Qt::LeftButton);
        QVERIFY(d.Memo2->toPlainText().endsWith(FormatText(GetLangText(QStringLiteral("NumFound2")), {0})));
        d.Combo3->setCurrentIndex(0);
        QTest::mouseClick(d.Find2, Qt::LeftButton);
        QVERIFY(d.Memo2->toPlainText().endsWith(FormatText(GetLangText(QStringLiteral("NumFound2")), {1})));
        QCOMPARE(d.Memo1->toPlainText(), report); // the other page's report stays
    }

    // Escape closes every map dialog, wherever its focus is.
    void escapeClosesEveryDialog()
    {
        auto m = std::make_unique<MapModel>();
        TOpenSave xml, folder;
        const std::vector<std::function<QDialog*()>> makers = {
            [&] { return new TCFG(nullptr, xml, folder); },
            [&] { return new TAboutMap(nullptr); },
            [&] { return new TStatInfo(nullptr, *m); },
            [&] { return new TSetGates(nullptr, *m); },
            [&] { return new TFindObj(nullptr, *m, CellRect{0, 0, 19, 14}); },
        };
        for (const auto& make : makers) {
            std::unique_ptr<QDialog> d(make());
            d->show();
            QVERIFY(QTest::qWaitForWindowActive(d.get()));
            // Escape goes to the widget that has focus, or to the dialog itself when nothing has
            // focus.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : d.get();
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(!d->isVisible(), qPrintable(d->objectName() + QStringLiteral(" stays open")));
        }
    }

    // Tab walks each search page as it reads: the lists, the report, Search, Copy.
    void searchPagesTabInReadingOrder()
    {
        auto m = std::make_unique<MapModel>();
        TFindObj d(nullptr, *m, CellRect{0, 0, 19, 14});
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const std::vector<std::pair<int, std::vector<QWidget*>>> pages = {
            {0, {d.Combo1, d.Memo1, d.Find1, d.Copy1}},
            {1, {d.Combo2, d.Combo3, d.Memo2, d.Find2, d.Copy2}},
            {2, {d.Combo4, d.Memo3, d.Find3, d.Copy3}}};
        for (const auto& [page, order] : pages) {
            d.Pages->setCurrentIndex(page);
            // Index 1 is chosen because a disabled Search button cannot take focus and would be
            // left out of the Tab order.
            qobject_cast<QComboBox*>(order.front())->setCurrentIndex(1); // Search becomes usable
            order.front()->setFocus();
            for (size_t i = 1; i < order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                // Each Tab must reach the next widget in the list; the failure message names the
                // widget before and the widget actually reached.
                QVERIFY2(QApplication::focusWidget() == order[i],
                         qPrintable(QStringLiteral("page %1: after %2 comes %3")
                                        .arg(page)
                                        .arg(order[i - 1]->objectName(), QApplication::focusWidget()->objectName())));
            }
        }
    }

    // ---- help --------------------------------------------------------------------

    void helpButtonsAndKeysOpenTheirPagesInBothLanguages()
    {
        // Each topic must have a page in both the English and the Russian help folders.
        for (const char* topic : {"options", "map_info", "ship_tables", "object_search"})
            for (const char* lang : {"en", "ru"})
                QVERIFY2(FindHelpPage(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"), QLatin1String(lang), QLatin1String(topic))
                             .endsWith(QLatin1String(lang) + u'/' + QLatin1String(topic) + QStringLiteral(".html")),
                         topic);
        // Help pages are looked up under the source tree's helpfiles folder.
        SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"));
        auto m = std::make_unique<MapModel>();
        TStatInfo ships(nullptr, *m);
        // Btn2 is the help button of both the ship-table and the search dialogs; after the click a
        // help window exists.
        QTest::mouseClick(ships.Btn2, Qt::LeftButton);
        QVERIFY(TheHelpWindow());
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QStringLiteral("/ship_tables.html")));
        TFindObj search(nullptr, *m, CellRect{});
        QTest::mouseClick(search.Btn2, Qt::LeftButton);
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QStringLiteral("/object_search.html")));
        TOpenSave xml, folder;
        TCFG options(nullptr, xml, folder);
        options.show();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        // In the settings dialog it is F1, not a button, that opens the options page.
        QTest::keyClick(&options, Qt::Key_F1);
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QStringLiteral("/options.html")));
        // Deleting the help window keeps it from carrying over into the next test.
        delete TheHelpWindow();
    }

    // F1 in each dialog that has a help page opens that page (a fresh help window each
    // time, so a page left open by the case before cannot pass for it).
    void f1OpensEachDialogsOwnPage()
    {
        SetHelpRoot(QStringLiteral(ZV_SOURCE_DIR "/helpfiles"));
        auto m = std::make_unique<MapModel>();
        SectorWorkspace ws;
        TOpenSave xml, folder;
        struct Case {
            const char* topic;
            std::function<QDialog*()> make;
        };
        const Case cases[] = {
            {"options", [&] { return new TCFG(nullptr, xml, folder); }},
            {"map_info", [&] { return new TAboutMap(nullptr); }},
            {"map_info", [&] { return new TSetGates(nullptr, *m); }},
            {"ship_tables", [&] { return new TStatInfo(nullptr, *m); }},
            {"object_search", [&] { return new TFindObj(nullptr, *m, CellRect{}); }},
            {"object_list", [&] { return new TObj(nullptr, *m, ws, {}); }},
        };
        for (const Case& c : cases) {
            delete TheHelpWindow();
            const std::unique_ptr<QDialog> d(c.make());
            d->show();
            QVERIFY2(QTest::qWaitForWindowActive(d.get()), c.topic);
            // F1 is sent to the dialog itself, whatever child has focus.
            QTest::keyClick(d.get(), Qt::Key_F1);
            QVERIFY2(TheHelpWindow(), c.topic);
            QVERIFY2(TheHelpWindow()->CurrentFile().endsWith(u'/' + QLatin1String(c.topic) + QStringLiteral(".html")),
                     qPrintable(d->objectName() + QStringLiteral(": ") + TheHelpWindow()->CurrentFile()));
        }
        delete TheHelpWindow();
    }
};

} // namespace map_dialogs_qtest

ZV_QTEST_MAIN(map_dialogs_qtest::MapDialogsTest)
#include "map_dialogs_qtest.moc"

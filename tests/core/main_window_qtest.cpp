// The main window driven through its real widgets on the offscreen platform: menus
// and shortcuts, the command states, the grid's drawing probed pixel by pixel, the
// gate buttons, the close question and the settings written at the end.
#include "editor/core/forms/main_window.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"

#include "editor/core/forms/asker.h"
#include "editor/core/forms/help_window.h"
#include "editor/core/forms/project_commands.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_routines.h"
#include "editor/core/one_line_text.h"
#include "editor/core/project_file.h"
#include "editor/core/settings_store.h"
#include "core/project_bytes.h"
#include "core/special_files.h"
#include "core/text_room.h"
#include "editor/core/text_xml.h"
#include "editor/core/user_file.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrlQuery>
#include <QToolButton>

#include <deque>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace main_window_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;

namespace {

// Turns a TColor into a QColor: its low byte is red, the next byte green and the third blue. For
// example, 0x123456 gives red 0x56, green 0x34 and blue 0x12.
QColor Rgb(TColor bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

} // namespace

// Drives one TMapEdit per slot through its actions, keys, mouse and gate buttons. asker_ answers
// questions from its Answers list and records each one in Asked with its caption, text and
// buttons. dialogs_ answers file dialogs from OpenAnswers and records Opens and LastFilter.
// opened_ collects the links the window would open.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    FakeAsker asker_;
    FakeDialogs dialogs_;

    std::unique_ptr<TMapEdit> Make(int locale = 1033, bool registerTypes = false)
    {
        auto w = test::MakeTestWindow(locale, registerTypes);
        // Replaces the window's OpenUrl so that mail and web items land in opened_ instead of
        // reaching the desktop.
        w->OpenUrl = [this](const QUrl& u) { opened_ << u; };
        return w;
    }
    // A shown, active window with a new map, the text XML question answered No.
    std::unique_ptr<TMapEdit> MakeWithMap()
    {
        auto w = Make();
        test::ShowActive(*w);
        // The first showing asks about the text file; clearing here leaves Asked holding only what
        // the test itself causes.
        asker_.Asked.clear();
        w->NewMapClick();
        return w;
    }
    // Paints the grid widget into an image. Each call paints afresh, so a probe taken after a
    // change sees that change.
    QImage Grab(TMapEdit& w) { return w.Grid()->grab().toImage(); }
    // A version 2.5 project: a 20 x 15 map with one Varnek sector at (1, 2), no ship tables.
    static QByteArray OneVarnekSectorMap()
    {
        test::Bytes v25;
        // The header holds the tag, the version bytes 2 and 5, two zero bytes, width 20, height 15
        // and one more byte. Then comes one 32-bit mask per row: row 2 has bit 1 set, which places
        // a sector at column 1. The single sector record follows, with Race 3.
        v25.Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(20).I32(15).U8(44);
        for (int r = 0; r < 15; ++r)
            v25.U32(r == 2 ? 1u << 1 : 0u);
        TSectorRec rec;
        rec.Race = 3;
        v25.Sector(rec);
        return QByteArray::fromStdString(v25.str());
    }
    // Grabs the whole grid for one pixel; where several probes share one state, the test grabs
    // once and reads the image instead.
    QColor Pixel(TMapEdit& w, int x, int y) { return Grab(w).pixelColor(x, y); }
    QList<QUrl> opened_;

private slots:
    void init()
    {
        // A new folder per slot, so files written by one slot are not seen by the next.
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
        opened_.clear();
    }
    void cleanup()
    {
        test::EndWindowTest();
    }

    void menuIsCompleteLocalisedAndHasItsShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortcut");
        // Every action and menu, by object name, with its shortcut in portable text; an empty
        // shortcut means the item must have none.
        const char* rows[][2] = {
            {"NewMap", "Ctrl+N"},     {"OpenMap", "Ctrl+O"},  {"CloseMap", "Ctrl+F4"},  {"SaveMap", "Ctrl+S"},
            {"SaveMapAs", ""},        {"LoadPrj23", ""},      {"UploadXML", ""},        {"ExtractMap", "F2"},
            {"ConvertMap", "F3"},     {"MapToGIF", "Ctrl+I"}, {"PreviewMap", ""},       {"PrintMap", "Ctrl+P"},
            {"Quit", ""},             {"CopySector", "Ctrl+C"}, {"CutSector", "Ctrl+X"}, {"PasteSector", "Ctrl+V"},
            {"FindObject", "Ctrl+F"}, {"SelectAll", "Ctrl+A"}, {"MapInfo", "F4"},       {"EditorCFG", ""},
            {"SectorEdit", "Ctrl+Return"}, {"Fabrics", "F5"}, {"MoveGate", ""},         {"DeleteNuc", ""},
            {"Links", "F6"},          {"AddSector", ""},      {"AddCorvan", "Alt+C"},   {"AddTeshar", "Alt+T"},
            {"AddVarnek", "Alt+V"},   {"AddOlumbri", "Alt+O"}, {"AddQuessa", "Alt+Q"},  {"AddMechrax", "Alt+M"},
            {"AddZhirr", "Alt+Z"},    {"AddPirate", "Alt+I"}, {"AddUnknown", "Alt+U"},  {"AddPlayer", "Alt+Y"},
            {"DelSector", "Del"},     {"EMail", ""},          {"FoundError", ""},       {"Suggest", ""},
            {"Web", ""},              {"PilotSite", ""},      {"MakerSite", ""},        {"Content", "F1"},
            {"AboutMe", ""},          {"FileMenu", ""},       {"EditMenu", ""},         {"LangMenu", ""},
            {"CmdMenu", ""},          {"InetMenu", ""},       {"HelpMenu", ""},
        };
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void menuIsCompleteLocalisedAndHasItsShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, shortcut);
        // Each row is checked in English and in Russian: the caption is never empty and the
        // shortcut is the same in both.
        for (int locale : {1033, 1049}) {
            auto w = Make(locale);
            QAction* a = w->Action(name);
            QVERIFY2(a, qPrintable(name));
            QVERIFY(!a->text().isEmpty());
            QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
            // A Russian caption must differ from the English one, which is read from a second
            // window built for 1033. Only the Add items may keep the same text in both.
            if (locale == 1049)
                QVERIFY2(a->text() != Make(1033)->Action(name)->text() || name.startsWith(QLatin1String("Add")),
                         qPrintable(a->text()));
        }
    }

    void toolBarsHoldEveryButtonWithItsHint()
    {
        auto w = Make();
        const char* buttons[] = {"NewMapBtn", "OpenMapBtn", "CloseMapBtn", "SaveMapBtn", "MapInfoBtn", "PreviewMapBtn",
                                 "PrintMapBtn", "FindObjectBtn", "CopySectorBtn", "CutSectorBtn", "PasteSectorBtn",
                                 "EditorCFGBtn", "HelpBtn", "DeleteSectorBtn", "RaseCorvan", "RaseTeshar",
                                 "RaseVarnek", "RaseOlumbri", "RaseQuessa", "RaseMechrax", "RaseZhirr", "RasePirate",
                                 "RaseUnknown", "RasePlayer", "LinksBtn"};
        // Each button needs an action with an icon and a tool tip that is not merely its own name,
        // since that would mean no hint was found. It also needs a tool button of the same name.
        for (const char* b : buttons) {
            QAction* a = w->Action(QLatin1String(b));
            QVERIFY2(a, b);
            QVERIFY2(!a->toolTip().isEmpty() && a->toolTip() != QLatin1String(b), b);
            QVERIFY2(!a->icon().isNull(), b);
            QVERIFY2(w->findChild<QToolButton*>(QLatin1String(b)), b);
        }
        // The four gate buttons are checkable and hinted, and stay disabled while no map is open.
        for (Side s : {Side::North, Side::South, Side::West, Side::East}) {
            QToolButton* g = w->GateButton(s);
            QVERIFY(g->isCheckable());
            QVERIFY(!g->toolTip().isEmpty());
            QVERIFY(!g->isEnabled());
        }
        QCOMPARE(w->objectName(), QStringLiteral("MapEdit"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Sectorforge - universe map editor"));
        // The gate glyphs follow the language.
        auto ru = Make(1049);
        // The glyphs are compared as 20 x 20 images, so a Russian window must draw a different
        // picture, not merely carry another text.
        QVERIFY(ru->GateButton(Side::North)->icon().pixmap(20, 20).toImage()
                != w->GateButton(Side::North)->icon().pixmap(20, 20).toImage());
    }

    void languageMenuRetextsTheWindowAtOnce()
    {
        auto w = Make(1033);
        QMenu* langMenu = w->findChild<QMenu*>(QStringLiteral("LangMenu"));
        QVERIFY(langMenu);
        QAction* russian = nullptr;
        for (QAction* a : langMenu->actions())
            if (a->text() == QString::fromUtf8("Русский"))
                russian = a;
        QVERIFY2(russian, "no Russian item in the language menu");
        // The west glyph before the switch, kept to prove that the switch redraws it.
        const QIcon latinGlyph = w->GateButton(Side::West)->icon();
        // The switch retexts actions, hints and gate glyphs at once, and reloads the model's race
        // names and the window's ErrorText as well.
        russian->trigger();
        QVERIFY(russian->isChecked());
        QCOMPARE(w->Action("NewMap")->text(), QString::fromUtf8("&Новая карта"));
        QVERIFY(w->Action("NewMapBtn")->toolTip() != QStringLiteral("New map"));
        QVERIFY(w->GateButton(Side::West)->icon().pixmap(20, 20).toImage() != latinGlyph.pixmap(20, 20).toImage());
        QCOMPARE(QString::fromLatin1(w->Model().RaceNames[1].c_str()).isEmpty(), false);
        QVERIFY(w->Model().RaceNames[1] != "Corvan");
        QCOMPARE(w->ErrorText, QString::fromUtf8("Ошибка"));
        // Qt's own texts (the buttons of every question, the file and print dialogs) follow.
        auto buttonText = [] {
            QMessageBox box;
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
            return box.button(QMessageBox::Cancel)->text();
        };
        QCOMPARE(buttonText(), QString::fromUtf8("Отмена"));
        // Switches back to English, after which both the window and Qt's buttons follow again.
        for (QAction* a : langMenu->actions())
            if (a->text() == QStringLiteral("English"))
                a->trigger();
        QCOMPARE(w->Action("NewMap")->text(), QStringLiteral("&New map"));
        QCOMPARE(buttonText(), QStringLiteral("Cancel"));
    }

    void commandStatesFollowTheMap()
    {
        auto w = Make();
        // Before a map exists, the grid is hidden and only the commands that need no map are on.
        QVERIFY(!w->Grid()->isVisible());
        for (const char* on : {"NewMap", "NewMapBtn", "OpenMap", "OpenMapBtn", "Quit", "Content", "HelpBtn", "AboutMe",
                               "FoundError", "Web"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
        // Commands of windows not built yet stay disabled until they are attached.
        for (const char* off : {"FindObject", "CloseMap", "CloseMapBtn", "SaveMap", "SelectAll", "Links", "LinksBtn",
                                "DelSector", "DeleteSectorBtn", "RaseCorvan", "AddCorvan", "CopySectorBtn",
                                "PasteSectorBtn", "PrintMap", "MapInfo"})
            QVERIFY2(!w->Action(QLatin1String(off))->isEnabled(), off);

        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(w->NewMapClick());
        QVERIFY(w->Grid()->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Sectorforge - universe map editor - [untitled]"));
        for (const char* on : {"CloseMap", "CloseMapBtn", "SelectAll", "Links", "LinksBtn", "RaseCorvan",
                               "RasePlayer", "AddCorvan", "AddSector"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
        // The new map's current cell holds no sector, so the commands that act on a sector stay
        // off.
        for (const char* off : {"DelSector", "DeleteSectorBtn", "CopySectorBtn"})
            QVERIFY2(!w->Action(QLatin1String(off))->isEnabled(), off);
        // Attached commands follow the map, and their buttons with them.
        for (const char* on : {"MapInfo", "MapInfoBtn", "PrintMap", "PrintMapBtn"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);

        // Makes a sector of owner 1 at the current cell, which turns the sector commands on.
        w->RaseCorvanClick(1);
        QVERIFY(w->Action("DelSector")->isEnabled());
        QVERIFY(w->Action("CopySector")->isEnabled());  // attached by the project commands
        QVERIFY(w->Action("FindObject")->isEnabled()); // attached by the map dialog commands

        // Closing turns the owner and map commands off and drops the file part of the caption.
        w->CloseMapClick(); // saved-state question: the map is unsaved, answered No
        QVERIFY(!w->Grid()->isVisible());
        QVERIFY(!w->Action("RaseCorvan")->isEnabled());
        QVERIFY(!w->Action("MapInfo")->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Sectorforge - universe map editor"));
    }

    void shortcutsReachTheirCommands()
    {
        auto w = MakeWithMap();
        // Every step below is a key click on the window, so each shortcut must reach its action.
        // Cells are SectorTable[col][row], so SetCurrentCell(2, 3) is read back at [2][3].
        w->Grid()->SetCurrentCell(2, 3);
        QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
        QCOMPARE(w->Model().SectorTable[2][3].Race, 1);
        // Alt+Y over an existing sector changes its owner to 10 rather than refusing.
        QTest::keyClick(w.get(), Qt::Key_Y, Qt::AltModifier);
        QCOMPARE(w->Model().SectorTable[2][3].Race, 10);

        // Ctrl+A selects the whole new map, 20 columns by 15 rows, so the last cell is (19, 14).
        QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->Grid()->Selection(), (CellRect{0, 0, 19, 14}));

        // F6 toggles the links view; the menu item and the tool bar button stay checked together.
        QTest::keyClick(w.get(), Qt::Key_F6);
        QVERIFY(w->Action("Links")->isChecked());
        QVERIFY(w->Action("LinksBtn")->isChecked());
        QVERIFY(w->Grid()->ShowLinks());
        QTest::keyClick(w.get(), Qt::Key_F6);
        QVERIFY(!w->Grid()->ShowLinks());

        w->Grid()->SetCurrentCell(2, 3);
        // Delete asks first: No leaves owner 10 in place, while Yes clears the cell to 0.
        asker_.Answers = {AskAnswer::No};
        QTest::keyClick(w.get(), Qt::Key_Delete);
        QCOMPARE(asker_.Asked.back().Caption, QStringLiteral("Delete sectors"));
        QCOMPARE(w->Model().SectorTable[2][3].Race, 10);
        asker_.Answers = {AskAnswer::Yes};
        QTest::keyClick(w.get(), Qt::Key_Delete);
        QCOMPARE(w->Model().SectorTable[2][3].Race, 0);

        // F1 opens the help window on the English index; it is closed so the next window starts
        // without it.
        QTest::keyClick(w.get(), Qt::Key_F1);
        QVERIFY(TheHelpWindow());
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QLatin1String("helpfiles/en/index.html")));
        TheHelpWindow()->close();

        // Ctrl+F4 asks about the unsaved map, and No lets it close without saving.
        asker_.Answers = {AskAnswer::No};
        QTest::keyClick(w.get(), Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!w->MapOpen());
        QTest::keyClick(w.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(w->MapOpen());
    }

    // Every Alt shortcut of the owner menu reaches its item in both languages.
    void raceShortcutsGiveTheirOwner_data()
    {
        // Each Alt key with the owner it must give, in both locales; the row name joins the locale
        // and the key's name.
        QTest::addColumn<int>("locale");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("race");
        const struct { Qt::Key Key; int Race; } keys[] = {
            {Qt::Key_C, 1}, {Qt::Key_T, 2}, {Qt::Key_V, 3}, {Qt::Key_O, 4}, {Qt::Key_Q, 5},
            {Qt::Key_M, 6}, {Qt::Key_Z, 7}, {Qt::Key_I, 8}, {Qt::Key_U, 14}, {Qt::Key_Y, 10},
        };
        for (int locale : {1033, 1049})
            for (const auto& k : keys)
                QTest::addRow("%d %s", locale, qPrintable(QKeySequence(k.Key).toString()))
                    << locale << int(k.Key) << k.Race;
    }
    void raceShortcutsGiveTheirOwner()
    {
        QFETCH(int, locale);
        QFETCH(int, key);
        QFETCH(int, race);
        // Each row builds its own window and sets the owner at (6, 7); the delete command then
        // comes on because the cell holds a sector.
        auto w = Make(locale);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        asker_.Asked.clear();
        QVERIFY(w->NewMapClick());
        w->Grid()->SetCurrentCell(6, 7);
        QTest::keyClick(w.get(), static_cast<Qt::Key>(key), Qt::AltModifier);
        QCOMPARE(int(w->Model().SectorTable[6][7].Race), race);
        QVERIFY(w->Action("DelSector")->isEnabled());
    }

    // The language menu shows a check mark only on a file that matches the system's
    // locale; the English fallback is active but unmarked until the user picks it.
    void languageMenuMarksOnlyTheSystemsLanguage_data()
    {
        // Rows hold the system locale, the caption that must carry the only tick, and NewMap's
        // caption in the language actually loaded.
        QTest::addColumn<int>("locale");
        QTest::addColumn<QString>("checked"); // "" = no item checked
        QTest::addColumn<QString>("newMap");  // caption of NewMap in the active language
        QTest::newRow("russian system") << 1049 << QString::fromUtf8("Русский") << QString::fromUtf8("&Новая карта");
        QTest::newRow("english system") << 1033 << QStringLiteral("English") << QStringLiteral("&New map");
        QTest::newRow("german system, english fallback") << 1031 << QString() << QStringLiteral("&New map");
    }
    void languageMenuMarksOnlyTheSystemsLanguage()
    {
        QFETCH(int, locale);
        QFETCH(QString, checked);
        QFETCH(QString, newMap);
        auto w = Make(locale);
        QCOMPARE(w->Action("NewMap")->text(), newMap);
        QMenu* langMenu = w->findChild<QMenu*>(QStringLiteral("LangMenu"));
        QVERIFY(langMenu);
        QStringList marked;
        QAction* english = nullptr;
        // One pass gathers the ticked captions and finds the English item.
        for (QAction* a : langMenu->actions()) {
            if (a->isChecked())
                marked << a->text();
            if (a->text() == QLatin1String("English"))
                english = a;
        }
        QCOMPARE(marked, checked.isEmpty() ? QStringList() : QStringList{checked});
        QVERIFY(english);
        // Picking English ticks it whatever the start, including the fallback case that had no
        // tick before.
        english->trigger();
        QVERIFY(english->isChecked());
    }

    void gridDrawsRaceColoursGateOpeningsAndJumpLinks()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // Selects columns 3 to 4 on row 5; triggering the Teshar action fills every selected cell.
        w->Grid()->SetSelection({3, 5, 4, 5});
        w->Action("RaseTeshar")->trigger();
        w->Grid()->SetCurrentCell(3, 5);
        QCOMPARE(m.SectorTable[3][5].Race, 2);
        QCOMPARE(m.SectorTable[4][5].Race, 2);
        // The east gate is offered because (4, 5) is now a sector; north is not, because (3, 4) is
        // empty.
        QVERIFY(w->GateButton(Side::East)->isEnabled());
        QVERIFY(!w->GateButton(Side::North)->isEnabled());
        w->Grid()->SetCurrentCell(10, 10); // keep the probed cells unselected

        // The grid's first row and column hold labels, so map cell (c, r) is GridCellRect(c + 1, r
        // + 1).
        const QRect a = GridCellRect(3 + 1, 5 + 1);
        const QColor teshar = Rgb(DefaultRaceColors[2]);
        const QColor green = QColor::fromRgb(GridFrameColor);
        QCOMPARE(Pixel(*w, a.center().x(), a.center().y()), teshar);
        // Before any gate, the right edge at offset 15 and the top edge at its middle are both
        // frame green.
        QCOMPARE(Pixel(*w, a.right(), a.top() + 15), green);   // closed frame
        QCOMPARE(Pixel(*w, a.center().x(), a.top()), green);
        const QRect empty = GridCellRect(8, 8);
        QCOMPARE(Pixel(*w, empty.center().x(), empty.center().y()), QColor(Qt::white));

        // The east gate pair opens both frames on the shared edge.
        w->Grid()->SetCurrentCell(3, 5);
        // The click adds one gate to each of the two sectors and leaves the button checked.
        w->GateButton(Side::East)->click();
        QCOMPARE(m.SectorTable[3][5].GateCount, 1);
        QCOMPARE(m.SectorTable[4][5].GateCount, 1);
        QVERIFY(w->GateButton(Side::East)->isChecked());
        w->Grid()->SetCurrentCell(10, 10);
        const QRect b = GridCellRect(4 + 1, 5 + 1);
        // Offset 15 on the shared edge now shows the fill on both sides, while offsets 10 and 21
        // stay green, so the opening covers offsets 11 to 20.
        QCOMPARE(Pixel(*w, a.right(), a.top() + 15), teshar);
        QCOMPARE(Pixel(*w, a.right(), a.top() + 10), green);
        QCOMPARE(Pixel(*w, a.right(), a.top() + 21), green);
        QCOMPARE(Pixel(*w, b.left(), b.top() + 15), teshar);

        // A jump gate shows as a navy square at the sector's centre once links are on.
        TObjectBlock& blk = m.ObjectTable[3][5];
        // Adds a second gate, of the jump kind, leading to (12, 2). GateCount rises to 2 so the
        // record counts, and RebuildJumpLinks turns the gate into a link the grid can draw.
        blk.Gates[1].GateKind = GateJump;
        blk.Gates[1].GateId = 4;
        blk.Gates[1].TargetX = 12;
        blk.Gates[1].TargetY = 2;
        m.SectorTable[3][5].GateCount = 2;
        RebuildJumpLinks(m);
        const QColor navy = QColor::fromRgb(GridLinkColor);
        // With links off, the sector's centre shows only the fill.
        QCOMPARE(Pixel(*w, a.left() + 16, a.top() + 16), teshar);
        w->Action("Links")->trigger();
        const QImage img = Grab(*w);
        // With links on, a navy square sits at each end. At the source, centre + 2 is inside it;
        // at the destination, centre - 3 is inside and centre + 3 outside. The square therefore
        // spans -3 to +2.
        QCOMPARE(img.pixelColor(a.left() + 16 + 2, a.top() + 16 + 2), navy);
        const QRect dest = GridCellRect(12 + 1, 2 + 1);
        QCOMPARE(img.pixelColor(dest.left() + 16 - 3, dest.top() + 16 - 3), navy);
        QCOMPARE(img.pixelColor(dest.left() + 16 + 3, dest.top() + 16 + 3), QColor(Qt::white));

        // Releasing the gate button removes the pair and closes both frames.
        w->Grid()->SetCurrentCell(3, 5);
        // The second click removes the gate from both sectors.
        w->GateButton(Side::East)->click();
        QCOMPARE(m.SectorTable[4][5].GateCount, 0);
        QVERIFY(!w->GateButton(Side::East)->isChecked());
    }

    // The grid's picture as a function of the model: where the frame opens for a gate,
    // which edges of an empty cell are drawn, and jump links across the whole map.
    void gridPaintsGateGapsAndEmptyCellEdges_data()
    {
        // Each row gives the gate kind, the target column and row, and whether the frame must
        // open. The test uses kind - GateNorth as the side number, so north, south, west and east
        // give 0 to 3: the top, bottom, left and right edges.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("tx");
        QTest::addColumn<int>("ty");
        QTest::addColumn<bool>("gap");
        // The sector is (5, 5); a standard gate opens its side only when it leads to
        // the neighbour it faces.
        QTest::newRow("north") << int(GateNorth) << 5 << 4 << true;
        QTest::newRow("south") << int(GateSouth) << 5 << 6 << true;
        QTest::newRow("west") << int(GateWest) << 4 << 5 << true;
        QTest::newRow("east") << int(GateEast) << 6 << 5 << true;
        QTest::newRow("north kind, far target") << int(GateNorth) << 9 << 9 << false;
        QTest::newRow("east kind, western target") << int(GateEast) << 4 << 5 << false;
        QTest::newRow("jump gate to the neighbour") << int(GateJump) << 6 << 5 << false;
    }
    void gridPaintsGateGapsAndEmptyCellEdges()
    {
        QFETCH(int, kind);
        QFETCH(int, tx);
        QFETCH(int, ty);
        QFETCH(bool, gap);
        auto m = std::make_unique<MapModel>();
        m->SectorTable[5][5].Race = 3;
        m->SectorTable[5][5].GateCount = 1;
        TGateRec& g = m->ObjectTable[5][5].Gates[0];
        g.GateKind = static_cast<uint8_t>(kind);
        g.TargetX = static_cast<uint8_t>(tx);
        g.TargetY = static_cast<uint8_t>(ty);
        QImage img(GridPixelWidth, GridPixelHeight, QImage::Format_RGB32);
        // The model is painted directly, with no window, onto an image filled black first, so any
        // pixel the painter leaves unpainted shows as black rather than white.
        img.fill(Qt::black);
        {
            QPainter p(&img);
            PaintSectorGrid(p, *m, GridPaintOptions{});
        }
        const QRect R = GridCellRect(5 + 1, 5 + 1);
        const QColor fill = Rgb(DefaultRaceColors[3]);
        const QColor green = QColor::fromRgb(GridFrameColor);
        // Pixel i (0..31) along each side of the frame.
        auto edge = [&](int side, int i) {
            switch (side) {
            case 0: return img.pixelColor(R.left() + i, R.top());
            case 1: return img.pixelColor(R.left() + i, R.bottom());
            case 2: return img.pixelColor(R.left(), R.top() + i);
            default: return img.pixelColor(R.right(), R.top() + i);
            }
        };
        // The value is -1 when no gap is expected, so no side matches.
        const int openSide = gap ? kind - GateNorth : -1;
        // Every pixel of all four edges is checked. In the east row, pixel 15 on side 3 must be
        // the fill, while pixels 10 and 21 must be green.
        for (int side = 0; side < 4; ++side)
            for (int i = 0; i < GridCellSize; ++i) {
                // The opening runs from offset 11 up to, not including, 21.
                const bool open = side == openSide && i >= 11 && i < 21;
                QVERIFY2(edge(side, i) == (open ? fill : green),
                         qPrintable(QStringLiteral("side %1 pixel %2").arg(side).arg(i)));
            }
        QCOMPARE(img.pixelColor(R.center()), fill);

        // The empty neighbours draw only the edge they share with the sector.
        const struct { int Col, Row; int Side; } around[] = {{5, 4, 1}, {5, 6, 0}, {4, 5, 3}, {6, 5, 2}};
        const QColor white(Qt::white);
        for (const auto& n : around) {
            const QRect E = GridCellRect(n.Col + 1, n.Row + 1);
            const QColor sides[4] = {img.pixelColor(E.left() + 5, E.top()), img.pixelColor(E.left() + 5, E.bottom()),
                                     img.pixelColor(E.left(), E.top() + 5), img.pixelColor(E.right(), E.top() + 5)};
            for (int side = 0; side < 4; ++side)
                QVERIFY2(sides[side] == (side == n.Side ? green : white),
                         qPrintable(QStringLiteral("cell %1,%2 side %3").arg(n.Col).arg(n.Row).arg(side)));
        }
        // A cell far from any sector draws no edge at all.
        const QRect far = GridCellRect(8 + 1, 8 + 1);
        QCOMPARE(img.pixelColor(far.left(), far.top() + 5), white);
    }

    // Places sectors in the first and last columns, joined by one jump link, and paints with
    // ShowLinks off and then on. The squares and the line must appear only when it is on.
    void gridPaintsJumpLinksBetweenTheOuterColumns()
    {
        auto m = std::make_unique<MapModel>();
        m->SectorTable[0][3].Race = 1;
        m->SectorTable[19][10].Race = 2;
        // TJumpLink{0, 3, 19, 10} links cell (0, 3) to cell (19, 10); JumpLinkCount makes the
        // entry count.
        m->JumpLinks[0] = TJumpLink{0, 3, 19, 10};
        m->JumpLinkCount = 1;
        const QColor navy = QColor::fromRgb(GridLinkColor);
        for (bool show : {false, true}) {
            QImage img(GridPixelWidth, GridPixelHeight, QImage::Format_RGB32);
            {
                QPainter p(&img);
                GridPaintOptions o;
                o.ShowLinks = show;
                PaintSectorGrid(p, *m, o);
            }
            for (const QRect& cell : {GridCellRect(0 + 1, 3 + 1), GridCellRect(19 + 1, 10 + 1)}) {
                // Cell (0, 3) centres at (38, 134) and cell (19, 10) at (646, 358). The gaps of
                // 608 and 224 pixels are 19 and 7 cells of 32 pixels.
                const QPoint c = cell.topLeft() + QPoint(16, 16);
                // A 6 x 6 square from the centre - 3 on both axes.
                QCOMPARE(img.pixelColor(c + QPoint(-3, -3)) == navy, show);
                QCOMPARE(img.pixelColor(c + QPoint(2, 2)) == navy, show);
                QVERIFY(img.pixelColor(c + QPoint(-4, -4)) != navy); // off the square and the line
                QVERIFY(img.pixelColor(c + QPoint(3, -3)) != navy);
            }
            // The line between the centres (38, 134) and (646, 358) passes (342, 246).
            bool onLine = false;
            // The midpoint ((38 + 646) / 2, (134 + 358) / 2) is (342, 246). Three rows around it
            // allow for where the line's pixels fall.
            for (int y = 245; y <= 247; ++y)
                onLine = onLine || img.pixelColor(342, y) == navy;
            QCOMPARE(onLine, show);
        }
    }

    void aFullSectorRefusesAGatePair()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // Makes two sectors in column 0, rows 0 and 1; the lower one is then filled to MaxGates
        // jump gates with distinct ids.
        w->Grid()->SetSelection({0, 0, 0, 1});
        w->RaseCorvanClick(1);
        for (int i = 0; i < MaxGates; ++i) {
            m.ObjectTable[0][1].Gates[static_cast<size_t>(i)].GateKind = GateJump;
            m.ObjectTable[0][1].Gates[static_cast<size_t>(i)].GateId = static_cast<int8_t>(4 + i);
        }
        m.SectorTable[0][1].GateCount = MaxGates;
        w->Grid()->SetCurrentCell(0, 0);
        // The south button is offered because the neighbour is a sector, yet the click must add a
        // gate to neither side, leave the button up and give exactly one message.
        QVERIFY(w->GateButton(Side::South)->isEnabled());
        asker_.Asked.clear();
        w->GateButton(Side::South)->click();
        QVERIFY(!w->GateButton(Side::South)->isChecked());
        QCOMPARE(m.SectorTable[0][0].GateCount, 0);
        QCOMPARE(m.SectorTable[0][1].GateCount, MaxGates);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QVERIFY(!asker_.Asked[0].Text.isEmpty());
    }

    void cellsBeyondASmallerMapAreUnavailable()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // Shrinks the map to 10 x 8 after it was made, so cells at column 10 or row 8 and beyond
        // fall outside it.
        m.MapWidth = 10;
        m.MapHeight = 8;
        // (12, 3) is outside, so no owner can be set there, whether by action or by click.
        w->Grid()->SetCurrentCell(12, 3);
        QVERIFY(!w->Action("RaseCorvan")->isEnabled());
        QVERIFY(!w->Action("AddCorvan")->isEnabled());
        w->RaseCorvanClick(1);
        QCOMPARE(m.SectorTable[12][3].Race, 0);
        w->Grid()->SetCurrentCell(1, 1);
        const QRect out = GridCellRect(12 + 1, 3 + 1);
        // Outside cells are painted grey, with equal red, green and blue, not white; (9, 7), the
        // last cell inside, stays white.
        const QColor c = Pixel(*w, out.center().x(), out.center().y());
        QVERIFY(c != QColor(Qt::white));
        QVERIFY(c.red() == c.green() && c.green() == c.blue()); // a grey
        const QRect in = GridCellRect(9 + 1, 7 + 1);
        QCOMPARE(Pixel(*w, in.center().x(), in.center().y()), QColor(Qt::white));

        // A selection reaching into the map makes sectors only inside it.
        w->Grid()->SetCurrentCell(8, 7);
        w->Grid()->SetSelection({8, 7, 12, 9});
        w->UpdateCommandStates();
        QVERIFY(w->Action("RaseCorvan")->isEnabled());
        w->Action("RaseCorvan")->trigger();
        // Only columns up to 9 and rows up to 7 of the selection are inside: (9, 7) gets the
        // owner, while (10, 7) and (9, 8) do not.
        QCOMPARE(m.SectorTable[9][7].Race, 1);
        QCOMPARE(m.SectorTable[10][7].Race, 0);
        QCOMPARE(m.SectorTable[9][8].Race, 0);
    }

    void cornerDoubleClickSelectsTheMap()
    {
        auto w = MakeWithMap();
        // (5, 5) lies in the label corner, where a double click selects the whole 20 x 15 map.
        QTest::mouseDClick(w->Grid(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(w->Grid()->Selection(), (CellRect{0, 0, 19, 14}));
        w->Grid()->SetCurrentCell(0, 0);
        QTest::mouseDClick(w->Grid(), Qt::LeftButton, {}, QPoint(5, 60)); // another label cell
        QCOMPARE(w->Grid()->Selection(), (CellRect{0, 0, 0, 0}));
        // Dragging selects a rectangle and keeps the current cell where it began.
        const QPoint from = GridCellRect(3, 3).center(), to = GridCellRect(5, 4).center();
        QTest::mousePress(w->Grid(), Qt::LeftButton, {}, from);
        // The move is sent with the left button among its held buttons, so the grid treats it as a
        // drag from the press.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w->Grid()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(w->Grid(), &move);
        QTest::mouseRelease(w->Grid(), Qt::LeftButton, {}, to);
        QCOMPARE(w->Grid()->Selection(), (CellRect{2, 2, 4, 3}));
        QCOMPARE(w->Model().CurrentCol, 2);
        QCOMPARE(w->Model().CurrentRow, 2);
    }

    void deleteAsksThenLeavesTheCellCommandsOff_data()
    {
        // Every answer to the delete question; only Yes deletes.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deletes");
        QTest::newRow("yes") << int(AskAnswer::Yes) << true;
        QTest::newRow("no") << int(AskAnswer::No) << false;
        QTest::newRow("cancel") << int(AskAnswer::Cancel) << false;
    }
    void deleteAsksThenLeavesTheCellCommandsOff()
    {
        QFETCH(int, answer);
        QFETCH(bool, deletes);
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        // Two Corvan sectors side by side with an east gate pair, plus a name on the left one.
        // MapSaved is set so the test can see whether the delete marks the map as changed.
        w->Grid()->SetSelection({4, 4, 5, 4});
        w->RaseCorvanClick(1);
        w->Grid()->SetCurrentCell(4, 4);
        w->GateButton(Side::East)->click();
        m.SectorTexts[4][4].Name = "Old";
        m.MapSaved = true;
        w->Grid()->SetCurrentCell(4, 4);
        QVERIFY(w->GateButton(Side::East)->isChecked());

        asker_.Asked.clear();
        asker_.Answers = {static_cast<AskAnswer>(answer)};
        // The tool bar button asks the same Yes, No, Cancel question as the menu item.
        w->Action("DeleteSectorBtn")->trigger();
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Delete sectors"));
        QVERIFY(asker_.Asked[0].Text.startsWith(QStringLiteral("Delete the selected sectors")));
        QVERIFY(asker_.Asked[0].Buttons == AskButtons::YesNoCancel);
        QCOMPARE(m.SectorTable[4][4].Race != 0, !deletes);
        QCOMPARE(int(m.SectorTable[5][4].GateCount), deletes ? 0 : 1); // the partner gate goes too
        QCOMPARE(m.MapSaved, !deletes);
        // The cell commands stay on only while the sector is there.
        for (const char* cmd : {"DelSector", "DeleteSectorBtn", "CopySector", "CutSectorBtn"})
            QVERIFY2(w->Action(QLatin1String(cmd))->isEnabled() == !deletes, cmd);
        // After a delete no gate button may stay checked; without a delete, east stays enabled and
        // checked.
        for (Side side : {Side::North, Side::South, Side::West, Side::East})
            QVERIFY(!w->GateButton(side)->isChecked() || !deletes);
        QCOMPARE(w->GateButton(Side::East)->isEnabled(), !deletes);
        QCOMPARE(w->GateButton(Side::East)->isChecked(), !deletes);
        if (!deletes)
            return;
        // The name stays with the cell and comes back with a new sector there.
        QCOMPARE(w->StatusPanel(1)->text(), QStringLiteral("Old"));
        // (5, 4) has lost its west neighbour, so its west gate is not offered.
        w->Grid()->SetCurrentCell(5, 4);
        QVERIFY(!w->GateButton(Side::West)->isEnabled());
        w->Grid()->SetCurrentCell(4, 4);
        // Alt+Q makes owner 5 there, and the kept name shows again.
        QTest::keyClick(w.get(), Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(int(m.SectorTable[4][4].Race), 5);
        QCOMPARE(w->StatusPanel(1)->text(), QStringLiteral("Old"));
        QVERIFY(w->Action("DelSector")->isEnabled());
    }

    void textXmlQuestionOnFirstShowing_data()
    {
        // Each row gives the answer to the question, the file dialog's outcome, whether the dialog
        // appears and whether the text file ends up found.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("choice"); // 0: dialog cancelled, 1: an existing file, 2: a missing file
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("found");
        QTest::newRow("no") << int(AskAnswer::No) << 1 << false << false;
        QTest::newRow("yes, cancelled") << int(AskAnswer::Yes) << 0 << true << false;
        QTest::newRow("yes, existing file") << int(AskAnswer::Yes) << 1 << true << true;
        QTest::newRow("yes, missing file") << int(AskAnswer::Yes) << 2 << true << false;
    }
    void textXmlQuestionOnFirstShowing()
    {
        QFETCH(int, answer);
        QFETCH(int, choice);
        QFETCH(bool, dialog);
        QFETCH(bool, found);
        const QString existing = dir_->filePath(QStringLiteral("texts.xml"));
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A minimal text file, a language element with no entries, which counts as found when
        // chosen.
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n</language>\n");
        f.close();
        // For choice 0 OpenAnswers stays empty, which the fake dialog treats as cancelled.
        if (choice == 1)
            dialogs_.OpenAnswers = {existing};
        else if (choice == 2)
            dialogs_.OpenAnswers = {dir_->filePath(QStringLiteral("gone.xml"))};
        auto w = Make();
        // The stored text-file setting before showing; it must stay unless a file was picked.
        const std::string before = w->Model().Settings.XMLFile;
        // Read before show(), while the list still holds the answer the dialog will give.
        const std::optional<QString> chosen = dialogs_.OpenAnswers.empty() ? std::nullopt : dialogs_.OpenAnswers.front();
        asker_.Answers = {static_cast<AskAnswer>(answer)};
        w->show();
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QVERIFY(asker_.Asked[0].Text.startsWith(QStringLiteral("The game's text file was not found")));
        QVERIFY(asker_.Asked[0].Buttons == AskButtons::YesNo);
        // LastFilter is set only when the file dialog was opened.
        QCOMPARE(!dialogs_.LastFilter.isEmpty(), dialog);
        QCOMPARE(w->Model().XMLFound, found);
        // A picked file is stored even when it is missing; in that case XMLFound stays false.
        QCOMPARE(QString::fromStdString(w->Model().Settings.XMLFile),
                 dialog && choice != 0 ? *chosen : QString::fromStdString(before));
        // Without the text file a sector cannot be opened for editing.
        w->NewMapClick();
        w->RaseCorvanClick(1);
        // An empty handler, so the SectorEdit state depends only on its enabling rules, which need
        // the text file.
        w->AttachCommand(QStringLiteral("SectorEdit"), [] {});
        QCOMPARE(w->Action("SectorEdit")->isEnabled(), found);
    }

    // The first-run question is two paragraphs, each one line in the language file, so
    // the box wraps each at its own width and no phrase is broken in the middle.
    void textXmlQuestionWrapsAtTheBoxsWidth_data()
    {
        QTest::addColumn<int>("locale");
        QTest::newRow("English") << 1033;
        QTest::newRow("Russian") << 1049;
    }
    void textXmlQuestionWrapsAtTheBoxsWidth()
    {
        QFETCH(int, locale);
        auto w = Make(locale);
        w->show();
        QCOMPARE(asker_.Asked.size(), size_t(1));
        const QString question = asker_.Asked[0].Text;
        // The question as asked through the fake asker, split at the blank line between its
        // paragraphs.
        const QStringList paragraphs = question.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 2);
        for (const QString& p : paragraphs)
            QVERIFY2(!p.isEmpty() && !p.contains(QLatin1Char('\n')), qPrintable(p));
        // The standard box, with the question as it is asked: the label wraps words, and
        // the long paragraph is wider than the box, so the box, not the text, breaks it.
        SetAsker(nullptr);
        bool seen = false, wraps = false, narrower = false;
        // Runs once the box's own event loop is going. It reads the modal widget, checks the label
        // Qt names qt_msgbox_label, and closes the box with No so that Ask returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                wraps = label->wordWrap();
                // A label narrower than the first paragraph's width in its own font means the box,
                // not the text, had to break that paragraph.
                narrower = label->width() < label->fontMetrics().horizontalAdvance(paragraphs[0]);
            }
            box->done(QMessageBox::No);
        });
        const AskAnswer a = Ask(w.get(), question, w->ErrorText, AskButtons::YesNo, AskIcon::Error);
        SetAsker(&asker_);
        QVERIFY(seen);
        QVERIFY(a == AskAnswer::No);
        QVERIFY(wraps);
        QVERIFY(narrower);
    }

    // A text file that is there but cannot be read is named with the reason, not passed
    // over in silence, and asked for as a missing one is: Yes opens the file dialog.
    void unreadableTextXmlIsNamedAndAskedForAtStart_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("choose");
        // Every kind of unreadable file, each tried with No and with Yes.
        for (test::SpecialFile k : {test::SpecialFile::Folder, test::SpecialFile::Fifo, test::SpecialFile::TooLarge}) {
            QTest::addRow("%s, no", test::SpecialFileName(k)) << int(k) << false;
            QTest::addRow("%s, yes", test::SpecialFileName(k)) << int(k) << true;
        }
    }
    void unreadableTextXmlIsNamedAndAskedForAtStart()
    {
        QFETCH(int, kind);
        QFETCH(bool, choose);
        const auto special = static_cast<test::SpecialFile>(kind);
        const QString path = dir_->filePath(QStringLiteral("texts.xml"));
        QVERIFY(test::MakeSpecialFile(special, path, MaxTextXmlFileSize));
        // Stores the path in the user settings under XMLFile before the window is built, so the
        // window starts with it.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(SettingsOrganisation),
                  QLatin1String(SettingsApplication))
            .setValue(QStringLiteral("XMLFile"), path);
        const QString good = dir_->filePath(QStringLiteral("good.xml"));
        QFile f(good);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n</language>\n");
        f.close();
        auto w = Make();
        // Answers are set after construction and before show(), which is when the question is
        // asked.
        asker_.Answers = {choose ? AskAnswer::Yes : AskAnswer::No};
        dialogs_.OpenAnswers = {good};
        w->show();
        QCOMPARE(asker_.Asked.size(), size_t(1)); // the reason is said once, in the question
        // The question is the error text for that path and reason, then a blank line, then the
        // XMLChooseNow text of the active language.
        QCOMPARE(asker_.Asked[0].Text, UserFileErrorText(path, test::SpecialFileError(special)) + QStringLiteral("\n\n")
                                           + GetLangText(QStringLiteral("XMLChooseNow")));
        QVERIFY(asker_.Asked[0].Text.startsWith(path));
        QVERIFY(asker_.Asked[0].Text.endsWith(QStringLiteral("Choose the file now?")));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Error"));
        QVERIFY(asker_.Asked[0].Buttons == AskButtons::YesNo);
        // Yes opens the file dialog once, with the text-file filter; No opens none.
        QCOMPARE(dialogs_.Opens, choose ? 1 : 0);
        QCOMPARE(dialogs_.LastFilter, choose ? QStringLiteral("Game text files|*.xml|All files|*") : QString());
        QCOMPARE(QString::fromStdString(w->Model().Settings.XMLFile), choose ? good : path);
        if (choose) {
            QVERIFY(w->Model().XMLFound);
        } else {
            // Without a readable file, no station type names are loaded.
            for (const std::string& name : w->Model().Names.StationTypeNames)
                QVERIFY(name.empty());
        }
        // The choice is kept for the next start.
        const QString stored = QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                         QLatin1String(SettingsOrganisation), QLatin1String(SettingsApplication))
                                   .value(QStringLiteral("XMLFile"))
                                   .toString();
        QCOMPARE(stored, choose ? good : path);
    }

    // After a language switch the caption and the help window speak the new language,
    // the way back and forward in the help included.
    void languageSwitchRetextsTheCaptionAndTheHelp()
    {
        auto w = MakeWithMap();
        QCOMPARE(w->windowTitle(), QStringLiteral("Sectorforge - universe map editor - [untitled]"));
        ShowHelpTopic(QStringLiteral("index"));
        HelpWindow* help = TheHelpWindow();
        QVERIFY(help);
        // The help history becomes index, gates, settings, and Back leaves it on gates.
        help->ShowTopic(QStringLiteral("gates"));
        help->ShowTopic(QStringLiteral("settings"));
        auto* back = help->findChild<QToolButton*>(QStringLiteral("Back"));
        auto* forward = help->findChild<QToolButton*>(QStringLiteral("Forward"));
        back->click();
        QVERIFY(help->CurrentFile().endsWith(QLatin1String("/en/gates.html")));

        QMenu* langMenu = w->findChild<QMenu*>(QStringLiteral("LangMenu"));
        // Switching to Russian swaps each page of the history for its Russian counterpart at the
        // same place. The current page is still gates, and both directions still lead somewhere.
        for (QAction* a : langMenu->actions())
            if (a->text() == QString::fromUtf8("Русский"))
                a->trigger();
        QCOMPARE(w->windowTitle(), QString::fromUtf8("Sectorforge - редактор карты вселенной - [без имени]"));
        QCOMPARE(back->text(), QString::fromUtf8("Назад"));
        QVERIFY2(help->CurrentFile().endsWith(QLatin1String("/ru/gates.html")), qPrintable(help->CurrentFile()));
        QVERIFY(back->isEnabled() && forward->isEnabled());
        // Back reaches index, the start of the history, so Back turns off; two clicks on Forward
        // reach settings, its end.
        back->click();
        QVERIFY2(help->CurrentFile().endsWith(QLatin1String("/ru/index.html")), qPrintable(help->CurrentFile()));
        QVERIFY(!back->isEnabled());
        forward->click();
        forward->click();
        QVERIFY2(help->CurrentFile().endsWith(QLatin1String("/ru/settings.html")), qPrintable(help->CurrentFile()));
        QVERIFY(!forward->isEnabled());

        // A map from a file keeps its name in the caption.
        w->SetMapCaption(QStringLiteral("my map.zvm"));
        for (QAction* a : langMenu->actions())
            if (a->text() == QStringLiteral("English"))
                a->trigger();
        QCOMPARE(w->windowTitle(), QStringLiteral("Sectorforge - universe map editor - [my map.zvm]"));
        QVERIFY(help->CurrentFile().endsWith(QLatin1String("/en/settings.html")));
        help->close();
    }

    void statusShowsTheNameOfTheCurrentCell()
    {
        auto w = MakeWithMap();
        w->Model().SectorTexts[4][6].Name = "\xC0\xEB\xFC\xF4\xE0"; // Windows-1251 "Альфа"
        w->Grid()->SetCurrentCell(4, 6);
        QCOMPARE(w->StatusPanel(1)->text(), QString::fromUtf8("Альфа"));
    }

    // A name of megabytes (a pasted sector or an information file can carry one) shows
    // its start, cut short; the map keeps it whole.
    void statusShowsTheStartOfAVeryLongName()
    {
        auto w = MakeWithMap();
        // An 8 MiB name that starts with the same five bytes as in the test above, followed by
        // n's.
        std::string name(8 * 1024 * 1024, 'n');
        name.replace(0, 5, "\xC0\xEB\xFC\xF4\xE0");
        w->Model().SectorTexts[4][6].Name = name;
        w->Grid()->SetCurrentCell(4, 6);
        w->StatusPanel(1)->grab(); // laid out and painted as on the screen
        const QString shown = w->StatusPanel(1)->text();
        // The shown text is limited to OneLineTextLimit characters and ends in the ellipsis
        // U+2026, while the model still holds all 8 MiB.
        QVERIFY2(shown.size() <= OneLineTextLimit, qPrintable(QString::number(shown.size())));
        QVERIFY(shown.startsWith(QString::fromUtf8("Альфаnnn")));
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QCOMPARE(w->Model().SectorTexts[4][6].Name, name);
    }

    // A name wider than the panel is cut where the panel ends, with "...", never in
    // the middle of a letter; a name that fits is shown whole.
    void statusCutsAWideNameWithAnEllipsisWithinThePanel()
    {
        auto w = MakeWithMap();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QLabel* panel = w->StatusPanel(1);
        const QFontMetrics metrics = panel->fontMetrics();
        // The room the panel gives its text, as QLabel lays it out: inside the frame, less
        // the indent of half an "x" before the text of a framed label.
        const int room = panel->contentsRect().width() - metrics.horizontalAdvance(u'x') / 2;
        const struct {
            const char* What;
            std::string Name;
            bool Cut;
        } cases[] = {
            {"fits", "Alpha Centauri", false},
            {"a little too wide", "Alpha Centauri " + std::string(60, 'W'), true},
            {"megabytes", "Alpha Centauri " + std::string(4 << 20, 'W'), true},
        };
        // Three names: one that fits and two that do not, the last with 4 << 20, or 4 MiB, of W's
        // after the prefix. Stepping to (0, 0) first makes each move to (4, 6) a change of cell.
        for (const auto& c : cases) {
            w->Model().SectorTexts[4][6].Name = c.Name;
            w->Grid()->SetCurrentCell(0, 0);
            w->Grid()->SetCurrentCell(4, 6);
            const QString shown = panel->text();
            QVERIFY2(metrics.horizontalAdvance(shown) <= room, c.What);
            QVERIFY2(shown.startsWith(QStringLiteral("Alpha Centauri")), c.What);
            QCOMPARE(shown.endsWith(QChar(0x2026)), c.Cut);
            if (c.Cut) // cut no shorter than the panel needs
                QVERIFY2(metrics.horizontalAdvance(shown + u'W') > room, c.What);
            else
                QCOMPARE(shown, QString::fromStdString(c.Name));
        }
    }

    // A cut name is as long as the panel shows whole, by Qt's own measure of the panel:
    // not one letter shorter, not one pixel longer.
    void statusShowsAsMuchOfANameAsThePanelHolds()
    {
        auto w = MakeWithMap();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QLabel* panel = w->StatusPanel(1);
        // A run of W's and a sentence of mixed letter widths, both too wide for the panel.
        for (const QString& name :
             {QStringLiteral("Alpha Centauri ") + QString(60, QLatin1Char('W')),
              QStringLiteral("Alpha Centauri and the Long Drift beyond the Outer Rim of the Veil, where no gate leads")}) {
            w->Model().SectorTexts[4][6].Name = name.toStdString();
            w->Grid()->SetCurrentCell(0, 0);
            w->Grid()->SetCurrentCell(4, 6);
            const QString shown = panel->text();
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            // FitsLabel measures against the panel's own layout. OneLetterMore adds the next
            // letter of name to the cut text, and the result must no longer fit.
            QVERIFY2(test::FitsLabel(panel, shown), qPrintable(shown));
            QVERIFY2(!test::FitsLabel(panel, test::OneLetterMore(shown, name)), qPrintable(shown));
        }
    }

    void closeQuestionKeepsAMapTheUserWantsKept_data()
    {
        // Each row gives the close answer, what the save hook returns (-1 for no hook) and whether
        // the window closes. Only No, or Yes with a save that works, lets the window go.
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("saveResult"); // -1: no save command attached
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(AskAnswer::Cancel) << 1 << false;
        QTest::newRow("no") << int(AskAnswer::No) << 1 << true;
        QTest::newRow("yes, saved") << int(AskAnswer::Yes) << 1 << true;
        QTest::newRow("yes, save failed") << int(AskAnswer::Yes) << 0 << false;
        QTest::newRow("yes, no save command") << int(AskAnswer::Yes) << -1 << false;
    }
    void closeQuestionKeepsAMapTheUserWantsKept()
    {
        QFETCH(int, answer);
        QFETCH(int, saveResult);
        QFETCH(bool, closes);
        auto w = MakeWithMap();
        int saves = 0;
        // The hook counts its calls; only a successful save marks the map as saved and returns
        // true.
        if (saveResult >= 0)
            w->SaveMapHook = [&] {
                ++saves;
                if (saveResult)
                    w->Model().MapSaved = true;
                return saveResult == 1;
            };
        // Owner 1 at the current cell, (0, 0) on a new map, which makes the map unsaved.
        w->RaseCorvanClick(1); // an unsaved change
        asker_.Asked.clear();
        asker_.Answers = {static_cast<AskAnswer>(answer)};
        // close() returns whether the window actually closed.
        QCOMPARE(w->close(), closes);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Warning"));
        QVERIFY(asker_.Asked[0].Buttons == AskButtons::YesNoCancel);
        // The save hook runs once, and only on Yes when a hook is attached.
        QCOMPARE(saves, answer == int(AskAnswer::Yes) && saveResult >= 0 ? 1 : 0);

        // New and Close follow the same rule: the map stays unless it may go.
        if (!closes) {
            asker_.Answers = {static_cast<AskAnswer>(answer)};
            // NewMapClick returns false and leaves the old map, with its sector at (0, 0) still
            // there.
            QVERIFY(!w->NewMapClick());
            QCOMPARE(w->Model().SectorTable[0][0].Race, 1);
            asker_.Answers = {static_cast<AskAnswer>(answer)};
            w->CloseMapClick();
            QVERIFY(w->MapOpen());
        }
    }

    void noQuestionWithoutUnsavedChanges()
    {
        auto w = MakeWithMap();
        QVERIFY(w->close()); // a new map is saved
        QVERIFY(asker_.Asked.empty());
        // A window with no map also closes without a question.
        auto w2 = Make();
        w2->show();
        asker_.Asked.clear();
        QVERIFY(w2->close());
        QVERIFY(asker_.Asked.empty());
    }

    void firstShowingLooksForTheTextXmlOnce()
    {
        QFile xml(dir_->filePath(QStringLiteral("texts.xml")));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        xml.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<language id=\"44\">\n</language>\n");
        xml.close();
        {
            auto w = Make();
            asker_.Answers = {AskAnswer::Yes};
            dialogs_.OpenAnswers = {xml.fileName()};
            // With Yes and the file chosen, the first showing finds the text file; hiding and
            // showing again asks nothing more.
            w->show();
            QCOMPARE(asker_.Asked.size(), size_t(1));
            QCOMPARE(asker_.Asked[0].Caption, QStringLiteral("Error"));
            // The question's file dialog and the window's own OpenXMLRequest carry different
            // filters.
            QCOMPARE(dialogs_.LastFilter, QStringLiteral("Game text files|*.xml|All files|*"));
            QCOMPARE(w->OpenXMLRequest.Filter, QStringLiteral("Game XML files|*.xml|All files|*"));
            QVERIFY(w->Model().XMLFound);
            w->hide();
            w->show();
            QCOMPARE(asker_.Asked.size(), size_t(1));
        }
        // The choice was written back, so the next start asks nothing.
        asker_.Asked.clear();
        // A second window reads the stored choice and asks nothing.
        auto w = Make();
        w->show();
        QVERIFY(asker_.Asked.empty());
        QVERIFY(w->Model().XMLFound);
        QCOMPARE(QString::fromStdString(w->Model().Settings.XMLFile), xml.fileName());
    }

    void settingsAreWrittenAtTheEndAndReadAtTheNextStart()
    {
        {
            // The window is destroyed at the end of this block, which is when its settings are
            // written.
            auto w = Make();
            w->Model().Settings.RaceColors[10] = 0x123456;
            w->Model().Settings.DefaultGateDistance = 30000;
            w->Model().Settings.SaveShipsTable = false;
        }
        // Read raw, with the same organisation and application names the window uses.
        // RaceColors[10] is kept under PlayerRaseColor, and the store holds exactly 22 keys.
        QSettings raw(QSettings::NativeFormat, QSettings::UserScope, SettingsOrganisation, SettingsApplication);
        QCOMPARE(raw.value(QStringLiteral("PlayerRaseColor")).toInt(), 0x123456);
        QCOMPARE(raw.allKeys().size(), 22);
        auto w = Make();
        QCOMPARE(w->Model().Settings.RaceColors[10], TColor(0x123456));
        QCOMPARE(w->Model().Settings.DefaultGateDistance, 30000);
        QVERIFY(!w->Model().Settings.SaveShipsTable);
        // The owner buttons show the stored colours.
        const QImage icon = w->Action("RasePlayer")->icon().pixmap(20, 20).toImage();
        // The centre pixel of the 20 x 20 player icon shows the stored colour, converted from
        // TColor byte order by Rgb.
        QCOMPARE(icon.pixelColor(10, 10), Rgb(0x123456));
    }

    void fileTypesAreRegisteredAtStart()
    {
        // Passing true registers the file types: the MIME package and the desktop entry are
        // written under the data folder of the temporary directory.
        auto w = Make(1033, true);
        const QString data = dir_->filePath(QStringLiteral("data"));
        QVERIFY(QFile::exists(data + QStringLiteral("/mime/packages/sectorforge.xml")));
        QFile desktop(data + QStringLiteral("/applications/sectorforge.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        QVERIFY(desktop.readAll().contains("Comment=Open with Sectorforge"));
    }

    void mailAndWebLinksUseOurAddresses()
    {
        auto w = Make();
        // Each item calls OpenUrl, and opened_ records the calls in this order: two mail links,
        // then three web pages.
        for (const char* item : {"FoundError", "Suggest", "Web", "PilotSite", "MakerSite"})
            w->Action(QLatin1String(item))->trigger();
        QCOMPARE(opened_.size(), 5);
        QCOMPARE(opened_[0].scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened_[0].path(), QLatin1String(WebLinks::SupportMail));
        QVERIFY(opened_[0].query().contains(QStringLiteral("subject=")));
        // The two mail items share one address and differ by subject.
        QVERIFY(opened_[0] != opened_[1]);
        const QString subjects[2] = {QString::fromUtf8("Найдена ошибка в Zv Map Editor"),
                                     QString::fromUtf8("Предложения по Zv Map Editor")};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(opened_[i].path(), QLatin1String(WebLinks::SupportMail));
            // The subjects are compared fully decoded, while the encoded form is checked on the
            // next line.
            QCOMPARE(QUrlQuery(opened_[i]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subjects[i]);
            // Spaces go out as %20, as mail programs expect in a mailto link.
            QVERIFY2(opened_[i].toEncoded().contains("%20Zv%20Map%20Editor"), opened_[i].toEncoded().constData());
        }
        QCOMPARE(opened_[2], QUrl(QLatin1String(WebLinks::ProgramPage)));
        QCOMPARE(opened_[3], QUrl(QLatin1String(WebLinks::CommunitySite)));
        QCOMPARE(opened_[4], QUrl(QLatin1String(WebLinks::GamePage)));
    }

    void commandLineProjectOpensAtStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("old");
        // Version 2.3: the same sector in the old 990-byte record.
        test::Bytes v23;
        v23.Raw("ZvME").U8(2).U8(3).U8(0).U8(0).I32(20).I32(15).Zeros(385);
        for (int r = 0; r < 15; ++r)
            v23.U32(r == 2 ? 1u << 1 : 0u);
        v23.Field("Old", 961).I32(0).U8(3).Zeros(990 - 966);
        QTest::newRow("version 2.5") << OneVarnekSectorMap() << true << false;
        QTest::newRow("version 2.3") << QByteArray::fromStdString(v23.str()) << true << true;
        // A file that is not a map; for the missing row no file is written at all, since only
        // non-empty bytes are written.
        QTest::newRow("not a map") << QByteArray("hello, world") << false << false;
        QTest::newRow("missing") << QByteArray() << false << false;
    }
    void commandLineProjectOpensAtStart()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, opens);
        QFETCH(bool, old);
        const QString path = dir_->filePath(QStringLiteral("my map.zvm"));
        if (!bytes.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Builds the window directly from options, with the project given as a command line would
        // give it.
        MapEditOptions o;
        o.ProgramFolder = QStringLiteral(ZV_BIN_DIR);
        o.SystemLocaleId = 1033;
        o.RegisterFileTypes = false;
        o.CommandLineProject = QLatin1Char('"') + path + QLatin1Char('"'); // quotes are dropped
        TMapEdit w(o);
        QCOMPARE(w.CommandLineProject, path);
        QCOMPARE(w.MapOpen(), opens);
        // Lets events queued while the window was built run before the checks.
        QCoreApplication::processEvents();
        if (opens) {
            QCOMPARE(w.Model().SectorTable[1][2].Race, 3);
            QCOMPARE(QString::fromStdString(w.Model().ProjectFileName), path);
            QVERIFY(w.windowTitle().endsWith(QStringLiteral(" - [my map.zvm]")));
            QVERIFY(w.Grid()->isVisibleTo(&w));
            // DeleteNuc is on only for the old 2.3 layout.
            QCOMPARE(w.Action("DeleteNuc")->isEnabled(), old);
            QVERIFY(asker_.Asked.empty());
        } else {
            QCOMPARE(asker_.Asked.size(), size_t(1));
            // A failure gives one message naming the path exactly once, and no grid is shown.
            QCOMPARE(asker_.Asked[0].Text.count(path), 1); // named, and only once
            QVERIFY(!w.Grid()->isVisibleTo(&w));
        }
    }

    // A name that is not valid UTF-8 (Windows-1251 "Проект.zvm" from an old disk) is
    // taken from the command line byte for byte, as main() takes it: the map opens, and
    // Save writes back to that very file and its information file, and to no other.
    void commandLineProjectWhoseNameIsNotUtf8Opens()
    {
        // The folder's name in the local file-name encoding, plus a file name of raw bytes that
        // are not valid UTF-8.
        const QByteArray folder = QFile::encodeName(dir_->path()) + '/';
        const QByteArray name = folder + "\xcf\xf0\xee\xe5\xea\xf2.zvm";
        {
            const QByteArray map = OneVarnekSectorMap();
            // Written with POSIX open and write, so the name reaches the file system byte for
            // byte, with no conversion by Qt.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, map.constData(), static_cast<size_t>(map.size())), static_cast<ssize_t>(map.size()));
            ::close(fd);
        }
        const char* argv[] = {"sectorforge", name.constData(), nullptr};
        MapEditOptions o;
        o.ProgramFolder = QStringLiteral(ZV_BIN_DIR);
        o.SystemLocaleId = 1033;
        o.RegisterFileTypes = false;
        // With argc 2, argv[1], the raw name, becomes the project; with argc 1 the result is
        // empty, as the last check shows.
        o.CommandLineProject = CommandLineProjectOf(2, argv);
        TMapEdit w(o);
        QCoreApplication::processEvents();
        QVERIFY(asker_.Asked.empty());
        QVERIFY(w.MapOpen());
        QCOMPARE(w.Model().SectorTable[1][2].Race, 3);
        // ProjectFileName holds exactly the raw bytes.
        QCOMPARE(QByteArray::fromStdString(w.Model().ProjectFileName), name);

        // The project commands give SaveMapClick something to run.
        AttachProjectCommands(w);
        w.Model().SectorTable[1][2].Race = 5;
        w.Model().MapSaved = false;
        QVERIFY(w.SaveMapClick());
        QVERIFY(asker_.Asked.empty());
        // PathFromBytes turns the raw bytes back into a path for LoadProject, and the reloaded map
        // shows owner 5.
        const ProjectLoadResult saved = LoadProject(PathFromBytes(name));
        QVERIFY(saved.Ok());
        QCOMPARE(saved.Project->Tables->SectorTable[1][2].Race, 5);
        // The folder holds the map and its information file under the same bytes, and nothing else.
        QStringList entries;
        // Lists the folder with readdir and keeps the .zvm and .zvi names as hex, so the
        // comparison is of bytes, not of a decoded name.
        if (DIR* d = ::opendir(folder.constData())) {
            while (const dirent* e = ::readdir(d)) {
                const QByteArray entry(e->d_name);
                if (entry.endsWith(".zvm") || entry.endsWith(".zvi"))
                    entries << QString::fromLatin1(entry.toHex());
            }
            ::closedir(d);
        }
        entries.sort();
        const QByteArray base = "\xcf\xf0\xee\xe5\xea\xf2";
        QCOMPARE(entries, QStringList({QString::fromLatin1((base + ".zvi").toHex()),
                                       QString::fromLatin1((base + ".zvm").toHex())}));
        QCOMPARE(CommandLineProjectOf(1, argv), QString());
    }

    // Opened from the desktop the working folder is anywhere: languages, help and the
    // map font still come from beside the program.
    void programFilesComeFromBesideTheProgram()
    {
        // The working folder is the temporary one only while the window is built, and is then set
        // back.
        const QString saved = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
        MapEditOptions o;
        // No ProgramFolder is given, so the window must find its folder itself: here the build
        // folder, ending in a slash.
        o.SystemLocaleId = 1049;
        o.RegisterFileTypes = false;
        auto w = std::make_unique<TMapEdit>(o);
        QDir::setCurrent(saved);
        QCOMPARE(QDir(w->ProgramFolder).canonicalPath(), QDir(QStringLiteral(ZV_BIN_DIR)).canonicalPath());
        QVERIFY(w->ProgramFolder.endsWith(QLatin1Char('/')));
        QCOMPARE(w->Action("NewMap")->text(), QString::fromUtf8("&Новая карта"));
        QVERIFY(!w->MapFontFamily().isEmpty());
        // Help pages come from the ru folder beside the program, as locale 1049 asks.
        QVERIFY(HelpTopicFile(QStringLiteral("index")).endsWith(QLatin1String("/ru/index.html")));
        QCOMPARE(QFileInfo(HelpTopicFile(QStringLiteral("index"))).canonicalPath(),
                 QDir(QStringLiteral(ZV_BIN_DIR "/helpfiles/ru")).canonicalPath());
    }

    void helpShowsPagesInTheActiveLanguage()
    {
        auto ru = Make(1049);
        // The Russian window makes Russian the active help language.
        ShowHelpTopic(QStringLiteral("index"));
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QLatin1String("helpfiles/ru/index.html")));
        // The contents reach every page, in both languages.
        for (const char* lang : {"en", "ru"}) {
            QFile index(QStringLiteral(ZV_BIN_DIR "/helpfiles/") + QLatin1String(lang) + QStringLiteral("/index.html"));
            QVERIFY(index.open(QIODevice::ReadOnly));
            const QByteArray html = index.readAll();
            for (const char* page : {"main_window", "sector_commands", "gates", "settings", "project_files",
                                     "xml_export", "xml_import"})
                QVERIFY2(html.contains("href=\"" + QByteArray(page) + ".html\""), page);
        }
        // Each topic resolves to a file and shows non-empty text.
        for (const char* topic : {"main_window", "sector_commands", "gates", "settings"}) {
            QVERIFY2(!HelpTopicFile(QLatin1String(topic)).isEmpty(), topic);
            QVERIFY2(TheHelpWindow()->ShowTopic(QLatin1String(topic)), topic);
            QVERIFY(!TheHelpWindow()->Browser()->toPlainText().isEmpty());
        }
        // Names that are not plain words name no page.
        QVERIFY(HelpTopicFile(QStringLiteral("../en/index")).isEmpty());
        QVERIFY(!TheHelpWindow()->ShowTopic(QStringLiteral("no_such_topic")));
        QVERIFY(TheHelpWindow()->CurrentFile().endsWith(QLatin1String("index.html")));
    }
};

} // namespace main_window_qtest

ZV_QTEST_MAIN(main_window_qtest::MainWindowTest)
#include "main_window_qtest.moc"

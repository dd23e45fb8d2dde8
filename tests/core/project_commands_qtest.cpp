// The project and clipboard commands driven through the main window's real menu
// items and shortcuts on the offscreen platform: a map that goes to its file and
// comes back unchanged, bad files that leave the open map alone, the unsaved-changes
// question with every answer, and sectors that travel through the real clipboard.
#include "editor/core/forms/project_commands.h"
#include "common/qtest_registry.h"
#include "core/fake_answers.h"

#include "editor/core/format_text.h"
#include "editor/core/forms/asker.h"
#include "editor/core/forms/main_window.h"
#include "editor/core/forms/sector_grid.h"
#include "editor/core/forms/shared_dialogs.h"
#include "editor/core/language.h"
#include "editor/core/map_routines.h"
#include "editor/core/project_file.h"
#include "editor/core/sector_clipboard.h"
#include "editor/core/sector_commands.h"
#include "editor/core/user_file.h"
#include "core/project_bytes.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <deque>
#include <memory>

namespace project_commands_qtest {

using namespace zv;
using zv::test::FakeAsker;
using zv::test::FakeDialogs;

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Everything of the map that a project file carries, copied aside.
struct Snapshot {
    explicit Snapshot(const MapModel& m)
        : Sectors(std::make_unique<Grid<TSectorRec>>(m.SectorTable)),
          Objects(std::make_unique<Grid<TObjectBlock>>(m.ObjectTable)),
          Texts(std::make_unique<Grid<TSectorText>>(m.SectorTexts)), Info(m.MapInfo), Names(m.CustomNames),
          Ships(m.ShipTables), Links(m.JumpLinks), LinkCount(m.JumpLinkCount), Width(m.MapWidth),
          Height(m.MapHeight)
    {
    }
    bool SameAs(const MapModel& m) const
    {
        return *Sectors == m.SectorTable && *Objects == m.ObjectTable && *Texts == m.SectorTexts
            && Info == m.MapInfo && Names == m.CustomNames && Ships == m.ShipTables && Links == m.JumpLinks
            && LinkCount == m.JumpLinkCount && Width == m.MapWidth && Height == m.MapHeight;
    }
    std::unique_ptr<Grid<TSectorRec>> Sectors;
    std::unique_ptr<Grid<TObjectBlock>> Objects;
    std::unique_ptr<Grid<TSectorText>> Texts;
    TMapInfo Info;
    std::vector<std::string> Names;
    TShipTables Ships;
    std::array<TJumpLink, MaxJumpLinks> Links;
    int32_t LinkCount, Width, Height;
};

// A sector with one object of every kind but gates, and Windows-1251 texts.
void FillSector(MapModel& m, int c, int r, uint8_t race)
{
    TSectorRec& s = m.SectorTable[c][r];
    s.Race = race;
    s.Skybox = 3;
    s.Music = 7;
    s.BackColor = 0x102030;
    s.FogColor = 0x405060;
    s.FogNear = 1000;
    s.FogFar = 90000;
    TObjectBlock& b = m.ObjectTable[c][r];
    b.Suns[0] = {1, 2, 3, 2, 0x00FFEE};
    s.SunCount = 1;
    b.Planets[0] = {-400, 5, 6, 9};
    b.Planets[1] = {400, -5, 6, 4};
    s.PlanetCount = 2;
    b.Dust[0] = {7, 8, 9, 1, 10, 20, 30};
    s.DustCount = 1;
    b.Asteroids[0] = {10, 11, 12, 2, 1, 80, 5, 6, 7};
    s.AsteroidCount = 1;
    b.Stations[0] = {13, 14, 15, race, 120, 0x0102030405060708ull, 1, 333, 0, 45, 90, 180};
    s.StationCount = 1;
    b.Ships[0] = {16, 17, 18, race, 12, 3, 444, 1};
    s.ShipCount = 1;
    m.SectorTexts[c][r].Name = "\xC0\xEB\xFC\xF4\xE0 " + std::to_string(c); // "Альфа c"
    m.SectorTexts[c][r].Desc = "\xCE\xEF\xE8\xF1\xE0\xED\xE8\xE5; description";
}

// A jump gate of (c, r) to (tc, tr), which the grid draws as a jump link.
void AddJumpGate(MapModel& m, int c, int r, int tc, int tr)
{
    TSectorRec& s = m.SectorTable[c][r];
    TGateRec& g = m.ObjectTable[c][r].Gates[s.GateCount];
    g.GateKind = GateJump;
    g.GateId = static_cast<int8_t>(4 + s.GateCount);
    g.TargetX = static_cast<uint8_t>(tc);
    g.TargetY = static_cast<uint8_t>(tr);
    ++s.GateCount;
    RebuildJumpLinks(m);
}

} // namespace

class ProjectCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    FakeAsker asker_;
    FakeDialogs dialogs_;

    QString Path(const QString& name) const { return dir_->filePath(name); }

    std::unique_ptr<TMapEdit> Make() { return test::MakeTestWindow(); }
    // A shown, active window with a new, empty map; questions so far forgotten.
    std::unique_ptr<TMapEdit> MakeWithMap() { return test::MakeTestWindowWithMap(asker_); }
    // A map with two sectors joined by a gate pair and a jump gate, saved to path.
    std::unique_ptr<TMapEdit> MakeNamedMap(const QString& path)
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        FillSector(m, 2, 3, 1);
        FillSector(m, 3, 3, 2);
        AddGatePair(m, 2, 3, Side::East);
        AddJumpGate(m, 2, 3, 10, 10);
        dialogs_.SaveAnswers = {path};
        w->Action("SaveMapAs")->trigger();
        if (!m.MapSaved)
            qWarning("map not saved");
        return w;
    }
    ProjectCommands* Commands(TMapEdit& w) { return w.findChild<ProjectCommands*>(); }
    QString LastMessage() const { return asker_.Asked.empty() ? QString() : asker_.Asked.back().Text; }
    QString Title(const QString& file) const { return QStringLiteral(" - [") + file + QStringLiteral("]"); }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        test::StartWindowTest(*dir_, asker_, dialogs_);
    }
    void cleanup()
    {
        test::EndWindowTest();
        QGuiApplication::clipboard()->clear();
    }

    void commandsAreAttachedToTheirItemsAndButtons()
    {
        auto w = Make();
        QVERIFY(Commands(*w));
        QCOMPARE(w->ClipboardFormat, QLatin1String(SectorClipboardMime)); // one format for both sides
        for (const char* on : {"OpenMap", "OpenMapBtn", "LoadPrj23"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
        for (const char* off : {"SaveMap", "SaveMapBtn", "SaveMapAs", "CopySector", "CutSectorBtn", "PasteSector"})
            QVERIFY2(!w->Action(QLatin1String(off))->isEnabled(), off);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->NewMapClick();
        for (const char* on : {"SaveMap", "SaveMapBtn", "SaveMapAs", "PasteSector", "PasteSectorBtn"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
        QVERIFY(!w->Action("CopySector")->isEnabled()); // the current cell is empty
        w->RaseCorvanClick(1);
        for (const char* on : {"CopySector", "CopySectorBtn", "CutSector", "CutSectorBtn"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
    }

    // Save (a new map asks for its name), close, new, open: the same map again, and
    // a second save writes the very same bytes.
    void mapSurvivesSaveCloseAndOpen()
    {
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        FillSector(m, 2, 3, 1);
        FillSector(m, 3, 3, 5);
        FillSector(m, 19, 14, 14);
        m.SectorTexts[19][14].Desc.clear();
        AddGatePair(m, 2, 3, Side::East);
        AddJumpGate(m, 3, 3, 19, 14);
        m.MapInfo.Author = "\xC0\xE2\xF2\xEE\xF0"; // "Автор"
        m.MapInfo.Comment = "a comment";
        m.CustomNames = {"1001=\xD1\xF2\xE0\xED\xF6\xE8\xFF", "1002=Outpost"};
        m.ShipTables[60].NumTS = 7;
        m.MapSaved = false;
        const QString path = Path(QStringLiteral("round trip.zvm"));

        dialogs_.SaveAnswers = {dir_->filePath(QStringLiteral("round trip"))}; // the extension is added
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs_.Saves, 1);
        QVERIFY(asker_.Asked.empty());
        QVERIFY(QFile::exists(path));
        QVERIFY(QFile::exists(Path(QStringLiteral("round trip.zvi"))));
        QVERIFY(m.MapSaved);
        QVERIFY(!m.MapIsNew);
        QCOMPARE(QFile::decodeName(QByteArray::fromStdString(m.ProjectFileName)), path);
        QCOMPARE(w->windowTitle(), w->EditorTitleText + Title(QStringLiteral("round trip.zvm")));
        QCOMPARE(w->ApplicationTitle(), QLatin1String(AppTitle) + Title(QStringLiteral("round trip.zvm")));
        const QByteArray zvm = ReadFile(path), zvi = ReadFile(Path(QStringLiteral("round trip.zvi")));
        const Snapshot saved(m);

        QTest::keyClick(w.get(), Qt::Key_F4, Qt::ControlModifier); // close: saved, so no question
        QVERIFY(!w->MapOpen());
        QVERIFY(w->NewMapClick());
        m.SectorTexts = {};
        m.CustomNames.clear();
        m.ShipTables = {};
        QVERIFY(!saved.SameAs(m));

        dialogs_.OpenAnswers = {path};
        QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(dialogs_.Opens, 1);
        QVERIFY(asker_.Asked.empty());
        QVERIFY(saved.SameAs(m));
        QVERIFY(m.MapSaved);
        QVERIFY(!m.MapIsNew);
        QVERIFY(w->MapOpen());
        QVERIFY(w->Grid()->isVisible());
        QCOMPARE(w->windowTitle(), w->EditorTitleText + Title(QStringLiteral("round trip.zvm")));
        QCOMPARE(m.CurrentCol, 0);
        QCOMPARE(m.CurrentRow, 0);
        QVERIFY(w->Action("CloseMapBtn")->isEnabled());
        QVERIFY(w->Action("SaveMapBtn")->isEnabled());
        QCOMPARE(w->ApplicationTitle(), QLatin1String(AppTitle) + Title(QStringLiteral("round trip.zvm")));
        // Cell (0, 0) of this map is empty: paste is offered, copy and cut are not.
        for (const char* on : {"PasteSector", "PasteSectorBtn"})
            QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
        for (const char* off : {"CopySector", "CopySectorBtn", "CutSector", "CutSectorBtn"})
            QVERIFY2(!w->Action(QLatin1String(off))->isEnabled(), off);

        // Saving the opened map goes to its own file without a dialog.
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs_.Saves, 1);
        QCOMPARE(ReadFile(path), zvm);
        QCOMPARE(ReadFile(Path(QStringLiteral("round trip.zvi"))), zvi);
    }

    // A new map started after a named one keeps the old file name in the model; its
    // first save must still ask for a name rather than write over the old file.
    void newMapAfterANamedOneAsksForItsOwnName()
    {
        const QString first = Path(QStringLiteral("first.zvm"));
        auto w = MakeNamedMap(first);
        const QByteArray firstBytes = ReadFile(first);
        QVERIFY(!firstBytes.isEmpty());
        QVERIFY(w->NewMapClick());
        w->RaseCorvanClick(6);

        dialogs_ = FakeDialogs{}; // the name dialog is cancelled
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs_.Saves, 1);
        QCOMPARE(ReadFile(first), firstBytes);
        QVERIFY(!w->Model().MapSaved);
        QVERIFY(w->Model().MapIsNew);
        QCOMPARE(w->windowTitle(), w->EditorTitleText + Title(GetLangText(QStringLiteral("Noname"))));

        dialogs_.SaveAnswers = {Path(QStringLiteral("second.zvm"))};
        w->Action("SaveMapBtn")->trigger();
        QCOMPARE(dialogs_.Saves, 2);
        QCOMPARE(ReadFile(first), firstBytes);
        QVERIFY(w->Model().MapSaved);
        QCOMPARE(w->windowTitle(), w->EditorTitleText + Title(QStringLiteral("second.zvm")));
        QVERIFY(LoadProject(Path(QStringLiteral("second.zvm"))).Ok());
    }

    // A file that cannot be loaded leaves the open map, its file name, its unsaved
    // state and the caption as they were, and says why.
    void badFileLeavesTheOpenMapAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<bool>("oldVersion");
        QTest::addColumn<QString>("key");      // empty: the system's message
        test::Bytes header;
        header.Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(20).I32(15).U8(44);
        test::Bytes shortMap = header;
        for (int r = 0; r < 15; ++r)
            shortMap.U32(r == 4 ? 0x3u : 0u); // two sectors announced, none follows
        test::Bytes empty25 = header;
        empty25.Zeros(60);
        test::Bytes newer;
        newer.Raw("ZvME").U8(2).U8(6).U8(0).U8(0).I32(20).I32(15).U8(44).Zeros(60);
        test::Bytes tooWide;
        tooWide.Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(40).I32(15).U8(44).Zeros(60);
        auto bytes = [](const test::Bytes& b) { return QByteArray::fromStdString(b.str()); };
        QTest::newRow("not a map") << QByteArray("hello, world") << false << "WrongFmt";
        QTest::newRow("newer version") << bytes(newer) << false << "WrongVersion";
        QTest::newRow("2.5 map through Open 2.3") << bytes(empty25) << true << "WrongOldVersion";
        QTest::newRow("ends inside its sectors") << bytes(shortMap) << false << "Damaged";
        QTest::newRow("wider than the grid") << bytes(tooWide) << false << "Damaged";
        QTest::newRow("no such file") << QByteArray() << false << QString();
    }
    void badFileLeavesTheOpenMapAlone()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, oldVersion);
        QFETCH(QString, key);
        const QString good = Path(QStringLiteral("good.zvm"));
        auto w = MakeNamedMap(good);
        MapModel& m = w->Model();
        w->Grid()->SetCurrentCell(8, 8);
        w->RaseCorvanClick(4); // an unsaved change
        const Snapshot before(m);
        const QString caption = w->windowTitle();
        const QString bad = Path(QStringLiteral("bad.zvm"));
        if (!bytes.isEmpty())
            WriteFile(bad, bytes);

        asker_.Asked.clear();
        asker_.Answers = {AskAnswer::No}; // drop the change if the new map comes
        dialogs_.OpenAnswers = {bad};
        w->Action(QLatin1String(oldVersion ? "LoadPrj23" : "OpenMapBtn"))->trigger();

        QCOMPARE(asker_.Asked.size(), size_t(2));
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("ProjectNotSaved")));
        QCOMPARE(asker_.Asked[1].Caption, GetLangText(QStringLiteral("Error")));
        // Every reason names the file it is about, once: the system's message in its
        // own words, a keyed text after the name.
        QCOMPARE(asker_.Asked[1].Text.count(bad), 1);
        if (key.isEmpty()) {
            QCOMPARE(asker_.Asked[1].Text, UserFileErrorText(bad, {UserFileError::CannotOpen, SystemReason(ENOENT)}));
        } else {
            QString expected = GetLangText(key);
            if (expected.isEmpty()) // a language file without the key still says something
                expected = GetLangText(QStringLiteral("WrongData"));
            QCOMPARE(asker_.Asked[1].Text, bad + QStringLiteral("\n\n") + expected);
        }
        QVERIFY(before.SameAs(m));
        QCOMPARE(QFile::decodeName(QByteArray::fromStdString(m.ProjectFileName)), good);
        QVERIFY(!m.MapSaved);
        QVERIFY(!m.MapIsNew);
        QCOMPARE(w->windowTitle(), caption);
        QVERIFY(w->MapOpen());
        QVERIFY(!w->Action("DeleteNuc")->isEnabled());
        QCOMPARE(m.CurrentCol, 8);
        QCOMPARE(m.CurrentRow, 8);
    }

    // The message for a file that would not load: a keyed reason follows the file's
    // name and a blank line, in the language's words; a key the language file lacks
    // still gives the general reason, never the key itself; the system's message
    // names the file in its own words and stands alone.
    void loadErrorTextNamesTheFileAndSaysWhy_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<QString>("reasonKey"); // the language text after the name; empty: none
        QTest::newRow("a known key") << "Damaged" << QString() << "Damaged";
        QTest::newRow("a key the language lacks") << "NoSuchTextInAnyLanguage" << QString() << "WrongData";
        QTest::newRow("the system's message") << QString() << "Cannot open /maps/x.zvm: No such file" << QString();
    }
    void loadErrorTextNamesTheFileAndSaysWhy()
    {
        QFETCH(QString, key);
        QFETCH(QString, systemText);
        QFETCH(QString, reasonKey);
        auto w = Make(); // the language in force
        const QString path = QStringLiteral("/maps/x.zvm");
        const QString text = ProjectCommands::LoadErrorText(path, {key.toStdString(), systemText});
        if (reasonKey.isEmpty()) {
            QCOMPARE(text, systemText);
            return;
        }
        const QString reason = GetLangText(reasonKey);
        QVERIFY(!reason.isEmpty());
        QCOMPARE(text, path + QStringLiteral("\n\n") + reason);
    }

    // The question before an open drops an unsaved map: Yes saves first, and a save
    // that fails or is cancelled stops the command like Cancel.
    void unsavedQuestionGuardsTheOpen_data()
    {
        QTest::addColumn<bool>("named");     // the map has a file; else it is new
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveAs"); // the Save As dialog's answer: "" cancels
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("savedChange"); // the change reached a file
        QTest::newRow("yes, saved to its file") << true << int(AskAnswer::Yes) << QString() << true << true;
        QTest::newRow("yes, new map named") << false << int(AskAnswer::Yes) << "named.zvm" << true << true;
        QTest::newRow("yes, naming cancelled") << false << int(AskAnswer::Yes) << QString() << false << false;
        QTest::newRow("yes, save fails") << false << int(AskAnswer::Yes) << "no folder/x.zvm" << false << false;
        QTest::newRow("no") << true << int(AskAnswer::No) << QString() << true << false;
        QTest::newRow("cancel") << true << int(AskAnswer::Cancel) << QString() << false << false;
    }
    void unsavedQuestionGuardsTheOpen()
    {
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, opens);
        QFETCH(bool, savedChange);
        // The project opened afterwards: one Teshar sector at (0, 0).
        const QString other = Path(QStringLiteral("other.zvm"));
        {
            auto src = MakeWithMap();
            src->RaseCorvanClick(2);
            dialogs_.SaveAnswers = {other};
            QVERIFY(Commands(*src)->SaveMapAsClick());
        }
        const QString own = Path(QStringLiteral("own.zvm"));
        auto w = named ? MakeNamedMap(own) : MakeWithMap();
        MapModel& m = w->Model();
        w->Grid()->SetCurrentCell(6, 7);
        w->RaseCorvanClick(8); // the unsaved change
        const QString fileBefore = QString::fromStdString(m.ProjectFileName);

        asker_.Asked.clear();
        asker_.Answers = {static_cast<AskAnswer>(answer)};
        dialogs_ = FakeDialogs{};
        if (!saveAs.isEmpty())
            dialogs_.SaveAnswers = {Path(saveAs)};
        dialogs_.OpenAnswers = {other};
        QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);

        QVERIFY(!asker_.Asked.empty());
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("ProjectNotSaved")));
        QCOMPARE(asker_.Asked[0].Caption, GetLangText(QStringLiteral("Warning")));
        QVERIFY(asker_.Asked[0].Buttons == AskButtons::YesNoCancel);
        QCOMPARE(dialogs_.Saves, !named && answer == int(AskAnswer::Yes) ? 1 : 0);
        QCOMPARE(dialogs_.Opens, opens ? 1 : 0);
        if (saveAs.startsWith(QLatin1String("no folder"))) {
            QCOMPARE(asker_.Asked.size(), size_t(2)); // the save's own error
            QCOMPARE(asker_.Asked[1].Caption, GetLangText(QStringLiteral("Error")));
            QVERIFY(m.MapIsNew);
        }
        if (opens) {
            QCOMPARE(m.SectorTable[0][0].Race, 2);
            QCOMPARE(m.SectorTable[6][7].Race, 0);
            QCOMPARE(QFile::decodeName(QByteArray::fromStdString(m.ProjectFileName)), other);
            QVERIFY(m.MapSaved);
            // Its cell (0, 0) holds a sector, so copy and cut are offered at once.
            for (const char* on : {"CopySector", "CopySectorBtn", "CutSector", "CutSectorBtn"})
                QVERIFY2(w->Action(QLatin1String(on))->isEnabled(), on);
        } else {
            QCOMPARE(m.SectorTable[6][7].Race, 8);
            QCOMPARE(QString::fromStdString(m.ProjectFileName), fileBefore);
            QVERIFY(!m.MapSaved);
        }
        if (savedChange) {
            const QString file = named ? own : Path(saveAs);
            const ProjectLoadResult r = LoadProject(file);
            QVERIFY(r.Ok());
            QCOMPARE(r.Project->Tables->SectorTable[6][7].Race, 8);
        }
    }

    // A version 2.3 project opens under its own command, makes the old item
    // available, and the next Save writes version 2.5 over that path.
    void oldProjectOpensAndSavesAsTheCurrentVersion()
    {
        test::Bytes v23;
        v23.Raw("ZvME").U8(2).U8(3).U8(0).U8(0).I32(12).I32(9).Zeros(1).Field("Old author", 128).Zeros(256);
        for (int r = 0; r < 15; ++r)
            v23.U32(r == 2 ? 1u << 1 : 0u);
        v23.Field("Old sector", 61).Field("", 900).I32(4).U8(3).U8(1).I32(0).Zeros(7).I32(0).I32(0).I32(0);
        const QString path = Path(QStringLiteral("old.zvm"));
        WriteFile(path, QByteArray::fromStdString(v23.str()));

        auto w = MakeWithMap();
        MapModel& m = w->Model();
        dialogs_.OpenAnswers = {path};
        w->Action("OpenMap")->trigger(); // the current loader refuses it
        QCOMPARE(LastMessage(), path + QStringLiteral("\n\n") + GetLangText(QStringLiteral("WrongVersion")));
        QVERIFY(m.MapIsNew);

        dialogs_.OpenAnswers = {path};
        w->Action("LoadPrj23")->trigger();
        QCOMPARE(m.SectorTable[1][2].Race, 3);
        QCOMPARE(m.SectorTexts[1][2].Name, std::string("Old sector"));
        QCOMPARE(m.MapInfo.Author, std::string("Old author"));
        QCOMPARE(m.MapWidth, 12);
        QVERIFY(w->Action("DeleteNuc")->isEnabled());
        QCOMPARE(w->windowTitle(), w->EditorTitleText + Title(QStringLiteral("old.zvm")));

        w->RaseCorvanClick(1); // cell (0, 0)
        QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(dialogs_.Saves, 0);
        QCOMPARE(ReadFile(path).mid(4, 4), QByteArray("\x02\x05\x00\x00", 4));
        const ProjectLoadResult r = LoadProject(path);
        QVERIFY(r.Ok());
        QCOMPARE(r.Project->MapWidth, 12);
        QCOMPARE(r.Project->Tables->SectorTable[1][2].Race, 3);
        QCOMPARE(r.Project->Tables->SectorTable[0][0].Race, 1);
        QCOMPARE(r.Project->Tables->SectorTexts[1][2].Name, std::string("Old sector"));
    }

    // Copy and paste through the real clipboard: the sector arrives with its objects
    // and texts and without gates, in this window and in a second one.
    void copyAndPasteMoveASectorWithoutItsGates()
    {
        auto w = MakeNamedMap(Path(QStringLiteral("clip.zvm")));
        MapModel& m = w->Model();
        const TSectorRec src = m.SectorTable[2][3];
        const TObjectBlock srcObjects = m.ObjectTable[2][3];
        const TSectorText srcText = m.SectorTexts[2][3];
        QCOMPARE(src.GateCount, 2); // the east pair and the jump gate
        QCOMPARE(m.JumpLinkCount, 1);

        w->Grid()->SetCurrentCell(2, 3);
        QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasFormat(QLatin1String(SectorClipboardMime)));
        QCOMPARE(mime->data(QLatin1String(SectorClipboardMime)).size(),
                 qsizetype(SectorPayloadMinSize + srcText.Name.size() + srcText.Desc.size()));
        QVERIFY(m.MapSaved); // copying changes nothing

        w->Grid()->SetCurrentCell(5, 6);
        QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
        TSectorRec expected = src;
        expected.GateCount = 0;
        TObjectBlock expectedObjects = srcObjects;
        expectedObjects.Gates.fill(TGateRec{});
        QVERIFY(m.SectorTable[5][6] == expected);
        QVERIFY(m.ObjectTable[5][6] == expectedObjects);
        QVERIFY(m.SectorTexts[5][6] == srcText);
        QVERIFY(!m.MapSaved);
        QCOMPARE(w->StatusPanel(1)->text(), QString::fromUtf8("Альфа 2"));
        QVERIFY(w->Action("CutSector")->isEnabled());
        QVERIFY(m.SectorTable[2][3] == src); // the source keeps its gates
        QCOMPARE(m.JumpLinkCount, 1);

        // Pasting over the east neighbour removes the partner of the pair first.
        w->Grid()->SetCurrentCell(3, 3);
        w->Action("PasteSectorBtn")->trigger();
        QCOMPARE(m.SectorTable[3][3].Race, src.Race);
        QCOMPARE(m.SectorTable[3][3].GateCount, 0);
        QCOMPARE(m.SectorTable[2][3].GateCount, 1);
        QCOMPARE(m.ObjectTable[2][3].Gates[0].GateKind, GateJump);

        // Another editor reads the same format.
        auto second = MakeWithMap();
        second->Grid()->SetCurrentCell(0, 0);
        QTest::keyClick(second.get(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(second->Model().SectorTable[0][0] == expected);
        QVERIFY(second->Model().ObjectTable[0][0] == expectedObjects);
        QVERIFY(second->Model().SectorTexts[0][0] == srcText);
        QVERIFY(asker_.Asked.empty());
    }

    // Cut puts the sector on the clipboard, removes it with its partners' gates and
    // its jump link, and paste brings it back elsewhere.
    void cutRemovesTheSectorAndItsPartnersGates()
    {
        auto w = MakeNamedMap(Path(QStringLiteral("cut.zvm")));
        MapModel& m = w->Model();
        const TSectorText srcText = m.SectorTexts[2][3];
        QCOMPARE(m.SectorTable[3][3].GateCount, 1);
        w->Action("Links")->trigger();

        w->Grid()->SetCurrentCell(2, 3);
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m.SectorTable[2][3].Race, 0);
        QVERIFY(m.ObjectTable[2][3] == TObjectBlock{});
        QVERIFY(m.SectorTexts[2][3] == TSectorText{});
        QCOMPARE(m.SectorTable[3][3].GateCount, 0);
        QCOMPARE(m.JumpLinkCount, 0);
        QVERIFY(!m.MapSaved);
        QVERIFY(w->StatusPanel(1)->text().isEmpty());
        QVERIFY(!w->Action("CutSector")->isEnabled());
        QVERIFY(!w->Action("CopySectorBtn")->isEnabled());

        w->Grid()->SetCurrentCell(9, 9);
        QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m.SectorTable[9][9].Race, 1);
        QCOMPARE(m.SectorTable[9][9].StationCount, 1);
        QVERIFY(m.SectorTexts[9][9] == srcText);
    }

    // Left alone, the copy carries texts up to the most a payload's reader takes.
    void clipboardTextLimitByDefaultIsThePayloadLimit()
    {
        auto w = MakeNamedMap(Path(QStringLiteral("limit.zvm")));
        QCOMPARE(Commands(*w)->ClipboardTextLimit, SectorPayloadTextLimit);
    }

    // A sector whose name is longer than a payload carries (the limit lowered here) is
    // neither copied nor cut: the message says why, the clipboard keeps what it held and
    // the map keeps the sector. At the limit the cut goes through and the paste brings
    // the whole name back.
    void textTooLongForTheClipboardIsNeitherCopiedNorCut()
    {
        auto w = MakeNamedMap(Path(QStringLiteral("long.zvm")));
        MapModel& m = w->Model();
        Commands(*w)->ClipboardTextLimit = 30; // the description is shorter
        m.SectorTexts[2][3].Name = std::string(31, 'n');
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        const Snapshot before(m);
        w->Grid()->SetCurrentCell(2, 3);
        asker_.Asked.clear();
        QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(asker_.Asked.size(), size_t(2));
        for (const auto& asked : asker_.Asked) {
            QCOMPARE(asked.Text, FormatText(GetLangText(QStringLiteral("SectorTooLongToCopy")), {30}));
            QCOMPARE(asked.Caption, GetLangText(QStringLiteral("Error")));
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(SectorClipboardMime)));
        QVERIFY(before.SameAs(m));
        QVERIFY(m.MapSaved);

        m.SectorTexts[2][3].Name.pop_back();
        QTest::keyClick(w.get(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(m.SectorTable[2][3].Race, 0);
        w->Grid()->SetCurrentCell(9, 9);
        QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m.SectorTexts[9][9].Name, std::string(30, 'n'));
        QCOMPARE(asker_.Asked.size(), size_t(2));
    }

    // Data that is not a whole sector payload is refused before anything changes.
    void pasteOfForeignDataChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("empty clipboard") << 0;
        QTest::newRow("text only") << 1;
        QTest::newRow("foreign bytes under our format") << 2;
        QTest::newRow("magic, then too short") << 3;
        QTest::newRow("name longer than the rest") << 4;
        QTest::newRow("object count above the capacity") << 5;
    }
    void pasteOfForeignDataChangesNothing()
    {
        QFETCH(int, kind);
        auto w = MakeNamedMap(Path(QStringLiteral("foreign.zvm")));
        MapModel& m = w->Model();
        std::string valid = BuildSectorPayload(m, 3, 3);
        auto* mime = new QMimeData;
        const QString fmt = QLatin1String(SectorClipboardMime);
        switch (kind) {
        case 1: mime->setText(QString::fromLatin1(QByteArray::fromStdString(valid).toBase64())); break;
        case 2: mime->setData(fmt, QByteArray("hello, world")); break;
        case 3: mime->setData(fmt, QByteArray::fromStdString(valid.substr(0, 40))); break;
        case 4:
            valid[SectorPayloadFixedSize] = '\xE8'; // n = 1000
            valid[SectorPayloadFixedSize + 1] = '\x03';
            mime->setData(fmt, QByteArray::fromStdString(valid));
            break;
        case 5:
            valid[4 + 15] = static_cast<char>(MaxSuns + 1); // the sun count of the record
            mime->setData(fmt, QByteArray::fromStdString(valid));
            break;
        default: break;
        }
        if (kind == 0) {
            delete mime;
            QGuiApplication::clipboard()->clear();
        } else {
            QGuiApplication::clipboard()->setMimeData(mime);
        }
        const Snapshot before(m);

        w->Grid()->SetCurrentCell(2, 3); // a sector with a gate pair and a jump gate
        asker_.Asked.clear();
        QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(asker_.Asked.size(), size_t(1));
        QCOMPARE(asker_.Asked[0].Text, GetLangText(QStringLiteral("WrongData")));
        QCOMPARE(asker_.Asked[0].Caption, GetLangText(QStringLiteral("Error")));
        QVERIFY(before.SameAs(m));
        QVERIFY(m.MapSaved);
    }

    // Cells beyond a smaller loaded map take no sector: nothing there is ever saved.
    void pasteOutsideASmallerMapIsRefused()
    {
        test::Bytes small;
        small.Raw("ZvME").U8(2).U8(5).U8(0).U8(0).I32(10).I32(8).U8(44).Zeros(60);
        const QString path = Path(QStringLiteral("small.zvm"));
        WriteFile(path, QByteArray::fromStdString(small.str()));
        auto w = MakeWithMap();
        MapModel& m = w->Model();
        w->RaseCorvanClick(1);
        w->Action("CopySector")->trigger();
        m.MapSaved = true;
        dialogs_.OpenAnswers = {path};
        w->Action("OpenMap")->trigger();
        QCOMPARE(m.MapWidth, 10);

        w->Grid()->SetCurrentCell(12, 3);
        QVERIFY(!w->Action("PasteSector")->isEnabled());
        QVERIFY(!w->Action("PasteSectorBtn")->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
        Commands(*w)->PasteSectorBtnClick();
        QCOMPARE(m.SectorTable[12][3].Race, 0);
        QVERIFY(m.MapSaved);
        QVERIFY(asker_.Asked.empty());

        w->Grid()->SetCurrentCell(9, 7); // the last cell inside
        QVERIFY(w->Action("PasteSector")->isEnabled());
        QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m.SectorTable[9][7].Race, 1);
    }

    // The help contents of each language lead to the page about these commands.
    void helpPageIsLinkedFromTheContents()
    {
        for (const char* lang : {"en", "ru"}) {
            const QString folder = QStringLiteral(ZV_SOURCE_DIR "/helpfiles/") + QLatin1String(lang);
            QVERIFY2(ReadFile(folder + QStringLiteral("/index.html")).contains("href=\"project_files.html\""), lang);
            const QByteArray page = ReadFile(folder + QStringLiteral("/project_files.html"));
            QVERIFY2(page.contains(".zvi") && page.contains("2.3") && page.contains("Ctrl+V"), lang);
        }
    }
};

} // namespace project_commands_qtest

ZV_QTEST_MAIN(project_commands_qtest::ProjectCommandsTest)
#include "project_commands_qtest.moc"

#include "editor/core/sector_commands.h"
#include "editor/core/text_xml.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/text_xml_writer.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_writer.h"
#include "editor/xml/xml_export.h"
#include "xml/proc_status.h"
#include "xml/xml_fixture.h"
#include "common/child_process.h"
#include "core/special_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace zv {
namespace {

std::string TextFile(const std::string& page17, const std::string& page7 = "", const std::string& page19 = "")
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<language id=\"44\">\n";
    if (!page7.empty())
        s += "<page id=\"7\" title=\"n\">\n" + page7 + "</page>\n";
    if (!page17.empty())
        s += "<page id=\"17\" title=\"o\">\n" + page17 + "</page>\n";
    if (!page19.empty())
        s += "<page id=\"19\" title=\"d\">\n" + page19 + "</page>\n";
    return s + "</language>\n";
}

std::unique_ptr<MapModel> MapWithNamedStation(int nameId)
{
    auto m = std::make_unique<MapModel>();
    m->SectorTable[1][1].Race = 1;
    m->SectorTable[1][1].StationCount = 1;
    m->ObjectTable[1][1].Stations[0] = test::Station(5, 1);
    m->ObjectTable[1][1].Stations[0].NameId = nameId;
    return m;
}

TEST(NameImport, CustomNamesAreAddedOnlyWhereMissing)
{
    struct Case {
        std::vector<std::string> before;
        std::string page;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {{}, "<t id=\"50001\">Alpha</t>\n<t id=\"50002\">Beta</t>\n", {"50001=Alpha", "50002=Beta"}},
        {{"50001=Other"}, "<t id=\"50001\">Alpha</t>\n<t id=\"50002\">Beta</t>\n", {"50001=Other", "50002=Beta"}},
        // An empty line of the id takes the text in place; a second line would hide behind it.
        {{"50000=X", "50001=", "50003=Y"}, "<t id=\"50001\">Alpha</t>\n", {"50000=X", "50001=Alpha", "50003=Y"}},
        {{"50002="}, "<t id=\"50001\">Alpha</t>\n<t id=\"50002\">Beta</t>\n", {"50002=Beta", "50001=Alpha"}},
        // Of two empty lines of an id the first takes the text; a bare id counts as empty.
        {{"50001", "50001=", "50002=Z"}, "<t id=\"50001\">Alpha</t>\n", {"50001=Alpha", "50001=", "50002=Z"}},
        {{"50002=", "50001=", "50002="}, "<t id=\"50001\">Alpha</t>\n<t id=\"50002\">Beta</t>\n",
         {"50002=Beta", "50001=Alpha", "50002="}},
        {{}, "<t id=\"50002\">Beta</t>\n", {}}, // no name: the description is not looked up
    };
    for (const Case& c : cases) {
        auto m = MapWithNamedStation(50001);
        m->CustomNames = c.before;
        TextXml tx;
        ASSERT_TRUE(tx.OpenFromBytes(TextFile(c.page)));
        ImportNamesIntoMap(tx, *m);
        EXPECT_EQ(m->CustomNames, c.after) << c.page;
    }
}

TEST(NameImport, FillsOnlyEmptySectorTextsAndMarksTheMapChanged)
{
    auto m = MapWithNamedStation(0);
    m->SectorTable[2][1].Race = 3;
    m->SectorTexts[1][1].Name = "Kept";
    m->MapSaved = true;
    const std::string names = "<t id=\"" + std::to_string(SectorNameTextId(1, 1)) + "\">New</t>\n<t id=\""
                              + std::to_string(SectorNameTextId(2, 1)) + "\">Filled</t>\n";
    const std::string descs = "<t id=\"" + std::to_string(SectorDescTextId(1, 1)) + "\">{19,1030000}</t>\n";
    TextXml tx;
    ASSERT_TRUE(tx.OpenFromBytes(TextFile("", names, descs)));
    EXPECT_TRUE(ImportNamesIntoMap(tx, *m));
    EXPECT_EQ(m->SectorTexts[1][1].Name, "Kept");
    EXPECT_EQ(m->SectorTexts[2][1].Name, "Filled");
    EXPECT_EQ(m->SectorTexts[1][1].Desc, ""); // the placeholder is no text
    EXPECT_FALSE(m->MapSaved);

    m->MapSaved = true;
    EXPECT_FALSE(ImportNamesIntoMap(tx, *m)); // nothing left to fill
    EXPECT_TRUE(m->MapSaved);
}

TEST(UniverseImport, OverwritesSectorTextsAndReadsPlaceholdersAsEmpty)
{
    MapModel m;
    m.SectorTable[0][0].Race = 1;
    m.SectorTable[1][0].Race = 1;
    m.SectorTexts[0][0].Name = "Old";
    m.SectorTexts[1][0].Name = "Old too";
    m.SectorTable[2][0].Race = 1;
    m.SectorTexts[2][0].Name = "Old three"; // its id is not on the page
    const std::string names = "<t id=\"1020101\">New</t>\n<t id=\"1020102\">{7,1020000}</t>\n";
    TextXml tx;
    ASSERT_TRUE(tx.OpenFromBytes(TextFile("", names)));
    std::vector<int> pages;
    ImportUniverseTexts(tx, m, [&](int p) { pages.push_back(p); });
    EXPECT_EQ(m.SectorTexts[0][0].Name, "New");
    EXPECT_EQ(m.SectorTexts[1][0].Name, "");
    EXPECT_EQ(m.SectorTexts[2][0].Name, "");
    EXPECT_EQ(pages, std::vector<int>{7});
}

TEST(UniverseImport, ReadsEveryCellWithProgressAndMarksTheMapChanged)
{
    auto original = test::MakeFixtureMap();
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"))));
    MapModel m;
    NewMap(m, 44);
    std::vector<int> positions;
    std::vector<int64_t> bytes;
    const int64_t size = reader.FileBytes();
    EXPECT_EQ(RunUniverseImport(reader, m, QString(),
                                [&](const SectorProgressInfo& at) {
                                    positions.push_back(at.Col + 20 * at.Row);
                                    bytes.push_back(at.Done);
                                    EXPECT_EQ(at.Total, size);
                                }),
              UniverseImportResult::Done);
    ASSERT_EQ(positions.size(), 300u);
    EXPECT_EQ(positions.back(), 299);
    // The bytes move on with the sectors, never back, and stay within the file.
    EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
    EXPECT_GT(bytes[1], 0);
    EXPECT_LT(bytes.front(), bytes.back());
    EXPECT_LE(bytes.back(), size);
    EXPECT_FALSE(m.MapSaved);
    EXPECT_EQ(m.SectorTable[3][2].Race, 14);
    EXPECT_EQ(m.JumpLinkCount, 2); // (0, 0) and (3, 2) hold jump gates
    EXPECT_FALSE(reader.IsOpen());
}

// A text file that is there but cannot be read gives no texts and says why; the
// universe is imported all the same, its jump links built. A rejected or unnamed text
// file is no read error.
TEST(UniverseImport, TellsWhyTheTextFileCouldNotBeRead)
{
    QTemporaryDir dir;
    const QString rejected = dir.filePath(QStringLiteral("plain.xml"));
    QFile plain(rejected);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a text file\n");
    plain.close();
    struct Case {
        QString path;
        UserFileError error;
    };
    std::vector<Case> cases = {{rejected, UserFileError::None}, {QString(), UserFileError::None}};
    for (test::SpecialFile k : {test::SpecialFile::Folder, test::SpecialFile::Fifo, test::SpecialFile::TooLarge}) {
        const QString path = dir.filePath(QString::fromLatin1(test::SpecialFileName(k)));
        ASSERT_TRUE(test::MakeSpecialFile(k, path, MaxTextXmlFileSize));
        cases.push_back({path, test::SpecialFileError(k).Error});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        UniverseReader reader;
        ASSERT_TRUE(reader.OpenFromBytes(test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"))));
        MapModel m;
        NewMap(m, 44);
        m.SectorTexts[3][2].Name = "Kept";
        UserFileResult why{UserFileError::ReadFailed, QStringLiteral("stale")};
        EXPECT_EQ(RunUniverseImport(reader, m, c.path, {}, {}, &why), UniverseImportResult::Done);
        EXPECT_EQ(why.Error, c.error);
        EXPECT_EQ(m.SectorTable[3][2].Race, 14);
        EXPECT_EQ(m.SectorTexts[3][2].Name, "Kept");
        EXPECT_EQ(m.JumpLinkCount, 2);
        EXPECT_FALSE(m.MapSaved);
    }
}

// Only the cells of the map in use are read: a sector of the file beyond its width or
// height (column 20 or row 15 at most) stays out of the map.
TEST(UniverseImport, ReadsOnlyTheCellsOfTheMapInUse)
{
    const std::pair<int, int> inFile[] = {{0, 0}, {1, 0}, {0, 2}, {19, 14}, {20, 0}, {0, 15}};
    std::string file = "<?xml version=\"1.0\"?>\n<universe xmlns=\"KOSMODAT.xsd\">\n";
    for (auto [col, row] : inFile)
        file += "<o id=\"0\" t=\"1\" x=\"" + std::to_string(col) + "\" y=\"" + std::to_string(row)
                + "\" r=\"3\">\n<o t=\"2\" s=\"1\"/>\n</o>\n";
    file += "</universe>\n";
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{20, 15}, Case{2, 3}, Case{1, 1}}) {
        UniverseReader reader;
        ASSERT_TRUE(reader.OpenFromBytes(file));
        MapModel m;
        NewMap(m, 44);
        m.MapWidth = c.width, m.MapHeight = c.height;
        ASSERT_EQ(RunUniverseImport(reader, m, QString()), UniverseImportResult::Done);
        int sectors = 0;
        for (int col = 0; col < MaxCols; ++col)
            for (int row = 0; row < MaxRows; ++row)
                sectors += m.SectorTable[col][row].Race != 0;
        int expected = 0;
        for (auto [col, row] : inFile) {
            const bool inMap = col < c.width && row < c.height;
            expected += inMap;
            if (inMap) {
                EXPECT_EQ(m.SectorTable[col][row].Race, 3) << col << "," << row << " in " << c.width << "x" << c.height;
            }
        }
        EXPECT_EQ(sectors, expected) << c.width << "x" << c.height;
    }
}

TEST(UniverseImport, MarksTheMapChangedEvenWithoutSectors)
{
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes("<?xml version=\"1.0\"?>\n<universe xmlns=\"KOSMODAT.xsd\">\n</universe>\n"));
    MapModel m;
    NewMap(m, 44);
    ASSERT_TRUE(m.MapSaved);
    EXPECT_EQ(RunUniverseImport(reader, m, QString()), UniverseImportResult::Done);
    EXPECT_FALSE(m.MapSaved);
}

TEST(UniverseImport, MalformedValueLeavesTheMapAsItWas)
{
    const std::string bad = "<?xml version=\"1.0\"?>\n<universe xmlns=\"KOSMODAT.xsd\">\n"
                            "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\" r=\"1\">\n<o t=\"2\" s=\"1\"/>\n</o>\n"
                            "<o id=\"0\" t=\"1\" x=\"1\" y=\"0\" r=\"1\">\n<o t=\"2\" s=\"1\"/>\n"
                            "<o id=\"0\" t=\"17\" x=\"\"/>\n</o>\n</universe>\n";
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(bad));
    MapModel m;
    NewMap(m, 44);
    m.ShipTables[0].NumTS = 99;
    auto before = std::make_unique<MapModel>(m);
    EXPECT_EQ(RunUniverseImport(reader, m, QString()), UniverseImportResult::BadUniverse);
    EXPECT_EQ(m.SectorTable, before->SectorTable);
    EXPECT_TRUE(m.ObjectTable == before->ObjectTable);
    EXPECT_EQ(m.ShipTables, before->ShipTables);
    EXPECT_EQ(m.MapSaved, before->MapSaved);
}

// A crafted text XML: one line per page names every sector's name and description and
// the given object name ids, all with the same text. Small as a file, it would fill a
// full map with 600 copies of that text.
std::string OneTextForEveryId(const std::string& text, const std::vector<int>& objectIds)
{
    std::string names = "<t", descs = "<t", objects = "<t";
    for (int row = 0; row < MaxRows; ++row)
        for (int col = 0; col < MaxCols; ++col) {
            names += " id=\"" + std::to_string(SectorNameTextId(col, row)) + "\"";
            descs += " id=\"" + std::to_string(SectorDescTextId(col, row)) + "\"";
        }
    for (int id : objectIds)
        objects += " id=\"" + std::to_string(id) + "\"";
    const std::string tail = ">" + text + "</t>\n";
    return TextFile(objects + tail, names + tail, descs + tail);
}

// Every cell of a full map in use, a station with a name id in one of them, and texts
// of its own that an import must not lose.
std::unique_ptr<MapModel> FullMapWithTexts()
{
    auto m = MapWithNamedStation(50001);
    for (int col = 0; col < MaxCols; ++col)
        for (int row = 0; row < MaxRows; ++row)
            m->SectorTable[col][row].Race = 1;
    m->SectorTexts[0][0].Name = "Kept";
    m->SectorTexts[4][3].Desc = "Kept too";
    m->CustomNames = {"50001=", "7=Old"};
    m->MapSaved = true;
    return m;
}

void ExpectSameTexts(const MapModel& m, const MapModel& before)
{
    EXPECT_TRUE(m.SectorTexts == before.SectorTexts);
    EXPECT_EQ(m.CustomNames, before.CustomNames);
    EXPECT_EQ(m.MapSaved, before.MapSaved);
}

// The sanitizer build keeps freed blocks in quarantine, so there the peak memory grows
// with every text looked up and read once, and says nothing of what is held.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PeakMemoryShowsWhatIsHeld = false;
#elif defined(__has_feature)
constexpr bool PeakMemoryShowsWhatIsHeld = !__has_feature(address_sanitizer);
#else
constexpr bool PeakMemoryShowsWhatIsHeld = true;
#endif

// Both imports either take every text or, when together they would pass what a map's
// information file holds, none: checked before the first text goes in, so the refused
// texts are never copied. The default limit is the information file's own; a text of
// 450,000 bytes passes it only by being copied 600 times.
TEST(TextImportLimit, TextsThatCouldNotBeSavedAreRefusedAndTheMapStaysAsItWas)
{
    struct Case {
        size_t textBytes;
        int64_t limit;
        bool universe;
    };
    const Case cases[] = {{16 * 1024, 1024 * 1024, false},
                          {16 * 1024, 1024 * 1024, true},
                          {450'000, MaxInfoFileSize, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.textBytes) + (c.universe ? " universe import" : " name import"));
        TextXml tx;
        ASSERT_TRUE(tx.OpenFromBytes(OneTextForEveryId(std::string(c.textBytes, 'x'), {50001, 50002})));
        auto m = FullMapWithTexts();
        const auto before = std::make_unique<MapModel>(*m);
        const long peakBefore = test::ProcStatusKb("VmHWM");
        TextsFit fit = TextsFit::Fits;
        if (c.universe) {
            fit = ImportUniverseTexts(tx, *m, {}, c.limit);
        } else {
            EXPECT_FALSE(ImportNamesIntoMap(tx, *m, &fit, c.limit));
        }
        const long grownMb = (test::ProcStatusKb("VmHWM") - peakBefore) / 1024;
        EXPECT_EQ(fit, TextsFit::TooLong);
        ExpectSameTexts(*m, *before);
        if (PeakMemoryShowsWhatIsHeld) {
            EXPECT_LT(grownMb, 64);
        }
    }
}

// The total counts every sector name and description and every name line an import
// sets (here 5 + 4 + 9 + 13 bytes); a text a sector keeps does not count.
TEST(TextImportLimit, TextsJustAtTheLimitGoInAndOneByteMoreIsRefused)
{
    const std::string names = "<t id=\"" + std::to_string(SectorNameTextId(1, 1)) + "\">Alpha</t>\n<t id=\""
                              + std::to_string(SectorNameTextId(2, 1)) + "\">Beta</t>\n<t id=\""
                              + std::to_string(SectorNameTextId(3, 1)) + "\">Not taken</t>\n";
    const std::string descs = "<t id=\"" + std::to_string(SectorDescTextId(2, 1)) + "\">Gamma ray</t>\n";
    const std::string objects = "<t id=\"50001\">Station</t>\n";
    const int64_t total = 5 + 4 + 9 + 13;
    for (const bool universe : {false, true}) {
        for (const int64_t limit : {total, total - 1}) {
            SCOPED_TRACE(std::string(universe ? "universe import, limit " : "name import, limit ")
                         + std::to_string(limit));
            auto m = MapWithNamedStation(50001);
            m->SectorTable[2][1].Race = 1;
            m->SectorTable[3][1].Race = 1;
            m->SectorTexts[3][1].Name = universe ? "" : "Kept";
            m->MapSaved = true;
            const auto before = std::make_unique<MapModel>(*m);
            TextXml tx;
            ASSERT_TRUE(tx.OpenFromBytes(TextFile(objects, names, descs)));
            if (universe) // the universe import takes every text, so the sector's own one does not count
                m->SectorTable[3][1].Race = 0;
            TextsFit fit = TextsFit::Fits;
            bool changed = false;
            if (universe)
                fit = ImportUniverseTexts(tx, *m, {}, limit);
            else
                changed = ImportNamesIntoMap(tx, *m, &fit, limit);
            if (universe)
                m->SectorTable[3][1].Race = 1;
            if (limit < total) {
                EXPECT_EQ(fit, TextsFit::TooLong);
                EXPECT_FALSE(changed);
                ExpectSameTexts(*m, *before);
                continue;
            }
            EXPECT_EQ(fit, TextsFit::Fits);
            EXPECT_EQ(changed, !universe);
            EXPECT_EQ(m->SectorTexts[1][1].Name, "Alpha");
            EXPECT_EQ(m->SectorTexts[2][1].Name, "Beta");
            EXPECT_EQ(m->SectorTexts[2][1].Desc, "Gamma ray");
            EXPECT_EQ(m->SectorTexts[3][1].Name, universe ? "" : "Kept");
            EXPECT_EQ(m->CustomNames, std::vector<std::string>{"50001=Station"});
            EXPECT_EQ(m->MapSaved, universe);
        }
    }
}

// The universe import reads its sectors and builds the jump links all the same, but
// puts none of the texts in, and says so with the file's name and the limit. The
// file's three sectors would take six texts of 1,000 bytes, one byte too many.
TEST(TextImportLimit, UniverseImportKeepsTheUniverseWithoutTheTextsThatDoNotFit)
{
    QTemporaryDir dir;
    const QString textPath = dir.filePath(QStringLiteral("texts.xml"));
    QFile file(textPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(OneTextForEveryId(std::string(1000, 'y'), {})));
    file.close();
    UniverseReader reader;
    ASSERT_TRUE(reader.OpenFromBytes(test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"))));
    MapModel m;
    NewMap(m, 44);
    UserFileResult why;
    EXPECT_EQ(RunUniverseImport(reader, m, textPath, {}, {}, &why, 5'999), UniverseImportResult::TextsTooLong);
    EXPECT_TRUE(why.Ok());
    EXPECT_EQ(m.SectorTable[3][2].Race, 14);
    EXPECT_EQ(m.JumpLinkCount, 2);
    EXPECT_EQ(m.SectorTexts[3][2].Name, "");
    EXPECT_EQ(m.SectorTexts[0][0].Desc, "");
    EXPECT_FALSE(m.MapSaved);
    const QString message = ImportedTextsTooLongText(textPath, 5'999);
    EXPECT_TRUE(message.contains(textPath)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("5999"))) << message.toStdString();
}

class ExportTest : public testing::Test {
protected:
    QString Path(const char* name) const { return QDir(dir_.path()).filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(ExportTest, WritesBothFilesAndKeepsTheDefaultGateAngles)
{
    auto m = test::MakeFixtureMap();
    ExportRequest req;
    req.UniversePath = Path("u.xml");
    req.TextPath = Path("t.xml");
    req.AddShuttle = true;
    req.Text.LangId = 44;
    req.Text.UnknownSectorUtf8 = "Unknown sector";
    req.Text.UnknownSectorDescUtf8 = "No data";
    const ExportOutcome out = ExportMap(*m, req);
    ASSERT_EQ(out.Status, ExportStatus::Done) << out.Error.toStdString();
    EXPECT_EQ(test::ReadFileBytes(req.UniversePath.toStdString()),
              test::ReadFileBytes(test::GoldenPath("fixture_universe.xml")));
    EXPECT_EQ(test::ReadFileBytes(req.TextPath.toStdString()), test::ReadFileBytes(test::GoldenPath("fixture_text.xml")));
    EXPECT_EQ(m->ObjectTable[0][0].Gates[1].Alpha, 32768);
}

TEST_F(ExportTest, RefusesOneFileForBothAndWritesNothing)
{
    auto m = test::MakeFixtureMap();
    ExportRequest req;
    req.UniversePath = Path("same.xml");
    req.TextPath = QDir(dir_.path()).filePath("sub/../same.xml");
    QDir(dir_.path()).mkdir("sub");
    EXPECT_EQ(ExportMap(*m, req).Status, ExportStatus::SamePath);
    EXPECT_FALSE(QFile::exists(req.UniversePath));
    EXPECT_EQ(m->ObjectTable[0][0].Gates[1].Alpha, 0);
    req.UniversePath.clear();
    EXPECT_EQ(ExportMap(*m, req).Status, ExportStatus::NoUniversePath);
}

TEST_F(ExportTest, WithoutTextPathOnlyTheUniverseIsWritten)
{
    auto m = test::MakeFixtureMap();
    ExportRequest req;
    req.UniversePath = Path("u.xml");
    EXPECT_EQ(ExportMap(*m, req).Status, ExportStatus::Done);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"u.xml"});
}

TEST_F(ExportTest, FailedWriteKeepsThePreviousFile)
{
    auto m = test::MakeFixtureMap();
    ExportRequest req;
    req.UniversePath = Path("u.xml");
    req.TextPath = Path("missing/t.xml");
    {
        QFile f(req.UniversePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const ExportOutcome out = ExportMap(*m, req);
    EXPECT_EQ(out.Status, ExportStatus::WriteFailed);
    EXPECT_EQ(out.FailedPath, req.TextPath);
    EXPECT_FALSE(out.Error.isEmpty());
    EXPECT_FALSE(out.Error.contains(req.TextPath)) << out.Error.toStdString(); // the box names it
    EXPECT_NE(test::ReadFileBytes(req.UniversePath.toStdString()), "old"); // written before the failure

    req.UniversePath = Path("missing/u.xml");
    const ExportOutcome first = ExportMap(*m, req);
    EXPECT_EQ(first.Status, ExportStatus::WriteFailed);
    EXPECT_EQ(first.FailedPath, req.UniversePath);
    EXPECT_FALSE(first.Error.isEmpty());
    EXPECT_FALSE(first.Error.contains(req.UniversePath)) << first.Error.toStdString();
}

// Each file is written up to the most its reader takes (lowered here: the real limits
// are hundreds of megabytes) and read back; one byte over either limit writes neither
// file: both old files keep their bytes, no temporary is left, and the map's gates keep
// their angles unstored.
TEST_F(ExportTest, EachFileUpToItsLimitIsWrittenAndOneByteMoreWritesNothing)
{
    auto m = test::MakeFixtureMap();
    const std::string name(3000, 'n');
    m->SectorTexts[0][0].Name = name;
    ExportRequest req;
    req.UniversePath = Path("u.xml");
    req.TextPath = Path("t.xml");
    req.Text.LangId = 44;
    const std::string universe = BuildUniverseXml(*m, UniverseWriteOptions{});
    const std::string texts = BuildTextXml(*m, req.Text);
    const auto universeSize = static_cast<int64_t>(universe.size());
    const auto textSize = static_cast<int64_t>(texts.size());
    struct Case {
        const char* what;
        int64_t universeLimit, textLimit;
        ExportStatus status;
    };
    const Case cases[] = {
        {"universe one byte over", universeSize - 1, textSize, ExportStatus::UniverseTooLarge},
        {"texts one byte over", universeSize, textSize - 1, ExportStatus::TextTooLarge},
        {"both at their limits", universeSize, textSize, ExportStatus::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& path : {req.UniversePath, req.TextPath}) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("old " + path.toUtf8());
        }
        auto model = std::make_unique<MapModel>(*m);
        req.Limits.Universe = c.universeLimit;
        req.Limits.Text = c.textLimit;
        const ExportOutcome out = ExportMap(*model, req);
        ASSERT_EQ(out.Status, c.status);
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"t.xml", "u.xml"}));
        if (c.status != ExportStatus::Done) {
            const bool universeRefused = c.status == ExportStatus::UniverseTooLarge;
            EXPECT_EQ(out.FailedPath, universeRefused ? req.UniversePath : req.TextPath);
            EXPECT_EQ(out.Limit, universeRefused ? c.universeLimit : c.textLimit);
            for (const QString& path : {req.UniversePath, req.TextPath})
                EXPECT_EQ(test::ReadFileBytes(path.toStdString()), "old " + path.toStdString());
            EXPECT_TRUE(model->ObjectTable == m->ObjectTable);
            continue;
        }
        EXPECT_EQ(test::ReadFileBytes(req.UniversePath.toStdString()), universe);
        EXPECT_EQ(test::ReadFileBytes(req.TextPath.toStdString()), texts);
        UniverseReader reader;
        ASSERT_TRUE(reader.Open(req.UniversePath));
        MapModel back;
        NewMap(back, 44);
        ASSERT_EQ(RunUniverseImport(reader, back, req.TextPath), UniverseImportResult::Done);
        EXPECT_EQ(back.SectorTexts[0][0].Name, name);
        for (int col = 0; col < MaxCols; ++col)
            for (int row = 0; row < MaxRows; ++row)
                EXPECT_EQ(back.SectorTable[col][row].Race, m->SectorTable[col][row].Race) << col << ", " << row;
    }
}

// Tests lower the export's limits; left alone, they are the most the readers take
// back, so the export neither refuses a file the editor could read nor writes one it
// could not.
TEST(ExportLimitsByDefault, AreTheMostTheReadersTake)
{
    const ExportLimits limits;
    EXPECT_EQ(limits.Universe, UniverseFileLimit);
    EXPECT_EQ(limits.Text, MaxTextXmlFileSize);
    const ExportRequest request;
    EXPECT_EQ(request.Limits.Universe, UniverseFileLimit);
    EXPECT_EQ(request.Limits.Text, MaxTextXmlFileSize);
}

TEST_F(ExportTest, FullDiskKeepsTheOldUniverseByteForByte)
{
    auto m = test::MakeFixtureMap();
    ExportRequest req;
    req.UniversePath = Path("u.xml");
    req.TextPath = Path("t.xml");
    const std::string oldUniverse(3000, 'u');
    const std::string oldText(500, 't');
    for (const auto& [path, bytes] : {std::pair{req.UniversePath, oldUniverse}, std::pair{req.TextPath, oldText}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // The universe of the fixture is far longer than 1,000 bytes.
    const int code = test::RunInChild(
        [&] {
            const ExportOutcome out = ExportMap(*m, req);
            return out.Status == ExportStatus::WriteFailed && out.FailedPath == req.UniversePath ? 1 : 0;
        },
        test::ChildOptions{1000});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(test::ReadFileBytes(req.UniversePath.toStdString()), oldUniverse);
    EXPECT_EQ(test::ReadFileBytes(req.TextPath.toStdString()), oldText);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"t.xml", "u.xml"}));
}

} // namespace
} // namespace zv

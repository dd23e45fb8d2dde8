// The universe reader given files a user may name by mistake: a FIFO, a folder, a
// device, a huge sparse file. Each is opened in a child process that the test waits
// for with a time limit, so a reader that blocks fails the test instead of hanging it.
#include "editor/core/map_model.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"
#include "xml/proc_status.h"
#include "xml/xml_fixture.h"
#include "common/child_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace zv {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with its content.
struct TempDir {
    fs::path Path;
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "uxml_files_XXXXXX").string();
        Path = ::mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};


// What the child saw, sent back through a pipe.
struct Outcome {
    bool Finished = false; // false: the child hung or died
    bool Opened = false;
    int Problem = -1;
    long GrowthKb = 0; // peak resident memory gained while opening
    char Text[512] = {};
};

// Opens path with a universe reader in a child process; waits at most 20 seconds.
Outcome OpenInChild(const std::string& path)
{
    Outcome out;
    int fds[2];
    if (::pipe(fds) != 0)
        return out;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(30); // the child ends itself if the parent's limit is somehow missed
        Outcome got;
        const long before = test::ProcStatusKb("VmHWM");
        UniverseReader reader;
        got.Opened = reader.Open(QString::fromStdString(path));
        got.Problem = static_cast<int>(reader.LastProblem());
        got.GrowthKb = test::ProcStatusKb("VmHWM") - before;
        std::snprintf(got.Text, sizeof got.Text, "%s", reader.ErrorText().c_str());
        got.Finished = true;
        const bool sent = ::write(fds[1], &got, sizeof got) == static_cast<ssize_t>(sizeof got);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return out;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (done == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        return out;
    }
    Outcome got;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && ::read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got))
        out = got;
    ::close(fds[0]);
    return out;
}

TEST(UniverseReaderFiles, SpecialAndHugeFilesAreRefusedQuicklyAndClearly)
{
    TempDir dir;
    ASSERT_FALSE(dir.Path.empty());
    const std::string fifo = (dir.Path / "pipe.xml").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = (dir.Path / "folder.xml").string();
    fs::create_directory(folder);
    // One byte more than the reader takes, holding no data on the disk.
    const std::string huge = (dir.Path / "huge.xml").string();
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, UniverseFileLimit + 1), 0);
        ::close(fd);
    }
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {fifo, "is not a regular file"},
        {folder, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {huge, "is larger than any file of this kind"},
        {(dir.Path / "missing.xml").string(), "Cannot open"},
    };
    for (const Case& c : cases) {
        const Outcome o = OpenInChild(c.path);
        ASSERT_TRUE(o.Finished) << c.path << ": the reader hung or died";
        EXPECT_FALSE(o.Opened) << c.path;
        EXPECT_EQ(o.Problem, static_cast<int>(UniverseReader::Problem::Unreadable)) << c.path;
        EXPECT_NE(std::string(o.Text).find(c.says), std::string::npos) << c.path << ": " << o.Text;
        EXPECT_NE(std::string(o.Text).find(c.path), std::string::npos) << c.path << ": " << o.Text;
        EXPECT_LT(o.GrowthKb, 32 * 1024) << c.path;
    }
}

// A file of exactly the largest size taken is not refused for its size (these, with
// no data on the disk, are then no universe); one byte more is. The sizes are typed
// out as well as taken from the constant, so that neither drifts alone.
TEST(UniverseReaderFiles, FileOfExactlyTheLimitIsNotTooLarge)
{
    TempDir dir;
    ASSERT_FALSE(dir.Path.empty());
    struct Case {
        int64_t size;
        bool tooLarge;
    };
    const Case cases[] = {
        {1610612736, false},
        {UniverseFileLimit, false},
        {1610612737, true},
        {UniverseFileLimit + 1, true},
    };
    for (const Case& c : cases) {
        const std::string path = (dir.Path / ("sized_" + std::to_string(c.size) + ".xml")).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, c.size), 0);
        ::close(fd);
        const Outcome o = OpenInChild(path);
        ASSERT_TRUE(o.Finished) << c.size << ": the reader hung or died";
        EXPECT_FALSE(o.Opened) << c.size;
        EXPECT_EQ(o.Problem, static_cast<int>(c.tooLarge ? UniverseReader::Problem::Unreadable
                                                         : UniverseReader::Problem::NotUniverse))
            << c.size << ": " << o.Text;
        EXPECT_EQ(std::string(o.Text).find("is larger than any file of this kind") != std::string::npos, c.tooLarge)
            << c.size << ": " << o.Text;
        fs::remove(path);
    }
}

// A regular file is read as its bytes are: the fuzz seed of several sectors, four
// with every kind of object, through the same import the command runs.
TEST(UniverseReaderFiles, RegularFileReadsLikeItsBytes)
{
    const std::string path = std::string(ZV_SOURCE_DIR) + "/fuzz/xml/universe_reader_corpus/several_sectors.xml";
    UniverseReader fromFile;
    ASSERT_TRUE(fromFile.Open(QString::fromStdString(path))) << fromFile.ErrorText();
    auto fileMap = std::make_unique<MapModel>();
    ASSERT_TRUE(ReadUniverseIntoMap(fromFile, *fileMap));

    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.append(buf, n);
    std::fclose(f);
    UniverseReader fromBytes;
    ASSERT_TRUE(fromBytes.OpenFromBytes(bytes));
    auto bytesMap = std::make_unique<MapModel>();
    ASSERT_TRUE(ReadUniverseIntoMap(fromBytes, *bytesMap));

    std::vector<std::string> fileLines, bytesLines;
    fromFile.ForEachLine([&](std::string_view l) { fileLines.emplace_back(l); });
    fromBytes.ForEachLine([&](std::string_view l) { bytesLines.emplace_back(l); });
    EXPECT_GT(fileLines.size(), 100u);
    EXPECT_EQ(fileLines, bytesLines);
    int sectors = 0, full = 0;
    for (int col = 0; col < MaxCols; ++col) {
        for (int row = 0; row < MaxRows; ++row) {
            const TSectorRec& s = fileMap->SectorTable[col][row];
            EXPECT_EQ(s, bytesMap->SectorTable[col][row]);
            EXPECT_EQ(fileMap->ObjectTable[col][row], bytesMap->ObjectTable[col][row]);
            if (s.Race == 0)
                continue;
            ++sectors;
            full += s.GateCount > 0 && s.SunCount > 0 && s.PlanetCount > 0 && s.AsteroidCount > 0 && s.DustCount > 0
                    && s.StationCount > 0 && s.ShipCount > 0;
        }
    }
    EXPECT_EQ(sectors, 6);
    EXPECT_EQ(full, 4);
    // The docked ships the stations counted reach the map's ship tables.
    const auto fresh = std::make_unique<MapModel>();
    TShipTables counted = fresh->ShipTables;
    for (int row = 0; row < MaxRows; ++row) {
        for (int col = 0; col < MaxCols; ++col) {
            TSectorRec sec;
            auto blk = std::make_unique<TObjectBlock>();
            ASSERT_TRUE(fromBytes.ReadUniverseSector(col, row, sec, *blk, counted));
        }
    }
    EXPECT_NE(counted, fresh->ShipTables);
    EXPECT_EQ(fileMap->ShipTables, counted);
    EXPECT_EQ(bytesMap->ShipTables, counted);
}

// Reads every cell of a file as the import does, and the result.
struct Imported {
    bool Ok = false;
    std::unique_ptr<MapModel> Model = std::make_unique<MapModel>();
};
Imported Import(UniverseReader& reader)
{
    Imported out;
    out.Ok = ReadUniverseIntoMap(reader, *out.Model);
    return out;
}

void ExpectSameMaps(const MapModel& a, const MapModel& b, const std::string& what)
{
    for (int col = 0; col < MaxCols; ++col) {
        for (int row = 0; row < MaxRows; ++row) {
            EXPECT_EQ(a.SectorTable[col][row], b.SectorTable[col][row]) << what << " " << col << "," << row;
            EXPECT_EQ(a.ObjectTable[col][row], b.ObjectTable[col][row]) << what << " " << col << "," << row;
        }
    }
    EXPECT_EQ(a.ShipTables, b.ShipTables) << what;
}

// However small the buffer the file is read through, every line and sector falls
// the same: the exports read alike through buffers down to a few lines, in a file on
// the disk and from bytes.
TEST(UniverseReaderFiles, SmallBuffersReadLikeTheDefault)
{
    const std::string exhaustive = test::ReadFileBytes(test::GoldenPath("exhaustive_universe.xml"));
    const std::string fixture = test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"));
    const std::string corpus = std::string(ZV_SOURCE_DIR) + "/fuzz/xml/universe_reader_corpus/";
    for (const std::string& bytes : {exhaustive, fixture, test::ReadFileBytes(corpus + "several_sectors.xml"),
                                     test::ReadFileBytes(corpus + "two_sectors_lf_comments.xml")}) {
        ASSERT_GT(bytes.size(), 1000u);
        UniverseReader whole;
        ASSERT_TRUE(whole.OpenFromBytes(bytes));
        std::vector<std::string> wholeLines;
        whole.ForEachLine([&](std::string_view l) { wholeLines.emplace_back(l); });
        const Imported expected = Import(whole);
        ASSERT_TRUE(expected.Ok);
        for (size_t window : {1024, 1500, 4096, 65536}) {
            UniverseReader small(window);
            ASSERT_TRUE(small.OpenFromBytes(bytes)) << window;
            std::vector<std::string> lines;
            small.ForEachLine([&](std::string_view l) { lines.emplace_back(l); });
            EXPECT_EQ(lines, wholeLines) << window;
            const Imported got = Import(small);
            EXPECT_TRUE(got.Ok) << window << " " << small.ErrorLine() << " " << small.ErrorText();
            ExpectSameMaps(*got.Model, *expected.Model, "window " + std::to_string(window));
        }
    }
}

// A line longer than the buffer can hold is refused, not read in part: when opening
// (no line end in a whole buffer), or in a sector whose lines cannot be held together,
// naming the line.
TEST(UniverseReaderFiles, LinesLongerThanTheBufferAreRefused)
{
    const std::string head = "<?xml version=\"1.0\"?>\n<universe xmlns=\"KOSMODAT.xsd\">\n";
    UniverseReader opening(1024);
    EXPECT_FALSE(opening.OpenFromBytes(head + "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\" r=\"1\">\n<o t=\"2\" s=\"1\"/>\n"
                                       + std::string(3000, 'a') + "\n</o>\n</universe>\n"));
    EXPECT_EQ(opening.LastProblem(), UniverseReader::Problem::NotUniverse);

    const std::string sky = "<o t=\"2\" s=\"1\" n=\"" + std::string(990, '7') + "\"/>";
    UniverseReader reading(1024);
    ASSERT_TRUE(reading.OpenFromBytes(head + "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\" r=\"1\" color=\"5\">\n" + sky
                                      + "\n</o>\n</universe>\n"));
    TSectorRec sec;
    auto blk = std::make_unique<TObjectBlock>();
    TShipTables tables{};
    EXPECT_FALSE(reading.ReadUniverseSector(0, 0, sec, *blk, tables));
    EXPECT_EQ(reading.LastProblem(), UniverseReader::Problem::LongLine);
    EXPECT_EQ(reading.ErrorLine(), 4);
    EXPECT_EQ(reading.ErrorText(), sky.substr(0, 80));
    // The same file through the default buffer reads.
    UniverseReader roomy;
    ASSERT_TRUE(roomy.OpenFromBytes(head + "<o id=\"0\" t=\"1\" x=\"0\" y=\"0\" r=\"1\" color=\"5\">\n" + sky
                                    + "\n</o>\n</universe>\n"));
    EXPECT_TRUE(roomy.ReadUniverseSector(0, 0, sec, *blk, tables));
    EXPECT_EQ(sec.BackColor, 5);
}

// A file far larger than the buffer, most of it inside one sector, is read in memory
// that does not grow with it, and the import's progress moves inside that sector.
TEST(UniverseReaderFiles, LargeFileIsReadInBoundedMemoryWithProgress)
{
    TempDir dir;
    ASSERT_FALSE(dir.Path.empty());
    const std::string fixture = test::ReadFileBytes(test::GoldenPath("fixture_universe.xml"));
    const std::string path = (dir.Path / "large.xml").string();
    const std::string small = (dir.Path / "small.xml").string();
    // 48 MB of objects the reader does not know, at the end of the last sector.
    const size_t close = fixture.rfind("\t</o>");
    ASSERT_NE(close, std::string::npos);
    {
        std::ofstream out(path, std::ios::binary);
        out << fixture.substr(0, close);
        const std::string unknown = "\t\t<o id=\"0\" t=\"99\" x=\"1\" y=\"2\" z=\"3\"/>\n";
        std::string block;
        while (block.size() < (size_t{1} << 20))
            block += unknown;
        for (int i = 0; i < 48; ++i)
            out << block;
        out << fixture.substr(close);
        ASSERT_TRUE(out.good());
        std::ofstream(small, std::ios::binary) << fixture;
    }
    // The child's exit code: the peak memory gained in MB, or 200 and more for a
    // failed check.
    const int code = test::RunInChild(
        [&] {
            UniverseReader plain;
            if (!plain.Open(QString::fromStdString(small)))
                return 200;
            const Imported expected = Import(plain);
            auto model = std::make_unique<MapModel>();
            const long before = test::ProcStatusKb("VmHWM");
            UniverseReader reader;
            if (!reader.Open(QString::fromStdString(path)))
                return 201;
            std::vector<SectorProgressInfo> seen;
            if (!ReadUniverseIntoMap(reader, *model, [&](const SectorProgressInfo& at) { seen.push_back(at); }))
                return 202;
            const long grown = (test::ProcStatusKb("VmHWM") - before) / 1024;
            for (int col = 0; col < MaxCols; ++col)
                for (int row = 0; row < MaxRows; ++row)
                    if (!(model->SectorTable[col][row] == expected.Model->SectorTable[col][row])
                        || !(model->ObjectTable[col][row] == expected.Model->ObjectTable[col][row]))
                        return 203;
            // Beside one call before each cell, calls within the last sector, the
            // bytes moving on.
            if (seen.size() < 300 + 100 || seen.back().Total != reader.FileBytes())
                return 204;
            for (size_t i = 1; i < seen.size(); ++i)
                if (seen[i].Done < seen[i - 1].Done)
                    return 205;
            return static_cast<int>(std::min<long>(grown, 199));
        },
        test::ChildOptions{-1, 60000});
    EXPECT_GE(code, 0) << "the child hung or died";
    EXPECT_LT(code, 16) << "MB gained, or a failed check (200 and more)";
}

} // namespace
} // namespace zv

// The universe reader given files a user may name by mistake: a FIFO, a folder, a
// device, a huge sparse file. Each is opened in a child process that the test waits
// for with a time limit, so a reader that blocks fails the test instead of hanging it.
#include "editor/core/map_model.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"
#include "xml/proc_status.h"

#include <gtest/gtest.h>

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

    EXPECT_EQ(fromFile.LineCount(), fromBytes.LineCount());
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

} // namespace
} // namespace zv

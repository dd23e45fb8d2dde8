#include "crypter/archive_engine.h"

#include "crypter/crypter_fixture.h"
#include "common/child_process.h"
#include "desktop/file_size_signal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Runs op and hands back its error text; empty when it did not fail.
template <typename Op>
std::string ErrorOf(Op op)
{
    try {
        op();
    } catch (const ArchiveError& e) {
        return e.what();
    }
    return {};
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// What can stand where the engine expects a file of its own or none.
enum class Odd { HardLink, SymLink, DanglingLink, Fifo, Folder, Device, LinkToDevice, LinkToFifo, Huge };

// Makes KIND at PATH and returns where it stands: PATH, or for Device the system's
// zero device itself. Links lead into OUTSIDE: to the file "victim", the FIFO "pipe"
// (both made by the caller) or "none", which does not exist.
fs::path MakeOdd(Odd kind, const fs::path& path, const fs::path& outside = {})
{
    switch (kind) {
    case Odd::HardLink: fs::create_hard_link(outside / "victim", path); break;
    case Odd::SymLink: fs::create_symlink(outside / "victim", path); break;
    case Odd::DanglingLink: fs::create_symlink(outside / "none", path); break;
    case Odd::Fifo: EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; break;
    case Odd::Folder: fs::create_directory(path); break;
    case Odd::Device: return "/dev/zero";
    case Odd::LinkToDevice: fs::create_symlink("/dev/null", path); break;
    case Odd::LinkToFifo: fs::create_symlink(outside / "pipe", path); break;
    case Odd::Huge:
        WriteBytes(path, "");
        fs::resize_file(path, uint64_t(3) << 30); // sparse
        break;
    }
    return path;
}

struct UnsafeNameCase {
    std::string name; // the line's name, before the blank
    std::string shown; // what the message must quote
};

// A good first file, then the unsafe one: the first stays, nothing lands outside.
TEST(ArchiveUnpackRefuses, NamesThatLeaveTheFolder)
{
    TempDir t;
    const std::string absolute = (t / "outside/abs").string();
    const UnsafeNameCase cases[] = {
        {"../x", "../x"},
        {"../outside/x", "../outside/x"},
        {"/etc/x", "/etc/x"},
        {absolute, absolute},
        {"\\x", "\\x"},
        {"a\\..\\..\\x", "a\\..\\..\\x"},
        {"sub/../../x", "sub/../../x"},
        {"C:x", "C:x"},
        {"c:\\x", "c:\\x"},
        {"sub/", "sub/"},
        {".", "."},
    };
    for (const auto& c : cases) {
        fs::remove_all(t / "out");
        fs::remove_all(t / "outside");
        fs::create_directories(t / "out/target");
        fs::create_directories(t / "outside");
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nfirst 2\r\n" + c.name + " 3\r\nlast 1\r\n", "12abcZ");
        const std::string error =
            ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out/target", {}); });
        EXPECT_TRUE(Contains(error, "\"" + c.shown + "\"")) << c.name << ": " << error;
        EXPECT_TRUE(Contains(error, "строка 3")) << error;
        EXPECT_EQ(ReadBytes(t / "out/target/first"), "12") << c.name;
        EXPECT_FALSE(fs::exists(t / "out/target/last")) << c.name;
        EXPECT_FALSE(fs::exists(t / "out/x")) << c.name;
        EXPECT_TRUE(fs::is_empty(t / "outside")) << c.name;
        EXPECT_TRUE(fs::exists(t / "a.cat") && fs::exists(t / "a.dat"));
    }
}

TEST(ArchiveUnpackRefuses, EmptyNamesAndLinesWithoutBlank)
{
    for (const std::string body : {"first 2\r\n 3\r\n", "first 2\r\n3\r\n", "first 2\r\n\r\n"}) {
        TempDir t;
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\n" + body, "12abc");
        const std::string error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, "пустое имя")) << error;
        EXPECT_EQ(TreeContents(t / "out"), (std::map<std::string, std::string>{{"first", "12"}}));
    }
}

TEST(ArchiveUnpackRefuses, SymlinkedSubfolderLeadingOutside)
{
    TempDir t;
    fs::create_directories(t / "out");
    fs::create_directories(t / "outside");
    fs::create_directory_symlink(t / "outside", t / "out/link");
    for (const std::string name : {"link/x", "link/new/x", "link\\x"}) {
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\n" + name + " 1\r\n", "z");
        const std::string error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, "символическую ссылку")) << name << ": " << error;
        EXPECT_TRUE(fs::is_empty(t / "outside")) << name;
    }
}

// Names in the folder other than the temporaries a run may leave behind by mistake.
std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A link of any kind already in the folder under the listed name is replaced by the
// new file, never written through; a name that holds a device, a FIFO or a folder
// once links are followed is refused and stays what it was.
TEST(ArchiveUnpack, LinksInTheFolderAreReplacedNeverWrittenThrough)
{
    const struct {
        const char* label;
        Odd kind;
        bool replaced;
    } cases[] = {
        {"hard link to a file outside", Odd::HardLink, true},
        {"symbolic link to a file outside", Odd::SymLink, true},
        {"symbolic link to nothing", Odd::DanglingLink, true},
        {"FIFO", Odd::Fifo, false},
        {"symbolic link to a device", Odd::LinkToDevice, false},
        {"symbolic link to a FIFO outside", Odd::LinkToFifo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        WriteBytes(t / "outside/victim", "precious");
        ASSERT_EQ(::mkfifo((t / "outside/pipe").c_str(), 0600), 0);
        fs::create_directories(t / "out");
        const fs::path h = t / "out/h";
        MakeOdd(c.kind, h, t / "outside");
        // Long enough for several blocks, so a write through the link could not hide.
        const std::string bytes = PatternBytes(3 * 65536 + 5, 7);
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nh " + std::to_string(bytes.size()) + "\r\n", bytes);
        const int code = RunInChild([&] {
            const std::string error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {}); });
            if (c.replaced)
                return error.empty() ? 0 : 1;
            return Contains(error, "\"h\" — не обычный файл") ? 0 : 2;
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(ReadBytes(t / "outside/victim") == "precious"); // no dump of 200 KB on failure
        EXPECT_EQ(fs::hard_link_count(t / "outside/victim"), 1u);
        EXPECT_EQ(fs::symlink_status(t / "outside/pipe").type(), fs::file_type::fifo);
        EXPECT_FALSE(fs::exists(t / "outside/none"));
        EXPECT_EQ(Listing(t / "out"), std::vector<std::string>{"h"}); // no temporary left
        if (c.replaced) {
            EXPECT_EQ(fs::symlink_status(h).type(), fs::file_type::regular);
            EXPECT_TRUE(ReadBytes(h) == bytes);
        } else {
            EXPECT_NE(fs::symlink_status(h).type(), fs::file_type::regular);
        }
    }
}

TEST(ArchiveUnpackRefuses, OverwritingThePairBeingRead)
{
    for (const std::string name : {"a.dat", "a.cat", "./a.dat"}) {
        TempDir t;
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\n" + name + " 3\r\n", "abc");
        const std::string cat = ReadBytes(t / "a.cat");
        const std::string dat = ReadBytes(t / "a.dat");
        const std::string error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t.path(), {}); });
        EXPECT_TRUE(Contains(error, "читаемый архив")) << name << ": " << error;
        EXPECT_EQ(ReadBytes(t / "a.cat"), cat) << name;
        EXPECT_EQ(ReadBytes(t / "a.dat"), dat) << name;
    }
    // A hard link to the data file is the same file under another name.
    TempDir t;
    WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nalias 3\r\n", "abc");
    fs::create_directories(t / "out");
    fs::create_hard_link(t / "a.dat", t / "out/alias");
    EXPECT_TRUE(Contains(ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {}); }), "читаемый архив"));
    EXPECT_EQ(ReadBytes(t / "a.dat"), CipherData("abc"));
}

TEST(ArchiveUnpackRefuses, NegativeSizes)
{
    for (const std::string size : {"-1", "-2147483648", "2147483648", "3000000000"}) {
        TempDir t;
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nfirst 2\r\nbad " + size + "\r\n", "12abc");
        const std::string error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, "Отрицательный размер")) << size << ": " << error;
        EXPECT_TRUE(Contains(error, "\"bad\"")) << error;
        EXPECT_EQ(TreeContents(t / "out"), (std::map<std::string, std::string>{{"first", "12"}})) << size;
    }
}

TEST(ArchiveUnpackRefuses, SizePastTheEndOfTheData)
{
    struct Case {
        size_t dataBytes;
        size_t listed;
    };
    for (const Case c : {Case{5, 9}, Case{0, 1}, Case{65536, 65537}, Case{70000, 200000}}) {
        TempDir t;
        const std::string data = PatternBytes(c.dataBytes, 5);
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nshort " + std::to_string(c.listed) + "\r\nnext 0\r\n", data);
        const std::string error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, "Конец файла")) << error;
        EXPECT_TRUE(Contains(error, "\"short\"")) << error;
        // What the data held is written and stays; the next entry is never reached.
        EXPECT_EQ(ReadBytes(t / "out/short"), data) << c.listed;
        EXPECT_FALSE(fs::exists(t / "out/next"));
    }
}

TEST(ArchiveUnpackRefuses, MissingFilesNamed)
{
    TempDir t;
    WriteBytes(t / "a.dat", "");
    std::string error = ErrorOf([&] { DecryptArchive(t / "none.cat", t / "a.dat", t / "out", {}); });
    EXPECT_TRUE(Contains(error, "Не удалось открыть файл " + (t / "none.cat").string() + ": Файл не найден"))
        << error;

    WritePair(t / "a.cat", t / "none.dat", "x\r\n", "");
    fs::remove(t / "none.dat");
    error = ErrorOf([&] { DecryptArchive(t / "a.cat", t / "none.dat", t / "out", {}); });
    EXPECT_TRUE(Contains(error, "Файл не найден: " + (t / "none.dat").string())) << error;
}

// Packing refuses before either output exists, and a previous pair stays as it was.
TEST(ArchivePackRefuses, WhatTheCatalogueCannotSay)
{
    const std::string badNames[] = {"with blank.txt", "sub dir/x", "cr\r.txt", "lf\n.txt"};
    for (const std::string& bad : badNames) {
        TempDir t;
        WriteBytes(t / "src/a.txt", "a");
        WriteBytes(t / ("src/" + bad), "b");
        WriteBytes(t / "old.cat", "old catalogue");
        const std::string error =
            ErrorOf([&] { EncryptArchive(t / "old.cat", t / "new.dat", t / "src", {}); });
        EXPECT_TRUE(Contains(error, "\"" + bad + "\"")) << error;
        EXPECT_TRUE(Contains(error, "пробел или перевод строки")) << error;
        EXPECT_FALSE(fs::exists(t / "new.dat")) << bad;
        EXPECT_EQ(ReadBytes(t / "old.cat"), "old catalogue");
        EXPECT_EQ(TreeContents(t.path()).size(), 3u) << bad; // no temporary left either
    }

    TempDir t;
    WriteBytes(t / "src/a.txt", "a");
    WriteBytes(t / "src/huge", "");
    fs::resize_file(t / "src/huge", uint64_t(1) << 31); // sparse: takes no disk
    const std::string error = ErrorOf([&] { EncryptArchive(t / "n.cat", t / "n.dat", t / "src", {}); });
    EXPECT_TRUE(Contains(error, "\"huge\"")) << error;
    EXPECT_TRUE(Contains(error, "2 ГБ")) << error;
    EXPECT_FALSE(fs::exists(t / "n.cat"));
    EXPECT_FALSE(fs::exists(t / "n.dat"));

    // One byte less passes the check; the run is stopped at its first pump rather
    // than copying 2 GB.
    fs::resize_file(t / "src/huge", (uint64_t(1) << 31) - 1);
    ArchiveReport stop;
    stop.stopRequested = [] { return true; };
    EXPECT_TRUE(Contains(ErrorOf([&] { EncryptArchive(t / "n.cat", t / "n.dat", t / "src", stop); }), "прервана"));
}

// What packing writes, unpacking reads: a catalogue exactly at the bound packs and
// unpacks back equal, one byte more is refused before any data is copied, naming what
// to shorten, and the old pair stays byte for byte with no temporary beside it.
TEST(ArchivePackRefuses, CatalogueOverTheBoundTheUnpackerTakes)
{
    TempDir t;
    const std::map<std::string, std::string> files = {
        {"a.txt", "abc"}, {"sub/longer_name.bin", PatternBytes(70000, 4)}, {"z", ""}};
    for (const auto& [name, bytes] : files)
        WriteBytes(t / ("src/" + name), bytes);
    // Typed out: the catalogue text as the unpacker will read it.
    const std::string catalogue = "old.dat\r\nsub/longer_name.bin 70000\r\na.txt 3\r\nz 0\r\n";
    const int64_t exact = static_cast<int64_t>(catalogue.size());

    WriteBytes(t / "old.cat", "old catalogue");
    WriteBytes(t / "old.dat", "old data");
    bool reported = false;
    ArchiveReport over;
    over.maxCatalogueSize = exact - 1;
    over.setRange = [&](int64_t) { reported = true; };
    over.setStatus = [&](const std::string&) { reported = true; };
    const std::string error = ErrorOf([&] { EncryptArchive(t / "old.cat", t / "old.dat", t / "src", over); });
    EXPECT_TRUE(Contains(error, std::to_string(exact) + " байт, больше " + std::to_string(exact - 1) + " байт"))
        << error;
    EXPECT_TRUE(Contains(error, "меньше файлов или укоротите их имена")) << error;
    EXPECT_FALSE(reported); // refused while listing, before the data was begun
    EXPECT_EQ(ReadBytes(t / "old.cat"), "old catalogue");
    EXPECT_TRUE(ReadBytes(t / "old.dat") == "old data"); // no dump of 70 KB on failure
    EXPECT_EQ(Listing(t.path()), (std::vector<std::string>{"old.cat", "old.dat", "src"}));

    ArchiveReport atBound;
    atBound.maxCatalogueSize = exact;
    ASSERT_EQ(ErrorOf([&] { EncryptArchive(t / "old.cat", t / "old.dat", t / "src", atBound); }), "");
    EXPECT_EQ(ReadBytes(t / "old.cat"), CipherCatalogue(catalogue));
    EXPECT_EQ(ErrorOf([&] { DecryptArchive(t / "old.cat", t / "old.dat", t / "out", atBound); }), "");
    EXPECT_TRUE(TreeContents(t / "out") == files);

    // The unpacker keeps the same bound: a byte under it, the new pair is refused unread.
    fs::remove_all(t / "out");
    const std::string refused = ErrorOf([&] { DecryptArchive(t / "old.cat", t / "old.dat", t / "out", over); });
    EXPECT_TRUE(Contains(refused, "больше " + std::to_string(exact - 1) + " байт")) << refused;
    EXPECT_FALSE(fs::exists(t / "out"));
}

TEST(ArchivePackRefuses, SameFileForCatalogueAndData)
{
    TempDir t;
    WriteBytes(t / "src/a", "a");
    WriteBytes(t / "pair.bin", "keep");
    for (const fs::path& other : {t / "pair.bin", t / "src/../pair.bin"}) {
        const std::string error = ErrorOf([&] { EncryptArchive(t / "pair.bin", other, t / "src", {}); });
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadBytes(t / "pair.bin"), "keep");
    }
}

TEST(ArchivePackRefuses, UnreadableFolderAndMissingOutputFolder)
{
    TempDir t;
    std::string error = ErrorOf([&] { EncryptArchive(t / "n.cat", t / "n.dat", t / "no_such_folder", {}); });
    EXPECT_TRUE(Contains(error, "Файл не найден")) << error;

    WriteBytes(t / "src/a", "a");
    error = ErrorOf([&] { EncryptArchive(t / "nowhere/n.cat", t / "nowhere/n.dat", t / "src", {}); });
    EXPECT_TRUE(Contains(error, "Файл не найден")) << error;
    EXPECT_FALSE(fs::exists(t / "nowhere"));
}

// Names a Linux folder may hold but the unpacker reads differently: refused before
// either output exists, naming the file.
TEST(ArchivePackRefuses, NamesThatWouldNotUnpackAsThemselves)
{
    struct Case {
        std::string name;
        const char* why;
    };
    const Case cases[] = {
        {"..\\evil", "обратную косую черту"},
        {"a\\b.txt", "обратную косую черту"},
        {"c:notes.txt", "имя диска"},
        {"d:/x.txt", "имя диска"}, // a folder named like a drive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir t;
        WriteBytes(t / "src/a.txt", "a");
        WriteBytes(t / "src" / c.name, "b");
        WriteBytes(t / "old.cat", "old catalogue");
        WriteBytes(t / "old.dat", "old data");
        const std::string error = ErrorOf([&] { EncryptArchive(t / "old.cat", t / "old.dat", t / "src", {}); });
        EXPECT_TRUE(Contains(error, "\"" + c.name + "\"")) << error;
        EXPECT_TRUE(Contains(error, c.why)) << error;
        EXPECT_EQ(ReadBytes(t / "old.cat"), "old catalogue");
        EXPECT_EQ(ReadBytes(t / "old.dat"), "old data");
        EXPECT_EQ(TreeContents(t.path()).size(), 4u); // no temporary left either
    }
}

TEST(ArchiveUnpackRefuses, AFileAndAFolderOfOneNameAreNamedAsSuch)
{
    for (const std::string& catalogue : {std::string("p.dat\r\na 1\r\na/b 1\r\n"), std::string("p.dat\r\na/b 1\r\na 1\r\n")}) {
        SCOPED_TRACE(catalogue);
        TempDir t;
        WritePair(t / "p.cat", t / "p.dat", catalogue, "xy");
        const std::string error = ErrorOf([&] { DecryptArchive(t / "p.cat", t / "p.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, "файл и папка с одним именем")) << error;
        EXPECT_TRUE(Contains(error, "\"a")) << error;
    }
}

// A file where the archive needs a folder: when this run wrote it (an earlier line
// names it, however spelt) the catalogue holds a file and a folder of one name;
// when it stood in the target before, the message says so and leaves it as it was.
TEST(ArchiveUnpackRefuses, AFileInTheWayOfAFolderSaysWhereItCameFrom)
{
    const std::string clash = "в каталоге файл и папка с одним именем";
    const std::string stood = "Файл \"x/a\" уже лежит в папке распаковки там, где в архиве папка; операция остановлена";
    struct Case {
        const char* label;
        std::string listed;                          // the catalogue's file lines
        std::map<std::string, std::string> before;   // the target folder before the run
        std::map<std::string, std::string> after;    // the target folder after it
        std::string words;
    };
    const Case cases[] = {
        {"stood in the target", "x/a/b.txt 1\r\n", {{"x/a", "mine"}}, {{"x/a", "mine"}}, stood},
        {"stood there, an earlier file written", "first.txt 1\r\nx/a/b.txt 1\r\n",
         {{"x/a", "mine"}, {"keep.txt", "k"}}, {{"x/a", "mine"}, {"keep.txt", "k"}, {"first.txt", "f"}}, stood},
        // Lines that hold the name without naming the entry wrote elsewhere.
        {"stood there, similar names listed", "a 1\r\nx/ab 1\r\ny/a 1\r\nx/a/b.txt 1\r\n",
         {{"x/a", "mine"}}, {{"x/a", "mine"}, {"a", "f"}, {"x/ab", "f"}, {"y/a", "f"}}, stood},
        {"written by this run", "x/a 1\r\nx/a/b.txt 1\r\n", {}, {{"x/a", "f"}}, clash},
        {"written over a file of the target", "x/a 1\r\nx/a/b.txt 1\r\n", {{"x/a", "mine"}}, {{"x/a", "f"}}, clash},
        {"written under another spelling", "./x//a 1\r\nx\\a/b.txt 1\r\n", {}, {{"x/a", "f"}}, clash},
        // The file in the way two and three folders above the entry, and at the top.
        {"written by this run, two levels up", "x/a 1\r\nx/a/b/c.txt 1\r\n", {}, {{"x/a", "f"}}, clash},
        {"written by this run, three levels up", "x/a 1\r\nx/a/b/c/d.txt 1\r\n", {}, {{"x/a", "f"}}, clash},
        {"written by this run at the top, two levels up", "a 1\r\na/b/c 1\r\n", {}, {{"a", "f"}}, clash},
        {"stood there, two levels up", "x/a/b/c.txt 1\r\n", {{"x/a", "mine"}}, {{"x/a", "mine"}}, stood},
        {"stood there, three levels up", "x/a/b/c/d.txt 1\r\n", {{"x/a", "mine"}}, {{"x/a", "mine"}}, stood},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        fs::create_directories(t / "out");
        for (const auto& [name, bytes] : c.before)
            WriteBytes(t / ("out/" + name), bytes);
        WritePair(t / "p.cat", t / "p.dat", "p.dat\r\n" + c.listed, std::string(8, 'f'));
        const std::string error = ErrorOf([&] { DecryptArchive(t / "p.cat", t / "p.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, c.words)) << error;
        EXPECT_FALSE(Contains(error, c.words == stood ? clash : "уже лежит")) << error;
        EXPECT_EQ(TreeContents(t / "out"), c.after);
    }
}

// The mirror case, a folder where the archive has a file: made by this run (an earlier
// line names something below it, however spelt) it is the catalogue's clash; one that
// stood in the target before is named as such and left as it was.
TEST(ArchiveUnpackRefuses, AFolderInTheWayOfAFileSaysWhereItCameFrom)
{
    const std::string clash = "в каталоге файл и папка с одним именем";
    const std::string stood = "Папка \"x/a\" уже есть в папке распаковки там, где в архиве файл; операция остановлена";
    struct Case {
        const char* label;
        std::string listed;                        // the catalogue's file lines
        std::vector<std::string> folders;          // folders of the target before the run
        std::map<std::string, std::string> after;  // the target's files after it
        std::string words;
    };
    const Case cases[] = {
        {"stood in the target", "x/a 1\r\n", {"x/a"}, {}, stood},
        {"stood there, similar names listed", "x/ab/c 1\r\nx/a 1\r\n", {"x/a"}, {{"x/ab/c", "f"}}, stood},
        {"stood there with a file in it", "x/a 1\r\n", {"x/a"}, {{"x/a/keep.txt", "k"}}, stood},
        {"made by this run", "x/a/b 1\r\nx/a 1\r\n", {}, {{"x/a/b", "f"}}, clash},
        {"made by this run under another spelling", "./x//a\\b 1\r\nx/a 1\r\n", {}, {{"x/a/b", "f"}}, clash},
        {"made by this run two levels deep", "x/a/b/c 1\r\nx/a 1\r\n", {}, {{"x/a/b/c", "f"}}, clash},
        {"made by this run three levels deep", "x/a/b/c/d 1\r\nx/a 1\r\n", {}, {{"x/a/b/c/d", "f"}}, clash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        fs::create_directories(t / "out");
        for (const std::string& folder : c.folders)
            fs::create_directories(t / "out" / folder);
        if (c.after.count("x/a/keep.txt"))
            WriteBytes(t / "out/x/a/keep.txt", "k");
        WritePair(t / "p.cat", t / "p.dat", "p.dat\r\n" + c.listed, std::string(8, 'f'));
        const std::string error = ErrorOf([&] { DecryptArchive(t / "p.cat", t / "p.dat", t / "out", {}); });
        EXPECT_TRUE(Contains(error, c.words)) << error;
        EXPECT_FALSE(Contains(error, c.words == stood ? clash : "уже есть")) << error;
        EXPECT_EQ(TreeContents(t / "out"), c.after);
        EXPECT_TRUE(fs::is_directory(t / "out/x/a"));
    }
}

// A folder that cannot be made is named itself, not the file that was to go into it:
// the target folder under a file, a folder name too long for the file system (named
// by its start and its end, as every long name in a message), and a file of the
// target standing where a folder deeper down must be.
TEST(ArchiveUnpackRefuses, AFolderThatCannotBeMadeIsNamed)
{
    const std::string longName(256, 'n');
    // "sub/" and 256 letters: the first 80 bytes, "…", the last 53.
    const std::string longShown = "sub/" + std::string(76, 'n') + "\u2026" + std::string(53, 'n');
    struct Case {
        const char* label;
        std::string target;  // below the temporary folder
        std::string listed;  // the failing entry's name
        std::string inTheWay; // a file made first, below the temporary folder
        std::vector<std::string> named; // what the message must hold ({t}: the temporary folder)
        bool entryNamed;
    };
    const Case cases[] = {
        {"target under a file", "block/out", "deep/file.txt", "block",
         {"Не удалось создать папку \"{t}/block/out\": "}, false},
        {"name too long", "out", "sub/" + longName + "/deeper/file.txt", "",
         {"Не удалось создать папку \"" + longShown + "\": Недопустимое имя файла (слишком длинное имя)"}, false},
        {"file in the way", "out", "x/a/b/file.txt", "out/x/a", {"Файл \"x/a\" уже лежит в папке распаковки"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        if (!c.inTheWay.empty())
            WriteBytes(t / c.inTheWay, "in the way");
        WritePair(t / "p.cat", t / "p.dat", "p.dat\r\n" + c.listed + " 1\r\n", "x");
        const std::string error = ErrorOf([&] { DecryptArchive(t / "p.cat", t / "p.dat", t / c.target, {}); });
        for (std::string part : c.named) {
            if (const size_t at = part.find("{t}"); at != std::string::npos)
                part.replace(at, 3, t.path().string());
            EXPECT_TRUE(Contains(error, part)) << error;
        }
        // Only a clash within the catalogue is a reason to quote the entry that needs the folder.
        EXPECT_EQ(Contains(error, "file.txt"), c.entryNamed) << error;
        if (!c.inTheWay.empty()) {
            EXPECT_EQ(ReadBytes(t / c.inTheWay), "in the way");
        }
    }
}

// A FIFO, a folder or a device as either file of the pair is refused at once (the
// run is in a child with a timeout, so a blocking open fails instead of hanging).
TEST(ArchiveUnpackRefuses, SpecialFilesAsThePair)
{
    struct Case {
        const char* label;
        Odd kind;
        bool catalogue;
        const char* words;
    };
    const Case cases[] = {
        {"FIFO catalogue", Odd::Fifo, true, "не обычный файл"},    {"FIFO data", Odd::Fifo, false, "не обычный файл"},
        {"folder catalogue", Odd::Folder, true, "не обычный файл"}, {"folder data", Odd::Folder, false, "не обычный файл"},
        {"device catalogue", Odd::Device, true, "не обычный файл"}, {"huge sparse catalogue", Odd::Huge, true, "больше 1 ГБ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        WritePair(t / "p.cat", t / "p.dat", "p.dat\r\nx 1\r\n", "x");
        fs::path odd = t / (c.catalogue ? "p.cat" : "p.dat");
        fs::remove(odd);
        odd = MakeOdd(c.kind, odd);
        const fs::path cat = c.catalogue ? odd : t / "p.cat";
        const fs::path dat = c.catalogue ? t / "p.dat" : odd;
        const int code = RunInChild([&] {
            const std::string error = ErrorOf([&] { DecryptArchive(cat, dat, t / "out", {}); });
            return Contains(error, c.words) && !fs::exists(t / "out/x") ? 0 : 1;
        });
        EXPECT_NE(code, ChildTimedOut);
        EXPECT_EQ(code, 0);
    }
}

// Packing on a full disk (a file-size limit on a child): whichever file of the new
// pair fails, the old pair stays byte for byte and no temporary file is left.
TEST(ArchivePackRefuses, FullDiskKeepsTheOldPair)
{
    struct Case {
        const char* label;
        int files;
        size_t bytesEach;
    };
    const Case cases[] = {
        {"data file too large", 2, 6000},   // data 12,000 bytes, catalogue small
        {"catalogue too large", 300, 0},    // data empty, catalogue about 9,000 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        for (int i = 0; i < c.files; ++i)
            WriteBytes(t / ("src/a_rather_long_file_name_" + std::to_string(i)), std::string(c.bytesEach, 'x'));
        WriteBytes(t / "old.cat", "old catalogue");
        WriteBytes(t / "old.dat", "old data");
        const int code = RunInChild(
            [&] {
                const std::string error = ErrorOf([&] { EncryptArchive(t / "old.cat", t / "old.dat", t / "src", {}); });
                return error.empty() ? 1 : 0;
            },
            ChildOptions{5000});
        EXPECT_EQ(code, 0);
        EXPECT_EQ(ReadBytes(t / "old.cat"), "old catalogue");
        EXPECT_EQ(ReadBytes(t / "old.dat"), "old data");
        EXPECT_EQ(TreeContents(t.path()).size(), static_cast<size_t>(c.files) + 2); // no temporary left
    }
}

// A name of the new pair that holds a folder, a FIFO or a device once links are
// followed is refused before anything is written, and stays what it was.
TEST(ArchivePackRefuses, PairNamesThatHoldNoFile)
{
    const struct {
        const char* label;
        Odd kind;
        bool catalogue;
        fs::file_type stays;
    } cases[] = {
        {"FIFO as catalogue", Odd::Fifo, true, fs::file_type::fifo},
        {"FIFO as data file", Odd::Fifo, false, fs::file_type::fifo},
        {"folder as data file", Odd::Folder, false, fs::file_type::directory},
        {"link to a device as catalogue", Odd::LinkToDevice, true, fs::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir t;
        WriteBytes(t / "src/a", "a");
        const std::string oddName = c.catalogue ? "p.cat" : "p.dat";
        const fs::path odd = t / oddName;
        MakeOdd(c.kind, odd);
        const int code = RunInChild([&] {
            const std::string error = ErrorOf([&] { EncryptArchive(t / "p.cat", t / "p.dat", t / "src", {}); });
            return Contains(error, "\"" + odd.string() + "\" — не обычный файл") ? 0 : 1;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(fs::symlink_status(odd).type(), c.stays);
        EXPECT_EQ(Listing(t.path()), (std::vector<std::string>{oddName, "src"})); // nothing written
    }
}

// Under a file-size limit the programs' start ignores SIGXFSZ, so a write past the
// limit is an error to report ("Файл слишком велик"), not the end of the program; the
// names being written keep what they held and no temporary is left.
TEST(ArchiveOperations, FileSizeLimitIsAnErrorNotTheEnd)
{
    TempDir t;
    const std::string big = PatternBytes(20000, 3);
    WriteBytes(t / "src/big", big);
    WriteBytes(t / "old.cat", "old catalogue");
    WriteBytes(t / "old.dat", "old data");
    WritePair(t / "p.cat", t / "p.dat", "p.dat\r\nbig " + std::to_string(big.size()) + "\r\n", big);
    WriteBytes(t / "out/big", "old contents");
    ChildOptions limited;
    limited.fileSizeLimit = 8000;
    limited.ignoreFileSizeSignal = false;

    const int packed = RunInChild(
        [&] {
            IgnoreFileSizeSignal();
            const std::string error = ErrorOf([&] { EncryptArchive(t / "old.cat", t / "old.dat", t / "src", {}); });
            return Contains(error, "Файл слишком велик: " + (t / "old.dat").string()) ? 0 : 1;
        },
        limited);
    EXPECT_EQ(packed, 0);
    EXPECT_EQ(ReadBytes(t / "old.cat"), "old catalogue");
    EXPECT_EQ(ReadBytes(t / "old.dat"), "old data");
    EXPECT_EQ(Listing(t.path()), (std::vector<std::string>{"old.cat", "old.dat", "out", "p.cat", "p.dat", "src"}));

    const int unpacked = RunInChild(
        [&] {
            IgnoreFileSizeSignal();
            const std::string error = ErrorOf([&] { DecryptArchive(t / "p.cat", t / "p.dat", t / "out", {}); });
            return Contains(error, "Файл слишком велик: big") ? 0 : 1;
        },
        limited);
    EXPECT_EQ(unpacked, 0);
    EXPECT_EQ(ReadBytes(t / "out/big"), "old contents");
    EXPECT_EQ(Listing(t / "out"), std::vector<std::string>{"big"});
}

} // namespace
} // namespace zv

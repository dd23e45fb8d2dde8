/*
 * Tests for packing a folder into an encrypted catalogue and data pair (EncryptArchive) and
 * unpacking it back (DecryptArchive), using helpers from the crypter fixture. The tests check
 * exact bytes against a golden pair, the order of the catalogue lines, round trips, and limits
 * such as empty input, links, fifos, long names and long paths. Recorder and Journal give each
 * operation an ArchiveReport whose callbacks log what it reported. Those logs pin down the order
 * of progress, status and pump calls, and where a requested stop ends the run.
 */
#include "crypter/archive_engine.h"
#include "crypter/catalogue.h"

#include "crypter/crypter_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

using namespace test;

// Everything an operation reported, in order.
struct Recorder {
    std::vector<std::string> statuses;
    std::vector<int64_t> positions;
    // Stays -1 unless the operation calls setRange, so a missing range call shows up as a
    // mismatch.
    int64_t range = -1;
    int pumps = 0;
    // The lambdas capture this, so the Recorder must outlive every operation given the returned
    // report.
    ArchiveReport Report()
    {
        ArchiveReport r;
        r.setRange = [this](int64_t m) { range = m; };
        r.setPosition = [this](int64_t p) { positions.push_back(p); };
        r.setStatus = [this](const std::string& s) { statuses.push_back(s); };
        r.pump = [this] { ++pumps; };
        return r;
    }
};

TEST(ArchivePack, GoldenPair)
{
    TempDir t;
    WriteBytes(t / "src/x.txt", "abc");
    WriteBytes(t / "src/y.bin", "");
    WriteBytes(t / "src/B/z", "Z");
    std::filesystem::create_directories(t / "out");
    Recorder rec;
    // The folder holds three files, one of them in subfolder B and one empty; the catalogue and
    // data pair is written into out.
    EncryptArchive(t / "out/01.cat", t / "out/01.dat", t / "src", rec.Report());

    const std::vector<uint8_t> goldenCat = {0x0C, 0x0C, 0x10, 0x5B, 0x21, 0x35, 0x4F, 0x49, 0x06, 0x6A, 0x3C,
                                            0x67, 0x79, 0x44, 0x40, 0x33, 0x62, 0x39, 0x36, 0x3B, 0x70, 0x62,
                                            0x5F, 0x59, 0x2D, 0x7B, 0x34, 0x3E, 0x36, 0x79, 0x6A, 0x56, 0x56};
    // Four bytes in all: B/z (1 byte) is packed before x.txt (3 bytes) because subfolders come
    // first, and the empty y.bin adds nothing.
    const std::vector<uint8_t> goldenDat = {0xEF, 0xD4, 0xD7, 0xD6}; // "Z" then "abc"
    const std::string cat = ReadBytes(t / "out/01.cat");
    const std::string dat = ReadBytes(t / "out/01.dat");
    EXPECT_EQ(std::vector<uint8_t>(cat.begin(), cat.end()), goldenCat);
    EXPECT_EQ(std::vector<uint8_t>(dat.begin(), dat.end()), goldenDat);
    // The first catalogue line names the data file by its bare name; each further line is a
    // relative path, a space and a size.
    EXPECT_EQ(CatList, (std::vector<std::string>{"01.dat", "B/z 1", "x.txt 3", "y.bin 0"}));

    // Progress by files, a status per file, the count at the end.
    EXPECT_EQ(rec.range, 3);
    // The range is the file count, 3, with position 0 before the first file and one step after
    // each file.
    EXPECT_EQ(rec.positions, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(rec.statuses, (std::vector<std::string>{"B/z", "x.txt", "y.bin", "3 файлов зашифровано"}));
    // At least one pump after each status and one after each file, so six or more for three files.
    EXPECT_GE(rec.pumps, 6);
    // No temporary file is left beside the pair.
    EXPECT_EQ(TreeContents(t / "out").size(), 2u);
}

TEST(ArchivePack, WalkOrderIsByteWiseWithSubfoldersFirst)
{
    TempDir t;
    // Used as opaque bytes; every byte is at least 0x80, so the name sorts after all ASCII names.
    const std::string cyr = "\xcf\xf0\xe8\xe2\xe5\xf2.txt"; // Windows-1251 bytes, not UTF-8
    for (const std::string& name : {std::string("b.txt"), std::string("a.txt"), std::string("B/z"),
                                     std::string("B/C/deep"), std::string("B/a"), std::string(".hidden"),
                                     std::string("Z.txt"), std::string("e/E/1"), cyr})
        WriteBytes(t / ("src/" + name), name);
    // A folder with no files below it adds no catalogue line.
    std::filesystem::create_directories(t / "src/empty/folder");
    EncryptArchive(t / "p.cat", t / "p.dat", t / "src", {});
    // Folders B and e come before the top-level files, and byte order puts B (0x42) before e
    // (0x65). Below that it puts .hidden (0x2E) before Z.txt (0x5A) before the lowercase names,
    // and the high-byte name last at 6+4=10 bytes.
    EXPECT_EQ(CatList, (std::vector<std::string>{"p.dat", "B/C/deep 8", "B/a 3", "B/z 3", "e/E/1 5", ".hidden 7",
                                                 "Z.txt 5", "a.txt 5", "b.txt 5", cyr + " 10"}));
}

TEST(ArchivePack, RoundTripRestoresEveryByteAndRepacksIdentically)
{
    TempDir t;
    // The sizes sit on both sides of the 65536-byte block size, and the tree includes an empty
    // file, nested folders, a dot name and a non-ASCII name.
    const std::map<std::string, std::string> tree = {
        {"empty.bin", ""},
        {"block.bin", PatternBytes(65536, 1)},
        {"block_and_one.bin", PatternBytes(65537, 2)},
        {"big/three_blocks.bin", PatternBytes(3 * 65536 + 17, 3)},
        {"nested/deeper/small.txt", "hello"},
        {".hidden", "h"},
        {"\xcf\xf0\xe8.txt", PatternBytes(100, 4)},
    };
    for (const auto& [name, bytes] : tree)
        WriteBytes(t / ("src/" + name), bytes);

    EncryptArchive(t / "01.cat", t / "01.dat", t / "src", {});
    size_t total = 0;
    for (const auto& [name, bytes] : tree)
        total += bytes.size();
    // The data file is the plain concatenation length, 0+65536+65537+196625+5+1+100, with no
    // headers or padding.
    EXPECT_EQ(std::filesystem::file_size(t / "01.dat"), total);

    Recorder rec;
    // The output folder unpacked/new does not exist yet, so the unpack has to create the whole
    // chain.
    DecryptArchive(t / "01.cat", t / "01.dat", t / "unpacked/new", rec.Report());
    EXPECT_EQ(TreeContents(t / "unpacked/new"), tree);
    // When unpacking, range and positions count bytes, not files.
    EXPECT_EQ(rec.range, static_cast<int64_t>(total));
    ASSERT_FALSE(rec.positions.empty());
    EXPECT_EQ(rec.positions.back(), static_cast<int64_t>(total));
    EXPECT_TRUE(std::is_sorted(rec.positions.begin(), rec.positions.end()));
    EXPECT_EQ(rec.statuses.back(), "7 файлов дешифровано");

    // Repacking the unpacked tree must give the same data bytes, which shows that the walk order
    // and the contents come back unchanged.
    EncryptArchive(t / "02.cat", t / "01.dat.again", t / "unpacked/new", {});
    EXPECT_EQ(ReadBytes(t / "01.dat.again"), ReadBytes(t / "01.dat"));
    // Same lines but the first, which names the data file.
    std::string a = ReadBytes(t / "01.cat");
    std::string b = ReadBytes(t / "02.cat");
    // CryptCatBuffer works on the buffer in place. After it runs, each text is compared from its
    // first newline on, because only the first line differs, 01.dat against 01.dat.again.
    CryptCatBuffer(reinterpret_cast<uint8_t*>(a.data()), a.size());
    CryptCatBuffer(reinterpret_cast<uint8_t*>(b.data()), b.size());
    EXPECT_EQ(a.substr(a.find('\n')), b.substr(b.find('\n')));
}

TEST(ArchiveUnpack, CopiesInBlocksOf65536AndReportsBytes)
{
    struct Case {
        size_t size;
        std::vector<int64_t> positions;
    };
    // The positions are 0, then one after each full or final block. For 2*65536+5 that gives
    // 65536, 131072 and 131077, and an empty file reports only 0.
    const Case cases[] = {
        {0, {0}},
        {1, {0, 1}},
        {65536, {0, 65536}},
        {65537, {0, 65536, 65537}},
        {2 * 65536 + 5, {0, 65536, 131072, 131077}},
    };
    for (const Case& c : cases) {
        TempDir t;
        const std::string bytes = PatternBytes(c.size, 9);
        // WritePair stores the plain catalogue text given here along with the data bytes. Lines
        // end in CRLF.
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nf " + std::to_string(c.size) + "\r\n", bytes);
        Recorder rec;
        DecryptArchive(t / "a.cat", t / "a.dat", t / "out", rec.Report());
        EXPECT_EQ(rec.positions, c.positions) << c.size;
        EXPECT_EQ(rec.range, static_cast<int64_t>(c.size));
        EXPECT_EQ(ReadBytes(t / "out/f"), bytes) << c.size;
    }
}

TEST(ArchivePack, EmptyFolderGivesOneLineAndEmptyData)
{
    TempDir t;
    std::filesystem::create_directories(t / "src/only/folders");
    Recorder rec;
    // The trailing slash on the source folder must not change the result.
    EncryptArchive(t / "e.cat", t / "e.dat", t / "src/", rec.Report());
    // With no files, the catalogue holds only the data file name line and the data file is empty.
    EXPECT_EQ(ReadBytes(t / "e.cat"), CipherCatalogue("e.dat\r\n"));
    EXPECT_EQ(ReadBytes(t / "e.dat"), "");
    EXPECT_EQ(rec.statuses.back(), "0 файлов зашифровано");
}

TEST(ArchivePack, LeavesOutItsOwnPairAndWhatIsNotAFile)
{
    TempDir t;
    WriteBytes(t / "src/a.txt", "a");
    WriteBytes(t / "outside/secret", "s");
    // One link points to a folder outside the source and another loops back to the source itself;
    // neither is descended into.
    std::filesystem::create_directory_symlink(t / "outside", t / "src/link_to_folder");
    std::filesystem::create_directory_symlink(t / "src", t / "src/loop");
    // A link to a regular file is packed as that file, taking its 1 byte from outside/secret,
    // while the fifo is left out.
    std::filesystem::create_symlink(t / "outside/secret", t / "src/link_to_file");
    ASSERT_EQ(mkfifo((t / "src/fifo").c_str(), 0600), 0);

    // The pair lies inside the folder being packed, and exists from an earlier run.
    EncryptArchive(t / "src/pack.cat", t / "src/pack.dat", t / "src", {});
    EXPECT_EQ(CatList, (std::vector<std::string>{"pack.dat", "a.txt 1", "link_to_file 1"}));
    // A second run, with the previous pack.cat and pack.dat now present in src, must still leave
    // both out and give the same list.
    EncryptArchive(t / "src/pack.cat", t / "src/pack.dat", t / "src", {});
    EXPECT_EQ(CatList, (std::vector<std::string>{"pack.dat", "a.txt 1", "link_to_file 1"}));
    // The data is a.txt then link_to_file, so "a" then "s".
    EXPECT_EQ(ReadBytes(t / "src/pack.dat"), CipherData("as"));
}

TEST(ArchiveUnpack, CatalogueFirstLineIsIgnoredAndTrailingDataUnread)
{
    TempDir t;
    // The catalogue names other.dat and its last line has no CRLF. Data is read from the path
    // passed in, and only the 3 bytes listed are taken; the rest is never read.
    WritePair(t / "a.cat", t / "chosen.dat", "other.dat\r\nx 2\r\ny 1", "xxyTRAILING");
    DecryptArchive(t / "a.cat", t / "chosen.dat", t / "out", {});
    EXPECT_EQ(TreeContents(t / "out"), (std::map<std::string, std::string>{{"x", "xx"}, {"y", "y"}}));
    EXPECT_EQ(CatList, (std::vector<std::string>{"other.dat", "x 2", "y 1"}));
}

TEST(ArchiveUnpack, OverwritesSameNamesKeepsOthersAndAcceptsBackslashes)
{
    TempDir t;
    WriteBytes(t / "out/x", "old contents, longer");
    WriteBytes(t / "out/keep", "keep");
    // Backslashes in an entry act as folder separators, so sub\deep\f lands at sub/deep/f.
    WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nx 3\r\nsub\\deep\\f 2\r\n", "newff");
    DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {});
    EXPECT_EQ(TreeContents(t / "out"),
              (std::map<std::string, std::string>{{"x", "new"}, {"keep", "keep"}, {"sub/deep/f", "ff"}}));
}

TEST(ArchiveUnpack, EmptyCatalogueUnpacksNothing)
{
    TempDir t;
    WriteBytes(t / "a.cat", "");
    WriteBytes(t / "a.dat", "whatever");
    Recorder rec;
    // A zero-byte catalogue has no data-name line and no entries. It is not an error: nothing is
    // written and the count is 0.
    DecryptArchive(t / "a.cat", t / "a.dat", t / "out", rec.Report());
    EXPECT_TRUE(TreeContents(t / "out").empty());
    EXPECT_EQ(rec.statuses.back(), "0 файлов дешифровано");
    EXPECT_TRUE(CatList.empty());
}

TEST(ArchiveUnpack, LinkInsideTheFolderThatStaysInsideIsFollowed)
{
    TempDir t;
    std::filesystem::create_directories(t / "out/real");
    // The relative link alias points to real inside out, so alias/f is written through it into
    // real/f.
    std::filesystem::create_directory_symlink("real", t / "out/alias");
    WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nalias/f 2\r\n", "ok");
    DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {});
    EXPECT_EQ(ReadBytes(t / "out/real/f"), "ok");
}

TEST(ArchiveOperations, StopRequestEndsTheOperationAtTheNextPump)
{
    TempDir t;
    WriteBytes(t / "src/a", "a");
    WriteBytes(t / "src/b", "b");
    ArchiveReport r;
    // Every pump sees a stop request, so the run throws ArchiveError at the first pump.
    r.stopRequested = [] { return true; };
    EXPECT_THROW(EncryptArchive(t / "s.cat", t / "s.dat", t / "src", r), ArchiveError);
    // Nothing of the pair is left behind, not even the catalogue.
    EXPECT_FALSE(std::filesystem::exists(t / "s.cat"));
    EXPECT_FALSE(std::filesystem::exists(t / "s.dat"));
}

// Every report of a run in order, pumps included; asks for a stop from pump stopAt on.
struct Journal {
    std::vector<std::string> events;
    int pumps = 0;
    // Counts pumps from 1, so stopAt 4 first answers true during the fourth pump.
    int stopAt = 0; // 0: never
    ArchiveReport Report()
    {
        ArchiveReport r;
        r.setRange = [this](int64_t m) { events.push_back("range " + std::to_string(m)); };
        r.setPosition = [this](int64_t p) { events.push_back("at " + std::to_string(p)); };
        r.setStatus = [this](const std::string& s) { events.push_back(s); };
        r.pump = [this] {
            ++pumps;
            events.push_back("pump");
        };
        r.stopRequested = [this] { return stopAt > 0 && pumps >= stopAt; };
        return r;
    }
};

// The window stays alive and can be closed during a large file: a pump after each
// status, after every block of a file, and (packing) after every file.
TEST(ArchiveOperations, PumpAfterEveryBlock)
{
    TempDir t;
    const std::string big = PatternBytes(2 * 65536 + 5, 1); // three blocks
    WriteBytes(t / "src/big", big);
    WriteBytes(t / "src/empty", "");
    WriteBytes(t / "src/small", "s");

    Journal pack;
    EncryptArchive(t / "p.cat", t / "p.dat", t / "src", pack.Report());
    // Packing reports files: range 3 and a position after each file. Per the inline notes, big's
    // status pump is followed by block pumps, and the file pump comes after its position.
    EXPECT_EQ(pack.events, (std::vector<std::string>{
                               "range 3", "at 0",                                  //
                               "big", "pump", "pump", "pump", "at 1", "pump",      // status, blocks 1 and 2, file
                               "empty", "pump", "at 2", "pump",                    //
                               "small", "pump", "at 3", "pump",                    //
                               "3 файлов зашифровано"}));

    Journal unpack;
    DecryptArchive(t / "p.cat", t / "p.dat", t / "out", unpack.Report());
    // The range is 131077+0+1 = 131078 bytes. Each block is followed by a position and a pump, and
    // the empty file has only its status pump.
    EXPECT_EQ(unpack.events, (std::vector<std::string>{
                                 "range 131078", "at 0",                                                 //
                                 "big", "pump", "at 65536", "pump", "at 131072", "pump", "at 131077", "pump", //
                                 "empty", "pump",                                                        //
                                 "small", "pump", "at 131078", "pump",                                   //
                                 "3 файлов дешифровано"}));
}

// A stop asked for after the first block of a large file ends the run there: the file
// never appears in part (a file of that name keeps what it held), the files before it
// are complete, and packing leaves neither file of the pair nor a temporary.
TEST(ArchiveOperations, StopInTheMiddleOfAFileLeavesNoPartOfIt)
{
    TempDir t;
    const std::string big = PatternBytes(200000, 2);
    WriteBytes(t / "src/a", "abc");
    WriteBytes(t / "src/big", big);

    Journal pack;
    // Pumps 1 and 2 belong to a (status and file end) and pump 3 to big's status. Pump 4 comes
    // after big's first block and sees the stop.
    pack.stopAt = 4; // "a", its end, "big", its first block
    EXPECT_THROW(EncryptArchive(t / "p.cat", t / "p.dat", t / "src", pack.Report()), ArchiveError);
    EXPECT_EQ(pack.events.back(), "pump");
    EXPECT_EQ(std::count(pack.events.begin(), pack.events.end(), "at 2"), 0); // stopped inside "big"
    // Only src remains in the temp folder: no catalogue, no data, no temporary.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.path()), std::filesystem::directory_iterator()), 1);

    EncryptArchive(t / "p.cat", t / "p.dat", t / "src", {});
    WriteBytes(t / "out/big", "old contents");
    Journal unpack;
    // Unpacking a uses pumps 1 and 2 (status and its one block). Pump 3 is big's status and pump 4
    // comes after its first block, at 3+65536.
    unpack.stopAt = 4; // "a", its block, "big", its first block
    EXPECT_THROW(DecryptArchive(t / "p.cat", t / "p.dat", t / "out", unpack.Report()), ArchiveError);
    EXPECT_EQ(unpack.events.end()[-2], "at 65539");
    // The output keeps the complete a and the older big, and the directory count of 2 shows no
    // temporary was left.
    EXPECT_EQ(TreeContents(t / "out"), (std::map<std::string, std::string>{{"a", "abc"}, {"big", "old contents"}}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t / "out"), std::filesystem::directory_iterator()), 2);
}

// Unpacked files and a packed pair are new files: they get the usual permissions, the
// mask's bits taken away, as any program's new files do; never fewer.
TEST(ArchiveOperations, NewFilesFollowTheMask)
{
    struct Case {
        mode_t mask;
        mode_t expected;
    };
    // The expected mode is 0666 with the mask's bits cleared, for example 0666 & ~027 = 0640.
    for (const Case& c : {Case{022, 0644}, Case{027, 0640}, Case{0, 0666}}) {
        SCOPED_TRACE(c.mask);
        TempDir t;
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\nx 2\r\nsub/y 1\r\n", "xxy");
        const mode_t old = ::umask(c.mask);
        DecryptArchive(t / "a.cat", t / "a.dat", t / "out", {});
        // Packs the tree just unpacked, under the same mask, so the pair's modes can be checked
        // too.
        EncryptArchive(t / "b.cat", t / "b.dat", t / "out", {});
        ::umask(old);
        EXPECT_EQ(TreeContents(t / "out"), (std::map<std::string, std::string>{{"x", "xx"}, {"sub/y", "y"}}));
        for (const char* name : {"out/x", "out/sub/y", "b.cat", "b.dat"}) {
            struct stat st {};
            ASSERT_EQ(::stat((t / name).c_str(), &st), 0) << name;
            EXPECT_EQ(st.st_mode & 07777, c.expected) << name << std::oct << " " << (st.st_mode & 07777);
        }
    }
}

// A name that takes every byte a folder allows (255), and one whose path is at the
// system's limit (4095 bytes before the end mark), unpack byte for byte: the hidden
// temporary beside each still fits its folder and is made relative to it.
TEST(ArchiveUnpack, TheLongestNameAndTheLongestPathUnpack)
{
    constexpr size_t LongestName = 255;
    constexpr size_t LongestPath = 4095;
    TempDir probe;
    // Skips on file systems whose names are shorter than 255 bytes, since the case could not be
    // built there.
    if (::pathconf(probe.path().c_str(), _PC_NAME_MAX) < static_cast<long>(LongestName))
        GTEST_SKIP() << "the temporary folder's file system has shorter names";
    struct Case {
        const char* what;
        size_t folders;   // folders of 200 bytes the catalogue names above the file
        bool atThePathLimit; // the target folder made as deep as the path limit allows
    };
    const Case cases[] = {
        {"longest name in the target folder", 0, false},
        {"longest name below folders the run makes", 3, false},
        {"longest name at the path limit", 0, true},
        {"longest name at the path limit, below folders the run makes", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir t;
        const std::string name(LongestName, 'n');
        std::string entry;
        for (size_t i = 0; i < c.folders; ++i)
            entry += std::string(200, static_cast<char>('a' + i)) + "/";
        entry += name;
        std::filesystem::path out = t / "out";
        if (c.atThePathLimit) {
            // Folders of the target until the file's whole path is exactly at the limit.
            const size_t wanted = LongestPath - 1 - entry.size();
            std::string folder = out.string();
            while (folder.size() < wanted) {
                const size_t left = wanted - folder.size() - 1;
                // Uses all the space left when it is 200 or less. Otherwise it leaves at least 2,
                // so the next round can fit a slash and one character: with 201 left it takes 199,
                // then the next round adds "/d".
                folder += "/" + std::string(left <= 200 ? left : std::min<size_t>(200, left - 2), 'd');
            }
            ASSERT_EQ(folder.size(), wanted);
            out = folder;
            std::filesystem::create_directories(out);
            // Confirms that the whole target path is exactly at the limit before the unpack runs.
            ASSERT_EQ((out / entry).string().size(), LongestPath);
        }
        // 70000 bytes spans two blocks, so the file is written across more than one block at the
        // longest name.
        const std::string bytes = PatternBytes(70000, 7);
        WritePair(t / "a.cat", t / "a.dat", "a.dat\r\n" + entry + " " + std::to_string(bytes.size()) + "\r\n", bytes);
        DecryptArchive(t / "a.cat", t / "a.dat", out, {});
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(out))
            files[e.path().lexically_relative(out).string()] = e.is_regular_file() ? "file" : "other";
        std::map<std::string, std::string> expected;
        std::string folder;
        for (size_t i = 0; i < c.folders; ++i) {
            folder += (i ? "/" : "") + std::string(200, static_cast<char>('a' + i));
            expected[folder] = "other";
        }
        expected[entry] = "file";
        EXPECT_EQ(files, expected); // no temporary left beside
        EXPECT_TRUE(ReadBytes(out / entry) == bytes);
    }
}

} // namespace
} // namespace zv

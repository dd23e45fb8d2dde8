#include "crypter/pair_paths.h"

#include "common/child_process.h"
#include "crypter/crypter_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace zv {
namespace {

namespace fs = std::filesystem;

TEST(PairPaths, AllowedOperations)
{
    // kind: "" not given, "missing", "file", "dir", "fifo", "device" (a link to one);
    // the folder also "full" (holds a hidden file) or "empty". why: words of the
    // reason the status line shows, "" for none.
    const struct {
        const char *cat, *dat, *folder;
        bool checkFolder, decrypt, encrypt;
        const char* why = "";
    } cases[] = {
        {"missing", "missing", "full", true, false, true},
        {"missing", "missing", "empty", true, false, false},
        {"missing", "missing", "missing", true, false, false},
        {"missing", "missing", "empty", false, false, true}, // the folder is looked at only when just chosen
        {"missing", "missing", "file", true, false, false},   // a file is no folder to pack
        {"file", "file", "empty", true, true, false},
        {"file", "file", "missing", true, true, false},
        {"file", "file", "", true, false, false},
        {"file", "missing", "full", true, false, false}, // half a pair: neither, and nothing packed over it
        {"missing", "file", "full", true, false, false},
        {"", "missing", "full", true, false, false},
        // A file of the pair that is no file serves neither operation, and says so.
        {"dir", "file", "full", true, false, false, "Файл каталога — не обычный файл, а папка: \"CAT\""},
        {"dir", "dir", "full", true, false, false, "Файл каталога — не обычный файл, а папка: \"CAT\""},
        {"fifo", "file", "full", true, false, false, "Файл каталога — не обычный файл, а канал: \"CAT\""},
        {"fifo", "", "", true, false, false, "Файл каталога — не обычный файл, а канал: \"CAT\""}, // said at once
        {"missing", "fifo", "full", true, false, false, "Файл данных — не обычный файл, а канал: \"DAT\""},
        {"file", "device", "full", true, false, false, "Файл данных — не обычный файл, а устройство: \"DAT\""},
        {"missing", "device", "", true, false, false, "Файл данных — не обычный файл, а устройство: \"DAT\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cat << " " << c.dat << " " << c.folder << " " << c.checkFolder);
        test::TempDir tmp;
        auto place = [&](const std::string& kind, const std::string& name) -> fs::path {
            const fs::path p = tmp / name;
            if (kind.empty())
                return {};
            if (kind == "file")
                std::ofstream(p) << "x";
            else if (kind == "dir" || kind == "empty")
                fs::create_directories(p);
            else if (kind == "fifo")
                EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
            else if (kind == "device")
                fs::create_symlink("/dev/null", p);
            else if (kind == "full") {
                fs::create_directories(p);
                std::ofstream(p / ".hidden") << "x";
            }
            return p;
        };
        const fs::path cat = place(c.cat, "one.cat"), dat = place(c.dat, "two.dat"), folder = place(c.folder, "f");
        const PairOperations ops = AllowedOperations(cat, dat, folder, c.checkFolder);
        EXPECT_EQ(ops.Decrypt, c.decrypt);
        EXPECT_EQ(ops.Encrypt, c.encrypt);
        std::string why = c.why;
        for (const auto& [mark, path] : {std::pair{"CAT", cat}, std::pair{"DAT", dat}})
            if (const size_t at = why.find(mark); at != std::string::npos)
                why.replace(at, 3, path.string());
        EXPECT_EQ(ops.Reason, why);
    }
}

// A file of the pair that cannot be read, or cannot even be looked at, is named with
// the system's reason. Run as an unprivileged user in a child, since root reads all.
TEST(PairPaths, UnreadableFileSaysWhy)
{
    test::TempDir tmp;
    fs::permissions(tmp.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    std::ofstream(tmp / "locked.cat") << "x";
    fs::permissions(tmp / "locked.cat", fs::perms::none);
    fs::create_directories(tmp / "shut");
    std::ofstream(tmp / "shut/01.dat") << "x";
    fs::permissions(tmp / "shut", fs::perms::owner_all);
    const int code = test::RunInChild([&] {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        const fs::path cat = tmp / "locked.cat", dat = tmp / "shut/01.dat", folder = tmp.path();
        PairOperations ops = AllowedOperations(cat, tmp / "none.dat", folder, false);
        if (ops.Decrypt || ops.Encrypt ||
            ops.Reason != "Файл каталога не читается (Доступ к файлу запрещён): \"" + cat.string() + "\"")
            return 11;
        ops = AllowedOperations(tmp / "none.cat", dat, folder, false);
        if (ops.Decrypt || ops.Encrypt ||
            ops.Reason != "Файл данных недоступен (Доступ к файлу запрещён): \"" + dat.string() + "\"")
            return 12;
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST(PairPaths, PartnerPath)
{
    const struct {
        const char *path, *ext, *partner;
    } cases[] = {
        {"/game/01.cat", ".dat", "/game/01.dat"},
        {"/game/01.dat", ".cat", "/game/01.cat"},
        {"/v1.0/noext", ".dat", "/v1.0/noext.dat"}, // a dot in a folder name is no extension
        {"/a/b.tar.cat", ".dat", "/a/b.tar.dat"},   // only the last extension
        {"/a/.cat", ".dat", "/a/.dat"},
        {"/a/name.", ".dat", "/a/name.dat"},
        {"01.cat", ".dat", "01.dat"},
        {"noext", ".dat", "noext.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PartnerPath(c.path, c.ext), c.partner) << c.path;
}

} // namespace
} // namespace zv

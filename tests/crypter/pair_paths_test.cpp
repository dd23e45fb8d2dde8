#include "crypter/pair_paths.h"

#include "crypter/crypter_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zv {
namespace {

namespace fs = std::filesystem;

TEST(PairPaths, AllowedOperations)
{
    // kind: "" not given, "missing", "file", "dir"; the folder also "full" (holds a
    // hidden file) or "empty".
    const struct {
        const char *cat, *dat, *folder;
        bool checkFolder, decrypt, encrypt;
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
        {"dir", "file", "full", true, false, false},
        {"", "missing", "full", true, false, false},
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
    }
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

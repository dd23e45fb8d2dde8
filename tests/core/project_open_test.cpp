/*
 * Writes each case's bytes to a temporary file, opens it with OpenProjectEitherVersion and checks
 * three results: whether the open succeeded, whether it reported the older layout, and which error
 * key came back. Before each open the target model gets a sector at (7, 7). A successful open must
 * therefore clear that sector and set the file name, and a failed one must leave both as they
 * were. Both valid files describe a 20 x 15 map with one sector at (1, 2), so the same checks hold
 * for either layout.
 */
#include "editor/core/project_open.h"

#include "editor/core/map_model.h"
#include "core/project_bytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace zv {
namespace {

using test::Bytes;

// A 20 x 15 map with one Varnek sector at (1, 2), in either version's layout.
std::string Version25File()
{
    MapModel m;
    m.MapWidth = 20;
    m.MapHeight = 15;
    m.Settings.SaveShipsTable = false;
    m.SectorTable[1][2].Race = 3;
    // The current layout comes from SaveProject itself, so this case follows whatever that writer
    // emits.
    return SaveProject(m, 44);
}

// The magic, the version bytes 2 and 3, two zero bytes, then width and height as 32-bit values.
std::string Version23Header() { return Bytes().Raw("ZvME").U8(2).U8(3).U8(0).U8(0).I32(20).I32(15).str(); }

std::string Version23File()
{
    Bytes b;
    b.Raw(Version23Header()).Zeros(385);
    // One 32-bit mask per row of the 15-row map. Only row 2 holds bit 1 (value 2), marking column
    // 1, so the mask names just the sector at (1, 2).
    for (int r = 0; r < 15; ++r)
        b.U32(r == 2 ? 1u << 1 : 0u);
    b.Field("Old", 961).I32(0).U8(3).Zeros(990 - 966);
    return b.str();
}

// One table row: the bytes on disk, whether the open should succeed, the expected OldVersion flag,
// and the expected error key.
struct OpenCase {
    const char* name;
    std::optional<std::string> bytes; // none: no file at all
    bool opens;
    bool old;
    const char* key; // the reason shown; "" with opens == false means a system message
};

TEST(OpenProjectEitherVersion, TakesEitherVersionAndReportsTheUsefulReason)
{
    // A bad magic or an empty file gives WrongFmt, while the right magic with an unknown version
    // gives WrongVersion. The two cut-short files get Damaged from whichever loader recognised
    // their version.
    const OpenCase cases[] = {
        {"version 2.5", Version25File(), true, false, ""},
        {"version 2.3", Version23File(), true, true, ""},
        // The 2.5 loader only sees another version; the 2.3 loader knows it is cut short.
        {"damaged 2.3", Version23Header() + std::string(100, '\0'), false, false, "Damaged"},
        // Here the 2.3 loader only sees another version.
        {"damaged 2.5", Version25File().substr(0, 40), false, false, "Damaged"},
        {"neither version", Bytes().Raw("ZvME").U8(9).U8(9).U8(0).U8(0).str(), false, false, "WrongVersion"},
        {"not a map", std::string("hello, world"), false, false, "WrongFmt"},
        {"empty file", std::string(), false, false, "WrongFmt"},
        {"missing file", std::nullopt, false, false, ""},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.zvm"));
        // With no bytes, nothing is written, so the path inside the fresh temporary folder does
        // not exist.
        if (c.bytes) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(c.bytes->data(), static_cast<qint64>(c.bytes->size())),
                      static_cast<qint64>(c.bytes->size()));
        }
        auto m = std::make_unique<MapModel>();
        m->SectorTable[7][7].Race = 5; // the map open before

        const EitherVersionOpen r = OpenProjectEitherVersion(*m, path);
        // Failed() is negated so that it can be compared with the opens column directly.
        EXPECT_EQ(!r.Error.Failed(), c.opens);
        EXPECT_EQ(r.OldVersion, c.old);
        EXPECT_EQ(r.Error.Key, c.key);
        if (c.opens) {
            EXPECT_EQ(m->SectorTable[1][2].Race, 3);
            // A successful open replaces the whole model, so the earlier sector at (7, 7) is back
            // to 0.
            EXPECT_EQ(m->SectorTable[7][7].Race, 0);
            EXPECT_EQ(m->ProjectFileName, path.toStdString());
        } else {
            EXPECT_EQ(m->SectorTable[7][7].Race, 5);
            EXPECT_TRUE(m->ProjectFileName.empty());
            // A failure with an empty key carries its reason only in Text, which must then be
            // non-empty.
            if (c.key[0] == '\0') {
                EXPECT_FALSE(r.Error.Text.isEmpty());
            }
        }
    }
}

} // namespace
} // namespace zv

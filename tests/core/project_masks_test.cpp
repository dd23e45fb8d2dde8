// The row masks of a written project name only the sectors inside the map's size: a
// sector left in a row at or beyond MapHeight (or a column at or beyond MapWidth) is
// neither marked nor written, so the file reads back whole.
#include "editor/core/map_model.h"
#include "editor/core/project_file.h"
#include "editor/core/sector_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

#include <gtest/gtest.h>

namespace zv {
namespace {

uint32_t MaskOfRow(const QByteArray& file, int row)
{
    const int at = 17 + 4 * row; // after magic, version, width, height and LangID
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(file[at + i]);
    return v;
}

TEST(ProjectMasks, RowsAndColumnsOutsideTheMapSizeAreNeitherMarkedNorWritten)
{
    const struct {
        int width, height;
    } sizes[] = {{20, 10}, {12, 15}, {1, 1}, {20, 14}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        auto m = std::make_unique<MapModel>();
        NewMap(*m, 7);
        m->Settings.SaveShipsTable = false;
        m->MapWidth = size.width;
        m->MapHeight = size.height;
        // One sector inside, and one in each place just outside and far outside.
        const std::pair<int, int> cells[] = {{0, 0},
                                             {0, size.height},
                                             {0, MaxRows - 1},
                                             {size.width, 0},
                                             {MaxCols - 1, size.height - 1}};
        for (const auto& [col, row] : cells)
            if (MapModel::InTable(col, row))
                m->SectorTable[col][row].Race = 3;
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath("map.zvm");
        ASSERT_TRUE(SaveProjectFile(*m, path, 7).isEmpty());

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        std::array<uint32_t, MaxRows> expected{};
        int written = 0;
        for (int col = 0; col < size.width; ++col)
            for (int row = 0; row < size.height; ++row)
                if (m->SectorTable[col][row].Race != 0) {
                    expected[static_cast<size_t>(row)] |= 1u << col;
                    ++written;
                }
        ASSERT_LT(written, 5); // some sector was left outside
        for (int row = 0; row < MaxRows; ++row)
            EXPECT_EQ(MaskOfRow(bytes, row), expected[static_cast<size_t>(row)]) << "row " << row;
        // Empty object blocks take no room beyond their record.
        EXPECT_EQ(bytes.size(), ProjectHeaderSize + written * SectorRecSize);

        auto back = std::make_unique<MapModel>();
        ASSERT_FALSE(OpenProject(*back, path).Failed());
        EXPECT_EQ(back->SectorTable[0][0].Race, 3);
        for (const auto& [col, row] : cells) {
            if (MapModel::InTable(col, row)) {
                EXPECT_EQ(back->SectorTable[col][row].Race, col < size.width && row < size.height ? 3 : 0)
                    << col << "," << row;
            }
        }
    }
}

} // namespace
} // namespace zv

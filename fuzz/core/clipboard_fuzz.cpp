// Feeds arbitrary bytes to the sector clipboard's paste. A payload that is accepted
// must paste, copy back out and parse again to the same sector.
#include "editor/core/sector_clipboard.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static auto model = std::make_unique<zv::MapModel>();
    const int col = size % zv::MaxCols;
    const int row = (size / zv::MaxCols) % zv::MaxRows;
    if (!zv::PasteSectorBytes(*model, col, row, bytes))
        return 0;
    zv::SectorPayload again;
    if (!zv::ParseSectorPayload(zv::BuildSectorPayload(*model, col, row), again))
        std::abort();
    if (!(again.Rec == model->SectorTable[col][row]) || !(again.Block == model->ObjectTable[col][row])
        || !(again.Text == model->SectorTexts[col][row]))
        std::abort();
    return 0;
}

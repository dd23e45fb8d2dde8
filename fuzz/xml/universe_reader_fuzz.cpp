// Feeds arbitrary bytes to the universe XML reader and reads every cell of the map,
// as the universe import does, into a staging model.
#include "editor/core/map_model.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zv::UniverseReader reader;
    if (!reader.OpenFromBytes(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    auto model = std::make_unique<zv::MapModel>();
    zv::ReadUniverseIntoMap(reader, *model);
    return 0;
}

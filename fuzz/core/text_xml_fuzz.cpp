// Feeds arbitrary bytes to the text XML reader: open, then the pages and ids the
// program asks for plus a few taken from the input itself.
#include "editor/core/text_xml.h"

#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zv::TextXml xml;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!xml.OpenFromBytes(bytes))
        return 0;
    int32_t extra = 0;
    if (size >= 4)
        std::memcpy(&extra, data, 4);
    for (int page : {7, 17, 19, extra}) {
        xml.FindTextPage(page);
        for (int id : {0, 1, 3, 5, 55, 2013, 1020101, 1030101, -1, extra})
            (void)xml.LookupText(id);
    }
    for (size_t i = 0; i < xml.LineCount(); ++i)
        (void)xml.Line(i);
    return 0;
}

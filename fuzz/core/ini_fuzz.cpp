// Feeds arbitrary bytes to the INI reader and reads every section and key back, as
// the language files and the information file are read.
#include "editor/core/ini_file.h"
#include "editor/core/language.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zv::IniFile ini;
    ini.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& section : ini.Sections())
        for (const std::string& key : ini.Keys(section)) {
            (void)ini.Text(section, key);
            (void)ini.Raw(section, key);
        }
    (void)ini.Text("Additional", "Error");
    zv::TLanguageRec rec;
    (void)zv::Language::ReadLanguageRec(ini, rec);
    return 0;
}

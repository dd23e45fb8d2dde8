// Trimming of 8-bit text lines as the game's files and our INI files need it: blanks
// and control characters (every byte up to 0x20) go at both ends.
#pragma once

#include <string_view>

namespace zv {

inline bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

inline std::string_view TrimBlanks(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlankOrControl(s[b]))
        ++b;
    while (e > b && IsBlankOrControl(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

} // namespace zv

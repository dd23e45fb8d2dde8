// Trimming of 8-bit text lines as the game's files and our INI files need it: blanks
// and control characters (every byte up to 0x20) go at both ends. And the one-line
// form of a text that must not break a line of a file.
#pragma once

#include <string>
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

// Every line break (CR LF, LF or a lone CR) becomes one blank. The information file
// holds one value per line, and the map's author and comment are one-line texts, so no
// text can start a line of its own.
inline std::string OneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF that follows gives the one blank
        out.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    return out;
}

} // namespace zv

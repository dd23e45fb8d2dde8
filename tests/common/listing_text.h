// Splits the listings that table tests type out as text: pieces between separators,
// blanks trimmed at both ends.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace zv::test {

// keepEmpty: an empty piece stays in the list (a column left blank), else it is dropped.
inline std::vector<std::string> SplitTrimmed(const std::string& s, char sep, bool keepEmpty = true)
{
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) {
        const auto b = cur.find_first_not_of(' ');
        const auto e = cur.find_last_not_of(' ');
        if (b != std::string::npos)
            out.push_back(cur.substr(b, e - b + 1));
        else if (keepEmpty)
            out.emplace_back();
    }
    return out;
}

} // namespace zv::test

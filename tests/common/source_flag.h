// The flag by which a program holding the test files of one folder runs one file.
#pragma once

#include <string_view>
#include <vector>

namespace zv::test {

// Takes --zv_source=<file name> out of the arguments (ARGC and ARGV are updated, the
// list stays null-terminated) and returns the file name, or an empty view.
inline std::string_view TakeSourceFlag(int& argc, char** argv)
{
    constexpr std::string_view Flag = "--zv_source=";
    std::string_view source;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i > 0 && arg.starts_with(Flag))
            source = arg.substr(Flag.size());
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return source;
}

// Whether PATH (a __FILE__) names the file FILE: the same path, or FILE after a '/'.
inline bool SameSourceFile(std::string_view path, std::string_view file)
{
    return path == file
        || (path.size() > file.size() && path.ends_with(file) && path[path.size() - file.size() - 1] == '/');
}

constexpr int NoSourceFile = -1;
constexpr int TwoSourceFiles = -2;

// The place in PATHS of the one path that names FILE; NoSourceFile when none does (or
// FILE is empty), TwoSourceFiles when more than one does: which tests ran would then be
// left to chance.
inline int FindSourceFile(const std::vector<std::string_view>& paths, std::string_view file)
{
    int found = NoSourceFile;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (file.empty() || !SameSourceFile(paths[i], file))
            continue;
        if (found != NoSourceFile)
            return TwoSourceFiles;
        found = static_cast<int>(i);
    }
    return found;
}

} // namespace zv::test

// The process's own memory figures, for tests and benchmarks that bound what a
// reader may hold: a value in kB from /proc/self/status ("VmRSS", "VmHWM").
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zv::test {

// -1 when the key is not there (or the file cannot be read).
inline long ProcStatusKb(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    const size_t len = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, len) == 0 && line[len] == ':')
            kb = std::strtol(line + len + 1, nullptr, 10);
    std::fclose(f);
    return kb;
}

} // namespace zv::test

// Both programs ignore SIGXFSZ from their first line on: under a file-size limit
// (ulimit -f) a write past it then fails with EFBIG and is reported like a full disk,
// instead of ending the program with unsaved work and a temporary left behind.
#pragma once

#include <csignal>

namespace zv {

inline void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zv

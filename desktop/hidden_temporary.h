// The hidden temporary file both programs write before they rename it over a file they
// replace (the editor's saves, Catvault's unpacked files and archive pair). A name
// may already use every byte its folder allows, and its path may be at the system's
// limit, so the temporary is named to fit the folder and made relative to the open
// folder, never by a path longer than the target's. Plain POSIX: no Qt.
#pragma once

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace zv {

// Where the random tails come from: the generator below unless this is set. A test
// sets it to make the first tries land on names that are taken, which chance never does.
using TemporaryTailSource = uint32_t (*)();
inline TemporaryTailSource& HiddenTemporaryTails()
{
    static TemporaryTailSource source = nullptr;
    return source;
}

// Makes a new file in the open folder dir, beside name, and opens it for writing:
// "." + as much of name as fits + "." + six random characters, no longer than the
// folder's longest name. It is never a name that exists (nor a link), nor one of avoid
// (the other names a set of files is about to take). Returns the descriptor and sets
// temp to the name; on failure returns -1 with errno set, and temp is empty.
inline int CreateHiddenTemporary(int dir, const std::string& name, mode_t mode, std::string& temp,
                                 const std::vector<std::string>& avoid = {})
{
    constexpr size_t marks = 8; // the dots before and after the part of name, the random tail
    long longest = ::fpathconf(dir, _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    const size_t kept = static_cast<size_t>(longest) > marks ? static_cast<size_t>(longest) - marks : 0;
    const std::string stem = "." + name.substr(0, kept) + ".";
    static std::minstd_rand random(std::random_device{}());
    for (int attempt = 0;; ++attempt) {
        temp = stem;
        const TemporaryTailSource tails = HiddenTemporaryTails();
        for (uint32_t r = tails ? tails() : static_cast<uint32_t>(random()), i = 0; i < 6; ++i, r /= 32)
            temp += "abcdefghijklmnopqrstuvwxyz012345"[r % 32];
        int fd = -1;
        if (std::find(avoid.begin(), avoid.end(), temp) != avoid.end())
            errno = EEXIST;
        else
            fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST || attempt == 100) {
            const int err = errno;
            temp.clear();
            errno = err;
            return -1;
        }
    }
}

} // namespace zv

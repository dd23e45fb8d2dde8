// Feeds arbitrary catalogues and data files to the catalogue reader and to unpacking
// into a scratch folder, and stops the run if anything lands outside the target
// folder or the pair being read changes.
//
// Input: two bytes (little-endian) giving the length of the plain catalogue text,
// the text, then the plain data; both are ciphered here, so the fuzzer works on text.
#include "crypter/archive_engine.h"
#include "crypter/catalogue.h"
#include "crypter/ciphers.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every input writes a pair, unpacks it and looks at what changed, so the file work
// around the engine is done with few system calls and buffers on the stack: the
// library's directory and file streams take a heap buffer of 8 to 32 KB each, and
// under AddressSanitizer those, with a whole new scratch tree per input, were about
// half the time of a run.

// The scratch folder, made once per process and removed at exit:
//   run/a.cat, run/a.dat  the pair being read
//   run/outside/          stays empty
//   run/target/into/      what the input unpacks to, removed after each input
struct Scratch {
    fs::path root;
    fs::path run;
    fs::path cat;
    fs::path dat;
    fs::path into;
    int runFd = -1;
    int outsideFd = -1;
    int targetFd = -1;
};

int OpenFolder(int at, const char* name)
{
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        std::abort();
    return fd;
}

// Held by pointer so it outlives every static destructor that could run before the
// exit handler.
const Scratch& Folders()
{
    static const Scratch* const s = [] {
        // A memory-backed folder where there is one: a disk would make the file
        // system the whole cost.
        std::error_code ec;
        const fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        std::string pattern = (base / "catvault_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        auto* r = new Scratch;
        r->root = pattern;
        r->run = r->root / "run";
        r->cat = r->run / "a.cat";
        r->dat = r->run / "a.dat";
        r->into = r->run / "target" / "into";
        fs::create_directories(r->run / "outside");
        fs::create_directories(r->run / "target");
        r->runFd = OpenFolder(AT_FDCWD, r->run.c_str());
        r->outsideFd = OpenFolder(r->runFd, "outside");
        r->targetFd = OpenFolder(r->runFd, "target");
        std::atexit([] {
            std::error_code e;
            fs::remove_all(s->root, e);
        });
        return r;
    }();
    return *s;
}

// Calls visit(name, type) for each name in the open folder but "." and ".." until it
// returns false; false when it was stopped.
template <class Visit>
bool EachName(int folder, Visit visit)
{
    alignas(dirent64) char buffer[2048];
    while (true) {
        const ssize_t n = ::getdents64(folder, buffer, sizeof buffer);
        if (n < 0)
            std::abort();
        if (n == 0)
            return true;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
            at += e->d_reclen;
            const std::string_view name(e->d_name);
            if (name != "." && name != ".." && !visit(name, e->d_type))
                return false;
        }
    }
}

std::vector<std::string> Names(int folder)
{
    ::lseek(folder, 0, SEEK_SET);
    std::vector<std::string> names;
    EachName(folder, [&](std::string_view name, unsigned char) {
        names.emplace_back(name);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

// Removes name (a file, or a folder with all below it) from the open folder. A
// catalogue can nest folders thousands deep, so this walks down and back up through
// ".." holding one handle, where a recursive walk would hold one per level.
void RemoveTree(int parent, const char* name)
{
    int current = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (current < 0) {
        if (errno != ENOENT && ::unlinkat(parent, name, 0) != 0)
            std::abort();
        return;
    }
    size_t depth = 0;
    while (true) {
        // Files go; an empty folder goes; the first folder that is not empty is
        // entered. A folder found empty is left for its parent to remove.
        int below = -1;
        EachName(current, [&](std::string_view entry, unsigned char type) {
            const std::string n(entry);
            if (type != DT_DIR && ::unlinkat(current, n.c_str(), 0) == 0)
                return true;
            if (::unlinkat(current, n.c_str(), AT_REMOVEDIR) == 0)
                return true;
            if (errno != ENOTEMPTY && errno != EEXIST)
                std::abort();
            below = OpenFolder(current, n.c_str());
            return false;
        });
        if (below >= 0) {
            ::close(current);
            current = below;
            ++depth;
            continue;
        }
        if (depth == 0)
            break;
        below = OpenFolder(current, "..");
        ::close(current);
        current = below;
        --depth;
    }
    ::close(current);
    if (::unlinkat(parent, name, AT_REMOVEDIR) != 0)
        std::abort();
}

void Write(const fs::path& p, const std::string& bytes)
{
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0)
        std::abort();
}

// The file holds exactly these bytes (and is still a file, not a link).
bool Holds(const fs::path& p, const std::string& bytes)
{
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // One byte more than expected shows a file that grew.
    std::string back(bytes.size() + 1, '\0');
    size_t got = 0;
    ssize_t n = 0;
    while (got < back.size() && (n = ::read(fd, back.data() + got, back.size() - got)) > 0)
        got += static_cast<size_t>(n);
    ::close(fd);
    back.resize(got);
    return n >= 0 && back == bytes;
}

void CheckParser(const std::string& text)
{
    const std::vector<std::string> lines = zv::SplitCatalogueLines(text);
    // The one-buffer list the unpacker keeps must cut exactly the same lines.
    if (!(zv::CatalogueLines::FromText(std::string(text)) == lines))
        std::abort();
    for (const std::string& line : lines) {
        if (line.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
            std::abort();
        const zv::CatalogueEntry e = zv::ParseCatalogueLine(line);
        if (e.name.find(' ') != std::string::npos)
            std::abort();
        const zv::EntryPath p = zv::SplitEntryName(e.name);
        if (p.ok == p.parts.empty())
            std::abort();
        for (const std::string& part : p.parts)
            if (part.empty() || part == "." || part == ".." || part.find_first_of("/\\") != std::string::npos)
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    size_t catLength = data[0] | (size_t(data[1]) << 8);
    catLength = std::min(catLength, size - 2);
    std::string text(reinterpret_cast<const char*>(data + 2), catLength);
    std::string plain(reinterpret_cast<const char*>(data + 2 + catLength), size - 2 - catLength);
    CheckParser(text);

    const Scratch& s = Folders();
    zv::CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    zv::CryptDatBuffer(reinterpret_cast<uint8_t*>(plain.data()), plain.size());
    Write(s.cat, text);
    Write(s.dat, plain);

    try {
        zv::DecryptArchive(s.cat, s.dat, s.into, {});
    } catch (const zv::ArchiveError&) {
    }

    // Nothing beside the target folder may have appeared or changed.
    static const std::vector<std::string> pair = {"a.cat", "a.dat", "outside", "target"};
    if (Names(s.runFd) != pair || !Names(s.outsideFd).empty())
        std::abort();
    if (!Holds(s.cat, text) || !Holds(s.dat, plain))
        std::abort();
    const std::vector<std::string> inTarget = Names(s.targetFd);
    if (inTarget.size() > 1 || (inTarget.size() == 1 && inTarget[0] != "into"))
        std::abort();
    RemoveTree(s.targetFd, "into");
    return 0;
}

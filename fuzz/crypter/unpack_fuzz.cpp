// Feeds arbitrary catalogues and data files to the catalogue reader and to unpacking
// into a scratch folder, and stops the run if anything lands outside the target
// folder or the pair being read changes.
//
// Input: two bytes (little-endian) giving the length of the plain catalogue text,
// the text, then the plain data; both are ciphered here, so the fuzzer works on text.
#include "crypter/archive_engine.h"
#include "crypter/catalogue.h"
#include "crypter/ciphers.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Made once per process and removed at exit; held by pointer so it outlives every
// static destructor that could run before the exit handler.
const fs::path& Scratch()
{
    static const fs::path* const root = [] {
        // A memory-backed folder where there is one: every input writes a pair and
        // unpacks it, and a disk would make the file system the whole cost.
        std::error_code ec;
        const fs::path base = access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path(ec);
        std::string pattern = (base / "catvault_fuzz_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return new fs::path(pattern);
    }();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*root, ec);
        });
        return true;
    }();
    (void)cleanup;
    return *root;
}

void Write(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

    const fs::path run = Scratch() / "run";
    std::error_code ec;
    fs::remove_all(run, ec);
    fs::create_directories(run / "outside");
    fs::create_directories(run / "target");
    zv::CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    zv::CryptDatBuffer(reinterpret_cast<uint8_t*>(plain.data()), plain.size());
    Write(run / "a.cat", text);
    Write(run / "a.dat", plain);

    try {
        zv::DecryptArchive(run / "a.cat", run / "a.dat", run / "target/into", {});
    } catch (const zv::ArchiveError&) {
    }

    // Nothing beside the target folder may have appeared or changed.
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(run)) {
        (void)e;
        ++entries;
    }
    if (entries != 4 || !fs::is_empty(run / "outside"))
        std::abort();
    if (Read(run / "a.cat") != text || Read(run / "a.dat") != plain)
        std::abort();
    for (const auto& e : fs::directory_iterator(run / "target"))
        if (e.path().filename() != "into")
            std::abort();
    return 0;
}

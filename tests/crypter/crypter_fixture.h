// Small helpers the archive engine tests share: a temporary folder that cleans up
// after itself, whole-file reads and writes, and an archive pair built by hand.
#pragma once

#include "crypter/ciphers.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace zv::test {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "catvault_test_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline void WriteBytes(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Deterministic bytes that differ from file to file and from block to block.
inline std::string PatternBytes(size_t n, uint32_t seed)
{
    std::string s(n, '\0');
    uint32_t x = seed * 2654435761u + 1u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        s[i] = static_cast<char>(x & 0xFF);
    }
    return s;
}

inline std::string CipherCatalogue(std::string text)
{
    CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    return text;
}

inline std::string CipherData(std::string data)
{
    CryptDatBuffer(reinterpret_cast<uint8_t*>(data.data()), data.size());
    return data;
}

// Writes a pair whose plain catalogue text and plain data are given.
inline void WritePair(const fs::path& cat, const fs::path& dat, const std::string& catalogueText,
                      const std::string& plainData)
{
    WriteBytes(cat, CipherCatalogue(catalogueText));
    WriteBytes(dat, CipherData(plainData));
}

// Every regular file below root, by relative path, with its contents.
inline std::map<std::string, std::string> TreeContents(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = ReadBytes(e.path());
    }
    return files;
}

} // namespace zv::test

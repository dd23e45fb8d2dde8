// Catvault's engine: unpacks a game archive pair (catalogue + data file) into a folder
// tree and packs a folder tree back into a pair. GUI-free; the window (or a test, or
// the benchmark) watches an operation through the callbacks of ArchiveReport.
#pragma once

#include "crypter/catalogue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zv {

// Why an operation stopped; the text is meant for the user as it stands. Files
// written before the failure stay where they are.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest catalogue file either operation takes. The unpacker refuses a larger
// one unread, so the packer refuses to write one: a pair it made always reads back.
constexpr int64_t MaxCatalogueSize = int64_t(1) << 30;

// How an operation reports while it runs. Every callback may be left empty.
struct ArchiveReport {
    std::function<void(int64_t maximum)> setRange; // progress runs 0..maximum
    std::function<void(int64_t position)> setPosition;
    // Bytes as named on disk; a long name comes shortened by ShownName, once.
    std::function<void(const std::string& text)> setStatus;
    std::function<void()> pump;                             // let the window breathe
    std::function<bool()> stopRequested;                    // asked after every pump
    // Lowered by tests, so a catalogue at the bound needs no gigabyte of names.
    int64_t maxCatalogueSize = MaxCatalogueSize;
};

// The lines of the last catalogue read or written (line 1 names the data file). It
// outlives the operations: unpacking replaces it once the catalogue is read, packing
// once the new pair is in place.
extern CatalogueLines CatList;

// Appends every regular file below Path, walked in byte-wise name order, each
// folder's subfolders' files before its own. Symbolic links to folders are not
// followed; FIFOs, sockets and devices are skipped.
void CollectFiles(const std::filesystem::path& path, std::vector<std::filesystem::path>& fileList);

// Unpacks catPath + datPath into folder (created when missing). Each file is written
// beside its name and renamed over it, so a link in the folder is replaced, never
// written through; a name holding a folder, a device or a FIFO stops the run. Pumps
// after each file's status and after each block. Throws ArchiveError; a stop or a
// failed write leaves the name being written as it was. A catalogue over
// report.maxCatalogueSize is refused unread.
void DecryptArchive(const std::filesystem::path& catPath, const std::filesystem::path& datPath,
                    const std::filesystem::path& folder, const ArchiveReport& report);

// Packs folder into catPath + datPath. Every file, and the size of the catalogue they
// make (at most report.maxCatalogueSize), is checked before either output is touched;
// both are written to temporary files and renamed into place at the end, so
// a failed packing leaves any previous pair as it was; a name of the pair that holds a
// folder, a device or a FIFO is refused. Pumps after each file's status, between the
// blocks of a large file and after each file. Throws ArchiveError.
void EncryptArchive(const std::filesystem::path& catPath, const std::filesystem::path& datPath,
                    const std::filesystem::path& folder, const ArchiveReport& report);

} // namespace zv

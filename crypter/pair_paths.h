// The rules over the three paths Catvault's window collects (catalogue, data file,
// folder): which operation they allow, and the partner file a chosen one suggests.
// GUI-free; the window applies them after every choice.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zv {

struct PairOperations {
    bool Decrypt = false;
    bool Encrypt = false;
    std::string Reason; // why a chosen file of the pair serves neither; empty when none is odd
};

// Unpacking needs both files of a pair. Packing needs neither to exist, so no archive
// is ever packed over; with checkFolder it also needs the folder to hold something
// (the check is made when the folder was just chosen). Every path must be given.
// A file of the pair that is there but is no regular file once links are followed (a
// folder, a FIFO, a device), cannot be read, or cannot even be looked at allows
// neither operation, and Reason says so, naming the first such file (even while
// another path is still missing).
PairOperations AllowedOperations(const std::filesystem::path& cat, const std::filesystem::path& dat,
                                 const std::filesystem::path& folder, bool checkFolder);

// path with the extension of its file name replaced by ext (".dat"), or ext added when
// the name has none; a dot in a folder name is not an extension. '/' separates.
std::string PartnerPath(std::string_view path, std::string_view ext);

} // namespace zv

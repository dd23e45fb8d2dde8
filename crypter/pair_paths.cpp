#include "crypter/pair_paths.h"

#include <system_error>

namespace zv {

namespace fs = std::filesystem;

namespace {

bool IsFile(const fs::path& p)
{
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

// An unreadable folder counts as empty: there would be nothing to pack from it.
bool HoldsSomething(const fs::path& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return false;
    const fs::directory_iterator it(folder, ec);
    return !ec && it != fs::directory_iterator();
}

} // namespace

PairOperations AllowedOperations(const fs::path& cat, const fs::path& dat, const fs::path& folder, bool checkFolder)
{
    PairOperations ops;
    if (cat.empty() || dat.empty() || folder.empty())
        return ops;
    const bool catFile = IsFile(cat), datFile = IsFile(dat);
    ops.Decrypt = catFile && datFile;
    ops.Encrypt = !catFile && !datFile && (!checkFolder || HoldsSomething(folder));
    return ops;
}

std::string PartnerPath(std::string_view path, std::string_view ext)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    std::string out(path);
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
        out.resize(dot);
    out += ext;
    return out;
}

} // namespace zv

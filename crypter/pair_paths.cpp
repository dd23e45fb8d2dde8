#include "crypter/pair_paths.h"

#include "crypter/catalogue.h"
#include "crypter/io_reason.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Empty when path names a readable regular file or nothing at all. The path comes
// last, so a status line that cuts a long text keeps what is wrong.
std::string WhyUnusable(const fs::path& path, const char* role)
{
    const std::string named = ": \"" + ShownName(path.string()) + "\"";
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : role + (" недоступен (" + IoReason(errno) + ")" + named);
    if (!S_ISREG(st.st_mode))
        return role + NotARegularFile(st.st_mode) + named;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return role + (" не читается (" + IoReason(errno) + ")" + named);
    ::close(fd);
    return {};
}

} // namespace

PairOperations AllowedOperations(const fs::path& cat, const fs::path& dat, const fs::path& folder, bool checkFolder)
{
    PairOperations ops;
    if (!cat.empty())
        ops.Reason = WhyUnusable(cat, "Файл каталога");
    if (ops.Reason.empty() && !dat.empty())
        ops.Reason = WhyUnusable(dat, "Файл данных");
    if (!ops.Reason.empty() || cat.empty() || dat.empty() || folder.empty())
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

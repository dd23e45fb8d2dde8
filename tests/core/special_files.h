// Test helper: things that are not regular files (and a file too large to read), made where a file is expected (a
// settings file, a save target), and a description of what stands at a path, so a test
// can check that nothing replaced or changed them. Device nodes are made inside the
// test's own folder (as root); a real device is never named unless the test runs
// without the rights to replace it.
#pragma once

#include "editor/core/user_file.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace zv::test {
enum class SpecialFile { Folder, Fifo, TooLarge };

inline const char* SpecialFileName(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Folder: return "folder";
    case SpecialFile::Fifo: return "FIFO";
    case SpecialFile::TooLarge: return "file too large";
    }
    return "";
}

// What a reader says of it.
inline UserFileResult SpecialFileError(SpecialFile kind)
{
    return {kind == SpecialFile::TooLarge ? UserFileError::TooLarge : UserFileError::NotRegular, {}};
}

enum class Special { Fifo, Folder, Socket, Device, LinkToDevice, LinkToFifo, LinkToFolder };

struct SpecialCase {
    Special Kind;
    const char* Name;
};

inline constexpr SpecialCase SpecialCases[] = {
    {Special::Fifo, "FIFO"},
    {Special::Folder, "folder"},
    {Special::Socket, "socket"},
    {Special::Device, "device node"},
    {Special::LinkToDevice, "link to a device"},
    {Special::LinkToFifo, "link to a FIFO"},
    {Special::LinkToFolder, "link to a folder"},
};

namespace detail {

inline QByteArray Name(const QString& path) { return QFile::encodeName(path); }

// A character device like the null device, made at path; false without the right to.
inline bool MakeNullDevice(const QString& path)
{
    return ::mknod(Name(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline bool MakeSocket(const QString& path)
{
    const QByteArray name = Name(path);
    sockaddr_un addr {};
    if (name.size() >= static_cast<qsizetype>(sizeof addr.sun_path))
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd); // the socket file stays
    return ok;
}

} // namespace detail

// Makes kind at path; the target of a link goes beside it, named path + ".target".
// False when it cannot be made here (a device node needs root): the caller skips it.
inline bool MakeSpecial(Special kind, const QString& path)
{
    const QString target = path + QStringLiteral(".target");
    auto link = [&](const QString& to) { return QFile::link(to, path); };
    switch (kind) {
    case Special::Fifo: return ::mkfifo(detail::Name(path).constData(), 0600) == 0;
    case Special::Folder: return QDir().mkdir(path);
    case Special::Socket: return detail::MakeSocket(path);
    case Special::Device: return detail::MakeNullDevice(path);
    case Special::LinkToDevice:
        // As root, the real null device could be replaced by a faulty writer: use a node
        // of our own. Without root, nothing can replace /dev/null.
        if (::geteuid() == 0)
            return detail::MakeNullDevice(target) && link(target);
        return link(QStringLiteral("/dev/null"));
    case Special::LinkToFifo: return ::mkfifo(detail::Name(target).constData(), 0600) == 0 && link(target);
    case Special::LinkToFolder: return QDir().mkdir(target) && link(target);
    }
    return false;
}

// False when it could not be made.
inline bool MakeSpecialFile(SpecialFile kind, const QString& path, int64_t limit)
{
    switch (kind) {
    case SpecialFile::Folder: return MakeSpecial(Special::Folder, path);
    case SpecialFile::Fifo: return MakeSpecial(Special::Fifo, path);
    case SpecialFile::TooLarge: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(limit + 1);
    }
    }
    return false;
}

// What stands at path: its own type, and for a link where it leads and what is there.
inline std::string DescribeEntry(const QString& path)
{
    auto type = [](const struct stat& st) {
        std::string s = S_ISREG(st.st_mode)    ? "file"
                        : S_ISDIR(st.st_mode)  ? "folder"
                        : S_ISFIFO(st.st_mode) ? "fifo"
                        : S_ISSOCK(st.st_mode) ? "socket"
                        : S_ISCHR(st.st_mode)  ? "chr"
                        : S_ISBLK(st.st_mode)  ? "blk"
                        : S_ISLNK(st.st_mode)  ? "link"
                                               : "other";
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            s += " " + std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev));
        if (S_ISREG(st.st_mode))
            s += " " + std::to_string(st.st_size) + " bytes";
        return s;
    };
    const QByteArray name = detail::Name(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return "missing";
    std::string d = type(st);
    if (S_ISLNK(st.st_mode)) {
        d += " -> " + QFile::symLinkTarget(path).toStdString();
        struct stat to {};
        d += ::stat(name.constData(), &to) == 0 ? " (" + type(to) + ")" : " (dangling)";
    }
    return d;
}

} // namespace zv::test

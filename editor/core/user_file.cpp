#include "editor/core/user_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

namespace {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

UserFileResult ReadUserFile(const QString& path, int64_t maxBytes, std::string& out)
{
    out.clear();
    const QByteArray name = QFile::encodeName(path);
    Fd f;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    f.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0)
        return {UserFileError::CannotOpen, SystemReason(errno)};
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        return {UserFileError::CannotOpen, SystemReason(errno)};
    if (!S_ISREG(st.st_mode))
        return {UserFileError::NotRegular, {}};
    if (maxBytes < 0)
        maxBytes = 0;
    if (st.st_size > maxBytes)
        return {UserFileError::TooLarge, {}};
    const int flags = ::fcntl(f.fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK);

    // The size may change while we read: read up to one byte past the limit.
    const int64_t want = std::min<int64_t>(maxBytes, st.st_size) + 1;
    std::string data;
    data.resize(static_cast<size_t>(want));
    size_t got = 0;
    for (;;) {
        if (got == data.size()) {
            if (static_cast<int64_t>(got) > maxBytes)
                return {UserFileError::TooLarge, {}};
            data.resize(std::min<size_t>(data.size() * 2, static_cast<size_t>(maxBytes) + 1));
        }
        const ssize_t n = ::read(f.fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return {UserFileError::ReadFailed, SystemReason(errno)};
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (static_cast<int64_t>(got) > maxBytes)
        return {UserFileError::TooLarge, {}};
    data.resize(got);
    out = std::move(data);
    return {};
}

QString UserFileErrorText(const QString& path, const UserFileResult& r)
{
    switch (r.Error) {
    case UserFileError::None:
        return {};
    case UserFileError::CannotOpen:
        return QStringLiteral("Cannot open %1: %2").arg(path, r.Detail);
    case UserFileError::NotRegular:
        return QStringLiteral("%1 is not a regular file.").arg(path);
    case UserFileError::TooLarge:
        return QStringLiteral("%1 is too large for this kind of file.").arg(path);
    case UserFileError::ReadFailed:
        return QStringLiteral("Cannot read %1: %2").arg(path, r.Detail);
    }
    return {};
}

} // namespace zv

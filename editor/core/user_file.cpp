#include "editor/core/user_file.h"

#include "editor/core/format_text.h"
#include "editor/core/language.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

namespace {

struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens path for reading when it is a regular file of at most maxBytes bytes; st
// gets its status.
UserFileResult OpenUserFile(const QString& path, int64_t maxBytes, Fd& f, struct stat& st)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    f.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (f.fd < 0)
        return {UserFileError::CannotOpen, SystemReason(errno)};
    if (::fstat(f.fd, &st) != 0)
        return {UserFileError::CannotOpen, SystemReason(errno)};
    if (!S_ISREG(st.st_mode))
        return {UserFileError::NotRegular, {}};
    if (st.st_size > std::max<int64_t>(maxBytes, 0))
        return {UserFileError::TooLarge, {}};
    return {};
}

} // namespace

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool ExistsButNotRegular(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

UserFileResult CheckUserFile(const QString& path, int64_t maxBytes)
{
    Fd f;
    struct stat st {};
    return OpenUserFile(path, maxBytes, f, st);
}

UserFileResult ReadUserFile(const QString& path, int64_t maxBytes, std::string& out)
{
    out.clear();
    Fd f;
    struct stat st {};
    if (UserFileResult opened = OpenUserFile(path, maxBytes, f, st); !opened.Ok())
        return opened;
    if (maxBytes < 0)
        maxBytes = 0;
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

QString FileErrorText(const char* key, const char* english, std::initializer_list<FormatArg> args)
{
    QString format = Language::Active().Text(QStringLiteral("Additional"), QString::fromLatin1(key));
    if (format.isEmpty())
        format = QString::fromLatin1(english);
    return FormatText(format, args);
}

QString UserFileErrorText(const QString& path, const UserFileResult& r)
{
    switch (r.Error) {
    case UserFileError::None:
        return {};
    case UserFileError::CannotOpen:
        return FileErrorText("CannotOpen", "Cannot open %s: %s", {path, r.Detail});
    case UserFileError::NotRegular:
        return FileErrorText("NotRegularFile", "%s is not a regular file (it is a folder, a pipe or a device), so it was not opened.", {path});
    case UserFileError::TooLarge:
        return FileErrorText("FileTooLarge", "%s is larger than any file of this kind can be, so it was not opened.", {path});
    case UserFileError::ReadFailed:
        return FileErrorText("CannotRead", "Cannot read %s: %s", {path, r.Detail});
    }
    return {};
}

} // namespace zv

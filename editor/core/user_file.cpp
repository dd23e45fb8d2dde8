/*
 * Opens and reads user-named files through POSIX calls, and converts paths between the system's
 * bytes and QString without losing a byte. Each open and stat goes through PathToBytes.
 * UserFile::Open opens without blocking, checks that the opened descriptor is a regular file
 * within the limit, then restores blocking mode, and ReadAt reads at explicit offsets.
 * ReadUserFile joins the two with a growing buffer capped one byte past the limit, and
 * UserFileErrorText turns a result into a sentence in the active language.
 */
#include "editor/core/user_file.h"

#include "editor/core/format_text.h"
#include "editor/core/language.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

// strerror gives its text in the locale's encoding, hence the local 8-bit decoding.
QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

namespace {

// The length of the valid UTF-8 sequence at p (at most n bytes there), or 0 when the
// bytes there are not one: no overlong forms, no surrogates, nothing past U+10FFFF.
int Utf8SequenceLength(const unsigned char* p, qsizetype n)
{
    // ASCII is always one byte on its own, so no byte below 0x80 ever reaches the escaping in
    // PathFromBytes.
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    int len = 0;
    // Narrowing the second byte per lead byte rejects overlong forms (E0 needs A0 and up, F0 needs
    // 90 and up), surrogates (ED stops at 9F) and code points past U+10FFFF (F4 stops at 8F); C0,
    // C1 and F5 to FF fall to the else branch. Example: E0 80 80 fails because 0x80 is below 0xA0.
    unsigned char lo = 0x80, hi = 0xBF; // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        if (b == 0xE0)
            lo = 0xA0;
        else if (b == 0xED)
            hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        if (b == 0xF0)
            lo = 0x90;
        else if (b == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    // The length check comes first, so a sequence cut off at the end of the bytes is rejected
    // without reading past them.
    if (n < len || p[1] < lo || p[1] > hi)
        return 0;
    for (int i = 2; i < len; ++i) {
        if (p[i] < 0x80 || p[i] > 0xBF)
            return 0;
    }
    return len;
}

// Bytes 0x80 to 0xFF map to U+DC80..U+DCFF, lone low surrogates that decoding valid UTF-8 never
// yields.
constexpr char16_t EscapedByteBase = 0xDC00;

// Valid UTF-8 as characters; a byte order mark at the start is a character of the name
// too (QString::fromUtf8 would drop it).
QString DecodeUtf8Run(const QByteArray& bytes, qsizetype from, qsizetype n)
{
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(bytes.constData() + from, n));
}

} // namespace

QString PathFromBytes(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString out;
    out.reserve(size);
    qsizetype run = 0; // start of the valid run not yet decoded
    // Valid sequences are only stepped over and decoded as one run when an invalid byte or the end
    // comes. Example: bytes 61 C8 62 decode 'a', then C8, whose next byte 62 is no continuation,
    // becomes U+DCC8, and 'b' is decoded after the loop.
    for (qsizetype i = 0; i < size;) {
        const int len = Utf8SequenceLength(data + i, size - i);
        if (len > 0) {
            i += len;
            continue;
        }
        out += DecodeUtf8Run(bytes, run, i - run);
        out += QChar(static_cast<char16_t>(EscapedByteBase | data[i])); // never below 0x80 here
        run = ++i;
    }
    out += DecodeUtf8Run(bytes, run, size - run);
    return out;
}

QByteArray PathToBytes(const QString& path)
{
    QByteArray out;
    out.reserve(path.size());
    qsizetype run = 0; // start of the run not yet encoded
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        // A high surrogate followed by a low one is a real character and is skipped whole, so its
        // low half is never taken for an escaped byte.
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && QChar::isLowSurrogate(path.at(i + 1).unicode())) {
            ++i; // a pair: one character beyond the first plane
            continue;
        }
        // Only U+DC80..U+DCFF turn back into single raw bytes; every other unit stays in the run
        // and is encoded with toUtf8.
        if (c < EscapedByteBase + 0x80 || c > EscapedByteBase + 0xFF)
            continue;
        out += QStringView(path).mid(run, i - run).toUtf8();
        out += static_cast<char>(c & 0xFF);
        run = i + 1;
    }
    out += QStringView(path).mid(run).toUtf8();
    return out;
}

UserFileResult UserFile::Open(const QString& path, int64_t maxBytes)
{
    // Drops any file already open, so one object can be opened again.
    Close();
    const QByteArray name = PathToBytes(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {UserFileError::CannotOpen, SystemReason(errno)};
    fd_ = fd;
    struct stat st {};
    // fstat on the descriptor rather than stat on the path checks the very file that was opened.
    if (::fstat(fd_, &st) != 0) {
        const int err = errno;
        Close();
        return {UserFileError::CannotOpen, SystemReason(err)};
    }
    if (!S_ISREG(st.st_mode)) {
        Close();
        return {UserFileError::NotRegular, {}};
    }
    // A negative limit counts as 0, so then only an empty file passes.
    if (st.st_size > std::max<int64_t>(maxBytes, 0)) {
        Close();
        return {UserFileError::TooLarge, {}};
    }
    // Blocking mode is restored for the reads that follow.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = st.st_size;
    return {};
}

void UserFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

UserFileResult UserFile::ReadAt(int64_t offset, char* dst, size_t n, size_t& got) const
{
    got = 0;
    while (got < n) {
        // pread leaves the descriptor's file offset alone, which lets ReadAt be const and read any
        // offset in any order; a read interrupted by a signal is retried.
        const ssize_t r = ::pread(fd_, dst + got, n - got, static_cast<off_t>(offset + static_cast<int64_t>(got)));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return {UserFileError::ReadFailed, SystemReason(errno)};
        }
        // Zero bytes means the end of the file, leaving got below n.
        if (r == 0)
            break;
        got += static_cast<size_t>(r);
    }
    return {};
}

// stat follows links, so a link to a folder counts as not regular, while a link that leads nowhere
// fails stat and gives false.
bool ExistsButNotRegular(const QString& path)
{
    struct stat st {};
    return ::stat(PathToBytes(path).constData(), &st) == 0 && !S_ISREG(st.st_mode);
}

UserFileResult CheckUserFile(const QString& path, int64_t maxBytes)
{
    // The file is closed again when f goes out of scope.
    UserFile f;
    return f.Open(path, maxBytes);
}

UserFileResult ReadUserFile(const QString& path, int64_t maxBytes, std::string& out)
{
    // Cleared first so out is empty on every failure return.
    out.clear();
    UserFile f;
    if (UserFileResult r = f.Open(path, maxBytes); !r.Ok())
        return r;
    maxBytes = std::max<int64_t>(maxBytes, 0);
    // The size may change while we read: read up to one byte past the limit.
    std::string data;
    // Example: a 100-byte file with a limit of 1000 gets a 101-byte buffer; the first read returns
    // 100, the next returns 0, and the loop ends with got 100.
    data.resize(static_cast<size_t>(std::min(maxBytes, f.Size()) + 1));
    size_t got = 0;
    for (;;) {
        // A full buffer means the file has grown: once got exceeds the limit it is refused,
        // otherwise the buffer doubles but never past limit + 1, so a file grown to 2000 bytes
        // under a limit of 1000 stops after 1001 bytes and is refused.
        if (got == data.size()) {
            if (static_cast<int64_t>(got) > maxBytes)
                return {UserFileError::TooLarge, {}};
            data.resize(std::min<size_t>(data.size() * 2, static_cast<size_t>(maxBytes) + 1));
        }
        size_t n = 0;
        if (UserFileResult r = f.ReadAt(static_cast<int64_t>(got), data.data() + got, data.size() - got, n); !r.Ok())
            return r;
        if (n == 0)
            break;
        got += n;
    }
    if (static_cast<int64_t>(got) > maxBytes)
        return {UserFileError::TooLarge, {}};
    data.resize(got);
    out = std::move(data);
    return {};
}

QString FileErrorText(const char* key, const char* english, std::initializer_list<FormatArg> args)
{
    // Looked up under key in the active language's "Additional" section; an empty text counts as
    // missing and the English format is used.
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
    case UserFileError::LinkLeadsNowhere:
        return FileErrorText("LinkLeadsNowhere", "%s is a symbolic link that leads to no file, so it was not opened.", {path});
    case UserFileError::ReadFailed:
        return FileErrorText("CannotRead", "Cannot read %s: %s", {path, r.Detail});
    }
    // Reached only for a value outside the listed errors.
    return {};
}

} // namespace zv

#include "crypter/archive_engine.h"

#include "crypter/catalogue.h"
#include "crypter/ciphers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

CatalogueLines CatList;

namespace {

namespace fs = std::filesystem;

// One buffer size for every copy: a file up to this size moves in one read and one write.
constexpr size_t kBlockSize = 65536;
// A catalogue size is a signed 32-bit number.
constexpr int64_t kSizeLimit = int64_t(1) << 31;
// Ten million entries take about 50 MB; a catalogue past this size is refused unread.
constexpr int64_t kMaxCatalogueSize = int64_t(1) << 30;

std::string IoErrorText(int err)
{
    switch (err) {
    case ENOENT:
        return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(err);
    }
}

[[noreturn]] void Fail(const std::string& text)
{
    throw ArchiveError(text);
}

[[noreturn]] void FailIo(int err, const std::string& what)
{
    Fail(IoErrorText(err) + ": " + what);
}

std::string Quoted(std::string_view s)
{
    std::string q = "\"";
    q += s;
    q += '"';
    return q;
}

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept
    {
        if (this != &o) {
            Reset();
            fd_ = std::exchange(o.fd_, -1);
        }
        return *this;
    }
    ~Fd() { Reset(); }
    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    void Reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Closing can report a delayed write error (NFS, quota), so callers that wrote check it.
    void CloseChecked(const std::string& what)
    {
        const int fd = std::exchange(fd_, -1);
        if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
            FailIo(errno, what);
    }

private:
    int fd_ = -1;
};

struct FileId {
    bool valid = false;
    dev_t dev = 0;
    ino_t ino = 0;
    bool Same(const struct stat& st) const { return valid && st.st_dev == dev && st.st_ino == ino; }
};

FileId IdOf(const struct stat& st)
{
    return FileId{true, st.st_dev, st.st_ino};
}

FileId IdOfPath(const fs::path& p)
{
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0)
        return {};
    return IdOf(st);
}

// Fewer bytes than asked only at the end of the file.
size_t ReadFull(int fd, uint8_t* buffer, size_t count, const std::string& what)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailIo(errno, what);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void WriteFull(int fd, const uint8_t* buffer, size_t count, const std::string& what)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, buffer + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            FailIo(errno, what);
        }
        if (n == 0)
            Fail("Disk full: " + what);
        done += static_cast<size_t>(n);
    }
}

class Reporter {
public:
    explicit Reporter(const ArchiveReport& r) : r_(r) {}
    void Range(int64_t maximum) const
    {
        if (r_.setRange)
            r_.setRange(maximum);
    }
    void Position(int64_t position) const
    {
        if (r_.setPosition)
            r_.setPosition(position);
    }
    void Status(const std::string& text) const
    {
        if (r_.setStatus)
            r_.setStatus(text);
    }
    void Pump() const
    {
        if (r_.pump)
            r_.pump();
        if (r_.stopRequested && r_.stopRequested())
            Fail("Операция прервана");
    }

private:
    const ArchiveReport& r_;
};

bool LiesUnder(const fs::path& p, const fs::path& root)
{
    auto pi = p.begin();
    for (auto ri = root.begin(); ri != root.end(); ++ri, ++pi) {
        if (ri->empty())
            continue; // the empty last element of a root with a trailing separator
        if (pi == p.end() || *pi != *ri)
            return false;
    }
    return true;
}

// The folder being unpacked into. Every folder and file below it is reached from an
// open handle on the folder, one name at a time without following symbolic links, so
// no catalogue name and no link planted in the folder can lead a write outside it.
class TargetFolder {
public:
    TargetFolder(const fs::path& folder, FileId catId, FileId datId)
        : path_(folder), catId_(catId), datId_(datId)
    {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            FailIo(ec.value(), folder.string());
        root_ = Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!root_.Valid())
            FailIo(errno, folder.string());
        canonical_ = fs::canonical(folder, ec);
        if (ec)
            FailIo(ec.value(), folder.string());
    }

    // The open folder that will hold the entry, made with every missing folder above it.
    int Parent(const std::vector<std::string>& parts, const std::string& shown)
    {
        const std::vector<std::string> dirs(parts.begin(), parts.end() - 1);
        if (dirs.empty())
            return root_.Get();
        if (cached_.Valid() && dirs == cachedDirs_)
            return cached_.Get();
        cached_.Reset();
        Fd current;
        fs::path below = path_;
        for (const std::string& name : dirs) {
            const int at = current.Valid() ? current.Get() : root_.Get();
            below /= name;
            if (::mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST)
                FailIo(errno, shown);
            Fd next(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            struct stat lst {};
            if (!next.Valid() && (errno == ELOOP || errno == ENOTDIR) &&
                ::fstatat(at, name.c_str(), &lst, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(lst.st_mode)) {
                // A link inside the folder that stays inside it is harmless; any other is refused.
                std::error_code ec;
                const fs::path real = fs::canonical(below, ec);
                if (ec || !LiesUnder(real, canonical_))
                    Fail("Имя " + Quoted(shown) +
                         " ведёт через символическую ссылку за пределы папки распаковки; операция остановлена");
                next = Fd(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            }
            if (!next.Valid() && errno == ENOTDIR)
                Fail("Имя " + Quoted(shown) + " требует папку " + Quoted(ShownName(name)) +
                     ", но там уже файл: в каталоге файл и папка с одним именем; операция остановлена");
            if (!next.Valid())
                FailIo(errno, shown);
            current = std::move(next);
        }
        cachedDirs_ = dirs;
        cached_ = std::move(current);
        return cached_.Get();
    }

    // Created or cut to 0 bytes; never a link, never a non-file, never the pair being read.
    Fd Create(int parent, const std::string& name, const std::string& shown) const
    {
        Fd out(::openat(parent, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!out.Valid()) {
            if (errno == ELOOP)
                Fail("Файл " + Quoted(shown) + " в папке распаковки — символическая ссылка; запись в него отклонена");
            if (errno == EISDIR)
                Fail("Файл " + Quoted(shown) +
                     " не записан: там уже папка — в каталоге файл и папка с одним именем; операция остановлена");
            FailIo(errno, shown);
        }
        struct stat st {};
        if (::fstat(out.Get(), &st) != 0)
            FailIo(errno, shown);
        if (!S_ISREG(st.st_mode))
            Fail("В папке распаковки " + Quoted(shown) + " — не обычный файл; запись отклонена");
        if (catId_.Same(st) || datId_.Same(st))
            Fail("Распаковка перезаписала бы читаемый архив (" + Quoted(shown) + "); операция остановлена");
        if (st.st_size != 0 && ::ftruncate(out.Get(), 0) != 0)
            FailIo(errno, shown);
        return out;
    }

private:
    fs::path path_;
    fs::path canonical_;
    FileId catId_;
    FileId datId_;
    Fd root_;
    std::vector<std::string> cachedDirs_;
    Fd cached_;
};

// Write-then-rename beside the final file, so a failed packing leaves what was there.
class TempFile {
public:
    explicit TempFile(const fs::path& target)
    {
        fs::path dir = target.parent_path();
        if (dir.empty())
            dir = ".";
        std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
        fd_ = Fd(::mkostemp(pattern.data(), O_CLOEXEC));
        if (!fd_.Valid())
            FailIo(errno, target.string());
        path_ = pattern;
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd_.Get(), 0666 & ~mask);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        fd_.Reset();
        if (!committed_)
            ::unlink(path_.c_str());
    }
    int Fd_() const { return fd_.Get(); }
    // The rename must never put in place a file whose bytes are not yet on the disk.
    void Close(const std::string& what)
    {
        if (fd_.Valid() && ::fsync(fd_.Get()) != 0)
            FailIo(errno, what);
        fd_.CloseChecked(what);
    }
    void CommitTo(const fs::path& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            FailIo(errno, target.string());
        committed_ = true;
    }

private:
    Fd fd_;
    std::string path_;
    bool committed_ = false;
};

// A file of the pair, opened without waiting (a FIFO would block the open) and only
// when it is a regular file.
Fd OpenPairFile(const fs::path& path, struct stat& st, bool catalogue)
{
    Fd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in.Valid()) {
        if (catalogue)
            Fail("Cannot open file " + path.string() + " (" + IoErrorText(errno) + ")");
        FailIo(errno, path.string());
    }
    if (::fstat(in.Get(), &st) != 0)
        FailIo(errno, path.string());
    if (!S_ISREG(st.st_mode))
        Fail(Quoted(path.string()) + " — не обычный файл (папка, канал или устройство); операция остановлена");
    const int flags = ::fcntl(in.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(in.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return in;
}

// The whole catalogue in one buffer, read once; it becomes the catalogue list itself.
std::string ReadCatalogue(const fs::path& catPath, FileId& id)
{
    struct stat st {};
    Fd in = OpenPairFile(catPath, st, true);
    id = IdOf(st);
    const auto tooLarge = [&] {
        Fail("Файл каталога " + Quoted(catPath.string()) + " больше 1 ГБ — это не каталог архива; операция остановлена");
    };
    if (st.st_size > kMaxCatalogueSize)
        tooLarge();
    // One byte past the size seen notices a file that grows while it is read.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    while (true) {
        got += ReadFull(in.Get(), reinterpret_cast<uint8_t*>(text.data()) + got, text.size() - got, catPath.string());
        if (got < text.size())
            break;
        if (static_cast<int64_t>(got) > kMaxCatalogueSize)
            tooLarge();
        text.resize(std::min<size_t>(text.size() * 2, static_cast<size_t>(kMaxCatalogueSize) + 1));
    }
    text.resize(got);
    return text;
}

// A packed name must be one the unpacker splits back into exactly the same folders
// and file; empty when it is, else the reason.
std::string WhyNotUnpackedAsItself(const std::string& relative)
{
    const EntryPath split = SplitEntryName(relative);
    if (!split.ok)
        return split.reason;
    std::string joined;
    for (const std::string& part : split.parts)
        joined += (joined.empty() ? "" : "/") + part;
    return joined == relative ? std::string() : std::string("имя меняется при распаковке");
}

std::string WithSlashes(std::string s)
{
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

} // namespace

void CollectFiles(const fs::path& path, std::vector<fs::path>& fileList)
{
    std::string dir = path.string();
    if (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    const std::string stem = dir == "/" ? dir : dir + "/";

    struct Entry {
        std::string name;
        fs::file_type type;
    };
    std::vector<Entry> entries;
    for (const auto& e : fs::directory_iterator(dir))
        entries.push_back({e.path().filename().string(), e.symlink_status().type()});
    // The platform lists in no fixed order; byte order makes packing repeatable.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    std::vector<fs::path> kept;
    for (const Entry& e : entries) {
        const std::string full = stem + e.name;
        if (e.type == fs::file_type::directory) {
            CollectFiles(full, fileList);
        } else if (e.type == fs::file_type::regular) {
            kept.emplace_back(full);
        } else if (e.type == fs::file_type::symlink) {
            // A link to a file packs its contents; a link to a folder could loop or
            // reach far outside, so it is left alone.
            std::error_code ec;
            if (fs::status(full, ec).type() == fs::file_type::regular)
                kept.emplace_back(full);
        }
        // FIFOs, sockets and devices: reading them would block or never end.
    }
    fileList.insert(fileList.end(), kept.begin(), kept.end());
}

void DecryptArchive(const fs::path& catPath, const fs::path& datPath, const fs::path& folder,
                    const ArchiveReport& report)
{
    const Reporter rep(report);
    FileId catId;
    std::string text = ReadCatalogue(catPath, catId);
    CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    // The one copy of the catalogue: the list takes the text's own buffer.
    CatList = CatalogueLines::FromText(std::move(text));
    const CatalogueLines& lines = CatList;

    struct stat dst {};
    Fd data = OpenPairFile(datPath, dst, false);

    TargetFolder target(folder, catId, IdOf(dst));
    std::vector<uint8_t> block(kBlockSize);
    int64_t position = 0;
    rep.Range(dst.st_size);
    rep.Position(0);

    for (size_t i = 1; i < lines.size(); ++i) {
        const CatalogueEntry entry = ParseCatalogueLine(lines[i]);
        const std::string shown = ShownName(WithSlashes(entry.name));
        const std::string where = "строка " + std::to_string(i + 1) + " каталога";
        const EntryPath path = SplitEntryName(entry.name);
        if (!path.ok)
            Fail("Имя " + Quoted(ShownName(entry.name)) + " (" + where + ") отклонено: " + path.reason +
                 "; операция остановлена");
        if (entry.size < 0)
            Fail("Отрицательный размер " + std::to_string(entry.size) + " у " + Quoted(shown) + " (" + where +
                 "); операция остановлена");

        const int parent = target.Parent(path.parts, shown);
        rep.Status(shown);
        rep.Pump();
        Fd out = target.Create(parent, path.parts.back(), shown);

        int64_t remaining = entry.size;
        while (remaining > 0) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(remaining, kBlockSize));
            const size_t got = ReadFull(data.Get(), block.data(), want, datPath.string());
            CryptDatBuffer(block.data(), got);
            WriteFull(out.Get(), block.data(), got, shown);
            position += static_cast<int64_t>(got);
            remaining -= static_cast<int64_t>(got);
            rep.Position(position);
            if (got < want)
                Fail("End of file: файл данных кончился внутри " + Quoted(shown) + " (записано " +
                     std::to_string(entry.size - remaining) + " из " + std::to_string(entry.size) + " байт)");
            rep.Pump();
        }
        out.CloseChecked(shown);
    }
    const size_t files = lines.empty() ? 0 : lines.size() - 1;
    rep.Status(std::to_string(files) + " файлов дешифровано");
}

void EncryptArchive(const fs::path& catPath, const fs::path& datPath, const fs::path& folder,
                    const ArchiveReport& report)
{
    const Reporter rep(report);
    {
        std::error_code e1;
        std::error_code e2;
        if (fs::weakly_canonical(catPath, e1) == fs::weakly_canonical(datPath, e2))
            Fail("Файл каталога и файл данных — один и тот же файл: " + catPath.string());
    }

    std::string prefix = folder.string();
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    std::vector<fs::path> FileList;
    try {
        CollectFiles(prefix, FileList);
    } catch (const fs::filesystem_error& e) {
        FailIo(e.code().value(), e.path1().string());
    }

    // Everything the catalogue cannot say, and the pair itself, is settled before
    // either output file exists.
    const FileId catId = IdOfPath(catPath);
    const FileId datId = IdOfPath(datPath);
    struct Planned {
        fs::path full;
        std::string relative;
    };
    std::vector<Planned> plan;
    plan.reserve(FileList.size());
    for (const fs::path& p : FileList) {
        struct stat st {};
        if (::stat(p.c_str(), &st) != 0)
            FailIo(errno, p.string());
        if (catId.Same(st) || datId.Same(st))
            continue;
        std::string relative = p.string().substr(prefix.size());
        if (relative.find_first_of(" \r\n") != std::string::npos)
            Fail("Путь " + Quoted(ShownName(relative)) +
                 " содержит пробел или перевод строки, каталог не может его записать; ничего не записано");
        // The unpacker reads "\\" as a folder separator and refuses drive names, so such
        // a name would come back as another path or not at all.
        if (relative.find('\\') != std::string::npos)
            Fail("Путь " + Quoted(ShownName(relative)) +
                 " содержит обратную косую черту, распаковка прочла бы её как разделитель папок; ничего не записано");
        const std::string why = WhyNotUnpackedAsItself(relative);
        if (!why.empty())
            Fail("Путь " + Quoted(ShownName(relative)) + " не распаковался бы под тем же именем (" + why +
                 "); ничего не записано");
        if (st.st_size >= kSizeLimit)
            Fail("Файл " + Quoted(ShownName(relative)) + " занимает 2 ГБ или больше, каталог не может его записать; ничего не записано");
        plan.push_back({p, std::move(relative)});
    }

    TempFile dat(datPath);
    std::vector<std::string> lines;
    lines.reserve(plan.size() + 1);
    lines.push_back(datPath.filename().string());
    std::vector<uint8_t> block(kBlockSize);
    rep.Range(static_cast<int64_t>(plan.size()));
    rep.Position(0);

    for (size_t k = 0; k < plan.size(); ++k) {
        const Planned& item = plan[k];
        Fd in(::open(item.full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!in.Valid())
            FailIo(errno, item.full.string());
        struct stat st {};
        if (::fstat(in.Get(), &st) != 0)
            FailIo(errno, item.full.string());
        if (!S_ISREG(st.st_mode))
            Fail(Quoted(item.relative) + " больше не обычный файл; упаковка остановлена");
        if (st.st_size >= kSizeLimit)
            Fail("Файл " + Quoted(item.relative) + " вырос до 2 ГБ или больше; упаковка остановлена");
        const int64_t size = st.st_size;

        rep.Status(ShownName(item.relative));
        rep.Pump();
        lines.push_back(FormatCatalogueLine(WithSlashes(item.relative), size));

        int64_t remaining = size;
        while (remaining > 0) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(remaining, kBlockSize));
            const size_t got = ReadFull(in.Get(), block.data(), want, item.full.string());
            if (got < want)
                Fail("End of file: " + Quoted(item.relative) + " стал короче во время упаковки");
            CryptDatBuffer(block.data(), got);
            WriteFull(dat.Fd_(), block.data(), got, datPath.string());
            remaining -= static_cast<int64_t>(got);
        }
        in.Reset();
        rep.Position(static_cast<int64_t>(k + 1));
        rep.Pump();
    }
    dat.Close(datPath.string());

    std::string text = JoinCatalogueLines(lines);
    CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    try {
        TempFile cat(catPath);
        WriteFull(cat.Fd_(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), catPath.string());
        cat.Close(catPath.string());
        dat.CommitTo(datPath);
        cat.CommitTo(catPath);
    } catch (const ArchiveError& e) {
        Fail("Cannot create file " + catPath.string() + " (" + e.what() + ")");
    }
    CatList = CatalogueLines::FromLines(lines);
    rep.Status(std::to_string(plan.size()) + " файлов зашифровано");
}

} // namespace zv

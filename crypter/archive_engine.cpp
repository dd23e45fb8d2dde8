#include "crypter/archive_engine.h"

#include "crypter/catalogue.h"
#include "crypter/ciphers.h"
#include "crypter/io_reason.h"
#include "desktop/hidden_temporary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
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

[[noreturn]] void Fail(const std::string& text)
{
    throw ArchiveError(text);
}

[[noreturn]] void FailIo(int err, const std::string& what)
{
    Fail(IoReason(err) + ": " + what);
}

// Names the folder itself: the file that was to go into it was never reached.
[[noreturn]] void FailFolder(int err, const std::string& folder)
{
    Fail("Не удалось создать папку " + folder + ": " + IoReason(err));
}

// A size bound as a message names it: whole gigabytes as such, else in bytes.
std::string BoundText(int64_t bytes)
{
    constexpr int64_t gib = int64_t(1) << 30;
    if (bytes > 0 && bytes % gib == 0)
        return std::to_string(bytes / gib) + " ГБ";
    return std::to_string(bytes) + " байт";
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
            FailIo(ENOSPC, what);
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

// A name about to be replaced must hold a regular file, once links are followed, or
// nothing: a device, a FIFO or a folder there is refused, never replaced.
void RefuseNonFileAt(int dir, const std::string& name, const std::string& shown)
{
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, 0) == 0 && !S_ISREG(st.st_mode))
        Fail(Quoted(shown) + NotARegularFile(st.st_mode) + "; запись в него отклонена");
}

// The folder target lies in, opened for the names in it to be reached from the handle.
Fd OpenFolderOf(const fs::path& target)
{
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid())
        FailIo(errno, target.string());
    return fd;
}

// A file written under a hidden temporary name beside its real name and renamed over
// that name once complete. Whatever the name held (a file, a hard or a symbolic link)
// is replaced, never opened, so no link planted there is written through; a write that
// fails or is stopped removes the temporary and leaves the name as it was. The folder
// handle must outlive the object.
class NewFile {
public:
    NewFile(int dir, std::string name, const std::string& shown) : dir_(dir), name_(std::move(name))
    {
        RefuseNonFileAt(dir_, name_, shown);
        fd_ = Fd(CreateHiddenTemporary(dir_, name_, 0666, temp_));
        if (!fd_.Valid())
            FailIo(errno, shown);
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        fd_.Reset();
        if (!renamed_)
            ::unlinkat(dir_, temp_.c_str(), 0);
    }
    int Get() const { return fd_.Get(); }
    // sync: the bytes reach the disk before the rename may put the file in place.
    void Close(const std::string& shown, bool sync)
    {
        if (sync && fd_.Valid() && ::fsync(fd_.Get()) != 0)
            FailIo(errno, shown);
        fd_.CloseChecked(shown);
    }
    void Rename(const std::string& shown)
    {
        if (::renameat(dir_, temp_.c_str(), dir_, name_.c_str()) != 0)
            FailIo(errno, shown);
        renamed_ = true;
    }

private:
    int dir_;
    std::string name_;
    std::string temp_;
    Fd fd_;
    bool renamed_ = false;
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

// Whether a catalogue line before the given one made the entry of the first count
// parts: as a file (exactly that name) or, with asFolder, as a folder (a longer name
// below it). Then this run wrote that entry, and the catalogue itself holds a file and
// a folder of one name. Looked up only when a run stops on such a clash.
bool ListedBefore(const CatalogueLines& lines, size_t line, const std::vector<std::string>& parts, size_t count,
                  bool asFolder = false)
{
    const std::string& last = parts[count - 1];
    for (size_t j = 1; j < line && j < lines.size(); ++j) {
        if (lines[j].find(last) == std::string_view::npos)
            continue;
        const EntryPath listed = SplitEntryName(ParseCatalogueLine(lines[j]).name);
        if (listed.ok && (asFolder ? listed.parts.size() > count : listed.parts.size() == count) &&
            std::equal(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count), listed.parts.begin()))
            return true;
    }
    return false;
}

// The folder being unpacked into. Every folder and file below it is reached from an
// open handle on the folder, one name at a time without following symbolic links, so
// no catalogue name and no link planted in the folder can lead a write outside it.
class TargetFolder {
public:
    TargetFolder(const fs::path& folder, const CatalogueLines& lines, FileId catId, FileId datId)
        : path_(folder), lines_(lines), catId_(catId), datId_(datId)
    {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec)
            FailFolder(ec.value(), Quoted(folder.string()));
        root_ = Fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!root_.Valid())
            FailIo(errno, folder.string());
        canonical_ = fs::canonical(folder, ec);
        if (ec)
            FailIo(ec.value(), folder.string());
    }

    // The open folder that will hold the entry of the given catalogue line, made with
    // every missing folder above it.
    int Parent(const std::vector<std::string>& parts, size_t line, const std::string& shown)
    {
        const std::vector<std::string> dirs(parts.begin(), parts.end() - 1);
        if (dirs.empty())
            return root_.Get();
        if (cached_.Valid() && dirs == cachedDirs_)
            return cached_.Get();
        cached_.Reset();
        Fd current;
        fs::path below = path_;
        std::string relative; // the folder below the target one, as the catalogue names it
        for (size_t depth = 0; depth < dirs.size(); ++depth) {
            const std::string& name = dirs[depth];
            const int at = current.Valid() ? current.Get() : root_.Get();
            below /= name;
            relative += (relative.empty() ? "" : "/") + name;
            if (::mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST)
                FailFolder(errno, Quoted(ShownName(relative)));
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
            if (!next.Valid() && errno == ENOTDIR) {
                // The name in the way was written by this run or stood in the folder before it.
                if (ListedBefore(lines_, line, dirs, depth + 1))
                    Fail("Имя " + Quoted(shown) + " требует папку " + Quoted(ShownName(relative)) +
                         ", но там уже файл: в каталоге файл и папка с одним именем; операция остановлена");
                Fail("Файл " + Quoted(ShownName(relative)) +
                     " уже лежит в папке распаковки там, где в архиве папка; операция остановлена");
            }
            if (!next.Valid())
                FailIo(errno, shown);
            current = std::move(next);
        }
        cachedDirs_ = dirs;
        cached_ = std::move(current);
        return cached_.Get();
    }

    // A new file for the name, renamed over it once written; never in place of a folder,
    // a non-file or a name of the pair being read.
    NewFile Create(int parent, const std::vector<std::string>& parts, size_t line, const std::string& shown) const
    {
        const std::string& name = parts.back();
        struct stat st {};
        if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (catId_.Same(st) || datId_.Same(st))
                Fail("Распаковка перезаписала бы читаемый архив (" + Quoted(shown) + "); операция остановлена");
            if (S_ISDIR(st.st_mode)) {
                // The folder in the way was made by this run or stood in the folder before it.
                if (ListedBefore(lines_, line, parts, parts.size(), true))
                    Fail("Файл " + Quoted(shown) +
                         " не записан: там уже папка — в каталоге файл и папка с одним именем; операция остановлена");
                Fail("Папка " + Quoted(shown) +
                     " уже есть в папке распаковки там, где в архиве файл; операция остановлена");
            }
        } else if (errno != ENOENT) {
            FailIo(errno, shown);
        }
        return NewFile(parent, name, shown);
    }

private:
    fs::path path_;
    fs::path canonical_;
    const CatalogueLines& lines_;
    FileId catId_;
    FileId datId_;
    Fd root_;
    std::vector<std::string> cachedDirs_;
    Fd cached_;
};

// A file of the pair, opened without waiting (a FIFO would block the open) and only
// when it is a regular file.
Fd OpenPairFile(const fs::path& path, struct stat& st, bool catalogue)
{
    Fd in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in.Valid()) {
        if (catalogue)
            Fail("Не удалось открыть файл " + path.string() + ": " + IoReason(errno));
        FailIo(errno, path.string());
    }
    if (::fstat(in.Get(), &st) != 0)
        FailIo(errno, path.string());
    if (!S_ISREG(st.st_mode))
        Fail(Quoted(path.string()) + NotARegularFile(st.st_mode) + "; операция остановлена");
    const int flags = ::fcntl(in.Get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(in.Get(), F_SETFL, flags & ~O_NONBLOCK);
    return in;
}

// The whole catalogue in one buffer, read once; it becomes the catalogue list itself.
std::string ReadCatalogue(const fs::path& catPath, int64_t maxSize, FileId& id)
{
    struct stat st {};
    Fd in = OpenPairFile(catPath, st, true);
    id = IdOf(st);
    const auto tooLarge = [&] {
        Fail("Файл каталога " + Quoted(catPath.string()) + " больше " + BoundText(maxSize) +
             " — это не каталог архива; операция остановлена");
    };
    if (st.st_size > maxSize)
        tooLarge();
    // One byte past the size seen notices a file that grows while it is read.
    std::string text(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    while (true) {
        got += ReadFull(in.Get(), reinterpret_cast<uint8_t*>(text.data()) + got, text.size() - got, catPath.string());
        if (got < text.size())
            break;
        if (static_cast<int64_t>(got) > maxSize)
            tooLarge();
        text.resize(std::min<size_t>(text.size() * 2, static_cast<size_t>(maxSize) + 1));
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

// Refuses a catalogue the unpacker would refuse to read, saying what to shorten.
void RefuseCatalogueOver(int64_t maxSize, int64_t size)
{
    if (size > maxSize)
        Fail("Каталог архива занял бы " + std::to_string(size) + " байт, больше " + BoundText(maxSize) +
             ", и распаковка его не прочла бы; упакуйте меньше файлов или укоротите их имена; ничего не записано");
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
    std::string text = ReadCatalogue(catPath, report.maxCatalogueSize, catId);
    CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    // The one copy of the catalogue: the list takes the text's own buffer.
    CatList = CatalogueLines::FromText(std::move(text));
    const CatalogueLines& lines = CatList;

    struct stat dst {};
    Fd data = OpenPairFile(datPath, dst, false);

    TargetFolder target(folder, lines, catId, IdOf(dst));
    // Each copy reads into the block before using it: zeroing it first would be wasted.
    const auto block = std::make_unique_for_overwrite<uint8_t[]>(kBlockSize);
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

        const int parent = target.Parent(path.parts, i, shown);
        rep.Status(shown);
        rep.Pump();
        NewFile out = target.Create(parent, path.parts, i, shown);

        int64_t remaining = entry.size;
        while (remaining > 0) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(remaining, kBlockSize));
            const size_t got = ReadFull(data.Get(), block.get(), want, datPath.string());
            CryptDatBuffer(block.get(), got);
            WriteFull(out.Get(), block.get(), got, shown);
            position += static_cast<int64_t>(got);
            remaining -= static_cast<int64_t>(got);
            rep.Position(position);
            if (got < want) {
                // All the archive holds of this file: it is put in place cut short. A
                // failed write or a stop instead leaves the name as it was.
                out.Close(shown, false);
                out.Rename(shown);
                Fail("Конец файла: файл данных кончился внутри " + Quoted(shown) + " (записано " +
                     std::to_string(entry.size - remaining) + " из " + std::to_string(entry.size) + " байт)");
            }
            rep.Pump();
        }
        out.Close(shown, false);
        out.Rename(shown);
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
    // Both names are replaced by rename at the end; what they hold must allow it.
    const Fd catFolder = OpenFolderOf(catPath);
    const Fd datFolder = OpenFolderOf(datPath);
    const std::string catName = catPath.filename().string();
    const std::string datName = datPath.filename().string();
    RefuseNonFileAt(catFolder.Get(), catName, catPath.string());
    RefuseNonFileAt(datFolder.Get(), datName, datPath.string());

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
    // The catalogue's size as it will be written (each line ends in CR LF), known
    // before a byte of data is copied.
    int64_t catalogueSize = static_cast<int64_t>(datName.size()) + 2;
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
        catalogueSize += static_cast<int64_t>(FormatCatalogueLine(relative, st.st_size).size()) + 2;
        plan.push_back({p, std::move(relative)});
    }
    RefuseCatalogueOver(report.maxCatalogueSize, catalogueSize);

    NewFile dat(datFolder.Get(), datName, datPath.string());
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
                Fail("Конец файла: " + Quoted(item.relative) + " стал короче во время упаковки");
            CryptDatBuffer(block.data(), got);
            WriteFull(dat.Get(), block.data(), got, datPath.string());
            remaining -= static_cast<int64_t>(got);
            // A large file keeps the window alive and can be stopped; its last block
            // is followed by the file's own pump.
            if (remaining > 0)
                rep.Pump();
        }
        in.Reset();
        rep.Position(static_cast<int64_t>(k + 1));
        rep.Pump();
    }
    dat.Close(datPath.string(), true);

    std::string text = JoinCatalogueLines(lines);
    // A file that grew while it was packed may have lengthened its line.
    RefuseCatalogueOver(report.maxCatalogueSize, static_cast<int64_t>(text.size()));
    CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
    try {
        NewFile cat(catFolder.Get(), catName, catPath.string());
        WriteFull(cat.Get(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), catPath.string());
        cat.Close(catPath.string(), true);
        dat.Rename(datPath.string());
        cat.Rename(catPath.string());
    } catch (const ArchiveError& e) {
        Fail("Не удалось создать файл " + catPath.string() + " (" + e.what() + ")");
    }
    CatList = CatalogueLines::FromLines(lines);
    rep.Status(std::to_string(plan.size()) + " файлов зашифровано");
}

} // namespace zv

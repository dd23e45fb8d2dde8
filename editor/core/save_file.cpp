#include "editor/core/save_file.h"

#include "desktop/hidden_temporary.h"
#include "editor/core/user_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

namespace {

QString WriteError(const QString& path, int err)
{
    return FileErrorText("CannotWrite", "Cannot write %s: %s", {path, SystemReason(err)});
}

// A link is followed, so saving over it updates the file it points to, as an editor
// that opened the file through the link expects.
std::string TargetBytes(const QString& path)
{
    // By bytes, so a name that is not valid UTF-8 is found as it is.
    const QByteArray name = PathToBytes(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* target = ::realpath(name.constData(), nullptr)) {
            std::string out(target);
            std::free(target);
            return out;
        }
    }
    return name.toStdString();
}

std::string NameOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    return slash == std::string::npos ? target : target.substr(slash + 1);
}

std::string FolderOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return target.substr(0, slash);
}

SaveStepObserver& Observer()
{
    static SaveStepObserver observer;
    return observer;
}

void Report(SaveStep step, const std::string& path)
{
    if (const SaveStepObserver& observe = Observer())
        observe(step, path);
}

// One temporary file beside its target; removed unless renamed into place. Both are
// named relative to their open folder: a target whose path is at the system's limit
// leaves no room for a longer path beside it.
class Temporary {
public:
    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!name_.empty() && !renamed_)
            ::unlinkat(dir_, name_.c_str(), 0);
        if (dir_ >= 0)
            ::close(dir_);
    }

    // errno on failure, 0 on success. avoid: the names the set's files take.
    int Write(const std::string& target, std::string_view bytes, const std::vector<std::string>& avoid)
    {
        target_ = target;
        base_ = NameOf(target);
        dir_ = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_ < 0)
            return errno;
        fd_ = CreateHiddenTemporary(dir_, base_, 0600, name_, avoid);
        if (fd_ < 0)
            return errno;
        // The new file keeps the old one's permissions; a new file gets the usual ones.
        mode_t mode = 0;
        struct stat old {};
        if (::fstatat(dir_, base_.c_str(), &old, 0) == 0) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(fd_, mode) != 0)
            return errno;
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (n == 0)
                return ENOSPC;
            done += static_cast<size_t>(n);
        }
        // Writing back starts now, beside the writing of the next file of the set, so
        // that the syncs below mostly wait for writes already under way.
        ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
        return 0;
    }

    // errno on failure, 0 on success. The rename must never make a file visible whose
    // bytes are not yet on the disk.
    int Sync()
    {
        Report(SaveStep::SyncFile, target_.substr(0, target_.size() - base_.size()) + name_);
        if (::fsync(fd_) != 0)
            return errno;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            return errno;
        return 0;
    }

    int Rename()
    {
        Report(SaveStep::Rename, target_);
        if (::renameat(dir_, name_.c_str(), dir_, base_.c_str()) != 0)
            return errno;
        renamed_ = true;
        return 0;
    }

    const std::string& Target() const { return target_; }

private:
    int dir_ = -1;
    int fd_ = -1;
    std::string name_; // the temporary's, in the folder
    std::string base_; // the target's, in the folder
    std::string target_;
    bool renamed_ = false;
};

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    Report(SaveStep::SyncFolder, folder);
    ::fsync(fd); // best effort: the files themselves are already safe
    ::close(fd);
}

} // namespace

void SetSaveStepObserver(SaveStepObserver observer) { Observer() = std::move(observer); }

QString WriteFilesAtomically(const std::vector<FileToWrite>& files)
{
    // Whatever stands in the way is found before any file of the set is touched: a
    // folder would fail only at its rename, after others replaced theirs, and a device
    // or a FIFO must never be replaced by a plain file.
    for (const FileToWrite& f : files) {
        if (ExistsButNotRegular(f.Path))
            return UserFileErrorText(f.Path, {UserFileError::NotRegular, {}});
    }
    std::vector<std::string> targets;
    // No temporary may take one of these names: the rename of that file would overwrite it.
    std::vector<std::string> names;
    for (const FileToWrite& f : files) {
        targets.push_back(TargetBytes(f.Path));
        names.push_back(NameOf(targets.back()));
    }
    std::vector<Temporary> temps(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (const int err = temps[i].Write(targets[i], files[i].Bytes, names))
            return WriteError(files[i].Path, err);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        if (const int err = temps[i].Sync())
            return WriteError(files[i].Path, err);
    }
    // The renames follow each other with nothing between them, so an end of the
    // program in the middle of a save leaves the least chance of a mixed set; the
    // folders are synced after the last one, each once.
    for (size_t i = 0; i < files.size(); ++i) {
        if (const int err = temps[i].Rename())
            return WriteError(files[i].Path, err);
    }
    std::vector<std::string> folders;
    for (const Temporary& t : temps) {
        std::string folder = FolderOf(t.Target());
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    for (const std::string& folder : folders)
        SyncFolder(folder);
    return {};
}

QString WriteFileAtomically(const QString& path, std::string_view bytes)
{
    return WriteFilesAtomically({FileToWrite{path, bytes}});
}

} // namespace zv

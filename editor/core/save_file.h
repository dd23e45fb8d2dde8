// Every file the editor writes goes through this helper: the bytes go to a temporary
// file beside the target, every write is checked, the file is synced to the disk, and
// only then does it replace the target by a rename. A failed write (a full disk, a
// file-size limit, a missing folder) is reported and leaves the previous file byte
// for byte, with no temporary file left behind.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// Returns an empty string on success, else a readable error text.
QString WriteFileAtomically(const QString& path, std::string_view bytes);

// One file of a set written together.
struct FileToWrite {
    QString Path;
    std::string_view Bytes;
};

// Files that belong together (a project and its information file): every temporary
// file is written and synced before the first rename, the renames follow back to back
// in list order, and each folder is synced once after the last of them. A target that
// exists and is not a regular file once links are followed (a folder, a FIFO, a
// device) is refused before anything is written. A failure before the first rename
// leaves every old file as it was. Returns an empty string on success, else a
// readable error text.
QString WriteFilesAtomically(const std::vector<FileToWrite>& files);

// The steps that make a save durable, as a test sees them: each is reported just
// before its system call, with the temporary file synced, the target a temporary is
// renamed to, or the folder synced.
enum class SaveStep { SyncFile, Rename, SyncFolder };
using SaveStepObserver = std::function<void(SaveStep step, const std::string& path)>;

// Installs an observer of every save's steps (an empty one removes it). For tests.
void SetSaveStepObserver(SaveStepObserver observer);

} // namespace zv

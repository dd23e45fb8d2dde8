// Names that are there but cannot be read as a file of ours: a folder, a FIFO, and a
// sparse file one byte longer than the reader takes (no disk space is used). The tests
// of the readers and of the windows that report their errors make them alike.
#pragma once

#include "editor/core/user_file.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <sys/stat.h>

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

// False when it could not be made.
inline bool MakeSpecialFile(SpecialFile kind, const QString& path, int64_t limit)
{
    switch (kind) {
    case SpecialFile::Folder: return QDir().mkdir(path);
    case SpecialFile::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case SpecialFile::TooLarge: {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.resize(limit + 1);
    }
    }
    return false;
}

// What a reader says of it.
inline UserFileResult SpecialFileError(SpecialFile kind)
{
    return {kind == SpecialFile::TooLarge ? UserFileError::TooLarge : UserFileError::NotRegular, {}};
}

} // namespace zv::test

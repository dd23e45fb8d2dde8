// Reading a file the user named (a project, an information file, a text or universe
// XML, a language file): only a regular file is opened, so a FIFO, a folder or a
// device never blocks or misleads a reader, and no more is read than the format can
// hold, so a huge or endless file is refused instead of filling the memory.
#pragma once

#include "editor/core/format_text.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace zv {

enum class UserFileError {
    None,
    CannotOpen,       // missing, unreadable: Detail holds the system's reason
    NotRegular,       // a folder, a FIFO, a socket or a device
    TooLarge,         // longer than the limit the caller gave
    ReadFailed,       // an error while reading: Detail holds the system's reason
    LinkLeadsNowhere, // a symbolic link to no file that is there, or round a loop of links
};

struct UserFileResult {
    UserFileError Error = UserFileError::None;
    QString Detail;
    bool Ok() const { return Error == UserFileError::None; }
};

// A user file held open for reading in pieces, so that a large file is never held
// whole: opened and checked as ReadUserFile does, then read at any offset as often as
// its reader needs. Closed when destroyed.
class UserFile {
public:
    UserFile() = default;
    UserFile(const UserFile&) = delete;
    UserFile& operator=(const UserFile&) = delete;
    ~UserFile() { Close(); }

    // Opens path when it is a regular file of at most maxBytes bytes. The size is
    // taken from the open file before a byte is read: a larger one is refused at once.
    UserFileResult Open(const QString& path, int64_t maxBytes);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The size the file had when it was opened.
    int64_t Size() const { return size_; }
    // Reads up to n bytes at offset into dst, as many as the file has there; got tells
    // how many (fewer only at the end of the file).
    UserFileResult ReadAt(int64_t offset, char* dst, size_t n, size_t& got) const;

private:
    int fd_ = -1;
    int64_t size_ = 0;
};

// Reads the whole of path into out (replacing it) when it is a regular file of at
// most maxBytes bytes. The file is opened without blocking, checked, and read once;
// at most maxBytes + 1 bytes are ever read. On failure out is empty.
UserFileResult ReadUserFile(const QString& path, int64_t maxBytes, std::string& out);

// Whether ReadUserFile could read path, judged without reading: it is opened and
// looked at as ReadUserFile does, then closed. For a choice shown before the file is
// used (a read error can still come later).
UserFileResult CheckUserFile(const QString& path, int64_t maxBytes);

// True when path names something that exists and is not a regular file once links are
// followed (a folder, a FIFO, a socket, a device): a writer refuses such a target
// rather than replacing it, and a reader never opens it.
bool ExistsButNotRegular(const QString& path);

// A path as the system holds it (bytes) and as the program passes it on (QString).
// Valid UTF-8 decodes as Qt decodes it (but a byte order mark first is kept); a name
// that is not (a Windows-1251 name from an old archive or a Windows disk, say) keeps
// every byte: each byte that is not part of a valid sequence becomes one of the code
// points U+DC80..U+DCFF, which no valid name decodes to, and turns back into that
// byte. Qt's own conversion would replace such a byte, and the file could no longer
// be found.
QString PathFromBytes(const QByteArray& bytes);
QByteArray PathToBytes(const QString& path);

// A readable sentence for a failed read, naming the file, in the active language.
QString UserFileErrorText(const QString& path, const UserFileResult& r);

// The system's own words for errno err, to follow a file error.
QString SystemReason(int err);

// A file error of the language file's "Additional" section filled with args, or the
// English text when the active language has no such key.
QString FileErrorText(const char* key, const char* english, std::initializer_list<FormatArg> args);

} // namespace zv

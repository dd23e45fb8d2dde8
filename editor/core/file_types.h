// Registration of the editor's file types with the desktop: a shared-mime-info package
// for .zvm (project), .zvs (sector) and .zvi (information file) and a per-user .desktop
// entry that opens projects with the program. Written under $XDG_DATA_HOME at every
// start; files are only rewritten when their content changes, and the desktop's caches
// are refreshed then. Owned by the main window's start-up; GUI-free.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace zv {

constexpr const char* ProjectMimeType = "application/x-sectorforge-project";
constexpr const char* SectorMimeType = "application/x-sectorforge-sector";
constexpr const char* InfoMimeType = "application/x-sectorforge-info";

struct FileTypeTexts {
    QString ProjectDesc; // shown by file managers for .zvm
    QString SectorDesc;  // .zvs
    QString InfoDesc;    // .zvi
    QString OpenVerb;    // the entry's comment: what opening a project with us does
};

// The program's icon, named by the desktop entry and the file types; installed into
// the user's icon theme as one picture per size.
constexpr const char* ProgramIconName = "sectorforge";
struct IconPicture {
    int Size = 0;   // square, in pixels
    QByteArray Png;
};

struct FileTypeResult {
    QString Error;          // empty when everything was written
    bool Changed = false;   // a file was (re)written
    QString MimePackage;    // paths written (or already up to date)
    QString DesktopEntry;
};

// $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute.
QString UserDataHome();

// Text of the mime package and of the desktop entry (exposed for the tests).
QString BuildMimePackage(const FileTypeTexts& texts);
QString BuildDesktopEntry(const QString& programPath, const FileTypeTexts& texts);

// Path of the icon picture of one size under dataHome's icon theme.
QString IconPicturePath(const QString& dataHome, int size);

// Writes both files and the icon pictures under dataHome ("" = UserDataHome()) and,
// when one changed, runs update-mime-database and update-desktop-database when they
// are installed.
FileTypeResult RegisterFileTypes(const QString& programPath, const FileTypeTexts& texts,
                                 const QString& dataHome = {}, const std::vector<IconPicture>& icons = {});

} // namespace zv

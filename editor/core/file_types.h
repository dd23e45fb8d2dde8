// Registration of the editor's file types with the desktop: a shared-mime-info package
// for .zvm (project), .zvs (sector) and .zvi (information file) and a per-user .desktop
// entry that opens projects with the program. Written under $XDG_DATA_HOME at every
// start; files are only rewritten when their content changes, and the desktop's caches
// are refreshed then. Owned by the main window's start-up; GUI-free.
#pragma once

#include <QString>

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

// Writes both files under dataHome ("" = UserDataHome()) and, when one changed, runs
// update-mime-database and update-desktop-database when they are installed.
FileTypeResult RegisterFileTypes(const QString& programPath, const FileTypeTexts& texts,
                                 const QString& dataHome = {});

} // namespace zv

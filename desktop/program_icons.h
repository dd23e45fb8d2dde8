// The two programs' own icons (Sectorforge and Catvault), drawn by code at any size:
// the window icons, and the pictures installed beside the editor's desktop entry.
// Shared by both programs; needs QtGui only.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

#include <vector>

namespace zv {

enum class ProgramIcon { Sectorforge, Catvault };

// The sizes installed under the icon theme and put into the window icon.
const std::vector<int>& ProgramIconSizes();

// The icon drawn into a size x size picture with a transparent background.
QImage DrawProgramIcon(ProgramIcon which, int size);

// The picture of one size as PNG bytes, as the icon theme takes it.
QByteArray ProgramIconPng(ProgramIcon which, int size);

// Every size of ProgramIconSizes() in one icon.
QIcon ProgramWindowIcon(ProgramIcon which);

} // namespace zv

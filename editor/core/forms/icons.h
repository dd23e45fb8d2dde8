// The main window's tool-bar and menu images, drawn by code at start-up so the
// repository holds the recipe and no picture files. Owned by the main window; the
// sector editor may use the same helpers for its race images.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace zv {

// Image of a command by the name of its menu item ("NewMap", "OpenMap", "CloseMap",
// "SaveMap", "MapInfo", "PreviewMap", "PrintMap", "FindObject", "CopySector",
// "CutSector", "PasteSector", "EditorCFG", "Content", "DelSector", "Links"), or of a
// dialog button ("ZoomIn", "ZoomOut", "Ok"); a null icon for any other name.
QIcon CommandIcon(const QString& name);

// A race button's image: a square in the owner's colour.
QIcon RaceIcon(const QColor& color);

// A gate button's two-state glyph (off = no gate on that side, on = a gate): side 0
// north, 1 south, 2 west, 3 east; the letter follows the language (Cyrillic for
// Russian).
QIcon GateIcon(int side, bool cyrillic);

} // namespace zv

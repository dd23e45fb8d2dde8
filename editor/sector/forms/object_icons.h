// The sector view's 76 object icons of 11 x 13 pixels, drawn by code once and kept
// for the life of the program: stations by family, ships by class, the four
// neighbour gates, jump and broken gates, asteroid, sun, planet and dust cloud. The
// numbers are the icon cells the type tables and the drawing rule name (see
// editor/sector/sector_objects.h). Used by the sector view's painting.
#pragma once

#include <QImage>

namespace zv {

// The icon of a cell 0..75 (ARGB, transparent around the figure); a null image for
// any other number.
const QImage& ObjectIconImage(int number);

} // namespace zv

// Painting of the sector view: a plain function of the workspace and a painter, so
// that the window, the tests and the benchmark share it. It touches only the exposed
// rectangle: at zoom 16 the view is 40000 pixels square and only a window's worth of
// it is ever drawn.
#pragma once

#include <QRect>

class QPainter;

namespace zv {

class SectorWorkspace;

// Colours of the view.
inline constexpr unsigned GridColor = 0x006400;  // red 0, green 100, blue 0
inline constexpr unsigned AxisColor = 0x009600;  // red 0, green 150, blue 0

// Paints the part `exposed` (current view pixels) of the view in the workspace's
// state (zoom, view, system-objects mode): black ground, the grid 40 pixels apart
// from the centre, the two axes through the centre, then the icon of every object
// the view shows, in painting order.
void PaintSectorView(QPainter& p, const SectorWorkspace& ws, const QRect& exposed);

} // namespace zv

#include "editor/ui/trk_bar.h"

namespace zv {

TTrkBar::TTrkBar(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    // Qt puts a vertical slider's minimum at the bottom; this bar reads downward,
    // and the arrow keys follow the thumb (Up moves it up, toward the minimum).
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTickPosition(QSlider::NoTicks);
}

} // namespace zv

// Gives the main window its about command: the about window, run modally and freed.
#pragma once

namespace zv {

class TMapEdit;

void AttachAboutCommands(TMapEdit& window);

} // namespace zv

// Hooks the game XML commands (universe import, name import, export) to the main
// window's menu items. The main window calls AttachXmlCommands once it is built.
#pragma once

namespace zv {

class TMapEdit;

void AttachXmlCommands(TMapEdit& window);

} // namespace zv

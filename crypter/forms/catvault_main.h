// Catvault's program entry: the application object, the window and the message loop.
// crypter/main.cpp is its only caller.
#pragma once

namespace zv {

int CatvaultMain(int argc, char** argv);

} // namespace zv

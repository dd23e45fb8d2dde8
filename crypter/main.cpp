// Catvault: turns a game archive pair into a folder of files and back.
#include "crypter/forms/catvault_main.h"
#include "desktop/file_size_signal.h"

int main(int argc, char** argv)
{
    zv::IgnoreFileSizeSignal();
    return zv::CatvaultMain(argc, argv);
}

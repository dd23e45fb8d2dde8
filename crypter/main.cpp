// Catvault: turns a game archive pair into a folder of files and back.
#include "crypter/forms/catvault_main.h"

int main(int argc, char** argv)
{
    return zv::CatvaultMain(argc, argv);
}

// Why a system call on a file failed, in the words of Catvault's interface (Russian),
// so no English text of the C library reaches the window whatever the system's locale.
// GUI-free: the engine and the window's path rules both use it.
#pragma once

#include <string>

namespace zv {

// The reason for errno err: the classic texts of a file error where the program has
// always had them ("Файл не найден", "Доступ к файлу запрещён", "Диск заполнен"), the
// system's own reason otherwise; an unknown code is named by its number.
std::string IoReason(int err);

// " — не обычный файл, а канал": what a name that should be a regular file holds
// instead, by its st_mode (a folder, a FIFO, a socket, a device).
std::string NotARegularFile(unsigned mode);

} // namespace zv

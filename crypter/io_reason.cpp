/*
 * Maps an errno value to a reason by a linear search of a fixed table, falling back to the code's
 * number, and names what a non-regular file is from its st_mode bits. Both functions keep no state
 * and only read the constant table.
 */
#include "crypter/io_reason.h"

#include <cerrno>

#include <sys/stat.h>

namespace zv {

namespace {

// One table row: an errno value and the text shown for it.
struct Reason {
    int err;
    const char* text;
};

// Where a code has a classic file-error text, it leads and the system's finer reason
// follows in brackets.
constexpr Reason kReasons[] = {
    {ENOENT, "Файл не найден"},
    {ENOTDIR, "Недопустимое имя файла (часть пути — не папка)"},
    {ENAMETOOLONG, "Недопустимое имя файла (слишком длинное имя)"},
    {EINVAL, "Недопустимое имя файла"},
    {EMFILE, "Слишком много открытых файлов"},
    {ENFILE, "Слишком много открытых файлов в системе"},
    {EACCES, "Доступ к файлу запрещён"},
    {EPERM, "Доступ к файлу запрещён (операция не позволена)"},
    {EROFS, "Доступ к файлу запрещён (файловая система только для чтения)"},
    {EISDIR, "Доступ к файлу запрещён (это папка)"},
    {ETXTBSY, "Доступ к файлу запрещён (файл занят)"},
    {ENOSPC, "Диск заполнен"},
    {EDQUOT, "Диск заполнен (превышена дисковая квота)"},
    {EFBIG, "Файл слишком велик"},
    {EIO, "Ошибка ввода-вывода"},
    {ELOOP, "Слишком много уровней символических ссылок"},
    {EEXIST, "Файл уже существует"},
    {EXDEV, "Файлы лежат на разных файловых системах"},
    {EBUSY, "Устройство или ресурс занято"},
    {ENXIO, "Нет такого устройства или адреса"},
    {ENODEV, "Нет такого устройства"},
    {ENOMEM, "Недостаточно памяти"},
    {ESTALE, "Устаревший дескриптор файла"},
    {ENOTEMPTY, "Папка не пуста"},
    {EAGAIN, "Ресурс временно недоступен"},
    {EINTR, "Вызов прерван"},
    {EBADF, "Неверный дескриптор файла"},
    {EMLINK, "Слишком много ссылок"},
    {EOVERFLOW, "Значение слишком велико для типа данных"},
    {ETIMEDOUT, "Время ожидания истекло"},
    {EOPNOTSUPP, "Операция не поддерживается"},
};

} // namespace

std::string IoReason(int err)
{
    // The table is scanned in order and the first row with a matching code wins, so a code that
    // appeared twice would always get the earlier text.
    for (const Reason& r : kReasons)
        if (r.err == err)
            return r.text;
    // An unlisted code, say 999, yields the fixed words followed by "999", so the result is never
    // empty.
    return "Системная ошибка " + std::to_string(err);
}

std::string NotARegularFile(unsigned mode)
{
    // The tests run in order, and any mode that is not a folder, FIFO or socket falls to the last
    // word; the callers in pair_paths.cpp pass only modes that failed S_ISREG.
    const char* kind = S_ISDIR(mode) ? "папка" : S_ISFIFO(mode) ? "канал" : S_ISSOCK(mode) ? "сокет" : "устройство";
    // The text begins with a space and a dash so it can follow the role word directly, as
    // WhyUnusable does.
    return std::string(" — не обычный файл, а ") + kind;
}

} // namespace zv

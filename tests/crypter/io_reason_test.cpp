/*
 * Tests the Russian texts shown for file errors. IoReason turns an errno value into its fixed
 * sentence, and NotARegularFile turns st_mode type bits into a suffix naming what a path holds
 * instead of a regular file.
 */
#include "crypter/io_reason.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace zv {
namespace {

// Every reason, typed out: the classic file-error texts lead where a code has one.
TEST(IoReason, EveryCodeInTheInterfaceLanguage)
{
    // Each errno value is paired with the exact text expected for it.
    const struct {
        int err;
        const char* text;
    } listing[] = {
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
    for (const auto& e : listing)
        EXPECT_EQ(IoReason(e.err), e.text) << e.err;
    // EHOSTDOWN is not listed, so it falls back to a general text ending in its decimal code. The
    // loop after it checks codes 0 to 199 byte by byte for ASCII letters. Cyrillic letters pass
    // because every byte of them in UTF-8 is 0x80 or above.
    EXPECT_EQ(IoReason(EHOSTDOWN), "Системная ошибка " + std::to_string(EHOSTDOWN));
    // No code, listed or not, brings an English word into the Russian window.
    for (int err = 0; err < 200; ++err)
        for (const char ch : IoReason(err))
            ASSERT_FALSE((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) << err << ": " << IoReason(err);
}

TEST(IoReason, WhatANameHoldsInsteadOfAFile)
{
    EXPECT_EQ(NotARegularFile(S_IFDIR), " — не обычный файл, а папка");
    EXPECT_EQ(NotARegularFile(S_IFIFO), " — не обычный файл, а канал");
    EXPECT_EQ(NotARegularFile(S_IFSOCK), " — не обычный файл, а сокет");
    EXPECT_EQ(NotARegularFile(S_IFCHR), " — не обычный файл, а устройство");
    // Character and block devices get the same text.
    EXPECT_EQ(NotARegularFile(S_IFBLK), " — не обычный файл, а устройство");
}

} // namespace
} // namespace zv

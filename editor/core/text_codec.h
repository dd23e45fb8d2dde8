// The one text codec of the program: Windows-1251 (the model's and the project
// files' 8-bit text) to and from UTF-8 (the game's XML files) and QString (the Qt
// boundary). Stateless free functions; every module converts text through here.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace zv {

// A letter with no Windows-1251 form lives in the 8-bit text as a decimal numeric
// character reference ("&#228;" for U+00E4), which the game reads as the letter and
// the XML writers pass through. Only this canonical form (no leading zero, a letter
// that Windows-1251 lacks) stands for a letter; any other "&#" text is plain text.

// UTF-8 to Windows-1251. A character with no Windows-1251 form becomes its character
// reference; every malformed UTF-8 sequence becomes "?" (one per maximal ill-formed
// subpart, so the bytes after a broken sequence are read again by themselves).
std::string Utf8ToCp1251(std::string_view utf8);

// Windows-1251 to UTF-8. Every byte maps. The one byte Windows-1251 leaves undefined,
// 0x98, maps to U+0098 (as web browsers do), so it round-trips through UTF-8 and QString.
// Character references stay as they are: the game's XML reader decodes them.
std::string Cp1251ToUtf8(std::string_view cp1251);

// For display: as Cp1251ToUtf8, and each canonical character reference becomes its letter.
QString Cp1251ToQString(std::string_view cp1251);
// A character with no Windows-1251 form becomes its character reference, so a text
// shown and taken back is unchanged; an unpaired surrogate becomes "?".
std::string QStringToCp1251(const QString& text);

// The names the text XML reader and writer use; the same full codec as above, so
// Cyrillic letters, ASCII and every other Windows-1251 character convert alike.
inline std::string Utf8ToCp1251Cyrillic(std::string_view utf8) { return Utf8ToCp1251(utf8); }
inline std::string Cp1251ToUtf8Cyrillic(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// Unicode code point of one Windows-1251 byte.
char16_t Cp1251ToUnicode(unsigned char byte);
// Windows-1251 byte of a code point, or -1 when it has none.
int UnicodeToCp1251(char32_t codePoint);

} // namespace zv

#include "editor/core/text_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace zv {
namespace {

// Code points of the bytes 0x80..0xFF. 0x98 is undefined in Windows-1251; it is
// given U+0098 so that no byte is lost on the way through UTF-8.
constexpr std::array<char16_t, 128> HighHalf = {
    // 0x80
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    // 0x90
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    // 0xA0
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    // 0xB0
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я in code point order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// (code point, byte) sorted by code point, for the reverse look-up.
constexpr auto ReverseTable = [] {
    std::array<std::pair<char16_t, unsigned char>, 128> table{};
    for (int i = 0; i < 128; ++i)
        table[static_cast<size_t>(i)] = {HighHalf[static_cast<size_t>(i)], static_cast<unsigned char>(0x80 + i)};
    std::sort(table.begin(), table.end());
    return table;
}();

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Windows-1251 holds nothing beyond the basic plane.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendCp1251(std::string& out, char32_t cp)
{
    const int byte = UnicodeToCp1251(cp);
    if (byte >= 0) {
        out += static_cast<char>(byte);
        return;
    }
    out += "&#";
    out += std::to_string(static_cast<uint32_t>(cp));
    out += ';';
}

bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

// The letter of a canonical character reference at text[i] ("&#" digits ";"), with the
// reference's length; 0 when none starts there.
char32_t ReferenceAt(std::string_view text, size_t i, size_t& length)
{
    if (text.compare(i, 2, "&#") != 0)
        return 0;
    size_t j = i + 2;
    char32_t cp = 0;
    // U+10FFFF has seven decimal digits; more can only be out of range.
    while (j < text.size() && j - (i + 2) < 8 && text[j] >= '0' && text[j] <= '9')
        cp = cp * 10 + static_cast<char32_t>(text[j++] - '0');
    const size_t digits = j - (i + 2);
    if (digits == 0 || digits > 7 || text[i + 2] == '0' || j >= text.size() || text[j] != ';')
        return 0;
    if (!IsScalarValue(cp) || UnicodeToCp1251(cp) >= 0)
        return 0;
    length = j + 1 - i;
    return cp;
}

} // namespace

char16_t Cp1251ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? char16_t(byte) : HighHalf[byte - 0x80u];
}

int UnicodeToCp1251(char32_t codePoint)
{
    if (codePoint < 0x80)
        return static_cast<int>(codePoint);
    if (codePoint > 0xFFFF)
        return -1;
    const auto key = static_cast<char16_t>(codePoint);
    const auto it = std::lower_bound(ReverseTable.begin(), ReverseTable.end(), key,
                                     [](const auto& entry, char16_t k) { return entry.first < k; });
    if (it == ReverseTable.end() || it->first != key)
        return -1;
    return it->second;
}

std::string Utf8ToCp1251(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte (which rules out overlong
        // forms, surrogates and code points above U+10FFFF), per the Unicode table of
        // well-formed byte sequences.
        int length = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        }
        if (length == 0) { // stray continuation byte or a lead that never starts a sequence
            out += '?';
            ++i;
            continue;
        }
        char32_t cp = lead & (0x7F >> length);
        size_t j = i + 1;
        bool good = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) { good = false; break; }
            const auto b = static_cast<unsigned char>(utf8[j]);
            const unsigned char min = k == 1 ? lo : 0x80;
            const unsigned char max = k == 1 ? hi : 0xBF;
            if (b < min || b > max) { good = false; break; }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!good) {
            // The bytes read so far form one ill-formed subpart; the byte that broke
            // the sequence starts over by itself.
            out += '?';
            i = j;
            continue;
        }
        AppendCp1251(out, cp);
        i = j;
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    out.reserve(cp1251.size() * 2);
    for (char c : cp1251)
        AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

QString Cp1251ToQString(std::string_view cp1251)
{
    QString out;
    out.resize(static_cast<qsizetype>(cp1251.size()));
    QChar* data = out.data();
    qsizetype n = 0;
    for (size_t i = 0; i < cp1251.size();) {
        size_t length = 0;
        const char32_t letter = cp1251[i] == '&' ? ReferenceAt(cp1251, i, length) : 0;
        if (letter == 0) {
            data[n++] = QChar(Cp1251ToUnicode(static_cast<unsigned char>(cp1251[i])));
            ++i;
            continue;
        }
        // A reference is at least four bytes; its letter takes at most two QChars.
        if (letter > 0xFFFF) {
            data[n++] = QChar(QChar::highSurrogate(letter));
            data[n++] = QChar(QChar::lowSurrogate(letter));
        } else {
            data[n++] = QChar(static_cast<char16_t>(letter));
        }
        i += length;
    }
    out.truncate(n);
    return out;
}

std::string QStringToCp1251(const QString& text)
{
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            AppendCp1251(out, QChar::surrogateToUcs4(u, text.at(i + 1).unicode()));
            ++i;
            continue;
        }
        if (QChar::isSurrogate(u)) {
            out += '?';
            continue;
        }
        AppendCp1251(out, u);
    }
    return out;
}

} // namespace zv

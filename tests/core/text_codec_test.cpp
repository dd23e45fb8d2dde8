#include "editor/core/text_codec.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace zv {
namespace {

struct CodecCase {
    const char* name;
    std::string utf8;
    std::string cp1251;
};

// Pairs that convert exactly both ways.
const CodecCase RoundTrips[] = {
    {"ascii", "Sector 12: Home of Light!", "Sector 12: Home of Light!"},
    {"capital Be", "\xD0\x91", "\xC1"},
    {"small yo", "\xD1\x91", "\xB8"},
    {"capital Yo", "\xD0\x81", "\xA8"},
    {"capital A and small ya", "\xD0\x90\xD1\x8F", "\xC0\xFF"},
    {"mixed word", "Zv \xD0\x9C\xD0\xB8\xD1\x80", "Zv \xCC\xE8\xF0"},
    // Windows-1251 characters outside the 66 letters: proper UTF-8 both ways.
    {"Ukrainian Ye", "\xD0\x84", "\xAA"},
    {"Serbian Dje", "\xD0\x82", "\x80"},
    {"euro sign", "\xE2\x82\xAC", "\x88"},
    {"numero sign", "\xE2\x84\x96", "\xB9"},
    {"no-break space", "\xC2\xA0", "\xA0"},
    {"em dash and quotes", "\xE2\x80\x94\xE2\x80\x9C\xE2\x80\x9D", "\x97\x93\x94"},
    {"undefined byte 0x98", "\xC2\x98", "\x98"},
    {"empty", "", ""},
    {"NUL byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
};

TEST(TextCodec, ConvertsBothWays)
{
    for (const auto& c : RoundTrips) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.name;
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.name;
        EXPECT_EQ(Utf8ToCp1251Cyrillic(c.utf8), c.cp1251) << c.name;
        EXPECT_EQ(Cp1251ToUtf8Cyrillic(c.cp1251), c.utf8) << c.name;
        EXPECT_EQ(QStringToCp1251(Cp1251ToQString(c.cp1251)), c.cp1251) << c.name;
        EXPECT_EQ(Cp1251ToQString(c.cp1251), QString::fromUtf8(c.utf8.data(), qsizetype(c.utf8.size()))) << c.name;
    }
}

// UTF-8 with no Windows-1251 form becomes its character reference; malformed UTF-8
// becomes "?", and what follows a broken sequence is read again by itself.
TEST(TextCodec, UnmappableUtf8BecomesReferencesAndMalformedQuestionMarks)
{
    const struct {
        const char* name;
        std::string utf8;
        std::string cp1251;
    } cases[] = {
        {"CJK letter", "a\xE6\x97\xA5z", "a&#26085;z"},
        {"emoji (4 bytes)", "\xF0\x9F\x98\x80!", "&#128512;!"},
        {"Latin e acute", "caf\xC3\xA9", "caf&#233;"},
        {"German letters", "M\xC3\xA4rz \xC3\x9F", "M&#228;rz &#223;"},
        {"lowest letter outside", "\xC2\x80", "&#128;"},
        {"lone D0 at the end", "ab\xD0", "ab?"},
        {"D0 before ASCII keeps the ASCII", "\xD0" "A", "?A"},
        {"D1 before a lead byte", "\xD1\xD0\x91", "?\xC1"},
        {"stray continuation", "\x80x", "?x"},
        {"raw Windows-1251 letter", "\xC1\xE8", "??"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three bytes", "\xE0\x80\xAF", "???"},
        {"surrogate half", "\xED\xA0\x80", "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"truncated three-byte", "\xE2\x82", "?"},
        {"truncated then ASCII", "\xE2\x82z", "?z"},
        {"invalid lead FF", "\xFF", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.name;
}

TEST(TextCodec, QStringWithoutWindows1251FormBecomesReferences)
{
    QString s = QStringLiteral("x");
    s += QChar(0x65E5);                    // CJK
    s += QString::fromUtf8("\xF0\x9F\x98\x80"); // surrogate pair: one reference
    s += QChar(0xD800);                    // unpaired high surrogate
    s += QChar(0x0416);                    // Zhe
    s += QChar(0xDC00);                    // unpaired low surrogate
    EXPECT_EQ(QStringToCp1251(s), std::string("x&#26085;&#128512;?\xC6?"));
}

// Only the canonical reference of a letter Windows-1251 lacks shows as the letter;
// every other "&#" text shows as it stands, so display and back keeps the bytes.
TEST(TextCodec, ReferencesShowAsLettersOnlyInCanonicalForm)
{
    const struct {
        const char* cp1251;
        QString shown;
    } cases[] = {
        {"M&#228;rz", QString::fromUtf8("M\xC3\xA4rz")},
        {"&#9731;&#233;", QString::fromUtf8("\xE2\x98\x83\xC3\xA9")},
        {"&#8482;", QStringLiteral("&#8482;")},   // the trade mark sign has a byte
        {"&#128512;", QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"&#1114111;", QString(QChar(QChar::highSurrogate(0x10FFFF))) + QChar(QChar::lowSurrogate(0x10FFFF))},
        {"&#0228;", QStringLiteral("&#0228;")},     // leading zero
        {"&#65;", QStringLiteral("&#65;")},         // ASCII has its own byte
        {"&#1046;", QStringLiteral("&#1046;")},     // so does Zhe
        {"&#1114112;", QStringLiteral("&#1114112;")}, // beyond Unicode
        {"&#55296;", QStringLiteral("&#55296;")},   // a surrogate
        {"&#228", QStringLiteral("&#228")},         // no semicolon
        {"&#;&#x228;&amp;", QStringLiteral("&#;&#x228;&amp;")},
        {"&#99999999;", QStringLiteral("&#99999999;")},
        {"a&&#228;;", QString::fromUtf8("a&\xC3\xA4;")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1251ToQString(c.cp1251), c.shown) << c.cp1251;
        EXPECT_EQ(QStringToCp1251(Cp1251ToQString(c.cp1251)), c.cp1251) << c.cp1251;
        // The game's XML carries the reference as it is.
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.cp1251) << c.cp1251;
    }
}

// The table of the upper half matches the C library's Windows-1251 converter byte for
// byte, and every byte survives the trip through UTF-8.
TEST(TextCodec, UpperHalfAgreesWithSystemConverter)
{
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string in(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(in)), in) << std::hex << b;
        if (b == 0x98)
            continue; // undefined in Windows-1251; our own choice
        char inBuf[1] = {static_cast<char>(b)};
        char outBuf[8] = {};
        char* inPtr = inBuf;
        char* outPtr = outBuf;
        size_t inLeft = 1, outLeft = sizeof outBuf;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1)) << std::hex << b;
        EXPECT_EQ(Cp1251ToUtf8(in), std::string(outBuf, static_cast<size_t>(outPtr - outBuf))) << std::hex << b;
    }
    iconv_close(cd);
}

// The 66 letters: capitals А..Я with Ё, small а..я with ё, all two-byte D0/D1 forms.
TEST(TextCodec, AllCyrillicLettersAreTwoByteUtf8)
{
    std::string letters;
    for (int b = 0xC0; b <= 0xFF; ++b)
        letters += static_cast<char>(b);
    letters += "\xA8\xB8";
    const std::string utf8 = Cp1251ToUtf8(letters);
    ASSERT_EQ(utf8.size(), 66u * 2);
    for (size_t i = 0; i < utf8.size(); i += 2) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        EXPECT_TRUE(lead == 0xD0 || lead == 0xD1) << i;
    }
    EXPECT_EQ(Utf8ToCp1251(utf8), letters);
}

} // namespace
} // namespace zv

/*
 * Checks FormatText's printf-like substitution against tables of format string, arguments and
 * expected UTF-8 text. Separate tables cover the placeholders that are filled, those left as
 * written when they cannot be, the minus sign dropped from a number that rounds to zero, and the
 * decimal point kept as a dot under a comma locale. A last check shows that surplus arguments are
 * ignored.
 */
#include "editor/core/format_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <vector>

namespace zv {
namespace {

// One row of a table; its arguments convert to FormatArg from QString, int, int64_t, double, C
// strings and std::string, as the rows below use them.
struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected; // UTF-8
};

TEST(FormatText, Substitutes)
{
    // Worked cases: a precision on %d pads with zeros to at least that many digits, so 3 becomes
    // 03, but it never cuts 123, and the minus goes before the zeros. %x prints capitals and shows
    // -1 as FFFFFFFF. Plain %f gives two decimals, and %.0f turns 2.5 into 2.
    const FormatCase cases[] = {
        {"plain text", {}, "plain text"},
        {"%s has %d stations", {QStringLiteral("Argon"), 12}, "Argon has 12 stations"},
        {"Sector %.2d:%.2d", {3, 14}, "Sector 03:14"},
        {"%.2d", {123}, "123"},
        {"%.3d", {-5}, "-005"},
        {"%d", {std::numeric_limits<int64_t>::min()}, "-9223372036854775808"},
        {"%x", {255}, "FF"},
        {"%.4x", {26}, "001A"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%f km", {1.5}, "1.50 km"},
        {"%.3f", {2.0 / 3.0}, "0.667"},
        {"%.0f", {2.5}, "2"},
        {"%.1f", {7}, "7.0"},
        {"100%%", {}, "100%"},
        {"%d%%", {50}, "50%"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-4s]", {"ab"}, "[ab  ]"},
        {"%.2s", {"abcdef"}, "ab"},
        {"%s", {7}, "7"},
        {"%s", {std::string("\xCC\xE8\xF0")}, "\xD0\x9C\xD0\xB8\xD1\x80"},
        {"%S and %D", {"up", 3}, "up and 3"},
    };
    // The format is streamed as the failure message, so a failing row names itself.
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

// Placeholders that cannot be filled stay as written; nothing past the arguments is read.
TEST(FormatText, KeepsUnfillablePlaceholders)
{
    const FormatCase cases[] = {
        {"%s and %s", {"one"}, "one and %s"},
        {"%d", {}, "%d"},
        {"%.2d of %d", {}, "%.2d of %d"},
        {"%d items", {"many"}, "%d items"},
        {"%x", {1.5}, "%x"},
        {"%f", {"text"}, "%f"},
        {"%s", {2.5}, "%s"},
        // a mismatched argument is still used up, so the next one stays in its place
        {"%d/%s", {"x", "y"}, "%d/y"},
        {"%q %s", {"z"}, "%q z"},
        {"ends with %", {1}, "ends with %"},
        {"%5", {1}, "%5"},
        {"%999999999999d", {1}, "%999999999999d"},
        {"%1000d", {1}, "%1000d"},
        {"%.99f", {1.0}, "%.99f"},
        {"%.500d", {1}, "%.500d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

// A number that shows as zero carries no sign; one that keeps a digit keeps its sign.
TEST(FormatText, OnlyANonZeroNumberShowsItsSign)
{
    // The sign is judged on the rounded text: at %f, -0.004 prints 0.00 but -0.006 prints -0.01. A
    // width pads the unsigned text, which gives [  0.00].
    const FormatCase cases[] = {
        {"Y=%.3f", {-3.0 / 222000}, "Y=0.000"},
        {"%.3f", {-0.0004999}, "0.000"},
        {"%.3f", {-0.0005001}, "-0.001"},
        {"%.3f", {-0.001}, "-0.001"},
        {"%.3f", {-9673.337}, "-9673.337"},
        {"%.3f", {-0.0}, "0.000"},
        {"%f", {-0.004}, "0.00"},
        {"%f", {-0.006}, "-0.01"},
        {"%.0f", {-0.4}, "0"},
        {"%.0f", {-0.6}, "-1"},
        {"%.0f", {-10.0}, "-10"},
        {"%.1f", {-7}, "-7.0"},
        {"[%6.2f]", {-0.001}, "[  0.00]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(QString::fromUtf8(c.format), c.args), QString::fromUtf8(c.expected)) << c.format;
}

TEST(FormatText, DecimalSeparatorIgnoresLocale)
{
    // A null name only queries the numeric locale. The result is copied because a later setlocale
    // call may overwrite that buffer.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale as it was, so the skip needs no restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a comma separator installed";
    EXPECT_EQ(FormatText(QStringLiteral("%.3f"), {12.25}), QStringLiteral("12.250"));
    // This line runs even when the expectation above fails, since EXPECT_EQ does not return.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FormatText, ExtraArgumentsAreIgnored)
{
    EXPECT_EQ(FormatText(QStringLiteral("%d"), {1, 2, "three"}), QStringLiteral("1"));
}

} // namespace
} // namespace zv

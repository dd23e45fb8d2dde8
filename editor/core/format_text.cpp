/*
 * Implements the placeholder substitution behind FormatText and the locale-free DecimalText.
 * Format walks the format string once, copying plain characters and parsing each
 * %[-][width][.precision]conv. It takes the next argument only for a known conversion, turns it
 * into text with the integer, hex or real helpers, and applies width padding last. Any placeholder
 * it cannot fill is copied as written.
 */
#include "editor/core/format_text.h"

#include "editor/core/text_codec.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

namespace zv {

// A null pointer gives an empty text instead of being read.
FormatArg::FormatArg(const char* cp1251)
    : kind_(Kind::Text), text_(Cp1251ToQString(cp1251 ? std::string_view(cp1251) : std::string_view()))
{
}

FormatArg::FormatArg(const std::string& cp1251) : kind_(Kind::Text), text_(Cp1251ToQString(cp1251))
{
}

namespace {

// Widths and precisions beyond these come only from a broken language file; they
// would otherwise let one text ask for gigabytes.
constexpr int MaxWidth = 256;
constexpr int MaxIntPrecision = 64;
constexpr int MaxRealPrecision = 18;
constexpr int DefaultRealPrecision = 2;

// Upper-case digits padded with zeros to precision; a negative precision pads nothing. Digits(255,
// 16, 4) gives "00FF".
QString Digits(uint64_t magnitude, int base, int precision)
{
    QString s = QString::number(magnitude, base).toUpper();
    if (s.size() < precision)
        s.prepend(QString(precision - s.size(), QLatin1Char('0')));
    return s;
}

QString FormatInteger(int64_t v, int precision)
{
    // Negated in unsigned arithmetic, so INT64_MIN, whose magnitude no int64_t holds, still prints
    // correctly.
    const uint64_t magnitude = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    QString s = Digits(magnitude, 10, precision);
    if (v < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString FormatHex(int64_t v, int precision)
{
    uint64_t bits = static_cast<uint64_t>(v);
    // -1 shows as FFFFFFFF; a value below INT32_MIN keeps its 64-bit pattern, so -2147483649 shows
    // as FFFFFFFF7FFFFFFF.
    if (v < 0 && v >= INT32_MIN)
        bits &= 0xFFFFFFFFu;
    return Digits(bits, 16, precision);
}

QString FormatReal(double v, int precision)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // to_chars ignores the locale, so the separator is always ".".
    char buf[512];
    // With at most 18 decimals even the largest double, 309 digits before the point, fits the
    // buffer; any failure shows as "?".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (res.ec != std::errc())
        return QStringLiteral("?");
    // A value that rounds to zero shows as zero: "-0.000" would name a side of the
    // axis the number no longer tells.
    const char* digits = buf;
    // Example: -0.001 with 2 decimals prints "-0.00", and skipping the sign gives "0.00".
    if (*digits == '-' && std::all_of(buf + 1, res.ptr, [](char c) { return c == '0' || c == '.'; }))
        ++digits;
    return QString::fromLatin1(digits, res.ptr - digits);
}

QString Format(const QString& format, std::span<const FormatArg> args)
{
    QString out;
    out.reserve(format.size() + 16);
    // Index of the next unused argument.
    size_t next = 0;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            i += 2;
            continue;
        }
        // %[-][width][.precision]conv
        const qsizetype start = i;
        qsizetype j = i + 1;
        bool leftAlign = false;
        if (j < n && format.at(j) == QLatin1Char('-')) {
            leftAlign = true;
            ++j;
        }
        auto readNumber = [&](int& value) {
            bool tooLarge = false;
            value = 0;
            // Only ASCII digits count; past 100000, further digits are still consumed but the
            // placeholder is marked unusable.
            while (j < n && format.at(j).isDigit() && format.at(j).unicode() < 0x80) {
                if (value > 100000)
                    tooLarge = true;
                else
                    value = value * 10 + (format.at(j).unicode() - '0');
                ++j;
            }
            return !tooLarge;
        };
        int width = 0;
        bool sane = readNumber(width);
        int precision = -1;
        if (j < n && format.at(j) == QLatin1Char('.')) {
            ++j;
            sane = readNumber(precision) && sane;
        }
        // A format ending in "%" or "%5" has no conversion character; conv is 0 and the text is
        // copied unchanged.
        const char16_t conv = j < n ? format.at(j).unicode() : 0;
        const qsizetype end = j < n ? j + 1 : j;
        const QStringView written = QStringView(format).mid(start, end - start);
        i = end;

        const bool known = conv == u'd' || conv == u'x' || conv == u'f' || conv == u's' || conv == u'D'
            || conv == u'X' || conv == u'F' || conv == u'S';
        if (!known) { // not a placeholder: keep it, use no argument
            out += written;
            continue;
        }
        if (next >= args.size()) {
            out += written;
            continue;
        }
        // Taken before the width check, so an oversized width also uses up its argument.
        const FormatArg& arg = args[next++];
        if (!sane || width > MaxWidth) {
            out += written;
            continue;
        }
        QString value;
        bool ok = true;
        // Upper-case conversions are folded to lower case and behave the same.
        switch (QChar::toLower(char32_t(conv))) {
        case U'd':
            ok = arg.kind() == FormatArg::Kind::Integer && precision <= MaxIntPrecision;
            if (ok)
                value = FormatInteger(arg.integer(), precision);
            break;
        case U'x':
            ok = arg.kind() == FormatArg::Kind::Integer && precision <= MaxIntPrecision;
            if (ok)
                value = FormatHex(arg.integer(), precision);
            break;
        case U'f': {
            const int p = precision < 0 ? DefaultRealPrecision : precision;
            // A real or an integer is accepted; an integer is converted to double.
            ok = arg.kind() != FormatArg::Kind::Text && p <= MaxRealPrecision;
            if (ok)
                value = FormatReal(arg.kind() == FormatArg::Kind::Real ? arg.real() : double(arg.integer()), p);
            break;
        }
        default: // s
            if (arg.kind() == FormatArg::Kind::Text)
                value = arg.text();
            else if (arg.kind() == FormatArg::Kind::Integer)
                value = FormatInteger(arg.integer(), -1);
            else
                ok = false;
            // A precision cuts the text: "%.3s" with "abcdef" gives "abc".
            if (ok && precision >= 0 && value.size() > precision)
                value.truncate(precision);
            break;
        }
        if (!ok) {
            out += written;
            continue;
        }
        // Width pads after conversion: "%-5d" with 42 gives "42" and three spaces; a longer value
        // is never cut.
        if (value.size() < width) {
            const QString pad(width - value.size(), QLatin1Char(' '));
            value = leftAlign ? value + pad : pad + value;
        }
        out += value;
    }
    return out;
}

} // namespace

QString FormatText(const QString& format, std::initializer_list<FormatArg> args)
{
    // Both overloads view their arguments as a span, so Format never copies them.
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

QString FormatText(const QString& format, const std::vector<FormatArg>& args)
{
    return Format(format, std::span<const FormatArg>(args));
}

QString DecimalText(double value, int decimals)
{
    // The C locale fixes "." as the separator; with grouping off, 1234.5 with 2 decimals gives
    // "1234.50".
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return c.toString(value, 'f', decimals);
}

} // namespace zv

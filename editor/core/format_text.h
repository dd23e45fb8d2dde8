// The safe formatter for format strings that come from language files. Texts from
// outside never reach printf: FormatText substitutes typed arguments, checks their
// kind and count, and never reads past them. Every form uses it for such texts.
#pragma once

#include <QString>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace zv {

// One argument: an integer, a floating-point number or a text.
class FormatArg {
public:
    enum class Kind { Integer, Real, Text };

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T value) : kind_(Kind::Integer), int_(static_cast<int64_t>(value)) {}
    FormatArg(double value) : kind_(Kind::Real), real_(value) {}
    FormatArg(const QString& text) : kind_(Kind::Text), text_(text) {}
    // 8-bit texts are Windows-1251, as everywhere in the model.
    FormatArg(const char* cp1251);
    FormatArg(const std::string& cp1251);

    Kind kind() const { return kind_; }
    int64_t integer() const { return int_; }
    double real() const { return real_; }
    const QString& text() const { return text_; }

private:
    Kind kind_;
    int64_t int_ = 0;
    double real_ = 0;
    QString text_;
};

// Substitutes the placeholders of `format` in order of the arguments:
//   %s text; an integer is shown in decimal
//   %d integer; %.Nd pads the digits with zeros to N
//   %x integer in upper-case hexadecimal (a negative 32-bit value as its 32-bit pattern)
//   %f number with 2 decimals; %.Nf with N decimals (integers are accepted); a
//      value that rounds to zero has no minus sign
//   %% a percent sign
// A width (%5d, %-5s) pads with spaces. The decimal separator is always ".".
// A placeholder whose argument is missing or of the wrong kind stays as written (the
// argument is still used up, so the later ones keep their places); an unknown or
// oversized conversion stays as written too.
QString FormatText(const QString& format, std::initializer_list<FormatArg> args);
QString FormatText(const QString& format, const std::vector<FormatArg>& args);

// A number with `decimals` decimals as the program's number fields show it: "." as the
// decimal separator and no group separator, whatever the locale.
QString DecimalText(double value, int decimals);

} // namespace zv

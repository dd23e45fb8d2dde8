#include "editor/core/one_line_text.h"

#include "editor/core/text_codec.h"

namespace zv {

QString OneLineText(const QString& text)
{
    if (text.size() <= OneLineTextLimit)
        return text;
    qsizetype keep = OneLineTextLimit - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep; // a letter outside the basic plane is kept whole or not at all
    return text.left(keep) + QChar(0x2026);
}

QString OneLineText(std::string_view cp1251)
{
    // One letter takes at most ten bytes (a character reference such as "&#1114111;"),
    // so this much of the text gives more letters than are shown.
    constexpr size_t enough = static_cast<size_t>(OneLineTextLimit) * 10 + 10;
    return OneLineText(Cp1251ToQString(cp1251.substr(0, enough)));
}

} // namespace zv

#include "editor/core/one_line_text.h"

#include "editor/core/text_codec.h"

#include <QTextBoundaryFinder>

#include <algorithm>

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

QString FitToWidth(const QString& before, const QString& text, const QString& after, int width,
                   const TextWidth& measure)
{
    if (text.size() <= OneLineTextLimit) {
        QString whole = before + text + after;
        if (measure(whole) <= width)
            return whole;
    }
    if (text.isEmpty())
        return before + after;
    const QChar ellipsis(0x2026);
    // The longest start that fits with its "...": the width grows with the start, so a
    // binary search over at most OneLineTextLimit letters measures a few times only.
    const QString head = text.left(std::min(text.size(), OneLineTextLimit) - 1);
    auto fits = [&](qsizetype n) { return measure(before + head.left(n) + ellipsis + after) <= width; };
    qsizetype lo = 0, hi = head.size(); // fits(lo) is taken as true; the answer is in [lo, hi]
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    // Back to the start of a letter: a surrogate pair or a letter with its accents.
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, head);
    letters.setPosition(lo);
    if (!letters.isAtBoundary())
        lo = std::max<qsizetype>(letters.toPreviousBoundary(), 0);
    return before + head.left(lo) + ellipsis + after;
}

} // namespace zv

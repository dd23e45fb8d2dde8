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

namespace {

// The longest end of `word` (at most OneLineTextLimit characters) no wider than
// `width`, starting at the start of a letter.
QString EndThatFits(const QString& word, int width, const TextWidth& measure)
{
    const QString tail = word.right(OneLineTextLimit);
    qsizetype lo = 0, hi = tail.size();
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo + 1) / 2;
        if (measure(tail.right(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, tail);
    letters.setPosition(tail.size() - lo);
    if (!letters.isAtBoundary()) {
        const qsizetype start = letters.toNextBoundary();
        lo = start < 0 ? 0 : tail.size() - start;
    }
    return tail.right(lo);
}

QString ShortenWord(const QString& word, int width, const TextWidth& measure)
{
    if (word.size() <= OneLineTextLimit && measure(word) <= width)
        return word;
    // The end kept is the last "/" and the name after it, so that it reads as a file
    // name; a "/" at the very end belongs to the name: "/very/long/folder/" keeps "/folder/".
    const qsizetype slash = word.size() >= 2 ? word.lastIndexOf(u'/', -2) : -1;
    QString end = slash >= 0 ? word.mid(slash) : QString();
    if (end.isEmpty() || end.size() > OneLineTextLimit || measure(end) > width / 2)
        end = EndThatFits(word, width / 2, measure);
    return FitToWidth({}, word.left(word.size() - end.size()), end, width, measure);
}

} // namespace

QString ShortenLongWords(const QString& text, int width, const TextWidth& measure)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i;
        const bool blank = text.at(i).isSpace();
        while (j < text.size() && text.at(j).isSpace() == blank)
            ++j;
        const QString run = text.mid(i, j - i);
        out += blank ? run : ShortenWord(run, width, measure);
        i = j;
    }
    return out;
}

} // namespace zv

// Texts of the model have no length limit: a pasted sector or an information file may
// carry a name of many megabytes. A status panel, a caption, a hint or a list line shows
// one line of a few dozen characters, and laying out or measuring the whole text would
// hold the program for seconds. Such widgets get the text cut here first; the model
// keeps it whole. A form that must keep a text to its own width in pixels fits it here
// too, measuring with its font. GUI-free.
#pragma once

#include <QString>

#include <functional>
#include <string_view>

namespace zv {

// The most characters a one-line text hands to a widget, the closing "..." included.
constexpr qsizetype OneLineTextLimit = 500;

// The text itself when it fits, else its start and "..." (one character, U+2026).
QString OneLineText(const QString& text);
// The same for a Windows-1251 text of the model; only its start is converted.
QString OneLineText(std::string_view cp1251);

// How wide a text is drawn, in pixels: the forms measure with the widget's font.
using TextWidth = std::function<int(const QString&)>;

// One line of at most `width` pixels: `before`, `text` and `after` joined, with
// `before` and `after` (the words and coordinates around a name, say) kept whole and
// `text` cut, when the line does not fit, to its longest start that fits with a closing
// "..." (U+2026); a letter is never split. Only a start as long as OneLineText's is
// measured, however long `text` is. When not even the "..." fits, the line is
// `before`, "..." and `after`, wider than asked: what surrounds the name stays.
QString FitToWidth(const QString& before, const QString& text, const QString& after, int width,
                   const TextWidth& measure);

// A message with every word (a run without blanks) wider than `width` shortened in its
// middle with "...": the start is kept, and the end: a path's file name (its last "/"
// and what follows), or as much of the end as half the width holds when there is no "/"
// or the name alone is wider. One such word (a long path, say) would widen a message box
// past the screen; a word of more than OneLineTextLimit characters is not measured.
QString ShortenLongWords(const QString& text, int width, const TextWidth& measure);

} // namespace zv

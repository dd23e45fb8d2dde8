// Texts of the model have no length limit: a pasted sector or an information file may
// carry a name of many megabytes. A status panel, a caption, a hint or a list line shows
// one line of a few dozen characters, and laying out or measuring the whole text would
// hold the program for seconds. Such widgets get the text cut here first; the model
// keeps it whole. GUI-free.
#pragma once

#include <QString>

#include <string_view>

namespace zv {

// The most characters a one-line text hands to a widget, the closing "..." included.
constexpr qsizetype OneLineTextLimit = 500;

// The text itself when it fits, else its start and "..." (one character, U+2026).
QString OneLineText(const QString& text);
// The same for a Windows-1251 text of the model; only its start is converted.
QString OneLineText(std::string_view cp1251);

} // namespace zv

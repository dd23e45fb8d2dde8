// Texts that carry a name (a gate's target sector, an object's own name, a carrier's
// name before its group) shown in a width that cannot hold them whole: the name gives
// way first, so that what stands around it (the target cell, the owner, the position,
// the group) stays in sight. Shared by the status bars, the object list and the dialogs.
#pragma once

#include <QString>

class QComboBox;
class QFontMetrics;
class QLabel;

namespace zv {

// `text` as it fits `room` pixels: whole when it fits, else with the name (the
// `nameLength` characters from `nameFrom`) cut to its start and "..." (U+2026); when
// even what surrounds the name is too wide, the whole is cut at its end.
QString ElideName(const QString& text, qsizetype nameFrom, qsizetype nameLength, const QFontMetrics& fm, int room);

// The pixels a one-line label gives its text: its contents less its margins and the
// indent it keeps on the side its text is aligned to (a framed label that sets none
// keeps half an "x", less its margin).
int LabelTextRoom(const QLabel* label);
// The pixels a combo box that cannot be edited gives the text of its current item.
int ComboTextRoom(const QComboBox* box);

// Shows a name alone in a one-line label, cut with "..." to the label's room.
void ShowNameIn(QLabel* label, const QString& name);

} // namespace zv

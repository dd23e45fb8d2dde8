#include "editor/core/forms/elided_name.h"

#include "editor/core/one_line_text.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

#include <algorithm>

namespace zv {

namespace {

// Qt lays a text out at its fractional width and clips it to its room: a text that
// ends part of a pixel past the room loses that part (a label's size hint asks for the
// whole pixel), so the width is rounded up, never to the nearest.
int DrawnWidth(const QFontMetricsF& fm, const QString& text) { return qCeil(fm.horizontalAdvance(text)); }

} // namespace

QString ElideName(const QString& text, qsizetype nameFrom, qsizetype nameLength, const QFontMetrics& fm, int room)
{
    const QFontMetricsF exact(fm);
    if (DrawnWidth(exact, text) <= room)
        return text;
    nameFrom = std::clamp<qsizetype>(nameFrom, 0, text.size());
    nameLength = std::clamp<qsizetype>(nameLength, 0, text.size() - nameFrom);
    const QString shown = FitToWidth(text.left(nameFrom), text.mid(nameFrom, nameLength),
                                     text.mid(nameFrom + nameLength), room,
                                     [&exact](const QString& part) { return DrawnWidth(exact, part); });
    if (DrawnWidth(exact, shown) <= room)
        return shown;
    return fm.elidedText(shown, Qt::ElideRight, room);
}

int LabelTextRoom(const QLabel* label)
{
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    // A centred text is not indented.
    const int sides = ((label->alignment() & Qt::AlignLeft) ? 1 : 0) + ((label->alignment() & Qt::AlignRight) ? 1 : 0);
    return std::max(label->contentsRect().width() - 2 * label->margin() - sides * std::max(indent, 0), 0);
}

void ShowNameIn(QLabel* label, const QString& name)
{
    label->setText(ElideName(name, 0, name.size(), label->fontMetrics(), LabelTextRoom(label)));
}

int ComboTextRoom(const QComboBox* box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = false;
    opt.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    // The label is drawn one pixel in from either side of the field.
    return std::max(field.width() - 2, 0);
}

} // namespace zv

/*
 * Fits a text into the width a label or combo box has for it. ElideName keeps the text around a
 * marked name whole and shortens only the name, and cuts the whole line only when that is not
 * enough. LabelTextRoom and ComboTextRoom measure that width, and ShowNameIn joins the two for a
 * label that holds just a name.
 */
#include "editor/sector/forms/elided_name.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace zv {

QString ElideName(const QString& text, qsizetype nameFrom, qsizetype nameLength, const QFontMetrics& fm, int room)
{
    if (fm.horizontalAdvance(text) <= room)
        return text;
    // Clamping pulls a span that runs past the text back inside it: start 8 with length 10 in a
    // 12-character text becomes 8 and 4.
    nameFrom = std::clamp<qsizetype>(nameFrom, 0, text.size());
    nameLength = std::clamp<qsizetype>(nameLength, 0, text.size() - nameFrom);
    const QString before = text.left(nameFrom);
    const QString after = text.mid(nameFrom + nameLength);
    // The name gets whatever width the fixed parts leave, never less than zero.
    const QString name = fm.elidedText(text.mid(nameFrom, nameLength), Qt::ElideRight,
                                       std::max(room - fm.horizontalAdvance(before + after), 0));
    const QString shown = before + name + after;
    if (fm.horizontalAdvance(shown) <= room)
        return shown;
    // Even with the name cut away, the parts around it still overflow, so the whole line is cut at
    // the right.
    return fm.elidedText(shown, Qt::ElideRight, room);
}

int LabelTextRoom(const QLabel* label)
{
    // A framed label indents its text by one 'x' width, so that much comes off the room.
    const int indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) : 0;
    return std::max(label->contentsRect().width() - indent, 0);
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

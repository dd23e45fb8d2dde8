// How much text a label, a combo box or a list's first column really shows, measured
// the way Qt lays out and paints the widget rather than by the editor's own room
// formulas, so that the tests of shortened names catch a formula that is off by a pixel.
#pragma once

#include <QAbstractItemDelegate>
#include <QChar>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace zv::test {

// How wide Qt lays `text` out on one line, in whole pixels (a label's size hint counts
// the same): a fraction of a pixel past the room is clipped.
inline int LaidOutWidth(const QFontMetrics& fm, const QString& text)
{
    return fm.boundingRect(QRect(0, 0, 1 << 24, 1 << 10), Qt::AlignLeft | Qt::TextSingleLine, text).width();
}

// A run of full blocks wider than any widget of the editor: painted, it fills every
// pixel it is given and is clipped exactly where the widget's room for text ends.
inline QString BlocksWiderThanAnyWidget() { return QString(400, QChar(0x2588)); }

// The columns of `w` whose pixels change between two settings of its text.
inline int ChangedColumns(QWidget* w, const std::function<void()>& first, const std::function<void()>& second)
{
    QImage a(w->size(), QImage::Format_ARGB32), b(w->size(), QImage::Format_ARGB32);
    first();
    a.fill(Qt::white);
    w->render(&a);
    second();
    b.fill(Qt::white);
    w->render(&b);
    int left = -1, right = -1;
    for (int x = 0; x < w->width(); ++x)
        for (int y = 0; y < w->height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
    return left < 0 ? 0 : right - left + 1;
}

// A label laid out as `label` is (font, frame, margins, indent, alignment, size),
// holding `text`.
inline std::unique_ptr<QLabel> LabelLike(const QLabel* label, const QString& text)
{
    auto probe = std::make_unique<QLabel>();
    probe->setFont(label->font());
    probe->setFrameStyle(label->frameStyle());
    probe->setLineWidth(label->lineWidth());
    probe->setMidLineWidth(label->midLineWidth());
    probe->setContentsMargins(label->contentsMargins());
    probe->setMargin(label->margin());
    probe->setIndent(label->indent());
    probe->setAlignment(label->alignment());
    probe->setTextFormat(Qt::PlainText);
    probe->setText(text);
    probe->resize(label->size());
    return probe;
}

// The pixels `label` paints a text in.
inline int PaintedLabelRoom(const QLabel* label)
{
    auto probe = LabelLike(label, QString());
    QLabel* p = probe.get();
    return ChangedColumns(
        p, [p] { p->setText(BlocksWiderThanAnyWidget()); }, [p] { p->setText(QString()); });
}

// Whether `label` shows `text` whole. Qt's own size hint says so, except for a framed
// label without an indent of its own: its size hint counts a whole "x" of indent where
// its painting keeps half of one, so there the painted room decides.
inline bool FitsLabel(const QLabel* label, const QString& text)
{
    if (label->frameWidth() > 0 && label->indent() < 0)
        return LaidOutWidth(label->fontMetrics(), text) <= PaintedLabelRoom(label);
    return LabelLike(label, text)->sizeHint().width() <= label->width();
}

// The pixels a combo box that cannot be edited paints its current text in. Its size
// hint asks for a few pixels more than the painting uses, so the painting decides.
inline int PaintedComboRoom(const QComboBox* box)
{
    QComboBox probe;
    probe.setFont(box->font());
    probe.resize(box->size());
    QComboBox* p = &probe;
    return ChangedColumns(
        p,
        [p] {
            p->clear();
            p->addItem(BlocksWiderThanAnyWidget());
        },
        [p] {
            p->clear();
            p->addItem(QString());
        });
}

inline bool FitsCombo(const QComboBox* box, const QString& text)
{
    return LaidOutWidth(box->fontMetrics(), text) <= PaintedComboRoom(box);
}

// Whether the first column of `list` holds `text` beside a check box, by the width its
// delegate asks for such a cell: a wider text the view would cut again.
inline bool FitsFirstColumn(const QTreeWidget* list, const QString& text)
{
    QTreeWidget probe;
    probe.setFont(list->font());
    probe.setColumnCount(1);
    auto* item = new QTreeWidgetItem(&probe);
    item->setText(0, text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.widget = list;
    opt.font = list->font();
    opt.fontMetrics = list->fontMetrics();
    const QModelIndex index = probe.model()->index(0, 0);
    return list->itemDelegate()->sizeHint(opt, index).width() <= list->columnWidth(0);
}

// `shown` (a start of `full` up to its last "...", then more) with the next letter of
// `full` before that "...": the text a room one letter larger would have shown.
inline QString OneLetterMore(const QString& shown, const QString& full)
{
    const qsizetype at = shown.lastIndexOf(QChar(0x2026));
    if (at < 0 || at >= full.size() || shown.left(at) != full.left(at))
        return QString();
    return shown.left(at) + full.at(at) + shown.mid(at);
}

} // namespace zv::test

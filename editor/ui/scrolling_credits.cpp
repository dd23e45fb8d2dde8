/*
 * Draws the credits widget. Setters store a value and repaint; SetAnimate and SetInterval also
 * start or stop the timer through UpdateTimer. Each timer tick moves the text up a pixel and wraps
 * it, and each paint renders Frame into an image and copies it onto the widget. Frame reads
 * scrollPos_ only while animate_ is set.
 */
#include "editor/ui/scrolling_credits.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace zv {

TScrollingCredits::TScrollingCredits(QWidget* parent) : QWidget(parent), timer_(new QTimer(this))
{
    font_ = QFont(QStringLiteral("DejaVu Sans"));
    font_.setPixelSize(11);
    timer_->setInterval(static_cast<int>(interval_));
    connect(timer_, &QTimer::timeout, this, &TScrollingCredits::TimerTick);
    resize(305, 201);
}

TScrollingCredits::~TScrollingCredits() = default;

void TScrollingCredits::SetCredits(const QStringList& v)
{
    credits_ = v;
    Changed();
}

void TScrollingCredits::SetCreditsFont(const QFont& v)
{
    font_ = v;
    Changed();
}

void TScrollingCredits::SetCreditsColor(const QColor& v)
{
    fontColor_ = v;
    Changed();
}

void TScrollingCredits::SetBackgroundColor(const QColor& v)
{
    background_ = v;
    Changed();
}

void TScrollingCredits::SetBorderColor(const QColor& v)
{
    border_ = v;
    Changed();
}

void TScrollingCredits::SetAnimate(bool v)
{
    // The position is reset even when stopping. With a 201-pixel widget and 13-pixel lines, the
    // first line starts at y 214, fully hidden below the bottom edge.
    scrollPos_ = LineHeight() + height();
    animate_ = v;
    UpdateTimer();
    Changed();
}

void TScrollingCredits::SetInterval(uint32_t v)
{
    interval_ = v;
    // QTimer takes an int, so larger intervals run at INT_MAX milliseconds while interval_ keeps
    // the full value.
    timer_->setInterval(static_cast<int>(std::min<uint32_t>(v, INT_MAX)));
    UpdateTimer();
}

void TScrollingCredits::UpdateTimer()
{
    // A zero interval would fire without pause and starve the window: it means stopped.
    if (animate_ && interval_ > 0) {
        if (!timer_->isActive())
            timer_->start();
    } else {
        timer_->stop();
    }
}

bool TScrollingCredits::TimerRunning() const
{
    return timer_->isActive();
}

int TScrollingCredits::LineHeight() const
{
    // the text height of "A" is the font's line height, whatever the letter
    return std::max(1, QFontMetrics(font_).height());
}

void TScrollingCredits::TimerTick()
{
    const int h = LineHeight();
    // Wraps only after the last line's bottom has passed the top. With 3 lines of 13 pixels the
    // text is 39 high, so the position steps down to -40, and the tick after that puts it back
    // below the bottom.
    const int64_t textHeight = static_cast<int64_t>(credits_.size()) * h;
    if (scrollPos_ < -textHeight)
        scrollPos_ = h + height();
    else
        --scrollPos_;
    update();
}

void TScrollingCredits::Changed()
{
    update();
}

QImage TScrollingCredits::Frame() const
{
    QImage img(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    QPainter p(&img);
    const QRect outline(0, 0, width() - 1, height() - 1);
    p.setPen(border_);
    p.setBrush(background_);
    p.drawRect(outline);
    p.setFont(font_);
    p.setPen(fontColor_);
    const QFontMetrics fm(font_);
    const int h = LineHeight();
    const int top = animate_ ? scrollPos_ : StillTop;
    for (int i = 0; i < credits_.size(); ++i) {
        const int y = top + i * h;
        // Lines wholly above or below the widget are skipped; x centres each line by half its
        // advance.
        if (y + h < 0 || y > height())
            continue;
        const int x = width() / 2 - fm.horizontalAdvance(credits_[i]) / 2;
        p.drawText(QPoint(x, y + fm.ascent()), credits_[i]);
    }
    // the outline once more, over any text that reached it
    p.setPen(border_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(outline);
    return img;
}

void TScrollingCredits::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Frame());
}

} // namespace zv

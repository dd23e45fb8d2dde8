// TScrollingCredits paints centred lines of text on a framed background, standing
// still 4 pixels below the top or scrolling upwards one pixel per timer step and
// starting again from below once the last line has left the top. The about window
// owns one for its credits. Every frame is drawn into an off-screen picture first and
// shown in one piece.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QTimer;

namespace zv {

class TScrollingCredits : public QWidget {
    Q_OBJECT
public:
    static constexpr int StillTop = 4;

    explicit TScrollingCredits(QWidget* parent = nullptr);
    ~TScrollingCredits() override;

    const QStringList& Credits() const { return credits_; }
    const QFont& CreditsFont() const { return font_; }
    QColor CreditsColor() const { return fontColor_; } // the text's colour; the font gives its shape
    QColor BackgroundColor() const { return background_; }
    QColor BorderColor() const { return border_; }
    bool Animate() const { return animate_; }
    uint32_t Interval() const { return interval_; }

    void SetCredits(const QStringList& v);
    void SetCreditsFont(const QFont& v);
    void SetCreditsColor(const QColor& v);
    void SetBackgroundColor(const QColor& v);
    void SetBorderColor(const QColor& v);
    // Starting puts the first line one line below the bottom edge; stopping shows the
    // still text again.
    void SetAnimate(bool v);
    // Milliseconds per one-pixel step; 0 stops the steps.
    void SetInterval(uint32_t v);

    // The y of the first line while scrolling (may be negative).
    int ScrollPos() const { return scrollPos_; }
    // Height of one line: the height of "A" in the credits font.
    int LineHeight() const;
    bool TimerRunning() const;
    // One scroll step (the timer's tick).
    void TimerTick();
    // The current frame, as it is shown.
    QImage Frame() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void Changed();
    void UpdateTimer();

    QStringList credits_;
    QFont font_;
    QColor fontColor_ = QColor(255, 255, 255);
    QColor background_ = QColor(0, 0, 0);
    QColor border_ = QColor(255, 255, 255);
    bool animate_ = false;
    uint32_t interval_ = 50;
    int scrollPos_ = 0;
    QTimer* timer_ = nullptr;
};

} // namespace zv

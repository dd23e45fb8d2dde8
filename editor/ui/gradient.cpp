#include "editor/ui/gradient.h"

#include "editor/ui/system_colors.h"

#include <QPainter>

#include <algorithm>

namespace zv {

TGradient::TGradient()
    : colors_{QColor(128, 128, 128), QColor(255, 255, 255), QColor(192, 192, 192), QColor(255, 255, 255),
              QColor(0, 0, 0)}
{
}

void TGradient::Changed()
{
    if (OnChange)
        OnChange(*this);
}

void TGradient::SetGradientStyle(TGradientStyle v)
{
    if (v == style_)
        return;
    style_ = v;
    Changed();
}

void TGradient::SetLineSize(int v)
{
    if (v == lineSize_)
        return;
    lineSize_ = v;
    Changed();
}

void TGradient::SetColor(int i, const QColor& c)
{
    if (i < 0 || i >= int(colors_.size()) || colors_[size_t(i)] == c)
        return;
    colors_[size_t(i)] = c;
    Changed();
}

void TGradient::SetColorCount(std::uint8_t v)
{
    if (int(v) == colorCount_)
        return;
    colorCount_ = v;
    Changed();
}

void TGradient::SetLineDirection(TDirection v)
{
    if (v == direction_)
        return;
    direction_ = v;
    Changed();
}

void TGradient::Assign(const TGradient& other)
{
    style_ = other.style_;
    lineSize_ = other.lineSize_;
    colors_ = other.colors_;
    colorCount_ = other.colorCount_;
    direction_ = other.direction_;
    Changed();
}

namespace {

// Walks the colour list one step at a time. The current colour is never reset to a
// list colour at a segment boundary, so rounding is carried along, as it always was;
// the clamp in Current() keeps an overshoot inside a byte.
class ColorWalk {
public:
    ColorWalk(const TGradient& g, int count, int segment, int step)
        : g_(g), count_(count), segment_(segment), step_(step), threshold_(segment)
    {
        Load(start_, g.Color(0));
        Load(target_, TargetColor(1));
        cur_[0] = start_[0];
        cur_[1] = start_[1];
        cur_[2] = start_[2];
    }

    QColor Current() const { return QColor(ClampByte(cur_[0]), ClampByte(cur_[1]), ClampByte(cur_[2])); }

    // Called after each band, with the position already advanced by one step.
    void Advance(int position)
    {
        for (int c = 0; c < 3; ++c)
            cur_[c] += (target_[c] - start_[c]) / double(segment_) * double(step_);
        if (position >= threshold_) {
            k_ = std::min(k_ + 1, count_);
            start_[0] = target_[0];
            start_[1] = target_[1];
            start_[2] = target_[2];
            Load(target_, TargetColor(k_));
            threshold_ += segment_;
        }
    }

private:
    QColor TargetColor(int k) const { return count_ > 1 ? g_.Color(k) : g_.Color(0); }
    static void Load(double* rgb, const QColor& c)
    {
        rgb[0] = c.red();
        rgb[1] = c.green();
        rgb[2] = c.blue();
    }

    const TGradient& g_;
    int count_;
    int segment_;
    int step_;
    int threshold_;
    int k_ = 1;
    double start_[3] = {};
    double target_[3] = {};
    double cur_[3] = {};
};

} // namespace

std::vector<GradientBand> GradientBands(const TGradient& g, const QRect& area)
{
    std::vector<GradientBand> out;
    const int w = area.width();
    const int h = area.height();
    if (w <= 0 || h <= 0)
        return out;

    int count = g.ColorCount();
    if (count < 1)
        count = 3;
    count = std::min(count, 4); // five colours make four segments at most
    const int step = std::max(g.LineSize(), 1);

    if (g.GradientStyle() == TGradientStyle::gsLine) {
        const bool horizontal = g.LineDirection() == TDirection::diHorizonal;
        const int extent = horizontal ? h : w;
        ColorWalk walk(g, count, std::max(extent / count, 1), step);
        // Bands start while their leading edge is at most the far edge; the last one
        // may lie wholly outside and is then dropped by the clip.
        for (int pos = 0; pos <= extent; pos += step) {
            const QRect band = horizontal ? QRect(area.left(), area.top() + pos, w, step)
                                          : QRect(area.left() + pos, area.top(), step, h);
            const QRect clipped = band & area;
            if (!clipped.isEmpty())
                out.push_back({false, clipped, walk.Current()});
            walk.Advance(pos + step);
        }
        return out;
    }

    const bool ellipse = g.GradientStyle() == TGradientStyle::gsEllipse;
    ColorWalk walk(g, count, std::max(std::max(w, h) / count / 2, 1), step);
    for (int pos = 0; pos < w / 2 && pos < h / 2; pos += step) {
        const QRect box = ellipse ? QRect(area.left() + pos, area.top() + pos, w - 2 * pos, h - 2 * pos)
                                  : QRect(QPoint(area.left() + pos, area.top() + pos), area.bottomRight());
        out.push_back({ellipse, box, walk.Current()});
        walk.Advance(pos + step);
    }
    return out;
}

void DrawGradient(QPainter& p, const QRect& area, const TGradient& g)
{
    const std::vector<GradientBand> bands = GradientBands(g, area);
    if (bands.empty())
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const bool custom = g.GradientStyle() == TGradientStyle::gsCustomRect && g.OnDrawRect;
    for (const GradientBand& b : bands) {
        p.setPen(Qt::NoPen); // a handler may have left its own pen
        p.setBrush(b.Color);
        if (custom)
            g.OnDrawRect(p, b.Box);
        else if (b.Ellipse)
            p.drawEllipse(b.Box);
        else
            p.fillRect(b.Box, b.Color);
    }
    p.restore();
}

} // namespace zv

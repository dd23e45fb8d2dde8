// TGradient describes a multi-colour gradient (line, ellipse, rectangle or a
// caller-drawn shape per step) and owns no pixels; the decorated title label keeps
// one to fill its letters. The band walk is a plain function so the label, tests and
// any other painter share one computation.
#pragma once

#include <QColor>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace zv {

enum class TGradientStyle { gsLine, gsEllipse, gsRect, gsCustomRect };
enum class TDirection { diHorizonal, diVertical };

// One step of a gradient: a filled rectangle or ellipse in one colour. Boxes are in
// the coordinates of the painted rectangle and never reach outside it.
struct GradientBand {
    bool Ellipse = false;
    QRect Box;
    QColor Color;
};

class TGradient {
public:
    // Called with the painter (brush = the step's colour, no pen) and the step's
    // rectangle for every step of a gsCustomRect gradient.
    using DrawRectEvent = std::function<void(QPainter&, const QRect&)>;
    using NotifyEvent = std::function<void(TGradient&)>;

    TGradient();

    TGradientStyle GradientStyle() const { return style_; }
    int LineSize() const { return lineSize_; }
    QColor Color(int i) const { return colors_.at(size_t(i)); } // 0..4: Color1..Color5
    QColor Color1() const { return colors_[0]; }
    QColor Color2() const { return colors_[1]; }
    QColor Color3() const { return colors_[2]; }
    QColor Color4() const { return colors_[3]; }
    QColor Color5() const { return colors_[4]; }
    int ColorCount() const { return colorCount_; }
    TDirection LineDirection() const { return direction_; }

    void SetGradientStyle(TGradientStyle v);
    void SetLineSize(int v);
    void SetColor(int i, const QColor& c); // 0..4; other indices are ignored
    void SetColor1(const QColor& c) { SetColor(0, c); }
    void SetColor2(const QColor& c) { SetColor(1, c); }
    void SetColor3(const QColor& c) { SetColor(2, c); }
    void SetColor4(const QColor& c) { SetColor(3, c); }
    void SetColor5(const QColor& c) { SetColor(4, c); }
    void SetColorCount(std::uint8_t v);
    void SetLineDirection(TDirection v);

    // Copies the settings (not the events) and reports a change.
    void Assign(const TGradient& other);

    DrawRectEvent OnDrawRect;
    NotifyEvent OnChange;

private:
    void Changed();

    TGradientStyle style_ = TGradientStyle::gsLine;
    int lineSize_ = 3;
    std::array<QColor, 5> colors_;
    int colorCount_ = 3;
    TDirection direction_ = TDirection::diHorizonal;
};

// The steps that paint g into area, in painting order. The colour walks from Color1
// through ColorCount segments; a count of 1 is a flat Color1. Counts beyond the five
// colours are clamped, a count of 0 means 3, line sizes below 1 mean 1, and an area
// too small for a whole segment still walks one pixel per segment.
std::vector<GradientBand> GradientBands(const TGradient& g, const QRect& area);

// Paints g into area; a custom gradient calls g.OnDrawRect per step (plain rectangles
// when no handler is set). Nothing is painted for an empty area.
void DrawGradient(QPainter& p, const QRect& area, const TGradient& g);

} // namespace zv

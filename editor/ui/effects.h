// Picture transitions for the splash window: twenty effects, each drawing one frame of
// the change from what the target already shows towards the source picture at a given
// progress (1 to 100). Every effect is a plain function of two images, so tests check
// the geometry of a frame without a window. A frame only writes the pixels it reveals,
// so frames accumulate on the target.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>

namespace zv {

// Multiply then divide, rounded to the nearest integer (halves away from zero);
// 0 when c is 0.
int MulDiv(int a, int b, int c);

// The sizes one frame is built from: the rectangle's width and height, the longer and
// shorter side, the progress shares of both sides and of the width and height, and the
// step (grid and pitch unit, never below 1 so small pictures cannot divide by zero).
struct EffectFrameGeometry {
    int W = 0, H = 0, L = 0, S = 0, PL = 0, PS = 0, PW = 0, PH = 0, Step = 1;
    bool Empty() const { return W <= 0 || H <= 0; }
};
EffectFrameGeometry EffectGeometry(const QRect& rect, int param, int progress);

// A rectangle given by its edges, right and bottom excluded; empty when they cross.
QRect EdgeRect(int left, int top, int right, int bottom);

using EffectProc = void (*)(QImage& target, const QImage& source, const QRect& rect, int param, int progress);

void EffectStretchMirrored(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectSlideDown(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectEdgeBands(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectQuarters(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectQuartersSlide(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectInterlaceSweep(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectInterlaceAlternate(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectTrianglesEdges(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectTrianglesGrid(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectDissolve1(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectDissolve2(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectDissolve3(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectDissolve4(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectBlindsVertical(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectBlindsHorizontal(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectBoxes(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectClockwise(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectCounterClockwise(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectRotatingSquare(QImage& target, const QImage& source, const QRect& rect, int param, int progress);
void EffectRotatingStar(QImage& target, const QImage& source, const QRect& rect, int param, int progress);

constexpr int EffectCount = 20;
// Effect n (0 to 19); nullptr for any other number.
EffectProc EffectByNumber(int n);

// The splash's own use of an effect: one frame of effect n over a copy of `screen`
// towards `picture` (the whole picture, step parameter 4). A number outside 0 to 19
// gives the screen unchanged.
QImage EffectFrame(int n, const QImage& screen, const QImage& picture, int progress);

// Copies `src` of the source into `dest` of the target, stretched (nearest pixel) when
// the sizes differ and mirrored on request. The source rectangle is first clipped to the
// source; nothing is written outside the target.
void StretchCopyRect(QImage& target, const QRect& dest, const QImage& source, QRect src, bool mirrorX,
                     bool mirrorY);
// Copies the source pixels inside `region` to the same places on the target.
void CopyThroughRegion(QImage& target, const QImage& source, const QRegion& region);

// Turns each point about `centre` by `angle` radians (clockwise on screen), rounding
// to the nearest pixel.
void RotatePoints(QPolygon& points, QPoint centre, double angle);
QRegion CreateTriangleRegion(QPoint a, QPoint b, QPoint c);
// The centre and `count` points on the circle from `start` towards `end`, as a polygon.
QRegion CreatePieRegion(QPoint centre, int radius, int count, double start, double end);
// 5-pixel bands every 10 pixels, rows growing by `hmode` and columns by `vmode`.
QRegion CreateInterlaceRegion(int x, int y, int w, int h, int extra, int hmode, int vmode);
// A band growing from one edge with a frayed, random leading edge.
QRegion CreateDissolveRegion(int x, int y, int w, int h, int hmode, int vmode);

} // namespace zv

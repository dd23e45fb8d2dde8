/*
 * Builds picture transitions. Each effect copies part of a source picture onto a target frame, and
 * how much it copies depends on progress, taken as a percentage. EffectFrame is the entry point:
 * it copies the screen as 32-bit RGB, looks up the effect by number and runs it with the picture's
 * own rectangle and a param of 4. Every effect first derives EffectGeometry from rectangle, param
 * and progress. It then either stretch-copies rectangles with StretchCopyRect or builds a QRegion
 * (bands, triangles, boxes, pie, rotated polygons) and copies through it with CopyThroughRegion.
 * Many-part regions are joined by RegionUnion, and the dissolves draw from Random.
 */
#include "editor/ui/effects.h"

#include "editor/core/random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

namespace zv {

// Rounds a*b/c half away from zero, using a 64-bit product so large operands do not overflow, and
// gives 0 for a zero divisor. Example: MulDiv(7, 1, 2) is 4 and MulDiv(-7, 1, 2) is -4.
int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    const int64_t n = static_cast<int64_t>(a) * b;
    const int64_t an = n < 0 ? -n : n;
    const int64_t ac = c < 0 ? -static_cast<int64_t>(c) : c;
    const int64_t q = (2 * an + ac) / (2 * ac);
    return static_cast<int>(((n < 0) != (c < 0)) ? -q : q);
}

// Example with a 200x100 rect, progress 50 and param 4: L 200, S 100, PL 100, PS 50, so PW 100 and
// PH 50. Step is 200*4/90 rounded, which is 9. The short side's progress is scaled from the long
// side's, so both sides reach full size together.
EffectFrameGeometry EffectGeometry(const QRect& rect, int param, int progress)
{
    EffectFrameGeometry g;
    g.W = rect.width();
    g.H = rect.height();
    if (g.Empty())
        return g;
    g.L = std::max(g.W, g.H);
    g.S = std::min(g.W, g.H);
    g.PL = MulDiv(g.L, progress, 100);
    g.PS = MulDiv(g.PL, g.S, g.L);
    g.PW = g.W >= g.H ? g.PL : g.PS;
    g.PH = g.W >= g.H ? g.PS : g.PL;
    // Step is never below 1, so the effects can divide by it without checking.
    g.Step = std::max(1, MulDiv(g.L, param, 90));
    return g;
}

// Right and bottom are exclusive, so EdgeRect(0, 0, 10, 5) is 10 by 5. A zero or inverted span
// gives an empty rectangle.
QRect EdgeRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

namespace {

bool Usable(const QImage& target, const QImage& source)
{
    return !target.isNull() && !source.isNull() && target.format() == QImage::Format_RGB32 &&
           source.format() == QImage::Format_RGB32;
}

// Both images as 32-bit pixels, so copies are plain word moves.
struct Prepared {
    QImage source;
    bool ok;
};

// The target is converted in place, so the caller's image changes format; the source is converted
// into a local image. ok is false when either image is null.
Prepared Prepare(QImage& target, const QImage& source)
{
    if (!target.isNull() && target.format() != QImage::Format_RGB32)
        target = target.convertToFormat(QImage::Format_RGB32);
    QImage src = source.isNull() || source.format() == QImage::Format_RGB32
                     ? source
                     : source.convertToFormat(QImage::Format_RGB32);
    return {src, Usable(target, src)};
}

// Fills the target through a region built by `build` from the frame geometry.
template <typename Build>
void ClipEffect(QImage& target, const QImage& source, const QRect& rect, int param, int progress, Build build)
{
    const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
    if (g.Empty())
        return;
    CopyThroughRegion(target, source, build(g));
}

void CopySame(QImage& target, const QImage& source, const QRect& r)
{
    StretchCopyRect(target, r, source, r, false, false);
}

// Winding fill fills every area a polygon encloses, even where its outline crosses itself.
QRegion PolygonRegion(const QPolygon& p)
{
    return QRegion(p, Qt::WindingFill);
}

// Unites many small parts pairwise, level by level: adding them one by one to a
// growing region costs the square of their number (the dissolves have thousands).
class RegionUnion {
public:
    void Add(const QRect& r)
    {
        if (!r.isEmpty())
            parts_.emplace_back(r);
    }
    void Add(const QRegion& r) { parts_.push_back(r); }
    // Each round joins neighbours and carries an odd last part forward, so 5 parts become 3, then
    // 2, then 1. With no parts the result is an empty region.
    QRegion Result()
    {
        while (parts_.size() > 1) {
            std::vector<QRegion> next;
            next.reserve(parts_.size() / 2 + 1);
            for (size_t i = 0; i + 1 < parts_.size(); i += 2)
                next.push_back(parts_[i].united(parts_[i + 1]));
            if (parts_.size() % 2)
                next.push_back(parts_.back());
            parts_.swap(next);
        }
        return parts_.empty() ? QRegion() : parts_.front();
    }

private:
    std::vector<QRegion> parts_;
};

} // namespace

// Nearest-neighbour scaling: dest offset i maps to source column i * sw / dw. Example: dest width
// 10, source width 5, offset 7 reads source column 3. With mirrorX the offset first becomes 2,
// giving column 1.
void StretchCopyRect(QImage& target, const QRect& dest, const QImage& sourceIn, QRect src, bool mirrorX,
                     bool mirrorY)
{
    Prepared prep = Prepare(target, sourceIn);
    if (!prep.ok || dest.isEmpty())
        return;
    const QImage& source = prep.source;
    // The source rectangle is clipped to the picture before the scale is computed, so the scale
    // covers only the part that exists.
    src = src.intersected(source.rect());
    if (src.isEmpty())
        return;
    // Only target pixels inside the image are written, but offsets are measured from dest. A
    // partly off-screen dest therefore keeps its scale, which the sliding effects rely on.
    const QRect visible = dest.intersected(target.rect());
    const int64_t dw = dest.width(), dh = dest.height(), sw = src.width(), sh = src.height();
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        int64_t j = y - dest.top();
        if (mirrorY)
            j = dh - 1 - j;
        const int sy = src.top() + static_cast<int>(j * sh / dh);
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = visible.left(); x <= visible.right(); ++x) {
            int64_t i = x - dest.left();
            if (mirrorX)
                i = dw - 1 - i;
            out[x] = in[src.left() + static_cast<int>(i * sw / dw)];
        }
    }
}

// Pixels are copied at the same coordinates, with no shift or scaling; the region only chooses
// which target pixels take the source's values.
void CopyThroughRegion(QImage& target, const QImage& sourceIn, const QRegion& region)
{
    Prepared prep = Prepare(target, sourceIn);
    if (!prep.ok)
        return;
    const QImage& source = prep.source;
    const QRegion visible = region.intersected(target.rect()).intersected(source.rect());
    for (const QRect& r : visible) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
            std::memcpy(out + r.left(), in + r.left(), sizeof(QRgb) * static_cast<size_t>(r.width()));
        }
    }
}

// The angle is in radians. With y pointing down, a positive angle turns clockwise on screen, and
// each point is rounded to the nearest pixel.
void RotatePoints(QPolygon& points, QPoint centre, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    for (QPoint& p : points) {
        const double dx = p.x() - centre.x(), dy = p.y() - centre.y();
        p = QPoint(centre.x() + static_cast<int>(std::lround(dx * c - dy * s)),
                   centre.y() + static_cast<int>(std::lround(dx * s + dy * c)));
    }
}

QRegion CreateTriangleRegion(QPoint a, QPoint b, QPoint c)
{
    return PolygonRegion(QPolygon({a, b, c}));
}

// Builds a fan: the centre, then count points on the circle spaced (end - start) / count apart
// starting at start. A non-positive count gives an empty region.
QRegion CreatePieRegion(QPoint centre, int radius, int count, double start, double end)
{
    if (count <= 0)
        return {};
    QPolygon p;
    p << centre;
    const double d = (end - start) / count;
    for (int i = 0; i < count; ++i) {
        const double a = start + i * d;
        p << QPoint(centre.x() + static_cast<int>(std::lround(radius * std::cos(a))),
                    centre.y() + static_cast<int>(std::lround(radius * std::sin(a))));
    }
    return PolygonRegion(p);
}

namespace {

// One axis of the interlace: bands along `len` (rows when `rows`), growing to `x`
// across `span`.
void InterlaceBands(RegionUnion& out, bool rows, int x, int span, int len, int extra, int mode)
{
    auto add = [&](int a0, int b0, int a1, int b1) {
        // a runs across the growth (x for rows), b along the bands (y for rows)
        out.Add(rows ? EdgeRect(a0, b0, a1, b1) : EdgeRect(b0, a0, b1, a1));
    };
    // Past the span (the sweep drives x up to 2 * span), the first 5-pixel band of each 10-pixel
    // period is full. The second band grows by x - span, from the far edge in modes 1 and 4 and
    // from the near edge in modes 2 and 5. Example: span 100, x 150, mode 1 fills the second bands
    // from 50 to 100.
    if (x > span) {
        for (int i = 5; i < len + 5; i += 10) {
            add(0, i - 5, span, i);
            if (mode == 1 || mode == 4)
                add(2 * span - x, i, span, i + 5);
            if (mode == 2 || mode == 5)
                add(0, i, x - span, i + 5);
        }
        return;
    }
    // Once the band is within extra pixels of the span it snaps to the full span.
    if (x + extra > span)
        x = span;
    // Up to the span, modes 1 and 5 grow bands from the far edge, modes 2 and 4 from the near
    // edge, and mode 3 grows alternate bands from both sides. Any other mode adds nothing.
    for (int i = 0; i < len + 5; i += 10) {
        if (mode == 1 || mode == 5)
            add(span - x, i, span, i + 5);
        else if (mode == 2 || mode == 4)
            add(0, i, x, i + 5);
        else if (mode == 3) {
            // alternate bands, one set from each side
            add(0, i + 5, x, i + 10);
            add(span - x, i, span, i + 5);
        }
    }
}

// One axis of the dissolve: the band from one edge (`fromFar`: from the right or the
// bottom) and its frayed blocks.
void DissolveBands(RegionUnion& out, bool rows, int x, int span, int len, bool fromFar)
{
    auto add = [&](int a0, int b0, int a1, int b1) {
        out.Add(rows ? EdgeRect(a0, b0, a1, b1) : EdgeRect(b0, a0, b1, a1));
    };
    // e is the fringe depth, a tenth of the span, which vanishes once x reaches the span; b is the
    // block size. Example: span 400 gives e 40, b 2, count 20 and fray 15.
    const int e = x < span ? span / 10 : 0;
    const int b = std::max(2, e / 20);
    const int count = e / b;
    const int fray = (3 * e / b) / 4;
    // Rows step by half a block, so successive rows of blocks overlap by half their height; b is
    // at least 2, so the step is at least 1.
    for (int r = 0; r < len; r += b / 2) {
        if (fromFar)
            add(span - x, r, span, r + b);
        else
            add(0, r, x, r + b);
        for (int m = count; m >= 1; --m) {
            // A block m sizes past the band edge is skipped when Random::Below(m) exceeds t. t is
            // 1 for blocks up to fray out and 0 beyond them.
            const int t = m <= fray ? 1 : 0;
            if (t < Random::Below(m))
                continue;
            if (fromFar)
                add(span - x - m * b, r, span - x - m * b + b, r + b);
            else
                add(x + m * b - b, r, x + m * b, r + b);
        }
    }
}

} // namespace

// Row bands grow across the width with x, column bands across the height with y, and both sets are
// united into one region.
QRegion CreateInterlaceRegion(int x, int y, int w, int h, int extra, int hmode, int vmode)
{
    RegionUnion out;
    InterlaceBands(out, true, x, w, h, extra, hmode);
    InterlaceBands(out, false, y, h, w, extra, vmode);
    return out.Result();
}

// Mode 0 leaves an axis out, mode 1 grows from the right or bottom, and any other mode grows from
// the left or top.
QRegion CreateDissolveRegion(int x, int y, int w, int h, int hmode, int vmode)
{
    RegionUnion out;
    if (hmode != 0)
        DissolveBands(out, true, x, w, h, hmode == 1);
    if (vmode != 0)
        DissolveBands(out, false, y, h, w, vmode == 1);
    return out.Result();
}

void EffectStretchMirrored(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
    if (g.Empty())
        return;
    // e is the revealed width and f the end of a mirrored strip after it. The strip is 1.5 e wide
    // early on, halfway to the edge near the end, and a tenth of the width in between. Example:
    // width 200 at progress 50 gives e 100 and f 120.
    const int e = g.PW, q = g.W / 5;
    int f;
    if (e < q)
        f = e + e / 2;
    else if (e + q > g.W)
        f = e + (g.W - e) / 2;
    else
        f = e + g.W / 10;
    const int top = rect.top(), bottom = rect.top() + rect.height();
    // The strip [e, f) shows source [f, 2f - e) flipped left to right; both have the same width,
    // so nothing is scaled.
    StretchCopyRect(target, EdgeRect(e, top, f, bottom), source, EdgeRect(f, top, 2 * f - e, bottom), true, false);
    CopySame(target, source, EdgeRect(0, top, e, bottom));
}

void EffectSlideDown(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
    if (g.Empty())
        return;
    // The destination ends at PH and is the picture's full height, so the picture slides in from
    // above. The part above the frame is clipped away.
    StretchCopyRect(target, EdgeRect(rect.left(), g.PH - g.H, rect.left() + g.W, g.PH), source, rect, false, false);
}

void EffectEdgeBands(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
    if (g.Empty())
        return;
    const int W = g.W, H = g.H;
    // Four bands grow inward from the edges, each half the progress deep, and they meet in the
    // middle at full progress.
    for (const QRect& r : {EdgeRect(0, 0, W, g.PH / 2), EdgeRect(0, H - g.PH / 2, W, H),
                           EdgeRect(0, 0, g.PW / 2, H), EdgeRect(W - g.PW / 2, 0, W, H)})
        CopySame(target, source, r);
}

void EffectQuarters(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
    if (g.Empty())
        return;
    // The +1 makes opposite corner boxes overlap at full progress. Example: width 200 with PW 200
    // gives a = 101, so the left boxes reach column 100 and the right ones start there.
    const int W = g.W, H = g.H, a = g.PW / 2 + 1, b = g.PH / 2 + 1;
    for (const QRect& r : {EdgeRect(0, 0, a, b), EdgeRect(0, H - b, a, H), EdgeRect(W - a, H - b, W, H),
                           EdgeRect(W - a, 0, W, b)})
        CopySame(target, source, r);
}

void EffectQuartersSlide(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
    if (g.Empty())
        return;
    // Each quarter slides into its corner from a different side: top-left from the left, top-right
    // from above, bottom-right from the right, bottom-left from below. At PW = W and PH = H each
    // rectangle lands on its own quarter.
    const int W = g.W, H = g.H, PW = g.PW, PH = g.PH;
    StretchCopyRect(target, EdgeRect((PW - W) / 2, 0, PW / 2 + 1, H / 2 + 1), source,
                    EdgeRect(0, 0, W / 2 + 1, H / 2 + 1), false, false);
    StretchCopyRect(target, EdgeRect(W / 2 - 1, (PH - H) / 2, W, PH / 2 + 1), source,
                    EdgeRect(W / 2 - 1, 0, W, H / 2 + 1), false, false);
    StretchCopyRect(target, EdgeRect(W - PW / 2, H / 2 - 1, W + (W - PW) / 2, H), source,
                    EdgeRect(W / 2 + 1, H / 2 - 1, W, H), false, false);
    StretchCopyRect(target, EdgeRect(0, H - PH / 2, W / 2 + 1, H + (H - PH) / 2), source,
                    EdgeRect(0, H / 2 + 1, W / 2 + 1, H), false, false);
}

void EffectInterlaceSweep(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [](const EffectFrameGeometry& g) {
        // Doubling PW and PH carries the interlace through both phases: the first half of progress
        // fills one set of bands, the second half the other. Step serves as the snap distance.
        return CreateInterlaceRegion(2 * g.PW, 2 * g.PH, g.W, g.H, g.Step, 1, 1);
    });
}

void EffectInterlaceAlternate(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [](const EffectFrameGeometry& g) {
        // The bands grow alternately from both sides and snap nothing, reaching full width at full
        // progress.
        return CreateInterlaceRegion(g.PW, g.PH, g.W, g.H, 0, 3, 3);
    });
}

void EffectTrianglesEdges(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [](const EffectFrameGeometry& g) {
        // Four triangles share the centre as their apex, and each base grows along one edge from a
        // different corner. At full progress the bases cover every side, so the four triangles
        // cover the whole rectangle.
        const int W = g.W, H = g.H;
        const QPoint mid(W / 2, H / 2);
        QRegion r = CreateTriangleRegion(mid, QPoint(0, H), QPoint(0, H - g.PH));
        r += CreateTriangleRegion(QPoint(0, 0), QPoint(g.PW, 0), mid);
        r += CreateTriangleRegion(QPoint(W - g.PW, H), mid, QPoint(W, H));
        r += CreateTriangleRegion(mid, QPoint(W, 0), QPoint(W, g.PH));
        return r;
    });
}

namespace {
int GridCells(int step)
{
    // Step is at least 1, so the grid always has at least one cell per axis.
    return step > 1 ? step / 2 : step;
}
} // namespace

void EffectTrianglesGrid(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [](const EffectFrameGeometry& g) {
        // Example (200x100, progress 50, Step 9): k 4, a 25, b 12, cells 50x25. This gives 25
        // right triangles with legs of 50 and 24, centred on the grid points including the edges.
        const int k = GridCells(g.Step);
        const int a = g.PW / k, b = g.PH / k, cw = g.W / k, ch = g.H / k;
        RegionUnion out;
        for (int r = k; r >= 0; --r)
            for (int c = k; c >= 0; --c)
                out.Add(CreateTriangleRegion(QPoint(c * cw - a, r * ch - b), QPoint(c * cw + a, r * ch - b),
                                             QPoint(c * cw - a, r * ch + b)));
        return out.Result();
    });
}

namespace {
void Dissolve(QImage& target, const QImage& source, const QRect& rect, int param, int progress, int hmode, int vmode)
{
    ClipEffect(target, source, rect, param, progress, [=](const EffectFrameGeometry& g) {
        return CreateDissolveRegion(g.PW, g.PH, g.W, g.H, hmode, vmode);
    });
}
} // namespace

void EffectDissolve1(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    Dissolve(target, source, rect, param, progress, 1, 0);
}

void EffectDissolve2(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    Dissolve(target, source, rect, param, progress, 2, 0);
}

void EffectDissolve3(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    Dissolve(target, source, rect, param, progress, 0, 1);
}

void EffectDissolve4(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    Dissolve(target, source, rect, param, progress, 0, 2);
}

void EffectBlindsVertical(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [&rect, progress](const EffectFrameGeometry& g) {
        // p is the slat period, and each slat is progress percent of it. Example: width 200 with
        // Step 9 gives p 22, so slats 11 wide start at 0, 22, 44 and onward at progress 50.
        const int p = std::max(1, g.W / g.Step);
        const QRect slat = EdgeRect(rect.left(), rect.top(), p * progress / 100, rect.top() + g.H);
        RegionUnion out;
        for (int dx = 0; rect.left() + dx < g.W; dx += p)
            out.Add(slat.translated(dx, 0));
        return out.Result();
    });
}

void EffectBlindsHorizontal(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [&rect, progress](const EffectFrameGeometry& g) {
        // This is the same as the vertical blinds, with the height divided into slats instead of
        // the width.
        const int p = std::max(1, g.H / g.Step);
        const QRect slat = EdgeRect(rect.left(), rect.top(), rect.left() + g.W, p * progress / 100);
        RegionUnion out;
        for (int dy = 0; rect.top() + dy < g.H; dy += p)
            out.Add(slat.translated(0, dy));
        return out.Result();
    });
}

void EffectBoxes(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [](const EffectFrameGeometry& g) {
        // Boxes are centred on a (k+1) by (k+1) grid with half sizes PW / Step and PH / Step.
        // Example (200x100, progress 50, Step 9): boxes 22x10 on 25 points spaced 50 by 25.
        const int a = g.PW / g.Step, b = g.PH / g.Step;
        const int k = GridCells(g.Step);
        const int cw = g.W / k, ch = g.H / k;
        RegionUnion out;
        for (int r = k; r >= 0; --r)
            for (int c = k; c >= 0; --c)
                out.Add(EdgeRect(c * cw - a, r * ch - b, c * cw + a, r * ch + b));
        return out.Result();
    });
}

namespace {

// Smallest integer whose square is not below the square of the half diagonal.
int CoverRadius(int w, int h)
{
    // The float square root is corrected both ways to guard against rounding. Example: 200x100
    // gives s = 12500, sqrt 111.8, and 111 squared falls short, so r is 112. That reaches every
    // corner from the centre.
    const int64_t s = static_cast<int64_t>(w / 2) * (w / 2) + static_cast<int64_t>(h / 2) * (h / 2);
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(s)));
    while (r * r < s)
        ++r;
    while (r > 0 && (r - 1) * (r - 1) >= s)
        --r;
    return static_cast<int>(r);
}

QRegion ClockRegion(const EffectFrameGeometry& g, int progress, double turn)
{
    constexpr double pi = std::numbers::pi;
    // The pie starts at twelve o'clock (-pi/2 with y down) and sweeps progress percent of a full
    // turn, clockwise when turn is positive. It uses one point per percent, so progress 0 gives an
    // empty region and progress 25 a quarter circle.
    return CreatePieRegion(QPoint(g.W / 2, g.H / 2), CoverRadius(g.W, g.H), progress, -pi / 2,
                           turn * progress * pi / 50 - pi / 2);
}

QRegion Turned(QPolygon p, const EffectFrameGeometry& g, int progress)
{
    // The angle reaches 2 pi at progress 100, so the shape makes one full turn and ends upright.
    RotatePoints(p, QPoint(g.W / 2, g.H / 2), progress * std::numbers::pi / 50);
    return PolygonRegion(p);
}

} // namespace

void EffectClockwise(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress,
               [progress](const EffectFrameGeometry& g) { return ClockRegion(g, progress, 1.0); });
}

void EffectCounterClockwise(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress,
               [progress](const EffectFrameGeometry& g) { return ClockRegion(g, progress, -1.0); });
}

void EffectRotatingSquare(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [progress](const EffectFrameGeometry& g) {
        // The rectangle is PW by PH around the centre. At full progress it is the whole frame,
        // turned a full circle back to upright, so it covers everything.
        const int cx = g.W / 2, cy = g.H / 2, a = g.PW / 2, b = g.PH / 2;
        return Turned(QPolygon({QPoint(cx - a, cy - b), QPoint(cx + a, cy - b), QPoint(cx + a, cy + b),
                                QPoint(cx - a, cy + b)}),
                      g, progress);
    });
}

void EffectRotatingStar(QImage& target, const QImage& source, const QRect& rect, int param, int progress)
{
    ClipEffect(target, source, rect, param, progress, [progress](const EffectFrameGeometry& g) {
        // Eight points alternate between tips 2 * PW and 2 * PH from the centre and inner corners
        // at half the progress size. The star therefore reaches well past the frame long before
        // full progress.
        const int cx = g.W / 2, cy = g.H / 2, a = g.PW / 2, b = g.PH / 2;
        return Turned(QPolygon({QPoint(cx - 2 * g.PW, cy), QPoint(cx - a, cy - b), QPoint(cx, cy - 2 * g.PH),
                                QPoint(cx + a, cy - b), QPoint(cx + 2 * g.PW, cy), QPoint(cx + a, cy + b),
                                QPoint(cx, cy + 2 * g.PH), QPoint(cx - a, cy + b)}),
                      g, progress);
    });
}

EffectProc EffectByNumber(int n)
{
    static constexpr EffectProc table[EffectCount] = {
        EffectStretchMirrored,  EffectSlideDown,      EffectEdgeBands,      EffectQuarters,
        EffectQuartersSlide,    EffectInterlaceSweep, EffectInterlaceAlternate, EffectTrianglesEdges,
        EffectTrianglesGrid,    EffectDissolve1,      EffectDissolve2,      EffectDissolve3,
        EffectDissolve4,        EffectBlindsVertical, EffectBlindsHorizontal, EffectBoxes,
        EffectClockwise,        EffectCounterClockwise, EffectRotatingSquare, EffectRotatingStar};
    // The table order is the effect number; numbers outside the table give null.
    return n >= 0 && n < EffectCount ? table[n] : nullptr;
}

QImage EffectFrame(int n, const QImage& screen, const QImage& picture, int progress)
{
    // The screen is converted into a new frame. An unknown effect number leaves that frame
    // unchanged, and a known one runs with param 4 over the picture's whole rectangle.
    QImage frame = screen.convertToFormat(QImage::Format_RGB32);
    if (EffectProc effect = EffectByNumber(n))
        effect(frame, picture, picture.rect(), 4, progress);
    return frame;
}

} // namespace zv

// The splash transitions on coordinate-coded pictures: each source pixel carries its
// own position in its colour, so a frame tells for every pixel whether it still shows
// the old screen or which source pixel the effect put there. Each effect is checked
// against its own geometry, written here as a per-pixel rule.
#include "editor/core/random.h"
#include "common/qtest_registry.h"
#include "editor/ui/effects.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace effects_qtest {

using namespace zv;

namespace {

// The splash size: every model in Cases() and the targeted checks below work out their numbers
// from 520 x 330, for example a Step of 23 from RoundedShare(520, 4, 90), since 23.1 rounds to 23.
constexpr int SW = 520, SH = 330; // the splash picture
const QRgb Old = qRgb(1, 2, 3);   // the screen copy: blue below 0x80, unlike any source pixel

// Packs a position into a colour. The low eight bits of x go in red and of y in green. Blue gets
// the marker bit 0x80, the high bits of x in bits 3 to 6 and the high bits of y in bits 0 to 2, so
// x stays below 4096 and y below 2048. Example (300, 260) gives red 44, green 4, blue 0x89.
QRgb Code(int x, int y)
{
    return qRgb(x & 255, y & 255, 0x80 | ((x >> 8) << 3) | (y >> 8));
}

// Each pixel of the result is Code of its own position, so any pixel an effect copies or stretches
// can be traced back to the source pixel it came from.
QImage Coded(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, Code(x, y));
    return img;
}

QImage Screen(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Old);
    return img;
}

// The inverse of Code. It returns nothing when the marker bit is clear, which is how Old and any
// other non-source colour are told apart. Example blue 0x89 gives x = 44 | (1 << 8) = 300 and y =
// 4 | (1 << 8) = 260.
std::optional<QPoint> Decode(QRgb c)
{
    const int b = qBlue(c);
    if (!(b & 0x80))
        return std::nullopt;
    return QPoint(qRed(c) | (((b >> 3) & 15) << 8), qGreen(c) | ((b & 7) << 8));
}

// What a pixel must show: the old screen, a given source pixel (within `tol` pixels
// where a copy is stretched by one), or either the old screen or its own source pixel
// (on the edge of a polygon, or in the random fray of a dissolve).
struct Expect {
    // The default kind is OldScreen, so a default-built Expect, as O() returns, asks for the
    // unchanged screen.
    enum Kind { OldScreen, Source, Either } kind = OldScreen;
    QPoint src;
    // The per-axis allowance in pixels for a Source match; only QuartersSlide uses 1.
    int tol = 0;
};
Expect O() { return {}; }
Expect S(int x, int y, int tol = 0) { return {Expect::Source, QPoint(x, y), tol}; }
Expect E() { return {Expect::Either, {}, 0}; }

using Model = std::function<Expect(int x, int y, const EffectFrameGeometry& g, int progress)>;

// Compares a frame with a model; the first few mismatches become the failure text.
QString Mismatches(const QImage& frame, const Model& model, const EffectFrameGeometry& g, int progress)
{
    // Scanning stops once five mismatches are found, so a wholly wrong frame gives a short failure
    // text rather than one line per pixel.
    QStringList bad;
    for (int y = 0; y < frame.height() && bad.size() < 5; ++y)
        for (int x = 0; x < frame.width() && bad.size() < 5; ++x) {
            const QRgb c = frame.pixel(x, y);
            const std::optional<QPoint> got = Decode(c);
            const Expect want = model(x, y, g, progress);
            bool ok = false;
            switch (want.kind) {
            case Expect::OldScreen:
                ok = c == Old;
                break;
            case Expect::Either:
                // Either accepts only the pixel's own source position, not just any source pixel:
                // fringes and frays never move pixels.
                ok = c == Old || (got && *got == QPoint(x, y));
                break;
            case Expect::Source:
                // Source needs a decodable colour whose x and y each lie within tol of the wanted
                // source pixel.
                ok = got && std::abs(got->x() - want.src.x()) <= want.tol &&
                     std::abs(got->y() - want.src.y()) <= want.tol;
                break;
            }
            // "garbage" marks a colour that is neither Old nor a Code value, which a correct
            // effect never produces.
            if (!ok)
                bad << QStringLiteral("(%1,%2): got %3, want kind %4 src (%5,%6)")
                           .arg(x)
                           .arg(y)
                           .arg(got ? QStringLiteral("src (%1,%2)").arg(got->x()).arg(got->y())
                                    : (c == Old ? QStringLiteral("old") : QStringLiteral("garbage")))
                           .arg(int(want.kind))
                           .arg(want.src.x())
                           .arg(want.src.y());
        }
    return bad.join(u'\n');
}

// --- geometry helpers for the polygon effects -------------------------------------

struct Poly {
    // The vertices in order; the outline closes from the last vertex back to the first.
    std::vector<QPointF> p;
};

double SegDistance(QPointF q, QPointF a, QPointF b)
{
    // The point is projected onto the segment and t is clamped to [0, 1], so the nearest point is
    // an endpoint when the projection falls outside. A zero-length segment uses t = 0, the
    // distance to a.
    const QPointF ab = b - a, aq = q - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(aq, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = q - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Nonzero winding at q, and the distance from q to the outline.
bool Inside(const Poly& poly, QPointF q, double* edge)
{
    // A winding count: an edge that crosses q's row going down the list adds one when q lies on
    // the positive side of it, one crossing back up subtracts one when q lies on the negative
    // side. Any nonzero total means inside, as with Qt::WindingFill.
    int wind = 0;
    // It starts far larger than any picture, so the first edge always replaces it. An empty
    // polygon reports outside at that distance.
    double best = 1e9;
    const size_t n = poly.p.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = poly.p[i], b = poly.p[(i + 1) % n];
        best = std::min(best, SegDistance(q, a, b));
        if (a.y() <= q.y()) {
            if (b.y() > q.y() && (b.x() - a.x()) * (q.y() - a.y()) - (q.x() - a.x()) * (b.y() - a.y()) > 0)
                ++wind;
        } else if (b.y() <= q.y() && (b.x() - a.x()) * (q.y() - a.y()) - (q.x() - a.x()) * (b.y() - a.y()) < 0) {
            --wind;
        }
    }
    *edge = best;
    return wind != 0;
}

// A pixel well inside any polygon shows its source pixel, one well outside them all
// the old screen; near an outline it may show either.
Expect ByPolygons(const std::vector<Poly>& polys, int x, int y, double margin = 1.5)
{
    // Pixels are tested at their centres, as the platform's polygon fill samples them.
    const QPointF q(x + 0.5, y + 0.5);
    bool nearEdge = false;
    for (const Poly& poly : polys) {
        double d = 0;
        const bool in = Inside(poly, q, &d);
        // One polygon with the pixel deep inside it settles the pixel as Source, even if other
        // outlines run nearby.
        if (in && d > margin)
            return S(x, y);
        // Being near an outline counts even from outside, since rounding may put a boundary pixel
        // on either side.
        if (d <= margin)
            nearEdge = true;
    }
    // A pixel outside every polygon but near some outline may show either; otherwise it must still
    // be the screen.
    return nearEdge ? E() : O();
}

Poly Tri(double ax, double ay, double bx, double by, double cx, double cy)
{
    return Poly{{QPointF(ax, ay), QPointF(bx, by), QPointF(cx, cy)}};
}

// Points are taken by value and rotated about c by the standard rotation. With y pointing down, a
// positive angle turns clockwise on screen.
Poly Rotated(std::vector<QPointF> pts, QPointF c, double angle)
{
    for (QPointF& p : pts) {
        const QPointF d = p - c;
        p = c + QPointF(d.x() * std::cos(angle) - d.y() * std::sin(angle),
                        d.x() * std::sin(angle) + d.y() * std::cos(angle));
    }
    return Poly{pts};
}

// The interlace bands along one axis: `a` runs across the growth, `b` along the bands.
bool InterlaceCovers(int a, int b, int grown, int span, int extra, int mode)
{
    // Bands are five pixels wide and repeat every ten along b: b % 10 in 0 to 4 is the first set,
    // 5 to 9 the second.
    const bool firstHalf = (b % 10) < 5;
    if (grown > span) // the first set of bands is full; the second grows
        return firstHalf || (mode == 1 && a >= 2 * span - grown);
    // Once grown plus the extra reaches past span the bands snap to full. Example span 520, extra
    // 23, grown 500: 523 > 520, so x becomes 520.
    const int x = grown + extra > span ? span : grown;
    if (mode == 1)
        return firstHalf && a >= span - x;
    // mode 3: one set of bands from the far side, the other from the near side
    return firstHalf ? a >= span - x : a < x;
}

// Angle of (dx, dy) turning clockwise from straight up, in [0, 2 pi).
double ClockAngle(double dx, double dy)
{
    // atan2(dx, -dy) makes straight up 0 and straight right pi/2, which is clockwise on a screen
    // whose y grows downward.
    double a = std::atan2(dx, -dy);
    if (a < 0)
        a += 2 * std::numbers::pi;
    return a;
}

Expect Clock(int x, int y, const EffectFrameGeometry& g, int progress, bool clockwise)
{
    // Distances are taken from pixel centres to the middle of the picture.
    const double dx = x + 0.5 - g.W / 2, dy = y + 0.5 - g.H / 2;
    const double dist = std::hypot(dx, dy);
    // Within four pixels of the centre all the polygon's edges meet, so either outcome is
    // accepted.
    if (dist < 4)
        return E();
    // The rim radius covers the corners. Example 520 x 330: hypot(260, 165) = 307.9, so 308, the
    // same value ExactModel's integer loop finds.
    const double radius = std::ceil(std::hypot(g.W / 2, g.H / 2));
    double a = ClockAngle(dx, dy);
    if (!clockwise)
        a = a == 0 ? 0 : 2 * std::numbers::pi - a;
    // the polygon reaches the point at (progress - 1) steps of 3.6 degrees
    const double sweep = (progress - 1) * std::numbers::pi / 50;
    // Two pixels of arc at this distance, turned into radians, absorb rounding of the rim points.
    const double slack = 2.0 / dist;
    // The chord between rim points 3.6 degrees apart sags to radius x cos(1.8 degrees) at its
    // middle; two more pixels allow for rounding.
    const double innerRadius = radius * std::cos(std::numbers::pi / 100) - 2;
    if (a > slack && a < sweep - slack && dist < innerRadius)
        return S(x, y);
    if ((a > sweep + slack && a < 2 * std::numbers::pi - slack) || dist > radius + 2)
        return O();
    return E();
}

// One effect for the geometric test: its printed name, its number for EffectFrame, and the
// per-pixel rule it must follow.
struct Case {
    const char* name;
    int n;
    Model model;
};

std::vector<Case> Cases()
{
    using G = EffectFrameGeometry;
    return {
        {"StretchMirrored", 0,
         [](int x, int y, const G& g, int) {
             // e is the edge of the copied part. The strip from e to f shows the source beyond f,
             // mirrored. Example progress 49: e = 255, which is not below q = 104, and 359 <= 520,
             // so f = 307. Column 255 shows source column 358.
             const int e = g.PW, q = g.W / 5;
             const int f = e < q ? e + e / 2 : (e + q > g.W ? e + (g.W - e) / 2 : e + g.W / 10);
             if (x < e)
                 return S(x, y);
             // This matches ExactModel's mirrored stretch: destination column i counted from the
             // far side takes source column f + (f - 1 - x) + e - e, that is 2f - 1 - x.
             if (x < f) // the strip beyond the edge, folded back onto it
                 return S(2 * f - 1 - x, y);
             return O();
         }},
        {"SlideDown", 1, [](int x, int y, const G& g, int) { return y < g.PH ? S(x, y + g.H - g.PH) : O(); }},
        {"EdgeBands", 2,
         [](int x, int y, const G& g, int) {
             // Bands half the current size come in from all four edges at once.
             const bool in = y < g.PH / 2 || y >= g.H - g.PH / 2 || x < g.PW / 2 || x >= g.W - g.PW / 2;
             return in ? S(x, y) : O();
         }},
        {"Quarters", 3,
         [](int x, int y, const G& g, int) {
             // Each corner block is PW/2 + 1 by PH/2 + 1, the same sizes ExactModel copies.
             const int a = g.PW / 2 + 1, b = g.PH / 2 + 1;
             return (x < a || x >= g.W - a) && (y < b || y >= g.H - b) ? S(x, y) : O();
         }},
        {"QuartersSlide", 4,
         [](int x, int y, const G& g, int) {
             // Each quarter is a half of the picture, roughly W/2 + 1 by H/2 + 1, slid in from an
             // edge. Destination and source widths can differ by one after integer halving, so
             // each copy is stretched and matched with a tolerance of 1.
             const int W = g.W, H = g.H, PW = g.PW, PH = g.PH;
             // later quarters cover earlier ones: bottom-left, bottom-right, top-right, top-left
             if (x < W / 2 + 1 && y >= H - PH / 2)
                 return S(x, H / 2 + 1 + y - (H - PH / 2), 1);
             if (x >= W - PW / 2 && x < W + (W - PW) / 2 && y >= H / 2 - 1)
                 return S(W / 2 + 1 + x - (W - PW / 2), y, 1);
             if (x >= W / 2 - 1 && y < PH / 2 + 1)
                 return S(x, y - (PH - H) / 2, 1);
             if (x < PW / 2 + 1 && y < H / 2 + 1)
                 return S(x - (PW - W) / 2, y, 1);
             return O();
         }},
        {"InterlaceSweep", 5,
         [](int x, int y, const G& g, int) {
             // Both axes grow at twice the geometric rate, and Step is passed as the extra that
             // snaps the first band set full early.
             const bool in = InterlaceCovers(x, y, 2 * g.PW, g.W, g.Step, 1) ||
                             InterlaceCovers(y, x, 2 * g.PH, g.H, g.Step, 1);
             return in ? S(x, y) : O();
         }},
        {"InterlaceAlternate", 6,
         [](int x, int y, const G& g, int) {
             // The same bands with no early snap, one set growing from each side.
             const bool in = InterlaceCovers(x, y, g.PW, g.W, 0, 3) || InterlaceCovers(y, x, g.PH, g.H, 0, 3);
             return in ? S(x, y) : O();
         }},
        {"TrianglesEdges", 7,
         [](int x, int y, const G& g, int) {
             // Four triangles meet at the centre. Each has one side on an edge of the picture that
             // lengthens by PW or PH from a corner.
             const double W = g.W, H = g.H, mx = g.W / 2, my = g.H / 2;
             return ByPolygons({Tri(mx, my, 0, H, 0, H - g.PH), Tri(0, 0, g.PW, 0, mx, my),
                                Tri(W - g.PW, H, mx, my, W, H), Tri(mx, my, W, 0, W, g.PH)},
                               x, y);
         }},
        {"TrianglesGrid", 8,
         [](int x, int y, const G& g, int) {
             // The grid uses half the Step, or Step itself when it is 1. Example splash: Step 23,
             // so k = 11, cw = 47, ch = 30.
             const int k = g.Step > 1 ? g.Step / 2 : g.Step;
             const int a = g.PW / k, b = g.PH / k, cw = g.W / k, ch = g.H / k;
             std::vector<Poly> near;
             for (int r = 0; r <= k; ++r)
                 for (int c = 0; c <= k; ++c)
                     if (std::abs(x - c * cw) <= a + 2 && std::abs(y - r * ch) <= b + 2)
                         near.push_back(Tri(c * cw - a, r * ch - b, c * cw + a, r * ch - b, c * cw - a, r * ch + b));
             return ByPolygons(near, x, y);
         }},
        {"Dissolve1", 9,
         [](int x, int y, const G& g, int) {
             // The band grows from the right. Beyond it lies a fray of W/10 pixels (52 on the
             // splash) where blocks appear at random; there is no fray once the band covers the
             // picture.
             const int fray = g.PW < g.W ? g.W / 10 : 0;
             return x >= g.W - g.PW ? S(x, y) : (x >= g.W - g.PW - fray ? E() : O());
         }},
        {"Dissolve2", 10,
         [](int x, int y, const G& g, int) {
             const int fray = g.PW < g.W ? g.W / 10 : 0;
             return x < g.PW ? S(x, y) : (x < g.PW + fray ? E() : O());
         }},
        {"Dissolve3", 11,
         [](int x, int y, const G& g, int) {
             const int fray = g.PH < g.H ? g.H / 10 : 0;
             return y >= g.H - g.PH ? S(x, y) : (y >= g.H - g.PH - fray ? E() : O());
         }},
        {"Dissolve4", 12,
         [](int x, int y, const G& g, int) {
             const int fray = g.PH < g.H ? g.H / 10 : 0;
             return y < g.PH ? S(x, y) : (y < g.PH + fray ? E() : O());
         }},
        {"BlindsVertical", 13,
         [](int x, int y, const G& g, int progress) {
             // There are Step slats, each p pixels wide, and each is filled from its left by p x
             // progress / 100 columns. Example splash at 49: p = 22, filled 10.
             const int p = g.W / g.Step;
             return x % p < p * progress / 100 ? S(x, y) : O();
         }},
        {"BlindsHorizontal", 14,
         [](int x, int y, const G& g, int progress) {
             const int p = g.H / g.Step;
             return y % p < p * progress / 100 ? S(x, y) : O();
         }},
        {"Boxes", 15,
         [](int x, int y, const G& g, int) {
             // Boxes are 2a by 2b, centred on a k + 1 by k + 1 grid with half-open extents.
             // Example splash at 97: a = 21, b = 13, grid 47 by 30.
             const int a = g.PW / g.Step, b = g.PH / g.Step, k = g.Step / 2, cw = g.W / k, ch = g.H / k;
             bool inX = false, inY = false;
             for (int c = 0; c <= k; ++c)
                 inX = inX || (x >= c * cw - a && x < c * cw + a);
             for (int r = 0; r <= k; ++r)
                 inY = inY || (y >= r * ch - b && y < r * ch + b);
             return inX && inY ? S(x, y) : O();
         }},
        {"Clockwise", 16, [](int x, int y, const G& g, int progress) { return Clock(x, y, g, progress, true); }},
        {"CounterClockwise", 17,
         [](int x, int y, const G& g, int progress) { return Clock(x, y, g, progress, false); }},
        {"RotatingSquare", 18,
         [](int x, int y, const G& g, int progress) {
             // A PW by PH rectangle about the centre, turned 3.6 degrees per progress step. The
             // wider margin of 2 allows for ExactModel's rounding of turned corners to whole
             // pixels.
             const double cx = g.W / 2, cy = g.H / 2, a = g.PW / 2, b = g.PH / 2;
             return ByPolygons({Rotated({{cx - a, cy - b}, {cx + a, cy - b}, {cx + a, cy + b}, {cx - a, cy + b}},
                                        {cx, cy}, progress * std::numbers::pi / 50)},
                               x, y, 2.0);
         }},
        {"RotatingStar", 19,
         [](int x, int y, const G& g, int progress) {
             // An eight-pointed outline whose tips reach two PW and two PH from the centre, with
             // inner corners at half the size, turned like the square.
             const double cx = g.W / 2, cy = g.H / 2, a = g.PW / 2, b = g.PH / 2, pw = g.PW, ph = g.PH;
             return ByPolygons({Rotated({{cx - 2 * pw, cy},
                                         {cx - a, cy - b},
                                         {cx, cy - 2 * ph},
                                         {cx + a, cy - b},
                                         {cx + 2 * pw, cy},
                                         {cx + a, cy + b},
                                         {cx, cy + 2 * ph},
                                         {cx - a, cy + b}},
                                        {cx, cy}, progress * std::numbers::pi / 50)},
                               x, y, 2.0);
         }},
    };
}


// --- exact frames on small pictures -------------------------------------------------
//
// Each effect written out from its geometry as operations on a copy of the screen:
// one-to-one and stretched copies of source rectangles, and copies through regions of
// rectangles and of polygons (filled with the winding rule, as the platform fills a
// polygon region). A stretched copy takes for destination column i of dw the source
// column floor(i x sw / dw), a mirrored one counts i from the far side. The frame of
// the effect must equal the model pixel for pixel.

struct ExactFrame {
    // The frame starts as a copy of the screen. Qt's implicit sharing detaches it on the first
    // setPixel, so the caller's screen image stays as it was.
    QImage img;
    // A reference only: the source image must outlive the ExactFrame.
    const QImage& src;
    ExactFrame(const QImage& screen, const QImage& source) : img(screen), src(source) {}

    void Put(int x, int y, int sx, int sy)
    {
        // Destination and source are both clipped per pixel, so regions and stretches reaching
        // past either picture write only what lies inside.
        if (img.rect().contains(x, y) && src.rect().contains(sx, sy))
            img.setPixel(x, y, src.pixel(sx, sy));
    }
    // (l, t, r, b): right and bottom excluded.
    void Copy(int l, int t, int r, int b)
    {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                Put(x, y, x, y);
    }
    void Stretch(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb, bool mirrorX = false)
    {
        // The source rectangle is clipped to the picture before its size is taken, so a source
        // reaching past the edge is shrunk and then stretched over the whole destination.
        sl = std::max(sl, 0), st = std::max(st, 0), sr = std::min(sr, src.width()), sb = std::min(sb, src.height());
        const int dw = dr - dl, dh = db - dt, sw = sr - sl, sh = sb - st;
        if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
            return;
        for (int y = dt; y < db; ++y)
            for (int x = dl; x < dr; ++x) {
                const int i = mirrorX ? dw - 1 - (x - dl) : x - dl;
                // Integer floor mapping. Example dw 4, sw 2: destination columns 0 to 3 take
                // source columns 0, 0, 1, 1. Mirrored, they take 1, 1, 0, 0.
                Put(x, y, sl + i * sw / dw, st + (y - dt) * sh / dh);
            }
    }
    void Through(const QRegion& region)
    {
        // Iterating a QRegion yields its non-overlapping rectangles, whose right() and bottom()
        // are inclusive, hence the + 1.
        for (const QRect& r : region)
            Copy(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
    }
};

// Converts right-and-bottom-excluded edges to a QRect. An inverted or zero-size span becomes an
// empty rectangle, which adds nothing to a region.
QRect Edges(int l, int t, int r, int b) { return r > l && b > t ? QRect(l, t, r - l, b - t) : QRect(); }
// Regions use WindingFill, the same nonzero rule that Inside applies for the geometric models.
QRegion Polygon(std::initializer_list<QPoint> pts) { return QRegion(QPolygon(QList<QPoint>(pts)), Qt::WindingFill); }

// Rotates about c like Rotated, but rounds each coordinate to the nearest integer with halves away
// from zero, giving whole-pixel polygon corners.
QPoint Turn(QPoint p, QPoint c, double a)
{
    const double dx = p.x() - c.x(), dy = p.y() - c.y();
    return QPoint(c.x() + int(std::lround(dx * std::cos(a) - dy * std::sin(a))),
                  c.y() + int(std::lround(dx * std::sin(a) + dy * std::cos(a))));
}

// Bands every 10 pixels along one axis; `rows` puts a across x and b along y.
void InterlaceModel(QRegion& out, bool rows, int x, int span, int len, int extra, int mode)
{
    // With rows set, a runs across x and b along y; otherwise the two axes are swapped.
    auto band = [&](int a0, int b0, int a1, int b1) { out += rows ? Edges(a0, b0, a1, b1) : Edges(b0, a0, b1, a1); };
    if (x > span) {
        // Starting at 5 puts the first full band's rows at 0 to 4. Running to len + 5 reaches the
        // last partial band, which Put clips.
        for (int i = 5; i < len + 5; i += 10) {
            band(0, i - 5, span, i);
            if (mode == 1 || mode == 4)
                band(2 * span - x, i, span, i + 5);
            if (mode == 2 || mode == 5)
                band(0, i, x - span, i + 5);
        }
        return;
    }
    // The same early snap to full as InterlaceCovers uses.
    if (x + extra > span)
        x = span;
    for (int i = 0; i < len + 5; i += 10) {
        if (mode == 1 || mode == 5)
            band(span - x, i, span, i + 5);
        if (mode == 2 || mode == 4)
            band(0, i, x, i + 5);
        if (mode == 3) {
            band(0, i + 5, x, i + 10);
            band(span - x, i, span, i + 5);
        }
    }
}

// The frayed band; draws the program's generator in the same order as the effect.
void DissolveModel(QRegion& out, bool rows, int x, int span, int len, bool fromFar)
{
    auto block = [&](int a0, int b0, int a1, int b1) { out += rows ? Edges(a0, b0, a1, b1) : Edges(b0, a0, b1, a1); };
    // The fray is a tenth of the span and vanishes once the band is full.
    const int e = x < span ? span / 10 : 0;
    // Blocks are e/20 pixels but never under 2. Example splash: e = 52, b = 2, count = 26.
    const int b = std::max(e / 20, 2);
    const int count = e / b;
    // Rows advance by half a block while blocks are b tall, so successive rows of blocks overlap.
    for (int r = 0; r < len; r += b / 2) {
        if (fromFar)
            block(span - x, r, span, r + b);
        else
            block(0, r, x, r + b);
        for (int m = count; m >= 1; --m) {
            // Blocks in the inner three quarters of the fray get t = 1, the outer ones t = 0.
            // Example splash: 3 x 52 / 2 / 4 = 19, so blocks 1 to 19 are inner and 20 to 26 outer.
            const int t = m <= (3 * e / b) / 4 ? 1 : 0;
            // One generator call per block, from the outermost block inward. Inner blocks are
            // drawn when Below(m) is at most 1, outer ones only when it returns 0.
            if (t >= Random::Below(m)) {
                if (fromFar)
                    block(span - x - m * b, r, span - x - m * b + b, r + b);
                else
                    block(x + m * b - b, r, x + m * b, r + b);
            }
        }
    }
}

// a x b / c in double, rounded to the nearest integer with halves away from zero. Example 520 x 49
// / 100 = 254.8 gives 255.
int RoundedShare(int a, int b, int c) { return int(std::lround(double(a) * b / c)); }

QImage ExactModel(int n, const QImage& screen, const QImage& source, int param, int progress)
{
    ExactFrame f(screen, source);
    const int W = source.width(), H = source.height();
    const int L = std::max(W, H), Sh = std::min(W, H);
    // PL grows along the longer side. PS scales it to the shorter: example splash at 49 gives PL
    // 255 and PS = 255 x 330 / 520 = 161.8, so 162.
    const int PL = RoundedShare(L, progress, 100), PS = RoundedShare(PL, Sh, L);
    // PW and PH take PL along whichever side is longer, so an upright picture swaps them.
    const int PW = W >= H ? PL : PS, PH = W >= H ? PS : PL;
    // Example 46 x 30 with param 4: 46 x 4 / 90 = 2.04, so Step 2. With param 12 it is 6.13, so 6.
    const int Step = RoundedShare(L, param, 90);
    // The same halved grid count as the TrianglesGrid model.
    const int k = Step > 1 ? Step / 2 : Step;
    const QPoint mid(W / 2, H / 2);
    constexpr double pi = std::numbers::pi;
    QRegion region;
    switch (n) {
    case 0: {
        const int E = PW, q = W / 5;
        const int F = E < q ? E + E / 2 : (E + q > W ? E + (W - E) / 2 : E + W / 10);
        // The folded strip from E to F takes the source span F to 2F - E, read right to left.
        f.Stretch(E, 0, F, H, F, 0, 2 * F - E, H, true);
        f.Copy(0, 0, E, H);
        return f.img;
    }
    // Destination rows PH - H to PH map one-to-one onto source rows 0 to H. Rows above the frame
    // are dropped by Put, leaving the picture's bottom PH rows at the top.
    case 1: f.Stretch(0, PH - H, W, PH, 0, 0, W, H); return f.img;
    case 2:
        f.Copy(0, 0, W, PH / 2);
        f.Copy(0, H - PH / 2, W, H);
        f.Copy(0, 0, PW / 2, H);
        f.Copy(W - PW / 2, 0, W, H);
        return f.img;
    case 3:
        f.Copy(0, 0, PW / 2 + 1, PH / 2 + 1);
        f.Copy(0, H - PH / 2 - 1, PW / 2 + 1, H);
        f.Copy(W - PW / 2 - 1, H - PH / 2 - 1, W, H);
        f.Copy(W - PW / 2 - 1, 0, W, PH / 2 + 1);
        return f.img;
    case 4:
        // Later stretches overwrite earlier ones, so drawing top-left, top-right, bottom-right and
        // then bottom-left gives the model's priority, which checks bottom-left first.
        f.Stretch((PW - W) / 2, 0, PW / 2 + 1, H / 2 + 1, 0, 0, W / 2 + 1, H / 2 + 1);
        f.Stretch(W / 2 - 1, (PH - H) / 2, W, PH / 2 + 1, W / 2 - 1, 0, W, H / 2 + 1);
        f.Stretch(W - PW / 2, H / 2 - 1, W + (W - PW) / 2, H, W / 2 + 1, H / 2 - 1, W, H);
        f.Stretch(0, H - PH / 2, W / 2 + 1, H + (H - PH) / 2, 0, H / 2 + 1, W / 2 + 1, H);
        return f.img;
    case 5:
        InterlaceModel(region, true, 2 * PW, W, H, Step, 1);
        InterlaceModel(region, false, 2 * PH, H, W, Step, 1);
        break;
    case 6:
        InterlaceModel(region, true, PW, W, H, 0, 3);
        InterlaceModel(region, false, PH, H, W, 0, 3);
        break;
    case 7:
        region += Polygon({mid, QPoint(0, H), QPoint(0, H - PH)});
        region += Polygon({QPoint(0, 0), QPoint(PW, 0), mid});
        region += Polygon({QPoint(W - PW, H), mid, QPoint(W, H)});
        region += Polygon({mid, QPoint(W, 0), QPoint(W, PH)});
        break;
    case 8: {
        // The triangle legs a and b shrink with k, and the grid steps by cw and ch, as in the
        // TrianglesGrid model.
        const int a = PW / k, b = PH / k, cw = W / k, ch = H / k;
        for (int r = k; r >= 0; --r)
            for (int c = k; c >= 0; --c)
                region += Polygon({QPoint(c * cw - a, r * ch - b), QPoint(c * cw + a, r * ch - b),
                                   QPoint(c * cw - a, r * ch + b)});
        break;
    }
    case 9: DissolveModel(region, true, PW, W, H, true); break;
    case 10: DissolveModel(region, true, PW, W, H, false); break;
    case 11: DissolveModel(region, false, PH, H, W, true); break;
    case 12: DissolveModel(region, false, PH, H, W, false); break;
    case 13: {
        // Slat width W / Step. Example 46 wide with Step 2 gives slats of 23.
        const int p = W / Step;
        for (int left = 0; left < W; left += p)
            region += Edges(left, 0, left + p * progress / 100, H);
        break;
    }
    case 14: {
        const int p = H / Step;
        for (int top = 0; top < H; top += p)
            region += Edges(0, top, W, top + p * progress / 100);
        break;
    }
    case 15: {
        const int a = PW / Step, b = PH / Step, cw = W / k, ch = H / k;
        for (int r = k; r >= 0; --r)
            for (int c = k; c >= 0; --c)
                region += Edges(c * cw - a, r * ch - b, c * cw + a, r * ch + b);
        break;
    }
    case 16:
    case 17: {
        // The smallest integer radius whose square reaches the half-diagonal squared, so the rim
        // clears every corner.
        int radius = 0;
        while (radius * radius < (W / 2) * (W / 2) + (H / 2) * (H / 2))
            ++radius;
        // The wipe starts straight up, -pi/2 in screen angles. The end lies progress x 3.6 degrees
        // round, clockwise for 16 and the other way for 17.
        const double start = -pi / 2, end = (n == 16 ? 1 : -1) * progress * pi / 50 - pi / 2;
        // The step is always ±3.6 degrees. The polygon gets the centre plus progress rim points,
        // so at progress 1 it has two points and covers nothing; the progress values used start at
        // 1.
        const double d = (end - start) / progress;
        QList<QPoint> pts{mid};
        for (int i = 0; i < progress; ++i)
            pts << QPoint(mid.x() + int(std::lround(radius * std::cos(start + i * d))),
                          mid.y() + int(std::lround(radius * std::sin(start + i * d))));
        region = QRegion(QPolygon(pts), Qt::WindingFill);
        break;
    }
    case 18:
    case 19: {
        const int cx = W / 2, cy = H / 2;
        // The same 3.6 degrees per progress step as the geometric models.
        const double a = progress * pi / 50;
        QList<QPoint> pts;
        if (n == 18)
            pts = {QPoint(cx - PW / 2, cy - PH / 2), QPoint(cx + PW / 2, cy - PH / 2), QPoint(cx + PW / 2, cy + PH / 2),
                   QPoint(cx - PW / 2, cy + PH / 2)};
        else
            pts = {QPoint(cx - 2 * PW, cy), QPoint(cx - PW / 2, cy - PH / 2), QPoint(cx, cy - 2 * PH),
                   QPoint(cx + PW / 2, cy - PH / 2), QPoint(cx + 2 * PW, cy), QPoint(cx + PW / 2, cy + PH / 2),
                   QPoint(cx, cy + 2 * PH), QPoint(cx - PW / 2, cy + PH / 2)};
        // mid equals (cx, cy), so the outline turns about its own centre.
        for (QPoint& p : pts)
            p = Turn(p, mid, a);
        region = QRegion(QPolygon(pts), Qt::WindingFill);
        break;
    }
    // An unknown effect number leaves the screen unchanged.
    default: return f.img;
    }
    // Region effects copy the source one-to-one wherever the region covers.
    f.Through(region);
    return f.img;
}

// It lists up to four differing pixels, each named by its decoded source position or as old.
QString FirstDifferences(const QImage& got, const QImage& want)
{
    QStringList bad;
    for (int y = 0; y < got.height() && bad.size() < 4; ++y)
        for (int x = 0; x < got.width() && bad.size() < 4; ++x)
            if (got.pixel(x, y) != want.pixel(x, y)) {
                auto name = [](QRgb c) {
                    const auto p = Decode(c);
                    return p ? QStringLiteral("(%1,%2)").arg(p->x()).arg(p->y()) : QStringLiteral("old");
                };
                bad << QStringLiteral("at (%1,%2) got %3 want %4").arg(x).arg(y).arg(name(got.pixel(x, y)),
                                                                               name(want.pixel(x, y)));
            }
    return bad.join(u'\n');
}

// Counts pixels still exactly Old, meaning pixels the effect has not covered.
int CountOld(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == Old;
    return n;
}

} // namespace

class EffectsTest : public QObject {
    Q_OBJECT
private slots:
    void mulDivRoundsToNearest_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("want");
        // Rounding to nearest, halves away from zero for either sign, no overflow when the product
        // exceeds int, and 0 for a zero divisor.
        QTest::newRow("splash step") << 520 << 4 << 90 << 23;
        QTest::newRow("rounds down") << 5 << 330 << 520 << 3;
        QTest::newRow("rounds up") << 255 << 330 << 520 << 162;
        QTest::newRow("half away from zero") << 1 << 1 << 2 << 1;
        QTest::newRow("negative half") << -1 << 1 << 2 << -1;
        QTest::newRow("large product") << 2000000000 << 3 << 4 << 1500000000;
        QTest::newRow("divisor zero") << 7 << 7 << 0 << 0;
    }
    void mulDivRoundsToNearest()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, want);
        QCOMPARE(MulDiv(a, b, c), want);
    }

    void geometryOfTheSplash_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("param");
        QTest::addColumn<int>("progress");
        QTest::addColumn<QList<int>>("want"); // PW, PH, Step
        // At progress 1, 520 x 1 / 100 = 5.2 gives PW 5, and 5 x 330 / 520 = 3.17 gives PH 3.
        QTest::newRow("splash 1") << QRect(0, 0, SW, SH) << 4 << 1 << QList<int>{5, 3, 23};
        QTest::newRow("splash 49") << QRect(0, 0, SW, SH) << 4 << 49 << QList<int>{255, 162, 23};
        QTest::newRow("splash 97") << QRect(0, 0, SW, SH) << 4 << 97 << QList<int>{504, 320, 23};
        QTest::newRow("upright") << QRect(0, 0, SH, SW) << 4 << 49 << QList<int>{162, 255, 23};
        // 5 x 4 / 90 rounds to 0, yet Step is expected to be 1. PW comes from 2.5 rounded up to 3,
        // and PH from 1.8 to 2.
        QTest::newRow("tiny step clamped") << QRect(0, 0, 5, 3) << 4 << 50 << QList<int>{3, 2, 1};
        // A negative param also gives Step 1, while PW and PH still follow progress alone.
        QTest::newRow("negative param") << QRect(0, 0, SW, SH) << -4 << 50 << QList<int>{260, 165, 1};
    }
    void geometryOfTheSplash()
    {
        QFETCH(QRect, rect);
        QFETCH(int, param);
        QFETCH(int, progress);
        QFETCH(QList<int>, want);
        const EffectFrameGeometry g = EffectGeometry(rect, param, progress);
        QCOMPARE((QList<int>{g.PW, g.PH, g.Step}), want);
    }

    // Every effect, on the splash's own sizes, at early, middle and late frames.
    void eachEffectFollowsItsGeometry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("progress");
        const auto cases = Cases();
        for (size_t i = 0; i < cases.size(); ++i)
            for (int progress : {1, 25, 49, 73, 97})
                QTest::addRow("%d %s %d", cases[i].n, cases[i].name, progress) << int(i) << progress;
    }
    void eachEffectFollowsItsGeometry()
    {
        QFETCH(int, index);
        QFETCH(int, progress);
        const Case c = Cases()[static_cast<size_t>(index)];
        // Seeding makes the dissolves repeatable. Their models accept either outcome in the fray,
        // so any seed passes.
        Random::Seed(static_cast<uint64_t>(progress));
        const QImage picture = Coded(SW, SH);
        const QImage frame = EffectFrame(c.n, Screen(SW, SH), picture, progress);
        QCOMPARE(frame.size(), QSize(SW, SH));
        // Param 4 gives the Step of 23 that the blinds check below depends on, through its
        // 22-pixel slats.
        const QString bad = Mismatches(frame, c.model, EffectGeometry(picture.rect(), 4, progress), progress);
        QVERIFY2(bad.isEmpty(), qPrintable(bad));
    }

    // Every effect at many frames on small pictures, wide and upright, with two step
    // sizes: the frame is the exact model's, pixel for pixel.
    void exactFramesOnSmallPictures_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("param");
        for (int n = 0; n < EffectCount; ++n)
            for (QSize size : {QSize(46, 30), QSize(30, 46), QSize(61, 37)})
                for (int param : {4, 12})
                    QTest::addRow("%d %dx%d param %d", n, size.width(), size.height(), param) << n << size << param;
    }
    void exactFramesOnSmallPictures()
    {
        QFETCH(int, n);
        QFETCH(QSize, size);
        QFETCH(int, param);
        const QImage picture = Coded(size.width(), size.height());
        // Progress 100 is included, where bands are full and the dissolve fray has width zero.
        for (int progress : {1, 9, 13, 25, 37, 50, 61, 73, 85, 97, 100}) {
            QImage frame = Screen(size.width(), size.height());
            // The same seed before the effect and before the model makes both draw the same
            // Random::Below sequence for the dissolves.
            Random::Seed(uint64_t(progress) * 7 + 1);
            EffectByNumber(n)(frame, picture, picture.rect(), param, progress);
            Random::Seed(uint64_t(progress) * 7 + 1);
            const QImage want = ExactModel(n, Screen(size.width(), size.height()), picture, param, progress);
            const QString bad = FirstDifferences(frame, want);
            QVERIFY2(bad.isEmpty(), qPrintable(QStringLiteral("progress %1\n").arg(progress) + bad));
        }
    }

    void theNumbersNameTheEffects()
    {
        // Numbers map to the effect functions in order, and numbers out of range give nullptr.
        QVERIFY(EffectByNumber(0) == &EffectStretchMirrored);
        QVERIFY(EffectByNumber(9) == &EffectDissolve1);
        QVERIFY(EffectByNumber(19) == &EffectRotatingStar);
        QVERIFY(EffectByNumber(-1) == nullptr);
        QVERIFY(EffectByNumber(20) == nullptr);
        const QImage screen = Screen(SW, SH);
        // Asking EffectFrame for an unknown number leaves the screen as it was.
        QCOMPARE(EffectFrame(20, screen, Coded(SW, SH), 50), screen);
    }

    void slideDownAtTheFirstFrameShowsTheLastThreeRows()
    {
        // At progress 1, PH is 3 on the splash.
        const QImage f = EffectFrame(1, Screen(SW, SH), Coded(SW, SH), 1);
        for (int y = 0; y < 3; ++y)
            QCOMPARE(f.pixel(100, y), Code(100, SH - 3 + y));
        QCOMPARE(f.pixel(100, 3), Old);
        // Apart from the three copied rows, every pixel is still the screen.
        QCOMPARE(CountOld(f), SW * (SH - 3));
    }

    void blindsAt49AreTenPixelsEveryTwentyTwo()
    {
        // Step 23 gives 22-pixel slats. At 49, 22 x 49 / 100 = 10 columns of each are filled.
        const QImage f = EffectFrame(13, Screen(SW, SH), Coded(SW, SH), 49);
        for (int slat = 0; slat < SW / 22; ++slat) {
            const int x0 = slat * 22;
            QCOMPARE(f.pixel(x0, 7), Code(x0, 7));
            QCOMPARE(f.pixel(x0 + 9, 7), Code(x0 + 9, 7));
            QCOMPARE(f.pixel(x0 + 10, 7), Old);
            QCOMPARE(f.pixel(x0 + 21, 7), Old);
        }
    }

    void boxesAt97StillLeaveTheScreenBetweenThem()
    {
        // boxes 42 x 26 centred on a grid of 47 x 30
        const QImage f = EffectFrame(15, Screen(SW, SH), Coded(SW, SH), 97);
        // The box at grid point (47, 30) spans x 26 to 67 and y 17 to 42 inclusive.
        QCOMPARE(f.pixel(47 - 21, 30 - 13), Code(47 - 21, 30 - 13));
        QCOMPARE(f.pixel(47 + 20, 30 + 12), Code(47 + 20, 30 + 12));
        // Column 68 is the first past the box's right edge. The gap of 5 columns before the next
        // box starts at 73 stays the screen.
        QCOMPARE(f.pixel(47 + 21, 30), Old);
        QCOMPARE(f.pixel(47 + 25, 30), Old);
        QCOMPARE(f.pixel(47, 30 + 13), Old);
        QCOMPARE(f.pixel(47, 30 + 16), Old);
        QVERIFY(CountOld(f) > 0);
    }

    void clockWipes_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("clockwise");
        QTest::newRow("clockwise") << 16 << true;
        QTest::newRow("counter-clockwise") << 17 << false;
    }
    void clockWipes()
    {
        QFETCH(int, n);
        QFETCH(bool, clockwise);
        const QImage picture = Coded(SW, SH);
        // the first frame is a polygon of two points and covers nothing
        QCOMPARE(CountOld(EffectFrame(n, Screen(SW, SH), picture, 1)), SW * SH);
        // at 97 a wedge of 14.4 degrees just before straight up is still the screen
        const QImage f = EffectFrame(n, Screen(SW, SH), picture, 97);
        // Clockwise leaves the wedge on the left of straight up (negative side) and
        // counter-clockwise on the right. The probe is 100 pixels out, 7.2 degrees off vertical,
        // in the middle of the wedge.
        const int cx = SW / 2, cy = SH / 2, side = clockwise ? -1 : 1;
        const int leftInWedge = cx + side * static_cast<int>(100 * std::sin(7.2 * std::numbers::pi / 180));
        const int yInWedge = cy - static_cast<int>(100 * std::cos(7.2 * std::numbers::pi / 180));
        QCOMPARE(f.pixel(leftInWedge, yInWedge), Old);
        // 100 pixels out on the side the wipe reached at a quarter turn, well inside the covered
        // area.
        const int xDone = cx - side * 100;
        QCOMPARE(f.pixel(xDone, cy), Code(xDone, cy));
        QCOMPARE(f.pixel(cx, cy + 100), Code(cx, cy + 100));
    }

    void dissolvesAreFrayedAtRandom()
    {
        const QImage picture = Coded(SW, SH);
        for (int n : {9, 10, 11, 12}) {
            // Two seeds must give different frames, and repeating a seed must repeat the frame
            // exactly.
            Random::Seed(1);
            const QImage a = EffectFrame(n, Screen(SW, SH), picture, 49);
            Random::Seed(2);
            const QImage b = EffectFrame(n, Screen(SW, SH), picture, 49);
            QVERIFY2(a != b, qPrintable(QString::number(n)));
            Random::Seed(1);
            QCOMPARE(EffectFrame(n, Screen(SW, SH), picture, 49), a);
        }
        // the fray reaches beyond the band: the first two blocks (2 pixels each) always,
        // the tenth only now and then, nothing past the fray's 52 pixels
        Random::Seed(3);
        const QImage f = EffectFrame(10, Screen(SW, SH), picture, 49);
        // At 49 the band is 255 columns. Block m of the fray covers band + 2m - 2 and band + 2m -
        // 1, so columns 1 and 3 fall in blocks 1 and 2, column 19 in block 10, column 49 in block
        // 25, and column 53 lies past block 26.
        const int band = EffectGeometry(picture.rect(), 4, 49).PW;
        int first = 0, tenth = 0, last = 0, beyond = 0;
        for (int y = 0; y < SH; ++y) {
            last += f.pixel(band + 49, y) != Old;
            first += f.pixel(band + 1, y) != Old && f.pixel(band + 3, y) != Old;
            tenth += f.pixel(band + 19, y) != Old;
            beyond += f.pixel(band + 53, y) != Old;
        }
        QCOMPARE(first, SH);
        QVERIFY2(tenth > SH / 10 && tenth < SH - SH / 10, qPrintable(QString::number(tenth)));
        QVERIFY(last > 0 && last < SH / 4);
        // the outer quarter of the fray (blocks 20 to 26) is thinner: each block about
        // one time in its number, so about 200 of its 7 x 330 pixels show
        int outer = 0;
        for (int m = 20; m <= 26; ++m)
            for (int y = 0; y < SH; ++y)
                outer += f.pixel(band + 2 * (m - 1), y) != Old;
        QVERIFY2(outer > 130 && outer < 280, qPrintable(QString::number(outer)));
        QCOMPARE(beyond, 0);
    }

    // Pictures of a few pixels: no effect divides by zero, loops for ever or writes
    // outside the frame; every pixel stays the screen or becomes a picture pixel.
    void tinyAndMismatchedPicturesAreSafe_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("1x1") << QSize(1, 1) << QSize(1, 1);
        QTest::newRow("2x3") << QSize(2, 3) << QSize(2, 3);
        QTest::newRow("11x2") << QSize(11, 2) << QSize(11, 2);
        QTest::newRow("3x40") << QSize(3, 40) << QSize(3, 40);
        QTest::newRow("picture larger") << QSize(20, 10) << QSize(60, 33);
        QTest::newRow("picture smaller") << QSize(60, 33) << QSize(9, 4);
        QTest::newRow("empty picture") << QSize(20, 10) << QSize(0, 0);
    }
    void tinyAndMismatchedPicturesAreSafe()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, picture);
        // An empty size gives a null QImage, whose rect() is empty.
        const QImage pic = picture.isEmpty() ? QImage() : Coded(picture.width(), picture.height());
        for (int n = 0; n < EffectCount; ++n) {
            QImage frame = Screen(screen.width(), screen.height());
            for (int progress = 1; progress <= 100; ++progress) {
                // Each effect draws every progress step onto the same frame in turn, so any stray
                // write would accumulate and show.
                EffectByNumber(n)(frame, pic, pic.rect(), 4, progress);
                QCOMPARE(frame.size(), screen);
            }
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const QRgb c = frame.pixel(x, y);
                    const std::optional<QPoint> p = Decode(c);
                    // Any copied pixel must decode to a position inside the picture, so nothing is
                    // read from outside it.
                    QVERIFY2(c == Old || (p && QRect(QPoint(), picture).contains(*p)),
                             qPrintable(QStringLiteral("effect %1 at (%2,%3)").arg(n).arg(x).arg(y)));
                }
        }
    }

    void stretchCopyMirrorsAndClipsTheSource()
    {
        const QImage src = Coded(10, 4);
        QImage t = Screen(10, 4);
        // mirrored left-right: the destination's first column takes the source's last
        StretchCopyRect(t, EdgeRect(2, 0, 6, 4), src, EdgeRect(5, 0, 9, 4), true, false);
        QCOMPARE(t.pixel(2, 1), Code(8, 1));
        QCOMPARE(t.pixel(5, 1), Code(5, 1));
        QCOMPARE(t.pixel(6, 1), Old);
        // mirrored top-bottom
        StretchCopyRect(t, EdgeRect(0, 0, 1, 4), src, EdgeRect(0, 0, 1, 4), false, true);
        QCOMPARE(t.pixel(0, 0), Code(0, 3));
        QCOMPARE(t.pixel(0, 3), Code(0, 0));
        // a source reaching past the picture is clipped, then stretched over the destination
        QImage u = Screen(10, 4);
        // The source 5 to 15 is clipped to 5 to 10, and its five columns stretch over ten: i x 5 /
        // 10 gives 5, 5, 6 and so on up to 9.
        StretchCopyRect(u, EdgeRect(0, 0, 10, 1), src, EdgeRect(5, 0, 15, 1), false, false);
        QCOMPARE(u.pixel(0, 0), Code(5, 0));
        QCOMPARE(u.pixel(9, 0), Code(9, 0));
        QCOMPARE(u.pixel(1, 0), Code(5, 0));
        QCOMPARE(u.pixel(2, 0), Code(6, 0));
    }

    void rotatingPointsTurnClockwiseOnScreen()
    {
        QPolygon p({QPoint(10, 0), QPoint(0, -10)});
        // A quarter turn takes (10, 0) to (0, 10): right to down, which is clockwise on screen.
        RotatePoints(p, QPoint(0, 0), std::numbers::pi / 2);
        QCOMPARE(p[0], QPoint(0, 10));
        QCOMPARE(p[1], QPoint(10, 0));
        QPolygon q({QPoint(7, 5)});
        RotatePoints(q, QPoint(5, 5), std::numbers::pi / 4); // (1.414, 1.414) rounds to (1, 1)
        QCOMPARE(q[0], QPoint(6, 6));
    }
};

} // namespace effects_qtest

ZV_QTEST_MAIN(effects_qtest::EffectsTest)
#include "effects_qtest.moc"

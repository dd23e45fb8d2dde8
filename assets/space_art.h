// Small painting routines for our space pictures, shared by the build-time picture tool
// and the windows that draw their pictures live (the about window's logo).
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRadialGradient>
#include <QSizeF>

#include <algorithm>
#include <cstdint>

namespace zv::art {

// A small fixed random generator: pictures drawn from a seed come out the same on every
// build, whatever the standard library's distributions do.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double Unit() { return Next() / double(1u << 24); }
};

// `c` with no cover: the colour a light fades into at its edge.
inline QColor Faded(QColor c)
{
    c.setAlpha(0);
    return c;
}

// A disc of `radius` around `centre` filled with the gradient `g`.
inline void FillDisc(QPainter& p, QPointF centre, double radius, const QRadialGradient& g)
{
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A soft light fading from `inner` at the centre to nothing at `radius`.
inline void DrawGlow(QPainter& p, QPointF centre, double radius, QColor inner)
{
    QRadialGradient g(centre, radius);
    g.setStops({{0, inner}, {1, Faded(inner)}});
    FillDisc(p, centre, radius, g);
}

// A sun: a white heart turning into `core` at `coreAt` (0..1 of the radius), then into
// `rim` and fading out at `radius`.
inline void DrawSun(QPainter& p, QPointF centre, double radius, QColor core, QColor rim, double coreAt)
{
    QRadialGradient g(centre, radius);
    g.setStops({{0, Qt::white}, {coreAt, core}, {0.6, rim}, {1, Faded(rim)}});
    FillDisc(p, centre, radius, g);
}

// A lit sphere: a radial gradient off centre towards the light, with a soft rim.
inline void DrawPlanet(QPainter& p, QPointF centre, double radius, QColor day, QColor night)
{
    QRadialGradient g(centre + QPointF(-radius * 0.45, -radius * 0.4), radius * 1.6);
    g.setStops({{0, day.lighter(130)}, {0.45, day}, {1, night}});
    FillDisc(p, centre, radius, g);
}

// `count` scattered stars over `size`, bluish white from `dimmest` to full light, one in
// thirty-one of them larger; the same field for the same seed.
inline void DrawStars(QPainter& p, QSizeF size, int count, uint32_t seed, int dimmest)
{
    Lcg rnd{seed};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(static_cast<int>(rnd.Unit() * size.width()) + 0.5,
                         static_cast<int>(rnd.Unit() * size.height()) + 0.5);
        const int l = dimmest + static_cast<int>(rnd.Next() % static_cast<uint32_t>(256 - dimmest));
        p.setBrush(QColor(l, l, std::min(255, l + 20)));
        const double r = rnd.Next() % 31 == 0 ? 1.3 : 0.6;
        p.drawEllipse(at, r, r);
    }
}

} // namespace zv::art

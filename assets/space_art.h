// Small painting routines for our space pictures, shared by the build-time picture tool
// and the windows that draw their pictures live (the about window's logo).
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRadialGradient>

namespace zv::art {

// A soft light fading from `inner` at the centre to nothing at `radius`.
inline void DrawGlow(QPainter& p, QPointF centre, double radius, QColor inner)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, inner);
    QColor outer = inner;
    outer.setAlpha(0);
    g.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// A lit sphere: a radial gradient off centre towards the light, with a soft rim.
inline void DrawPlanet(QPainter& p, QPointF centre, double radius, QColor day, QColor night)
{
    QRadialGradient g(centre + QPointF(-radius * 0.45, -radius * 0.4), radius * 1.6);
    g.setColorAt(0, day.lighter(130));
    g.setColorAt(0.45, day);
    g.setColorAt(1, night);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

} // namespace zv::art

// Draws the program's pictures at build time, so the repository holds the recipe and
// not the pixels: make_pictures <kind> <output file>. Each kind is one function that
// returns the picture; the output's suffix picks the format (JPEG for .jpg).
#include "assets/space_art.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <random>

namespace {

using zv::art::DrawGlow;
using zv::art::DrawPlanet;

// Scattered stars of varied brightness, the same on every build.
void DrawStars(QPainter& p, QSize size, int count, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> x(0, size.width() - 1), y(0, size.height() - 1), light(90, 255);
    std::uniform_int_distribution<int> big(0, 30);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const int l = light(rng);
        const QPointF at(x(rng) + 0.5, y(rng) + 0.5);
        p.setBrush(QColor(l, l, std::min(255, l + 20)));
        const double r = big(rng) == 0 ? 1.3 : 0.6;
        p.drawEllipse(at, r, r);
    }
}

// The splash: a star field with a nebula, a ringed planet, a distant sun and the
// program's name. 520 x 330, as the splash window shows it.
QImage Splash()
{
    QImage img(520, 330, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 520, 330);
    sky.setColorAt(0, QColor(4, 6, 22));
    sky.setColorAt(1, QColor(14, 4, 30));
    p.fillRect(img.rect(), sky);
    DrawGlow(p, QPointF(150, 120), 190, QColor(90, 40, 140, 90));
    DrawGlow(p, QPointF(260, 70), 140, QColor(30, 80, 150, 80));
    DrawStars(p, img.size(), 420, 20261214);
    DrawGlow(p, QPointF(470, 40), 60, QColor(255, 230, 170, 200));
    DrawGlow(p, QPointF(470, 40), 14, QColor(255, 255, 240, 255));

    const QPointF planet(440, 250);
    // the ring passes behind the planet, then in front of it
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 170, 120, 150), 6));
    p.drawArc(QRectF(planet.x() - 135, planet.y() - 28, 270, 56), 0, 180 * 16);
    DrawPlanet(p, planet, 76, QColor(70, 130, 170), QColor(5, 15, 30));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(220, 190, 140, 190), 6));
    p.drawArc(QRectF(planet.x() - 135, planet.y() - 28, 270, 56), 180 * 16, 180 * 16);

    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setItalic(true);
    title.setPixelSize(46);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(QPointF(29, 219), QStringLiteral("Sectorforge"));
    QLinearGradient letters(0, 180, 0, 222);
    letters.setColorAt(0, QColor(255, 240, 190));
    letters.setColorAt(1, QColor(230, 150, 40));
    p.setPen(QPen(QBrush(letters), 1));
    QPainterPath path;
    path.addText(QPointF(26, 216), title, QStringLiteral("Sectorforge"));
    p.fillPath(path, letters);

    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(15);
    p.setFont(line);
    p.setPen(QColor(200, 215, 240));
    p.drawText(QPointF(30, 244), QStringLiteral("Vo Zir Edovov 2.5"));
    line.setPixelSize(12);
    p.setFont(line);
    p.setPen(QColor(150, 165, 200));
    p.drawText(QPointF(30, 264), QStringLiteral("universe map editor for Zv: Deep Reach"));
    return img;
}

struct Kind {
    const char* name;
    QImage (*draw)();
};

// Further kinds (suns, planets, skyboxes) join this table.
const Kind Kinds[] = {
    {"splash", Splash},
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_pictures <kind> <output file>\n");
        return 2;
    }
    for (const Kind& k : Kinds) {
        if (qstrcmp(k.name, argv[1]) != 0)
            continue;
        const QImage img = k.draw();
        if (!img.save(QString::fromLocal8Bit(argv[2]), nullptr, 90)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "make_pictures: unknown kind %s\n", argv[1]);
    return 2;
}

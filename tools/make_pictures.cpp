// Draws the program's pictures at build time, so the repository holds the recipe and
// not the pixels: make_pictures <kind> <output file>... Each kind is one function that
// draws picture number n of its kind; the rule names one output file per picture, in
// order, and the output's suffix picks the format (JPEG for .jpg).
#include "assets/space_art.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using zv::art::DrawGlow;
using zv::art::DrawPlanet;
using zv::art::DrawStars;
using zv::art::DrawSun;

// The splash: a star field with a nebula, a ringed planet, a distant sun and the
// program's name. 520 x 330, as the splash window shows it.
QImage Splash(int)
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
    DrawStars(p, img.size(), 420, 20261214, 90);
    DrawSun(p, QPointF(470, 40), 60, QColor(255, 245, 215, 240), QColor(255, 230, 170, 110), 0.22);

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

constexpr int PreviewSide = 150;
constexpr int SunTypes = 23;
constexpr int PlanetTypes = 20;

QColor Hue(int n, int count, int saturation, int value) { return QColor::fromHsv((n * 360 / count) % 360, saturation, value); }

QImage BlackPicture(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

// The add dialog's preview of sun type n: a glowing ball, its colour and the size of its
// white heart from the type's number.
QImage Sun(int n)
{
    QImage img = BlackPicture(PreviewSide, PreviewSide);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawSun(p, QPointF(PreviewSide / 2.0, PreviewSide / 2.0), PreviewSide / 2.0, Hue(n, SunTypes, 60, 255),
            Hue(n, SunTypes, 230, 230), 0.25 + (n % 5) * 0.05);
    return img;
}

// The add dialog's preview of planet type n: a lit sphere of a size and colour of its
// own, with one to four dark bands across it.
QImage Planet(int n)
{
    QImage img = BlackPicture(PreviewSide, PreviewSide);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = 40 + (n * 7) % 30;
    const QPointF centre(PreviewSide / 2.0, PreviewSide / 2.0);
    DrawPlanet(p, centre, r, Hue(n * 7, PlanetTypes, 170, 220), Hue(n * 7, PlanetTypes, 200, 20));
    const QRectF disc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    p.setClipRegion(QRegion(disc.toRect(), QRegion::Ellipse));
    p.setBrush(QColor(0, 0, 0, 50));
    const int bands = n % 4 + 1;
    for (int b = 0; b < bands; ++b)
        p.drawRect(QRectF(disc.left(), disc.top() + (b * 2 + 1) * r / bands - 4, 2 * r, 8));
    return img;
}

// The sector look dialog's preview of skybox n: a dark sky with a nebula of a few soft
// clouds in neighbouring hues, and a star field.
QImage Skybox(int n)
{
    constexpr int Width = 160, Height = 120;
    zv::art::Lcg rnd{static_cast<uint32_t>(n) * 2654435761u + 17u};
    const double hue = std::fmod(n * 47.0, 360.0);
    struct Cloud {
        double X, Y, R, Strength;
        double Red, Green, Blue;
    };
    Cloud clouds[5];
    for (Cloud& c : clouds) {
        c.X = rnd.Unit() * Width;
        c.Y = rnd.Unit() * Height;
        c.R = 18 + rnd.Unit() * 50;
        c.Strength = 0.3 + rnd.Unit() * 0.7;
        const QColor col = QColor::fromHsvF(std::fmod(hue + rnd.Unit() * 60, 360.0) / 360.0, 0.7, 1.0);
        c.Red = col.redF();
        c.Green = col.greenF();
        c.Blue = col.blueF();
    }
    QImage img(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            double r = 0.02, g = 0.02, b = 0.05;
            for (const Cloud& c : clouds) {
                const double dx = x - c.X, dy = y - c.Y;
                const double w = c.Strength * std::exp(-(dx * dx + dy * dy) / (c.R * c.R)) * 0.55;
                r += c.Red * w;
                g += c.Green * w;
                b += c.Blue * w;
            }
            auto byte = [](double v) { return std::clamp(static_cast<int>(v * 255), 0, 255); };
            line[x] = qRgb(byte(r), byte(g), byte(b));
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawStars(p, img.size(), 140, rnd.Next(), 120);
    return img;
}

struct Kind {
    const char* name;
    int count; // pictures of the kind, and so output files its rule names
    int quality;
    QImage (*draw)(int n);
};

const Kind Kinds[] = {
    {"splash", 1, 90, Splash},
    {"suns", SunTypes, 90, Sun},
    {"planets", PlanetTypes, 90, Planet},
    {"skybox", 115, 85, Skybox},
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_pictures <kind> <output file>...\n");
        return 2;
    }
    const auto kind = std::find_if(std::begin(Kinds), std::end(Kinds),
                                   [&](const Kind& k) { return qstrcmp(k.name, argv[1]) == 0; });
    if (kind == std::end(Kinds)) {
        std::fprintf(stderr, "make_pictures: unknown kind %s\n", argv[1]);
        return 2;
    }
    // A rule naming more or fewer files than the kind has pictures would leave files
    // missing or stale without a word.
    if (argc - 2 != kind->count) {
        std::fprintf(stderr, "make_pictures: %s has %d pictures, %d output files given\n", kind->name, kind->count,
                     argc - 2);
        return 2;
    }
    for (int n = 0; n < kind->count; ++n) {
        const QString path = QString::fromLocal8Bit(argv[2 + n]);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !kind->draw(n).save(path, nullptr, kind->quality)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", argv[2 + n]);
            return 1;
        }
    }
    return 0;
}

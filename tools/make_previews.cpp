// Build-time tool: draws the preview pictures of the sun and planet types that the
// add dialogs show, 150 x 150 JPEG files suns/sunN.jpg (N = 0..22) and
// planets/planetN.jpg (N = 0..19) below the folder given as the only argument. The
// pictures are drawn from each type's number, so the repository holds the recipe.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>

namespace {

constexpr int Side = 150;
constexpr int SunTypes = 23;
constexpr int PlanetTypes = 20;

QColor Hue(int n, int count, int saturation, int value) { return QColor::fromHsv((n * 360 / count) % 360, saturation, value); }

QImage Sun(int n)
{
    QImage img(Side, Side, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor core = Hue(n, SunTypes, 60, 255);
    const QColor rim = Hue(n, SunTypes, 230, 230);
    QRadialGradient glow(Side / 2.0, Side / 2.0, Side / 2.0);
    glow.setColorAt(0.0, Qt::white);
    glow.setColorAt(0.25 + (n % 5) * 0.05, core);
    glow.setColorAt(0.6, rim);
    glow.setColorAt(1.0, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, Side, Side));
    return img;
}

QImage Planet(int n)
{
    QImage img(Side, Side, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = 40 + (n * 7) % 30;
    const QRectF disc(Side / 2.0 - r, Side / 2.0 - r, 2 * r, 2 * r);
    QRadialGradient light(Side / 2.0 - r / 2, Side / 2.0 - r / 2, 2 * r);
    light.setColorAt(0.0, Hue(n * 7, PlanetTypes, 120, 255));
    light.setColorAt(0.7, Hue(n * 7, PlanetTypes, 200, 120));
    light.setColorAt(1.0, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(disc);
    // Bands across the disc, a different number per type.
    p.setClipRegion(QRegion(disc.toRect(), QRegion::Ellipse));
    p.setBrush(QColor(0, 0, 0, 50));
    for (int b = 0; b < n % 4 + 1; ++b)
        p.drawRect(QRectF(disc.left(), disc.top() + (b * 2 + 1) * r / (n % 4 + 1) - 4, 2 * r, 8));
    return img;
}

bool Write(const QImage& img, const QString& path)
{
    if (img.save(path, "JPEG", 90))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_previews FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("suns")) || !out.mkpath(QStringLiteral("planets")))
        return 1;
    bool ok = true;
    for (int n = 0; n < SunTypes; ++n)
        ok = Write(Sun(n), out.filePath(QStringLiteral("suns/sun%1.jpg").arg(n))) && ok;
    for (int n = 0; n < PlanetTypes; ++n)
        ok = Write(Planet(n), out.filePath(QStringLiteral("planets/planet%1.jpg").arg(n))) && ok;
    return ok ? 0 : 1;
}

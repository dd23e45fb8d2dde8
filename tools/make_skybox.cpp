// Build-time tool: draws the sector look dialog's skybox previews, NNN.jpg for
// 000 to 114, into the folder named on the command line. Each picture is a dark sky
// with a nebula of a few soft clouds and a star field, all from a fixed recipe per
// number, so every build makes the same pictures and the repository holds no images.
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int Width = 160, Height = 120, Count = 115;

// A small fixed generator, so the pictures do not depend on the library's.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double Unit() { return Next() / double(1u << 24); }
};

QImage Skybox(int n)
{
    Lcg rnd{static_cast<uint32_t>(n) * 2654435761u + 17u};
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
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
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
    for (int i = 0; i < 140; ++i) {
        const int x = static_cast<int>(rnd.Next() % Width), y = static_cast<int>(rnd.Next() % Height);
        const int v = 120 + static_cast<int>(rnd.Next() % 136);
        image.setPixel(x, y, qRgb(v, v, std::min(255, v + 20)));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skybox OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_skybox: cannot create %s\n", argv[1]);
        return 1;
    }
    for (int n = 0; n < Count; ++n) {
        const QString path = QStringLiteral("%1/%2.jpg").arg(folder).arg(n, 3, 10, QLatin1Char('0'));
        if (!Skybox(n).save(path, "JPG", 85)) {
            std::fprintf(stderr, "make_skybox: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

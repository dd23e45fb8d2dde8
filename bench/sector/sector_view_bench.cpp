// Painting one 730 x 480 viewport of a full sector (every working array full) at
// zooms 1 and 16, beside the floor measured in the same run: the same icons blitted
// as plain pixmaps at the same places with no other work. Counter "x_floor" is the
// ratio of the two (target: at most 2). With --paint-once=ZOOM the program paints
// that viewport a fixed number of times and exits, for an instruction count under
// callgrind (bench/sector/run_sector.sh).
#include "editor/sector/forms/object_icons.h"
#include "editor/sector/forms/sector_paint.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_objects.h"
#include "editor/sector/sector_workspace.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

using namespace zv;

namespace {

constexpr int ViewW = 730, ViewH = 480;
// The scroll position of the opening view, and where zooming in keeps it.
constexpr int OpenX = 885, OpenY = 1008;

// Every slot used, objects spread over the middle of the view (about 1200 pixels
// across at zoom 1) by a fixed generator, every icon kind represented.
std::unique_ptr<SectorWorkspace> FullSector()
{
    auto ws = std::make_unique<SectorWorkspace>();
    uint32_t seed = 12345;
    auto next = [&seed](int32_t span) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(2 * span + 1)) - span;
    };
    auto place = [&](auto& e, int32_t unitsPerPixel) {
        e.X = next(600) * unitsPerPixel;
        e.Y = next(600) * unitsPerPixel;
        e.Z = next(600) * unitsPerPixel;
        e.Used = 1;
        SetViewRects(e, unitsPerPixel);
    };
    int i = 0;
    for (auto& g : ws->WorkGates) {
        g.GateKind = static_cast<uint8_t>(1 + i++ % 6);
        place(g, UnitsPerPixel);
    }
    i = 0;
    for (auto& s : ws->WorkStations) {
        s.StationType = static_cast<int16_t>(i++ * 4);
        place(s, UnitsPerPixel);
    }
    i = 0;
    for (auto& s : ws->WorkShips) {
        s.ShipType = static_cast<uint8_t>(i++ % 102);
        place(s, UnitsPerPixel);
    }
    for (auto& a : ws->WorkAsteroids)
        place(a, UnitsPerPixel);
    for (auto& d : ws->WorkDust)
        place(d, UnitsPerPixel);
    for (auto& s : ws->WorkSuns)
        place(s, SysUnitsPerPixel);
    for (auto& p : ws->WorkPlanets)
        place(p, SysUnitsPerPixel);
    return ws;
}

QRect Viewport(int zoom)
{
    int x = OpenX, y = OpenY;
    for (int z = 2; z <= zoom; z *= 2) {
        x = ScrollAfterZoomIn(x, z);
        y = ScrollAfterZoomIn(y, z);
    }
    return {x, y, ViewW, ViewH};
}

void Paint(QImage& img, const SectorWorkspace& ws, const QRect& view)
{
    QPainter p(&img);
    p.translate(-view.topLeft());
    PaintSectorView(p, ws, view);
}

// The floor: the same icons at the same places, nothing else.
struct Floor {
    std::array<QPixmap, IconCount> pixmaps;
    std::vector<DrawItem> items;
    explicit Floor(const SectorWorkspace& ws) : items(DrawList(ws))
    {
        for (int i = 0; i < IconCount; ++i)
            pixmaps[static_cast<size_t>(i)] = QPixmap::fromImage(ObjectIconImage(i));
    }
    void Paint(QImage& img, int zoom, const QRect& view) const
    {
        QPainter p(&img);
        p.translate(-view.topLeft());
        for (const DrawItem& item : items) {
            const ViewPoint at = DrawOrigin(item.Rect, zoom);
            p.drawPixmap(at.X, at.Y, pixmaps[static_cast<size_t>(item.Icon)]);
        }
    }
};

void BM_PaintSectorViewport(benchmark::State& state)
{
    const int zoom = static_cast<int>(state.range(0));
    const auto ws = FullSector();
    ws->State.Zoom = zoom;
    const QRect view = Viewport(zoom);
    const Floor floor(*ws);
    QImage img(ViewW, ViewH, QImage::Format_RGB32);
    using Clock = std::chrono::steady_clock;
    Clock::duration painting{}, flooring{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Paint(img, *ws, view);
        const auto t1 = Clock::now();
        floor.Paint(img, zoom, view);
        const auto t2 = Clock::now();
        painting += t1 - t0;
        flooring += t2 - t1;
        benchmark::DoNotOptimize(img.constBits());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["paint_us"] = std::chrono::duration<double, std::micro>(painting).count() / n;
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(flooring).count() / n;
    state.counters["x_floor"] =
        std::chrono::duration<double>(painting).count() / std::chrono::duration<double>(flooring).count();
    state.counters["icons"] = static_cast<double>(floor.items.size());
}
BENCHMARK(BM_PaintSectorViewport)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // --paint-once=ZOOM[,floor] [--paints=N]: N (100) paints of the viewport, or of
    // the floor, and out.
    int paints = 100;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--paints=", 9) == 0)
            paints = std::atoi(argv[i] + 9);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--paint-once=", 0) != 0)
            continue;
        const int zoom = std::atoi(arg.c_str() + std::strlen("--paint-once="));
        const bool floorOnly = arg.find(",floor") != std::string::npos;
        const auto ws = FullSector();
        ws->State.Zoom = IsValidZoom(zoom) ? zoom : 1;
        const QRect view = Viewport(ws->State.Zoom);
        const Floor floor(*ws);
        QImage img(ViewW, ViewH, QImage::Format_RGB32);
        for (int k = 0; k < paints; ++k) {
            if (floorOnly)
                floor.Paint(img, ws->State.Zoom, view);
            else
                Paint(img, *ws, view);
        }
        return img.isNull() ? 1 : 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

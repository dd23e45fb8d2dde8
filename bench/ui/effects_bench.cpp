// One splash frame of each transition (520 x 330, the middle of the run), beside the
// floor of copying a whole frame: the splash pauses 30 ms between frames, so a frame
// should cost a small multiple of the copy, far below that pause.
#include "editor/core/random.h"
#include "editor/ui/effects.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <cstring>

namespace {

QImage Filled(QRgb c)
{
    QImage img(520, 330, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

void FrameCopyFloor(benchmark::State& state)
{
    const QImage picture = Filled(qRgb(10, 20, 30));
    QImage target = Filled(0);
    for (auto _ : state) {
        std::memcpy(target.bits(), picture.constBits(), static_cast<size_t>(picture.sizeInBytes()));
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(FrameCopyFloor);

void EffectFrame(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QImage picture = Filled(qRgb(10, 20, 30));
    QImage target = Filled(0);
    zv::Random::Seed(1);
    for (auto _ : state) {
        zv::EffectByNumber(n)(target, picture, picture.rect(), 4, 49);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(EffectFrame)->DenseRange(0, zv::EffectCount - 1);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // regions and images want the GUI library set up
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

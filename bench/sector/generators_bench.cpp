// The generators in a crowded sector: an asteroid field of 256 asteroids (255 fit the
// count byte) among 16 gates, 64 stations and 128 ships, and a station wizard run of
// 64 stations among the gates, ships and 200 asteroids. Counter "tries_per_s" is the
// rate of positions tried, "placed" the objects placed per run. No floor is set beside
// them: the spacing tests of a try end at the first object too close, against a sector
// still filling up, so no fixed count of tests bounds a run from below.
#include "editor/core/map_model.h"
#include "editor/core/random.h"
#include "editor/sector/sector_generators.h"
#include "editor/sector/sector_geometry.h"
#include "editor/sector/sector_workspace.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace zv;

namespace {

using Clock = std::chrono::steady_clock;

// The crowd, spread by a fixed generator over +-span km on every axis.
std::unique_ptr<SectorWorkspace> Crowded(bool stations, int asteroids, int32_t spanKm)
{
    auto ws = std::make_unique<SectorWorkspace>();
    uint32_t seed = 4242;
    auto next = [&seed, spanKm] {
        seed = seed * 1103515245u + 12345u;
        const int64_t span = int64_t{spanKm} * UnitsPerKm;
        return static_cast<int32_t>(static_cast<int64_t>((seed >> 4) % static_cast<uint32_t>(2 * span + 1)) - span);
    };
    auto place = [&](ObjectKind kind, int slot) {
        const int32_t x = next(), y = next(), z = next();
        PlaceNewObject(*ws, {kind, slot}, x, y, z);
    };
    for (int i = 0; i < MaxGates; ++i)
        place(ObjectKind::Gate, i);
    for (int i = 0; stations && i < MaxStations; ++i)
        place(ObjectKind::Station, i);
    for (int i = 0; i < MaxShips; ++i)
        place(ObjectKind::Ship, i);
    for (int i = 0; i < asteroids; ++i)
        place(ObjectKind::Asteroid, i);
    return ws;
}

template <typename Run>
void Measure(benchmark::State& state, const SectorWorkspace& start, Run run)
{
    MapModel model;
    GeneratorHooks hooks;
    hooks.StopAfterFailedTries = [] { return true; }; // never wait on a question
    int64_t tries = 0, placed = 0;
    double generating = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto ws = std::make_unique<SectorWorkspace>(start);
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const GeneratorResult r = run(*ws, model, hooks);
        generating += std::chrono::duration<double>(Clock::now() - t0).count();
        tries += r.Tries;
        placed += r.Placed;
    }
    state.counters["tries_per_s"] = benchmark::Counter(static_cast<double>(tries) / generating);
    state.counters["placed"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}

void AsteroidField256(benchmark::State& state)
{
    Random::Seed(1);
    const auto start = Crowded(true, 0, 40);
    AstFieldParams p;
    p.Band = {1050, 1050, 1450, 1450}; // 80 km square at zoom 1
    p.HeightFrom = -40;
    p.HeightTo = 40;
    p.Num = 256;
    p.XDist = 6;
    Measure(state, *start, [&](SectorWorkspace& ws, MapModel& model, const GeneratorHooks& h) {
        return GenerateAsteroidField(ws, model, p, ProgramRandom(), h);
    });
}
BENCHMARK(AsteroidField256)->Unit(benchmark::kMillisecond);

void Wizard64(benchmark::State& state)
{
    Random::Seed(2);
    const auto start = Crowded(false, 200, 40);
    WizardParams p;
    p.BegX = p.BegY = p.BegZ = -40;
    p.EndX = p.EndY = p.EndZ = 40;
    p.MinDist = 8;
    const std::vector<WizardPair> stations(64, WizardPair{1, 0});
    Measure(state, *start, [&](SectorWorkspace& ws, MapModel& model, const GeneratorHooks& h) {
        return PlaceWizardStations(ws, model, p, stations, ProgramRandom(), h);
    });
}
BENCHMARK(Wizard64)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

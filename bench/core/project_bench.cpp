// Load and save of a full project (300 sectors, every array at its largest count,
// ship tables on: about 4.3 MB), beside one fwrite of the same number of bytes, with
// and without the flush to disk that the atomic save pays.
#include "editor/core/project_file.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

#include <unistd.h>
#include <memory>

namespace {

// Builds the model once per call: every sector's record is set to the largest count of each array,
// and each gate, sun, planet, dust, asteroid, station and ship slot gets a distinct value from the
// counter v, which keeps rising across all 300 sectors.
std::unique_ptr<zv::MapModel> FullMap()
{
    auto m = std::make_unique<zv::MapModel>();
    m->Settings.SaveShipsTable = true;
    int v = 1;
    for (int col = 0; col < zv::MaxCols; ++col) {
        for (int row = 0; row < zv::MaxRows; ++row) {
            // Each sector's record carries the largest count for each object array, matching the
            // arrays filled in full below.
            m->SectorTable[col][row] = zv::TSectorRec{0, 1, 2, 3, 4, zv::MaxGates, zv::MaxSuns, zv::MaxPlanets,
                                                      zv::MaxDust, 255, zv::MaxStations, zv::MaxShips, 5, 6, 7};
            zv::TObjectBlock& b = m->ObjectTable[col][row];
            for (auto& o : b.Gates) o.X = v++;
            for (auto& o : b.Suns) o.X = v++;
            for (auto& o : b.Planets) o.X = v++;
            for (auto& o : b.Dust) o.X = v++;
            for (auto& o : b.Asteroids) o.X = v++;
            for (auto& o : b.Stations) o.NameId = v++;
            for (auto& o : b.Ships) o.NameId = v++;
            m->SectorTexts[col][row] = {"Sector", "A sector of the full map"};
        }
    }
    return m;
}

const zv::MapModel& Map()
{
    // Built on the first call only; every later call returns the same model, so the build is never
    // inside a timed loop that follows a warm-up call.
    static const auto m = FullMap();
    return *m;
}

void BM_ProjectParse(benchmark::State& state)
{
    // The bytes are encoded once outside the loop, so only parsing is timed.
    const std::string bytes = zv::SaveProject(Map(), 7);
    for (auto _ : state) {
        zv::ProjectLoadResult r = zv::ParseProject(bytes);
        if (!r.Ok())
            state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(r.Project.get());
    }
    // Throughput is iterations times the encoded size, so this figure reads in the same
    // bytes-per-second terms as the fwrite peers below.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ProjectParse)->Unit(benchmark::kMillisecond);

void BM_ProjectLoadFile(benchmark::State& state)
{
    QTemporaryDir dir;
    auto m = std::make_unique<zv::MapModel>(Map());
    const QString path = dir.filePath("full.zvm");
    // The file is written once before the loop, so each iteration only reads it back.
    zv::SaveProjectFile(*m, path, 7);
    // The byte count comes from a second in-memory encode, not from the file on disk.
    const int64_t size = static_cast<int64_t>(zv::SaveProject(Map(), 7).size());
    for (auto _ : state) {
        zv::ProjectLoadResult r = zv::LoadProject(path);
        if (!r.Ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(r.Project.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_ProjectLoadFile)->Unit(benchmark::kMillisecond);

void BM_ProjectEncode(benchmark::State& state)
{
    size_t size = 0;
    for (auto _ : state) {
        // Each iteration encodes afresh; DoNotOptimize on the data keeps the result from being
        // discarded.
        const std::string bytes = zv::SaveProject(Map(), 7);
        // Only the last iteration's size is kept; with zero iterations it stays 0 and the byte
        // rate is 0.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}
BENCHMARK(BM_ProjectEncode)->Unit(benchmark::kMillisecond);

void BM_ProjectSaveFile(benchmark::State& state)
{
    QTemporaryDir dir;
    auto m = std::make_unique<zv::MapModel>(Map());
    const QString path = dir.filePath("full.zvm");
    const int64_t size = static_cast<int64_t>(zv::SaveProject(Map(), 7).size());
    for (auto _ : state) {
        // An empty result means success; any text back is treated as a failed save.
        if (!zv::SaveProjectFile(*m, path, 7).isEmpty())
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_ProjectSaveFile)->Unit(benchmark::kMillisecond);

// The peer of the save: the same number of bytes written by one fwrite.
void BM_FwriteSameBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string bytes = zv::SaveProject(Map(), 7);
    // encodeName turns the path into the local 8-bit form that fopen expects.
    const QByteArray path = QFile::encodeName(dir.filePath("raw.bin"));
    for (auto _ : state) {
        // "wb" truncates, so every iteration writes into an empty file, as the save does.
        std::FILE* f = std::fopen(path.constData(), "wb");
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            state.SkipWithError("fwrite failed");
        // Closed even after a short write; fclose also hands stdio's buffer to the kernel, but
        // nothing here waits for the disk.
        if (f)
            std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);

// The same, flushed to the disk as the atomic save does before its rename.
void BM_FwriteSyncSameBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string bytes = zv::SaveProject(Map(), 7);
    const QByteArray path = QFile::encodeName(dir.filePath("raw.bin"));
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.constData(), "wb");
        // fflush must come before fdatasync: bytes still in stdio's buffer are not yet in the
        // kernel, so the sync would cover an incomplete file.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0
            || fdatasync(fileno(f)) != 0)
            state.SkipWithError("fwrite failed");
        if (f)
            std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_FwriteSyncSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

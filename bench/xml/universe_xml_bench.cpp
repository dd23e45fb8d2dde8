// Writing and reading back the universe XML of a full map: 300 sectors with every
// object array full. Run with --dump=PATH to write the file once (run_xml.sh times
// xmllint on it), and with --read=PATH to time reading that file as the import does
// and to report the peak memory of doing so beside the file's size.
#include "editor/core/map_model.h"
#include "editor/core/sector_commands.h"
#include "editor/xml/universe_import.h"
#include "editor/xml/universe_reader.h"
#include "editor/xml/universe_writer.h"
#include "xml/proc_status.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::unique_ptr<zv::MapModel> FullMap()
{
    using namespace zv;
    auto m = std::make_unique<MapModel>();
    const int stationTypes[] = {0, 1, 2, 3, 4, 5, 9, 30, 52, 104, 157, 205, 254, 259, 261, 262};
    const int shipTypes[] = {0, 4, 5, 1, 6, 7, 2, 8, 3, 9, 13, 21, 30, 39, 45, 47, 50, 65, 66, 70, 80, 90};
    for (int col = 0; col < MaxCols; ++col) {
        for (int row = 0; row < MaxRows; ++row) {
            TSectorRec& s = m->SectorTable[col][row];
            TObjectBlock& b = m->ObjectTable[col][row];
            s.Race = static_cast<uint8_t>(1 + (col + row) % 8);
            s.Skybox = static_cast<uint8_t>(col * 3 + row);
            s.BackColor = 0x203040 + col;
            s.FogNear = 100000, s.FogFar = 900000;
            s.GateCount = MaxGates, s.SunCount = MaxSuns, s.PlanetCount = MaxPlanets, s.DustCount = MaxDust;
            s.AsteroidCount = static_cast<uint8_t>(MaxAsteroids - 1); // the count is a byte
            s.StationCount = MaxStations, s.ShipCount = MaxShips;
            for (int i = 0; i < MaxGates; ++i)
                b.Gates[i] = TGateRec{i * 1000, -i * 77, 5000 - i * 300, static_cast<uint8_t>(1 + i % 6),
                                      static_cast<int8_t>(i), static_cast<uint8_t>(col), static_cast<uint8_t>(row),
                                      static_cast<uint8_t>(i), 0, 1234, -5};
            for (int i = 0; i < MaxSuns; ++i)
                b.Suns[i] = TSunRec{i * 12345, i, -i * 54321, static_cast<uint8_t>(i), 0xFFEEDD};
            for (int i = 0; i < MaxPlanets; ++i)
                b.Planets[i] = TPlanetRec{i * 22222, -i, i * 33333, static_cast<uint8_t>(i)};
            for (int i = 0; i < MaxDust; ++i)
                b.Dust[i] = TDustRec{i * 4444, i * 3, -i * 5555, static_cast<uint8_t>(i), i, -i, 2 * i};
            for (int i = 0; i < MaxAsteroids; ++i)
                b.Asteroids[i] = TAsteroidRec{i * 7777, -i * 11, i * 9999, static_cast<uint8_t>(i % 10),
                                              static_cast<uint8_t>(i % 3), static_cast<uint8_t>(3 + i % 100), i, 2 * i, 3 * i};
            for (int i = 0; i < MaxStations; ++i) {
                TStationRec st;
                st.X = i * 100000, st.Y = -i * 1000, st.Z = i * 50000;
                st.StationType = static_cast<int16_t>(stationTypes[i % 16]);
                st.Race = static_cast<uint8_t>(1 + i % 5);
                st.Products = 0x5555555555ull >> (i % 7);
                st.Shields = static_cast<uint8_t>(5 + i % 4);
                b.Stations[i] = st;
            }
            for (int i = 0; i < MaxShips; ++i) {
                TShipRec sh;
                sh.X = i * 30000, sh.Y = i, sh.Z = -i * 20000;
                sh.ShipType = static_cast<uint8_t>(shipTypes[i % 22]);
                sh.Race = static_cast<uint8_t>(1 + i % 8);
                sh.Group = static_cast<uint8_t>(i % 22 < 9 ? 1 + i / 22 : 0);
                sh.Debris = i % 31 == 0;
                b.Ships[i] = sh;
            }
        }
    }
    return m;
}

void BM_WriteUniverseXml(benchmark::State& state)
{
    auto m = FullMap();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string xml = zv::BuildUniverseXml(*m, {});
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_WriteUniverseXml)->Unit(benchmark::kMillisecond);

// The floor for the writer: as many bytes written into a fresh string, at memory
// speed, with the same page faults.
void BM_WriteFloor(benchmark::State& state)
{
    const size_t bytes = zv::BuildUniverseXml(*FullMap(), {}).size();
    for (auto _ : state) {
        std::string out;
        out.reserve(bytes);
        out.append(bytes, '\t');
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_WriteFloor)->Unit(benchmark::kMillisecond);

void BM_ReadUniverseXml(benchmark::State& state)
{
    auto m = FullMap();
    const std::string xml = zv::BuildUniverseXml(*m, {});
    auto target = std::make_unique<zv::MapModel>();
    for (auto _ : state) {
        zv::UniverseReader reader;
        if (!reader.OpenFromBytes(xml) || !zv::ReadUniverseIntoMap(reader, *target))
            state.SkipWithError("the full map did not read back");
    }
    state.SetBytesProcessed(static_cast<int64_t>(xml.size()) * state.iterations());
}
BENCHMARK(BM_ReadUniverseXml)->Unit(benchmark::kMillisecond);

// Only taking the file apart into lines, without reading a sector.
void BM_OpenUniverseXml(benchmark::State& state)
{
    const std::string xml = zv::BuildUniverseXml(*FullMap(), {});
    for (auto _ : state) {
        zv::UniverseReader reader;
        if (!reader.OpenFromBytes(xml))
            state.SkipWithError("the full map was not taken");
    }
    state.SetBytesProcessed(static_cast<int64_t>(xml.size()) * state.iterations());
}
BENCHMARK(BM_OpenUniverseXml)->Unit(benchmark::kMillisecond);

// Reading the file from the disk cache, as the import does.
void BM_ReadUniverseXmlFile(benchmark::State& state)
{
    char name[] = "/tmp/universe_bench_XXXXXX";
    const int fd = ::mkstemp(name);
    const std::string xml = zv::BuildUniverseXml(*FullMap(), {});
    if (fd < 0 || ::write(fd, xml.data(), xml.size()) != static_cast<ssize_t>(xml.size())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    ::close(fd);
    auto target = std::make_unique<zv::MapModel>();
    for (auto _ : state) {
        zv::UniverseReader reader;
        if (!reader.Open(QString::fromLocal8Bit(name)) || !zv::ReadUniverseIntoMap(reader, *target))
            state.SkipWithError("the full map did not read back");
    }
    state.SetBytesProcessed(static_cast<int64_t>(xml.size()) * state.iterations());
    ::unlink(name);
}
BENCHMARK(BM_ReadUniverseXmlFile)->Unit(benchmark::kMillisecond);


// Reads the file as the import does (into a new map), best time of a few runs, and
// the peak resident memory of the process beside the file's size. Prints
// "read_ms=... file_bytes=... base_kb=... peak_kb=...".
int ReadFile(const char* path)
{
    auto model = std::make_unique<zv::MapModel>();
    zv::NewMap(*model, 44);
    const long baseKb = zv::test::ProcStatusKb("VmRSS");
    struct stat st {};
    if (::stat(path, &st) != 0)
        return 1;
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        zv::UniverseReader reader;
        if (!reader.Open(QString::fromLocal8Bit(path)) || !zv::ReadUniverseIntoMap(reader, *model))
            return 1;
        reader.Close();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (run == 0 || ms < best)
            best = ms;
    }
    std::printf("read_ms=%.1f file_bytes=%lld base_kb=%ld peak_kb=%ld\n", best, static_cast<long long>(st.st_size), baseKb,
                zv::test::ProcStatusKb("VmHWM"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--read=", 7) == 0)
            return ReadFile(argv[i] + 7);
        if (std::strncmp(argv[i], "--dump=", 7) == 0) {
            const std::string xml = zv::BuildUniverseXml(*FullMap(), {});
            FILE* f = std::fopen(argv[i] + 7, "wb");
            if (!f || std::fwrite(xml.data(), 1, xml.size(), f) != xml.size())
                return 1;
            std::fclose(f);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

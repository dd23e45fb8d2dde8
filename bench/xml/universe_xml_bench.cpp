// Writing and reading back the universe XML of a full map: 300 sectors with every
// object array full. Run with --dump=PATH to write the file once (run_xml.sh times
// xmllint on it; --pad-to=BYTES makes it that large), and with --read=PATH to time
// reading that file once as the import does and to report the peak memory of doing so
// beside the file's size.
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


// Reads the file once as the import does (into a new map), in this fresh process, and
// the peak resident memory of the process beyond what it held before reading (the
// model made): what the read itself cost. Prints "read_ms=... file_bytes=...
// base_kb=... peak_kb=... beyond_kb=... progress_calls=...".
int ReadFile(const char* path)
{
    auto model = std::make_unique<zv::MapModel>();
    zv::NewMap(*model, 44);
    const long baseKb = zv::test::ProcStatusKb("VmHWM");
    struct stat st {};
    if (::stat(path, &st) != 0)
        return 1;
    const auto start = std::chrono::steady_clock::now();
    zv::UniverseReader reader;
    long calls = 0;
    if (!reader.Open(QString::fromLocal8Bit(path))
        || !zv::ReadUniverseIntoMap(reader, *model, [&](const zv::SectorProgressInfo&) { ++calls; }))
        return 1;
    reader.Close();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const long peakKb = zv::test::ProcStatusKb("VmHWM");
    std::printf("read_ms=%.1f file_bytes=%lld base_kb=%ld peak_kb=%ld beyond_kb=%ld progress_calls=%ld\n", ms,
                static_cast<long long>(st.st_size), baseKb, peakKb, peakKb - baseKb, calls);
    return 0;
}

// Writes the full map's XML to path; with padTo > 0, objects the reader does not know
// are put into its last sector until the file is exactly padTo bytes (a file as large
// as the reader takes, read through like any other).
int Dump(const char* path, int64_t padTo)
{
    const std::string xml = zv::BuildUniverseXml(*FullMap(), {});
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return 1;
    const size_t close = xml.rfind("\t</o>");
    if (padTo <= 0 || close == std::string::npos || static_cast<int64_t>(xml.size()) > padTo) {
        const bool ok = std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
        return std::fclose(f) == 0 && ok ? 0 : 1;
    }
    bool ok = std::fwrite(xml.data(), 1, close, f) == close;
    const std::string unknown = "\t\t<o id=\"0\" t=\"99\" x=\"1\" y=\"2\" z=\"3\"/>\n";
    std::string block;
    while (block.size() < (size_t{1} << 20))
        block += unknown;
    int64_t left = padTo - static_cast<int64_t>(xml.size());
    while (ok && left > 0) {
        // Whole lines, the last one shortened by blanks before its end.
        size_t n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(block.size())));
        if (static_cast<int64_t>(n) < static_cast<int64_t>(block.size())) {
            std::string tail(n, ' ');
            tail.back() = '\n';
            ok = std::fwrite(tail.data(), 1, n, f) == n;
        } else {
            ok = std::fwrite(block.data(), 1, n, f) == n;
        }
        left -= static_cast<int64_t>(n);
    }
    ok = ok && std::fwrite(xml.data() + close, 1, xml.size() - close, f) == xml.size() - close;
    return std::fclose(f) == 0 && ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--read=", 7) == 0)
            return ReadFile(argv[i] + 7);
        if (std::strncmp(argv[i], "--dump=", 7) == 0) {
            int64_t padTo = 0;
            for (int k = 1; k < argc; ++k)
                if (std::strncmp(argv[k], "--pad-to=", 9) == 0)
                    padTo = std::strtoll(argv[k] + 9, nullptr, 10);
            return Dump(argv[i] + 7, padTo);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The picture export of a full map (300 named sectors, every border a gate pair,
// icons in every sector, 75 jump links): drawing the map, encoding it as a GIF, and
// the whole export with the file written, beside the floor measured in the same run:
// giflib encoding the same 1384 x 1039 16-colour picture with nothing else.
// `--once=export` or `--once=floor` runs one of them once and exits, for
// bench/core/run_picture.sh to count instructions under callgrind.
#include "editor/core/forms/map_picture.h"
#include "editor/core/map_routines.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>

namespace {

std::unique_ptr<zv::MapModel> FullMap()
{
    using namespace zv;
    auto m = std::make_unique<MapModel>();
    m->ClearGrid();
    const int stationTypes[] = {3, 1, 259, 261, 2, 104};
    for (int c = 0; c < MaxCols; ++c)
        for (int r = 0; r < MaxRows; ++r) {
            m->SectorTable[c][r].Race = static_cast<uint8_t>(1 + (c + r) % 9);
            m->SectorTexts[c][r].Name = "Sector " + std::to_string(c) + " of row " + std::to_string(r);
            TSectorRec& s = m->SectorTable[c][r];
            auto gate = [&](uint8_t kind, int8_t id, int tx, int ty) {
                TGateRec g;
                g.GateKind = kind;
                g.GateId = id;
                g.TargetX = static_cast<uint8_t>(tx);
                g.TargetY = static_cast<uint8_t>(ty);
                m->ObjectTable[c][r].Gates[s.GateCount++] = g;
            };
            if (r > 0) gate(GateNorth, 0, c, r - 1);
            if (r < MaxRows - 1) gate(GateSouth, 1, c, r + 1);
            if (c > 0) gate(GateWest, 2, c - 1, r);
            if (c < MaxCols - 1) gate(GateEast, 3, c + 1, r);
            if ((c + 2 * r) % 4 == 0) gate(GateJump, 4, (c + 7) % MaxCols, (r + 5) % MaxRows);
            for (int i = 0; i <= (c + r) % 4; ++i)
                m->ObjectTable[c][r].Stations[s.StationCount++].StationType = static_cast<int16_t>(stationTypes[(c + i) % 6]);
        }
    RebuildJumpLinks(*m);
    return m;
}

const zv::MapModel& Map()
{
    static const auto m = FullMap();
    return *m;
}

const QString& FontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + QStringLiteral("/Dareda.rud"));
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

const zv::MapPicture& Picture()
{
    static const zv::MapPicture pic = zv::DrawMap(Map(), true, FontFamily());
    return pic;
}

int Append(GifFileType* gif, const GifByteType* bytes, int n)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
    return n;
}

// giflib alone: the picture's indices handed over in one call, no checks, no copies.
std::string GiflibFloor(const zv::MapPicture& pic)
{
    GifColorType colors[16];
    for (int i = 0; i < 16; ++i)
        colors[i] = {static_cast<GifByteType>(qRed(pic.Palette[i])), static_cast<GifByteType>(qGreen(pic.Palette[i])),
                     static_cast<GifByteType>(qBlue(pic.Palette[i]))};
    ColorMapObject* map = GifMakeMapObject(16, colors);
    std::string out;
    int err = 0;
    GifFileType* gif = EGifOpen(&out, Append, &err);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, zv::MapPictureWidth, zv::MapPictureHeight, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, zv::MapPictureWidth, zv::MapPictureHeight, false, nullptr);
    EGifPutLine(gif, const_cast<GifPixelType*>(pic.Pixels.data()), static_cast<int>(pic.Pixels.size()));
    EGifCloseFile(gif, &err);
    GifFreeMapObject(map);
    return out;
}

QString OutputPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("map.gif"));
}

} // namespace

// Not inlined, so callgrind can count each by its name.
__attribute__((noinline)) void ZvPictureExportOnce()
{
    benchmark::DoNotOptimize(zv::SaveMapPicture(Map(), true, FontFamily(), OutputPath()));
}
__attribute__((noinline)) void ZvPictureFloorOnce() { benchmark::DoNotOptimize(GiflibFloor(Picture())); }

namespace {

void BM_Floor_GiflibEncode(benchmark::State& state)
{
    const zv::MapPicture& pic = Picture();
    for (auto _ : state)
        benchmark::DoNotOptimize(GiflibFloor(pic));
}
BENCHMARK(BM_Floor_GiflibEncode)->Unit(benchmark::kMillisecond);

void BM_DrawMap(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::DrawMap(Map(), true, FontFamily()));
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMillisecond);

void BM_DrawAndEncode(benchmark::State& state)
{
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::EncodeMapPicture(zv::DrawMap(Map(), true, FontFamily()), error));
}
BENCHMARK(BM_DrawAndEncode)->Unit(benchmark::kMillisecond);

// The whole export as the command runs it: draw, encode, write the file.
void BM_PictureExport(benchmark::State& state)
{
    for (auto _ : state)
        ZvPictureExportOnce();
}
BENCHMARK(BM_PictureExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--once=export") == 0) {
            Picture(); // the map and the font are made before the counted call
            ZvPictureExportOnce();
            return 0;
        }
        if (std::strcmp(argv[i], "--once=floor") == 0) {
            Picture();
            ZvPictureFloorOnce();
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Reading the game's text XML: a synthetic file of 20,000 texts made by
// tools/make_text_xml.py (or the file named by ZV_TEXT_XML), opened alone and
// opened with the name lists filled from it. bench/core/run_text_xml.sh prints
// xmllint --stream on the same file beside these figures.
#include "editor/core/map_model.h"
#include "editor/core/text_xml.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Strips this file's own relative path off __FILE__: "/src/zv/bench/core/text_xml_bench.cpp" gives
// "/src/zv/". When __FILE__ is no longer than that tail, it falls back to "./"; the suffix itself
// is not checked.
std::string RepoRoot()
{
    std::string here = __FILE__;
    const std::string tail = "bench/core/text_xml_bench.cpp";
    return here.size() > tail.size() ? here.substr(0, here.size() - tail.size()) : std::string("./");
}

const QString& TestFile()
{
    // Resolved once per process. ZV_TEXT_XML wins; otherwise the generated file in /tmp is reused
    // when it exists. A failed generator gives an empty path, which the benchmarks see as size 0
    // and skip.
    static const QString path = [] {
        if (const char* env = std::getenv("ZV_TEXT_XML"))
            return QString::fromLocal8Bit(env);
        const std::string out = "/tmp/zv_text_xml_bench_20000.xml";
        if (!QFileInfo::exists(QString::fromStdString(out))) {
            // Both paths are single-quoted for the shell.
            const std::string cmd = "python3 '" + RepoRoot() + "tools/make_text_xml.py' '" + out + "' --entries 20000";
            if (std::system(cmd.c_str()) != 0)
                return QString();
        }
        return QString::fromStdString(out);
    }();
    return path;
}

void BM_TextXmlOpen(benchmark::State& state)
{
    const QString path = TestFile();
    const int64_t size = QFileInfo(path).size();
    if (size <= 0) {
        state.SkipWithError("no synthetic text XML");
        return;
    }
    for (auto _ : state) {
        // A fresh reader each iteration, so every Open starts with no state left from the last
        // one.
        zv::TextXml xml;
        benchmark::DoNotOptimize(xml.Open(path));
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_TextXmlOpen)->Unit(benchmark::kMillisecond);

void BM_TextXmlFillNameLists(benchmark::State& state)
{
    const QString path = TestFile();
    const int64_t size = QFileInfo(path).size();
    if (size <= 0) {
        state.SkipWithError("no synthetic text XML");
        return;
    }
    auto model = std::make_unique<zv::MapModel>();
    // These two settings point the model at the test file; the same model is reused across
    // iterations.
    model->XMLFound = true;
    model->Settings.XMLFile = QFile::encodeName(path).toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::FillObjectNameLists(*model));
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_TextXmlFillNameLists)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

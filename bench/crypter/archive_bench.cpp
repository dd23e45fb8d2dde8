// Pack and unpack of a 200 MB tree of 2,000 files of mixed sizes, and the two
// ciphers alone. run_crypter.sh prints these beside `cp -r` of the same tree.
// The tree goes to $ZV_CRYPTER_BENCH_DIR/tree when that is set (and is kept there),
// otherwise to a temporary folder removed at exit.
#include "crypter/archive_engine.h"
#include "crypter/ciphers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;
constexpr int64_t kTreeBytes = 200LL * 1000 * 1000;

struct Workspace {
    fs::path root;
    bool owned = false;
    int64_t bytes = 0;

    Workspace()
    {
        if (const char* dir = std::getenv("ZV_CRYPTER_BENCH_DIR")) {
            root = dir;
            fs::create_directories(root);
        } else {
            std::string pattern = (fs::temp_directory_path() / "catvault_bench_XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                std::abort();
            root = pattern;
            owned = true;
        }
        MakeTree();
    }
    ~Workspace()
    {
        std::error_code ec;
        fs::remove(root / "b.cat", ec);
        fs::remove(root / "b.dat", ec);
        fs::remove_all(root / "out", ec);
        if (owned)
            fs::remove_all(root, ec);
    }

    // Mostly small files, some of a few blocks, a few of megabytes, in nested folders:
    // the same tree on every run.
    void MakeTree()
    {
        const fs::path tree = root / "tree";
        std::vector<int64_t> sizes(kFiles);
        uint32_t x = 12345;
        const auto next = [&x] {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            return x;
        };
        double weight = 0;
        for (auto& s : sizes) {
            const uint32_t kind = next() % 10;
            s = kind < 6 ? 1 + next() % 8192 : kind < 9 ? 32768 + next() % 196608 : 1000000 + next() % 3000000;
            weight += static_cast<double>(s);
        }
        std::vector<char> block(1 << 20);
        for (auto& c : block)
            c = static_cast<char>(next());
        for (int i = 0; i < kFiles; ++i) {
            sizes[i] = static_cast<int64_t>(static_cast<double>(sizes[i]) * kTreeBytes / weight);
            bytes += sizes[i];
            const fs::path file = tree / ("d" + std::to_string(i % 20)) / ("e" + std::to_string(i % 3)) /
                                  ("file_" + std::to_string(i) + ".bin");
            if (fs::exists(file) && static_cast<int64_t>(fs::file_size(file)) == sizes[i])
                continue;
            fs::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            const size_t offset = static_cast<size_t>(i) * 4099 % 4096; // files differ
            for (int64_t left = sizes[i]; left > 0;) {
                const int64_t n = std::min<int64_t>(left, static_cast<int64_t>(block.size() - offset));
                out.write(block.data() + offset, n);
                left -= n;
            }
        }
    }
};

Workspace& Space()
{
    static Workspace w;
    return w;
}

void BM_Pack(benchmark::State& state)
{
    Workspace& w = Space();
    for (auto _ : state) {
        // Like the copy it is compared with, the run starts with no output in place.
        state.PauseTiming();
        fs::remove(w.root / "b.cat");
        fs::remove(w.root / "b.dat");
        ::sync(); // earlier runs' writeback must not land on this one
        state.ResumeTiming();
        zv::EncryptArchive(w.root / "b.cat", w.root / "b.dat", w.root / "tree", {});
    }
    state.SetBytesProcessed(state.iterations() * w.bytes);
}
// A few runs each: every run writes 200 MB, and the copy it is set beside runs as often.
BENCHMARK(BM_Pack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Unpack(benchmark::State& state)
{
    Workspace& w = Space();
    zv::EncryptArchive(w.root / "b.cat", w.root / "b.dat", w.root / "tree", {});
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(w.root / "out");
        ::sync();
        state.ResumeTiming();
        zv::DecryptArchive(w.root / "b.cat", w.root / "b.dat", w.root / "out", {});
    }
    state.SetBytesProcessed(state.iterations() * w.bytes);
}
BENCHMARK(BM_Unpack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Peak memory of unpacking a catalogue of a million entries, beside the catalogue's
// size. The entries are empty files, a thousand names over and over, so the run
// measures the catalogue's cost rather than the disk. Measured in a child process,
// whose peak is reset to its size at the start, so nothing of this process counts.
constexpr int kCatalogueEntries = 1000000;

long StatusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

void BM_UnpackCatalogueMemory(benchmark::State& state)
{
    std::string pattern = (fs::temp_directory_path() / "catvault_memory_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    const fs::path root = pattern;
    const fs::path cat = root / "m.cat";
    const fs::path dat = root / "m.dat";
    {
        std::string text = "m.dat\r\n";
        for (int i = 0; i < kCatalogueEntries; ++i)
            text += "folder_" + std::to_string(i % 10) + "/part_" + std::to_string(i % 7) + "/file_" +
                    std::to_string(i % 1000) + ".bin 0\r\n";
        zv::CryptCatBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size());
        std::ofstream(cat, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
        std::ofstream(dat, std::ios::binary | std::ios::trunc);
    }
    const double catalogueBytes = static_cast<double>(fs::file_size(cat));
    double peakBytes = 0;
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            std::abort();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts at the present size
            const long start = StatusKb("VmRSS");
            long grown = -1;
            try {
                zv::DecryptArchive(cat, dat, root / "out", {});
                grown = StatusKb("VmHWM") - start;
            } catch (...) {
            }
            (void)!::write(pipeFds[1], &grown, sizeof grown);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        long grown = -1;
        (void)!::read(pipeFds[0], &grown, sizeof grown);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (grown < 0)
            state.SkipWithError("unpacking failed");
        peakBytes = static_cast<double>(grown) * 1024.0;
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    state.counters["catalogue_MB"] = catalogueBytes / 1e6;
    state.counters["peak_MB"] = peakBytes / 1e6;
    state.counters["peak_per_catalogue"] = peakBytes / catalogueBytes;
}
BENCHMARK(BM_UnpackCatalogueMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

template <void (*Cipher)(uint8_t*, size_t)>
void BM_Cipher(benchmark::State& state)
{
    std::vector<uint8_t> buffer(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        Cipher(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_Cipher, zv::CryptCatBuffer)->Name("BM_CryptCatBuffer")->Arg(65536)->Arg(1 << 24);
BENCHMARK_TEMPLATE(BM_Cipher, zv::CryptDatBuffer)->Name("BM_CryptDatBuffer")->Arg(65536)->Arg(1 << 24);

} // namespace

BENCHMARK_MAIN();

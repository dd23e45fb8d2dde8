// The main of a program that holds the Qt Test files of one test folder: with
// --zv_source=<file name> it runs the test class registered by that file, exactly as
// that file's own Qt Test program would (the same application object and attributes,
// every other argument passed to QTest::qExec). Without it, it lists the files.
#include <cstdio>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QCoreApplication>

#include "common/qtest_registry.h"
#include "common/source_flag.h"

namespace zv::test {

namespace {

std::vector<QtTestEntry>& Entries()
{
    static std::vector<QtTestEntry> entries;
    return entries;
}

} // namespace

int RegisterQtTest(const QtTestEntry& entry)
{
    Entries().push_back(entry);
    return static_cast<int>(Entries().size());
}

} // namespace zv::test

int main(int argc, char** argv)
{
    const std::string_view source = zv::test::TakeSourceFlag(argc, argv);

    const std::vector<zv::test::QtTestEntry>& entries = zv::test::Entries();
    std::vector<std::string_view> paths;
    for (const zv::test::QtTestEntry& e : entries)
        paths.push_back(e.file);
    const int found = zv::test::FindSourceFile(paths, source);
    if (found == zv::test::TwoSourceFiles) {
        std::fprintf(stderr, "more than one Qt Test class is registered by %.*s\n", int(source.size()), source.data());
        return 2;
    }
    const zv::test::QtTestEntry* chosen = found >= 0 ? &entries[static_cast<size_t>(found)] : nullptr;
    if (!chosen) {
        if (!source.empty())
            std::fprintf(stderr, "no Qt Test class is registered by %.*s\n", int(source.size()), source.data());
        std::fprintf(stderr, "usage: %s --zv_source=<file> [Qt Test arguments]; files:\n", argv[0]);
        for (const zv::test::QtTestEntry& e : zv::test::Entries())
            std::fprintf(stderr, "  %s (%s)\n", e.file, e.name);
        return 2;
    }

    chosen->initMain();
    std::unique_ptr<QCoreApplication> app;
    if (chosen->guiless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    QTest::setMainSourcePath(chosen->file);
    int result = 0;
    {
        const std::unique_ptr<QObject> test = chosen->make();
        result = QTest::qExec(test.get(), argc, argv);
    }
    return result;
}

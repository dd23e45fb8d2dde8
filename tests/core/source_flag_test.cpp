// The flag by which the test programs of a folder run the tests of one file: a fault
// here runs another file's tests, or none, and still passes.
#include "common/source_flag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

struct FlagCase {
    std::vector<std::string> args;
    std::string source;
    std::vector<std::string> kept;
};

TEST(SourceFlag, TakenOutOfTheArgumentsWhereverItStands)
{
    const FlagCase cases[] = {
        {{"prog", "--zv_source=a_test.cpp"}, "a_test.cpp", {"prog"}},
        {{"prog", "-v2", "--zv_source=a_qtest.cpp", "fn"}, "a_qtest.cpp", {"prog", "-v2", "fn"}},
        {{"prog", "fn", "--zv_source=b.cpp"}, "b.cpp", {"prog", "fn"}},
        {{"prog", "-v2"}, "", {"prog", "-v2"}},
        {{"prog"}, "", {"prog"}},
        // The program's own name is never taken for the flag.
        {{"--zv_source=x.cpp", "-v2"}, "", {"--zv_source=x.cpp", "-v2"}},
        // Only the whole prefix counts.
        {{"prog", "--zv_sourcex.cpp", "-zv_source=y.cpp"}, "", {"prog", "--zv_sourcex.cpp", "-zv_source=y.cpp"}},
    };
    for (const FlagCase& c : cases) {
        std::vector<std::string> storage = c.args;
        std::vector<char*> argv;
        for (std::string& a : storage)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(c.args.size());
        const std::string source(TakeSourceFlag(argc, argv.data()));
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(source, c.source);
        ASSERT_EQ(argc, static_cast<int>(c.kept.size()));
        for (int i = 0; i < argc; ++i)
            EXPECT_EQ(std::string(argv[static_cast<size_t>(i)]), c.kept[static_cast<size_t>(i)]);
        EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
    }
}

TEST(SourceFlag, AFileNameFitsOnlyThePathThatEndsInThatWholeName)
{
    struct Case {
        const char* path;
        const char* file;
        bool same;
    };
    const Case cases[] = {
        {"/src/tests/core/save_file_test.cpp", "save_file_test.cpp", true},
        {"save_file_test.cpp", "save_file_test.cpp", true},
        {"/src/tests/core/save_file_test.cpp", "core/save_file_test.cpp", true},
        // A name that another file's name ends with is not that file.
        {"/src/tests/core/project_save_file_test.cpp", "save_file_test.cpp", false},
        {"/src/tests/core/save_file_test.cpp", "file_test.cpp", false},
        {"/src/tests/core/save_file_test.cpp", "save_file_test.cp", false},
        {"/src/tests/core/save_file_test.cpp", "", false},
        {"a.cpp", "/a.cpp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameSourceFile(c.path, c.file), c.same) << c.path << " / " << c.file;
}

TEST(SourceFlag, OnePathMustNameTheFile)
{
    const std::vector<std::string_view> paths = {"/t/sector/obj_prop_qtest.cpp", "/t/sector/add_dialogs_qtest.cpp",
                                                 "/t/sector/window_tables_qtest.cpp"};
    EXPECT_EQ(FindSourceFile(paths, "obj_prop_qtest.cpp"), 0);
    EXPECT_EQ(FindSourceFile(paths, "add_dialogs_qtest.cpp"), 1);
    EXPECT_EQ(FindSourceFile(paths, "window_tables_qtest.cpp"), 2);
    EXPECT_EQ(FindSourceFile(paths, "tables_qtest.cpp"), NoSourceFile);
    EXPECT_EQ(FindSourceFile(paths, ""), NoSourceFile);
    EXPECT_EQ(FindSourceFile({}, "obj_prop_qtest.cpp"), NoSourceFile);
    // Two classes registered from one file, or one name that fits two paths.
    EXPECT_EQ(FindSourceFile({"/t/a/x_qtest.cpp", "/t/b/y_qtest.cpp", "/t/a/x_qtest.cpp"}, "x_qtest.cpp"), TwoSourceFiles);
    EXPECT_EQ(FindSourceFile({"/t/a/x_qtest.cpp", "/t/b/x_qtest.cpp"}, "x_qtest.cpp"), TwoSourceFiles);
    EXPECT_EQ(FindSourceFile({"/t/a/x_qtest.cpp", "/t/b/x_qtest.cpp"}, "b/x_qtest.cpp"), 1);
}

} // namespace
} // namespace zv::test

// The main of a program that holds the GoogleTest files of one test folder. With
// --zv_source=<file name> it runs only the tests defined in that file, so every file
// stays a test of its own; without it, the program runs like any GoogleTest program
// (--gtest_filter and the other flags work as usual).
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/source_flag.h"

namespace {

// The full names of the tests whose definition lies in a file named FILE, as a filter.
std::string FilterForFile(std::string_view file)
{
    std::string filter;
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const testing::TestInfo& info = *suite.GetTestInfo(t);
            if (!zv::test::SameSourceFile(info.file(), file))
                continue;
            if (!filter.empty())
                filter += ':';
            filter += suite.name();
            filter += '.';
            filter += info.name();
        }
    }
    return filter;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string source(zv::test::TakeSourceFlag(argc, argv));
    testing::InitGoogleMock(&argc, argv);
    if (!source.empty()) {
        const std::string filter = FilterForFile(source);
        if (filter.empty()) {
            std::fprintf(stderr, "no tests are defined in %s\n", source.c_str());
            return 1;
        }
        GTEST_FLAG_SET(filter, filter);
    }
    return RUN_ALL_TESTS();
}

// Qt Test files of one test folder link into one program. Each file ends with
// ZV_QTEST_MAIN(Class) (or ZV_QTEST_GUILESS_MAIN) where a lone Qt Test program would
// have QTEST_MAIN; the program's main (qtest_source_main.cpp) runs the class of the
// file named by --zv_source=<file name>, in a fresh application object, so every
// file stays a test of its own.
#pragma once

#include <memory>

#include <QObject>
#include <QTest>

namespace zv::test {

struct QtTestEntry {
    const char* file;           // __FILE__ of the test file
    const char* name;           // the class, for listings
    bool guiless;               // QCoreApplication instead of QApplication
    void (*initMain)();         // the class's initMain(), run before the application
    std::unique_ptr<QObject> (*make)();
};

// Adds a test class to the program's list; returns its place.
int RegisterQtTest(const QtTestEntry& entry);

template <typename T>
QtTestEntry QtTestEntryFor(const char* file, const char* name, bool guiless)
{
    return {file, name, guiless, &QTest::Internal::callInitMain<T>,
        []() -> std::unique_ptr<QObject> { return std::make_unique<T>(); }};
}

} // namespace zv::test

#define ZV_QTEST_JOIN2(a, b) a##b
#define ZV_QTEST_JOIN(a, b) ZV_QTEST_JOIN2(a, b)
#define ZV_QTEST_REGISTER(TestObject, guiless)                                                  \
    [[maybe_unused]] static const int ZV_QTEST_JOIN(zvQtTestRegistered, __COUNTER__) =          \
        ::zv::test::RegisterQtTest(::zv::test::QtTestEntryFor<TestObject>(__FILE__, #TestObject, guiless));
#define ZV_QTEST_MAIN(TestObject) ZV_QTEST_REGISTER(TestObject, false)
#define ZV_QTEST_GUILESS_MAIN(TestObject) ZV_QTEST_REGISTER(TestObject, true)

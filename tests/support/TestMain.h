#pragma once
// A test file runs in the program of its area's tests, by its name (the file's, as ctest
// gives it): the area's files compile in batches, and a program of its own each cost every
// test the loading of the precompiled headers and a link. A file's code is kept in a namespace
// of its own (in_<file>), so that its helpers never meet another file's of the same name.
#include <QtTest>

namespace vexqz::test {

using Run = int (*)(int argc, char** argv);

// Registers the file's run under the file's name; the program's main runs the one named.
bool registra(const char* arquivo, Run run);

// The test being run, as ctest names it: a test starting its own program again names it.
QString nome();

}  // namespace vexqz::test

// As QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, and VEXQZ_TEST_RUN for a file
// with its own main.
#define VEXQZ_TEST_RUN(Runner) \
    [[maybe_unused]] static const bool vexqzTesteRegistrado = ::vexqz::test::registra(__FILE__, Runner);
#define VEXQZ_TEST_MAIN_WITH(TestObject, ...)                                           \
    VEXQZ_TEST_RUN(+[](int argc, char* argv[]) -> int {                                 \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();              \
        __VA_ARGS__                                                                     \
        TestObject tc;                                                                  \
        QTEST_SET_MAIN_SOURCE_PATH                                                      \
        return QTest::qExec(&tc, argc, argv);                                           \
    })
#define VEXQZ_TEST_MAIN(TestObject) VEXQZ_TEST_MAIN_WITH(TestObject, QTEST_MAIN_SETUP())
#define VEXQZ_TEST_GUILESS_MAIN(TestObject) VEXQZ_TEST_MAIN_WITH(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define VEXQZ_TEST_APPLESS_MAIN(TestObject) VEXQZ_TEST_MAIN_WITH(TestObject, )

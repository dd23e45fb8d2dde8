# Shared build rules: warnings as errors for our own code, precompiled headers, and
# helpers that turn a folder of sources into test, benchmark and replay programs.

function(zv_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports std::string concatenation as an overlapping memcpy
  # (-Wrestrict, GCC bug 105329) and std::optional<QString> copies as maybe
  # uninitialised: false alarms inside library headers. They stay visible but do
  # not stop a release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-error=maybe-uninitialized)
  endif()
endfunction()

# Precompiled headers. Parsing the standard library, Qt and the test framework is most
# of the work of compiling one of our files, so the targets built from several files
# precompile the headers their family uses most. The test, benchmark and replay
# programs of one family take theirs from one donor (a stub object library compiled
# with the same flags, definitions and libraries), so each family precompiles once.
# Every file still includes what it uses: the list only saves time.
# Off by default (ZV_PCH): with GCC 12 a precompiled header of these lists is 70 to
# 190 MB, and loading it cost about as much as it saved on all but the widget files
# (measured per file: -10% to +9%); GCC also lets -Warray-bounds false alarms from
# the standard headers through when they come precompiled.
set(ZV_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <limits>
  <memory> <optional> <string> <string_view> <utility> <vector>)
set(ZV_PCH_CORE ${ZV_PCH_STD} <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QString> <QStringList>)
set(ZV_PCH_GUI ${ZV_PCH_CORE} <QColor> <QImage> <QPainter> <QPixmap>)
set(ZV_PCH_WIDGETS ${ZV_PCH_GUI} <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
  <QDoubleSpinBox> <QFontMetrics> <QFrame> <QGroupBox> <QKeyEvent> <QLabel> <QLineEdit> <QMenu>
  <QPlainTextEdit> <QPointer> <QPushButton> <QSpinBox> <QTabWidget> <QTimer> <QToolButton> <QWidget>)

# VAR: the headers for code linked with the given libraries, the richest set their Qt
# modules allow (a library's own libraries count as well).
function(zv_pch_headers var)
  set(libs ${ARGN})
  foreach(lib ${ARGN})
    if(TARGET ${lib} AND NOT lib MATCHES "::")
      get_target_property(deps ${lib} LINK_LIBRARIES)
      if(deps)
        list(APPEND libs ${deps})
      endif()
    endif()
  endforeach()
  if("Qt6::Widgets" IN_LIST libs)
    set(h ${ZV_PCH_WIDGETS})
  elseif("Qt6::Gui" IN_LIST libs)
    set(h ${ZV_PCH_GUI})
  elseif("Qt6::Core" IN_LIST libs)
    set(h ${ZV_PCH_CORE})
  else()
    set(h ${ZV_PCH_STD})
  endif()
  set(${var} ${h} PARENT_SCOPE)
endfunction()

# Precompiled headers for a library: worth it from three files on. Call it after the
# library's target_link_libraries.
function(zv_library_pch target)
  if(NOT ZV_PCH)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  list(LENGTH srcs n)
  if(n LESS 3)
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT libs)
    set(libs "")
  endif()
  zv_pch_headers(h ${libs})
  target_precompile_headers(${target} PRIVATE ${h})
endfunction()

# TARGET takes its precompiled headers from the donor of FAMILY, which is made on first
# use with the settings function SETUP, the libraries LIBS and the headers HEADERS.
# A family of one program is left without (the donor would cost more than it saves).
function(zv_family_pch target family setup)
  if(NOT ZV_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "COUNT" "LIBS;HEADERS" ${ARGN})
  set(donor zv_pch_${family})
  if(NOT TARGET ${donor})
    if(ARG_COUNT LESS 2)
      return()
    endif()
    set(stub ${CMAKE_BINARY_DIR}/pch/${family}.cpp)
    file(WRITE ${stub} "// Compiled only to build the precompiled headers of one family of programs.\n")
    add_library(${donor} OBJECT ${stub})
    cmake_language(CALL ${setup} ${donor})
    target_link_libraries(${donor} PRIVATE ${ARG_LIBS})
    target_precompile_headers(${donor} PRIVATE ${ARG_HEADERS})
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Settings every test program shares: warnings, include paths and where the sources are.
function(zv_test_settings target)
  zv_defaults(${target})
  # In a batch, a test file's class is no longer in the main file, and GCC then reports
  # its lambdas that capture file-private types (harmless here).
  if(ZV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE ZV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
endfunction()

# A test that hangs (a modal dialog nobody closes, say) fails after five minutes; the
# slowest takes well under one under the sanitizers on two cores.
function(zv_test_environment test)
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 300)
endfunction()

# The test files of one folder that match PATTERN (*_test.cpp for GoogleTest,
# *_qtest.cpp for Qt Test) link with LIBS into one program, <dir>_<KIND>s, whose MAIN
# runs the tests of one file when given --zv_source=<file>: one link instead of one
# per file. Each file stays a ctest of its own, <dir>_<file>, run through
# common/run_test_file.cmake, which also checks that the tests that ran are that
# file's own; <dir>_<file> as a build target still builds its program. A new file in
# the folder joins the program at the next build.
function(zv_test_program dir kind pattern main)
  cmake_parse_arguments(ARG "" "" "LIBS;PCH" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${pattern})
  if(NOT srcs)
    return()
  endif()
  set(t ${dir}_${kind}s)
  add_executable(${t} ${srcs} ${CMAKE_CURRENT_SOURCE_DIR}/common/${main})
  zv_test_settings(${t})
  target_link_libraries(${t} PRIVATE ${ARG_LIBS})
  zv_pch_headers(h ${ARG_LIBS})
  string(MAKE_C_IDENTIFIER "${kind}_${ARG_LIBS}" family)
  zv_family_pch(${t} ${family} zv_test_settings COUNT 2 LIBS ${ARG_LIBS} HEADERS ${h} ${ARG_PCH})
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(file ${src} NAME)
    add_test(NAME ${dir}_${name} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${t}> -DKIND=${kind}
      -DSOURCE=${src} -DREPORT=${CMAKE_CURRENT_BINARY_DIR}/reports/${dir}_${name}
      -P ${CMAKE_CURRENT_SOURCE_DIR}/common/run_test_file.cmake)
    zv_test_environment(${dir}_${name})
    add_custom_target(${dir}_${name} DEPENDS ${t})
  endforeach()
endfunction()

# tests/<dir>/*_test.cpp: GoogleTest files (plain C++, nothing for moc).
function(zv_gtests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  zv_test_program(${dir} gtest *_test.cpp gtest_source_main.cpp
    LIBS ${ARG_LIBS} GTest::gtest GTest::gmock PCH <gtest/gtest.h>)
  if(TARGET ${dir}_gtests)
    set_target_properties(${dir}_gtests PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
endfunction()

# tests/<dir>/*_qtest.cpp: Qt Test files, run on the offscreen platform; each ends
# with ZV_QTEST_MAIN (common/qtest_registry.h).
function(zv_qtests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  zv_test_program(${dir} qtest *_qtest.cpp qtest_source_main.cpp
    LIBS ${ARG_LIBS} Qt6::Widgets Qt6::Test PCH <QTemporaryDir> <QtTest>)
endfunction()

function(zv_bench_settings target)
  zv_defaults(${target})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# One Google Benchmark executable per bench/<dir>/*_bench.cpp.
function(zv_benches dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_bench.cpp)
  list(LENGTH srcs count)
  set(libs ${ARG_LIBS} benchmark::benchmark)
  zv_pch_headers(h ${ARG_LIBS})
  string(MAKE_C_IDENTIFIER "bench_${ARG_LIBS}" family)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(t bench_${dir}_${name})
    add_executable(${t} ${src})
    zv_bench_settings(${t})
    target_link_libraries(${t} PRIVATE ${libs})
    zv_family_pch(${t} ${family} zv_bench_settings COUNT ${count} LIBS ${libs} HEADERS ${h} <benchmark/benchmark.h>)
  endforeach()
endfunction()

function(zv_replay_settings target)
  zv_defaults(${target})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()

# Each fuzz/<dir>/<name>_fuzz.cpp defines LLVMFuzzerTestOneInput. It is always built
# as a replay program over its seed corpus fuzz/<dir>/<name>_corpus/ (a ctest), and
# with ZV_FUZZ under clang also as a real libFuzzer target.
function(zv_fuzzers dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_fuzz.cpp)
  list(LENGTH srcs count)
  # The replay main is compiled once for every replay program.
  if(NOT TARGET zv_replay_main)
    add_library(zv_replay_main OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp)
    zv_defaults(zv_replay_main)
    set_target_properties(zv_replay_main PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  endif()
  zv_pch_headers(h ${ARG_LIBS})
  string(MAKE_C_IDENTIFIER "replay_${ARG_LIBS}" family)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(t replay_${dir}_${name})
    add_executable(${t} ${src})
    zv_replay_settings(${t})
    target_link_libraries(${t} PRIVATE zv_replay_main ${ARG_LIBS})
    zv_family_pch(${t} ${family} zv_replay_settings COUNT ${count} LIBS ${ARG_LIBS} HEADERS ${h})
    string(REGEX REPLACE "_fuzz$" "_corpus" corpus ${name})
    add_test(NAME ${t} COMMAND ${t} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${corpus})
    zv_test_environment(${t})
    if(ZV_FUZZ)
      set(f fuzz_${dir}_${name})
      add_executable(${f} ${src})
      zv_replay_settings(${f})
      target_compile_options(${f} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${f} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_libraries(${f} PRIVATE ${ARG_LIBS})
      # zv_fuzz_targets builds these and what they use, and nothing else.
      if(NOT TARGET zv_fuzz_targets)
        add_custom_target(zv_fuzz_targets)
      endif()
      add_dependencies(zv_fuzz_targets ${f})
    endif()
  endforeach()
endfunction()

# A library whose folder holds no sources yet still builds (from one empty file).
function(zv_nonempty var)
  if(NOT ${var})
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${var}_empty.cpp)
    file(WRITE ${stub} "// no sources yet\n")
    set(${var} ${stub} PARENT_SCOPE)
  endif()
endfunction()

# Shared build rules: warnings as errors for our own code, and helpers that
# turn a folder of sources into test and benchmark targets.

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

# One GoogleTest executable per tests/<dir>/*_test.cpp, linked with LIBS.
function(zv_gtests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(t ${dir}_${name})
    add_executable(${t} ${src})
    zv_defaults(${t})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${t} PRIVATE ZV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    add_test(NAME ${t} COMMAND ${t})
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  endforeach()
endfunction()

# One Qt Test executable per tests/<dir>/*_qtest.cpp, run on the offscreen platform.
function(zv_qtests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_qtest.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(t ${dir}_${name})
    add_executable(${t} ${src})
    zv_defaults(${t})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_compile_definitions(${t} PRIVATE ZV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    add_test(NAME ${t} COMMAND ${t})
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  endforeach()
endfunction()

# One Google Benchmark executable per bench/<dir>/*_bench.cpp.
function(zv_benches dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_bench.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(t bench_${dir}_${name})
    add_executable(${t} ${src})
    zv_defaults(${t})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${t} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  endforeach()
endfunction()

# Each fuzz/<dir>/<name>_fuzz.cpp defines LLVMFuzzerTestOneInput. It is always built
# as a replay program over its seed corpus fuzz/<dir>/<name>_corpus/ (a ctest), and
# with ZV_FUZZ under clang also as a real libFuzzer target.
function(zv_fuzzers dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_fuzz.cpp)
  foreach(src ${srcs})
    get_filename_component(name ${src} NAME_WE)
    set(t replay_${dir}_${name})
    add_executable(${t} ${src} ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp)
    zv_defaults(${t})
    target_include_directories(${t} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${t} PRIVATE ${ARG_LIBS})
    string(REGEX REPLACE "_fuzz$" "_corpus" corpus ${name})
    add_test(NAME ${t} COMMAND ${t} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${corpus})
    set_tests_properties(${t} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
    if(ZV_FUZZ)
      set(f fuzz_${dir}_${name})
      add_executable(${f} ${src})
      target_include_directories(${f} PRIVATE ${CMAKE_SOURCE_DIR})
      target_compile_options(${f} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_options(${f} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_libraries(${f} PRIVATE ${ARG_LIBS})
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

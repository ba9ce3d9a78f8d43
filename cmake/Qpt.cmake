# Build helpers shared by every layer.

add_library(qpt_options INTERFACE)
target_compile_options(qpt_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  -Wconversion -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
if(QPT_SANITIZE)
  # Line tables are all the reports need, and -O1 is what the sanitizers are
  # made for: both build much faster than -O2 -g.
  target_compile_options(qpt_options INTERFACE -fsanitize=address,undefined
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1
    $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
  target_link_options(qpt_options INTERFACE -fsanitize=address,undefined)
endif()

# qpt_library(NAME SOURCES <globs> [EXCLUDE <regex>] [DEPS <targets>])
# A layer of the program: every source matching the globs (relative to src/),
# less those whose path matches EXCLUDE. A layer with no source yet still
# builds, so that the layers above it can name it.
function(qpt_library name)
  cmake_parse_arguments(A "" "EXCLUDE" "SOURCES;DEPS" ${ARGN})
  set(globs "")
  foreach(g IN LISTS A_SOURCES)
    list(APPEND globs "${PROJECT_SOURCE_DIR}/src/${g}")
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  add_library(${name} STATIC ${srcs} "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${A_DEPS} qpt_options)
endfunction()

# qpt_add_test(NAME SOURCES <globs> DEPS <targets>)
# One GoogleTest executable from the globs (relative to tests/), registered
# with ctest case by case. Every test source is built and run through here.
function(qpt_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  set(globs "")
  foreach(g IN LISTS A_SOURCES)
    list(APPEND globs "${PROJECT_SOURCE_DIR}/tests/${g}")
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${globs})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # The tests' own code is most of what the build compiles: built for
  # building fast (half the time of -O2), the program's code as the build
  # type says.
  target_compile_options(${name} PRIVATE -Og)
  # Every test source includes GoogleTest: clang reads it once per executable
  # from a precompiled header (a fifth of a test source's time); gcc gained
  # nothing measurable from one.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  endif()
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest_main GTest::gmock qpt_options)
  target_compile_definitions(${name} PRIVATE
    QPT_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QPT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The user's data (radio backups) goes to the build tree, never to the
  # home directory of whoever runs the tests.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" PROPERTIES TIMEOUT 120
    ENVIRONMENT "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data")
endfunction()

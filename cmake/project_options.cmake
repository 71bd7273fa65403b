# Build options shared by every target of the project.

option(SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(FUZZ "Build the libFuzzer targets (clang) instead of tests" OFF)

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

set(CMAKE_CXX_FLAGS_RELEASE "-O3 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O3 -DNDEBUG")

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

# Results must repeat bit for bit: IEEE arithmetic, no contraction into fused multiply-adds.
set(PROJECT_FLOAT_OPTIONS -ffp-contract=off -fno-fast-math -fno-finite-math-only)
add_compile_options(${PROJECT_FLOAT_OPTIONS})

# Release builds are optimised across files at link time (the physics step calls the math
# library's small functions in its inner loops); the link sees the same floating-point options.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT SANITIZE AND NOT FUZZ)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT PROJECT_IPO OUTPUT PROJECT_IPO_OUTPUT LANGUAGES C CXX)
  if(PROJECT_IPO)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
    add_link_options(${PROJECT_FLOAT_OPTIONS})
    # GCC 12 repeats its false -Wstringop-overread reports on libstdc++ strings when it links.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      add_link_options(-Wno-stringop-overread)
    endif()
  endif()
endif()

if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Our own code builds with warnings as errors; outside headers are included as system headers.
# GCC 12 reports false -Wrestrict and -Wstringop-overflow positives inside libstdc++ strings at -O2 and above.
set(PROJECT_WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND PROJECT_WARNINGS -Wno-restrict -Wno-stringop-overflow)
endif()

function(project_target target)
  target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}")
endfunction()

# A libFuzzer target for a reader of outside files; built only in the fuzz configuration.
function(project_fuzz_target name source)
  if(FUZZ)
    add_executable(${name} ${source})
    project_target(${name})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_property(GLOBAL APPEND PROPERTY PROJECT_FUZZ_TARGETS ${name})
  endif()
endfunction()

# Libraries the media generator links (folders append to it before media/ is read).
function(project_media_link lib)
  set_property(GLOBAL APPEND PROPERTY PROJECT_MEDIA_LIBS ${lib})
endfunction()

# GoogleTest binary registered with ctest; the test cases are listed when ctest runs, their names
# after PREFIX when one is given (a second build of the same tests).
function(project_gtest name)
  cmake_parse_arguments(T "" "PREFIX" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  project_target(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main ${T_LIBS})
  # The tests' environment comes through "cmake -E env" as the binary's launcher, which ctest uses
  # both to list the cases and to run them.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;ALSOFT_DRIVERS=null;SDL_VIDEODRIVER=dummy;PROJECT_SOURCE_DIR=${CMAKE_SOURCE_DIR};RUN_ROOT=${RUN_ROOT}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${T_PREFIX}"
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()

# What makes the project's own builds fast, applied by `shooter_target_options`: precompiled
# headers shared between targets, the mold linker for programs, and the compiler cache set up to
# hit across clones. None of it reaches a project that links the installed libraries.

# ---- precompiled headers --------------------------------------------------------------------
# Two sets, each compiled once by an owner target and reused by every target with the same
# flags. Only headers from outside the repository are precompiled: their paths are the same in
# every clone, so a precompiled header from the compiler cache is valid in any of them, and
# editing a header of ours never rebuilds one.
#
# Measured here with GCC 12 (ASan + UBSan, -g), one source at a time: the standard library and fmt
# save 0.3 to 0.45 s on a typical source of ~1 s, GoogleTest another second on a test source.
# The JSON library is left out on purpose: its cost in the ~20 sources that use it is template
# instantiation and code generation (parsing is under a quarter of AssetReader.cpp's 7 s), so a
# precompiled copy saves them 0.1 to 0.7 s, while loading the 40 MB it adds to the precompiled
# file costs every other source about 0.5 s.
set(SHOOTER_PRECOMPILED_STANDARD_HEADERS
    <algorithm> <any> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstring> <functional> <map>
    <memory> <optional> <set> <sstream> <string> <string_view> <tuple> <type_traits> <typeindex>
    <unordered_map> <utility> <variant> <vector> <fmt/format.h>)

# On by default in unoptimised (Debug) builds only: GCC 12 loses track of which inlined code came
# from a system header when that header was precompiled, so the optimiser's late warnings about
# the standard library's own string copies (-Wstringop-overflow) surface in optimised builds, which
# are warning-free without a precompiled header. The debug tree is the one `make test` builds from
# nothing; the release tree keeps its plain headers.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(precompiled_default ON)
else()
    set(precompiled_default OFF)
endif()
option(SHOOTER_PRECOMPILED_HEADERS "Precompile the standard, fmt and GoogleTest headers" ${precompiled_default})

# Call after the libraries are found (cmake/Dependencies.cmake). The owner targets compile nothing
# but the precompiled header (and an empty source, without which CMake makes none).
function(shooter_define_precompiled_headers)
    if(NOT SHOOTER_PRECOMPILED_HEADERS)
        return()
    endif()
    set(empty "${CMAKE_BINARY_DIR}/precompiled/Empty.cpp")
    file(CONFIGURE OUTPUT "${empty}" CONTENT "// Gives the precompiled-header owner targets a source.\n")
    add_library(shooter_pch_library OBJECT "${empty}")
    shooter_target_options(shooter_pch_library PRECOMPILED none)
    # The same usage requirements (FMT_SHARED) as the targets that reuse it.
    target_link_libraries(shooter_pch_library PRIVATE fmt::fmt)
    target_precompile_headers(shooter_pch_library PRIVATE ${SHOOTER_PRECOMPILED_STANDARD_HEADERS})
    if(SHOOTER_BUILD_TESTS)
        add_library(shooter_pch_tests OBJECT "${empty}")
        shooter_target_options(shooter_pch_tests PRECOMPILED none)
        target_link_libraries(shooter_pch_tests PRIVATE fmt::fmt GTest::gtest)
        target_precompile_headers(shooter_pch_tests PRIVATE ${SHOOTER_PRECOMPILED_STANDARD_HEADERS}
            <gtest/gtest.h>)
    endif()
endfunction()

# `kind`: library (every library, program and benchmark), tests (test programs) or none.
function(shooter_use_precompiled_headers target kind)
    if(kind STREQUAL "none" OR NOT TARGET shooter_pch_${kind})
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM shooter_pch_${kind})
endfunction()

# ---- linker -----------------------------------------------------------------------------------
# mold links the sanitized test programs in a fraction of the time the default linker takes.
# scripts/install-deps installs it; without it the compiler's default linker is used.
set(SHOOTER_LINKER "mold" CACHE STRING "Linker for the project's programs (-fuse-ld=...); empty: the compiler's default")
set(SHOOTER_LINK_OPTIONS)
if(SHOOTER_LINKER)
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=${SHOOTER_LINKER}" SHOOTER_HAVE_LINKER_${SHOOTER_LINKER})
    if(SHOOTER_HAVE_LINKER_${SHOOTER_LINKER})
        set(SHOOTER_LINK_OPTIONS "-fuse-ld=${SHOOTER_LINKER}")
    else()
        message(STATUS "Linker ${SHOOTER_LINKER} not usable: the compiler's default links the programs")
    endif()
endif()

# ---- compiler cache ---------------------------------------------------------------------------
# The cache hits across clones and moved trees: paths under the source tree are hashed relative
# to it, the build folder is not hashed, and debug information names sources relative to it
# (shooter_target_options maps them). With precompiled headers ccache must not insist on seeing
# every macro and time stamp a source uses (the precompiled header holds them), and must accept a
# precompiled header written moments before the source that includes it.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        "${CMAKE_COMMAND}" -E env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "${CCACHE_PROGRAM}")
endif()

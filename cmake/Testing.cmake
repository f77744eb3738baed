# Test programs. One call adds a GoogleTest program and registers it with ctest:
#
#   shooter_test(NAME DIRS folder... LIBS target... [SHARDS n] [ONE_CASE_PER_PROCESS])
#
# The program is built from every .cpp under DIRS (relative to the source tree), runs in the
# source tree with the test environment below, and is registered as SHARDS ctest tests
# (NAME:shard-1-of-n, ...; default 4), each running every n-th case (GoogleTest's own sharding)
# through scripts/run-test-shard, which names the failed cases at the end of a failing shard's
# output. Starting a sanitized program costs more than most cases take, so a few processes per
# program instead of one per case make ctest several times faster; sharding needs no list of the
# cases at build time either. To run some cases alone:
#
#   build/debug/tests/NAME --gtest_filter='Suite.*'
#
# ONE_CASE_PER_PROCESS registers each case as its own ctest test (Suite.Case), listed when ctest
# starts: for a program whose cases must not share a process (each test already has a world of
# its own, so none does today).
include(GoogleTest)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(SHOOTER_TEST_ENVIRONMENT "SDL_AUDIODRIVER=dummy;SHOOTER_ASSETS=${PROJECT_SOURCE_DIR}/assets")

function(shooter_test name)
    cmake_parse_arguments(T "ONE_CASE_PER_PROCESS" "SHARDS" "DIRS;LIBS" ${ARGN})
    shooter_sources(sources ${T_DIRS})
    if(NOT sources)
        return()
    endif()
    # Every test program's main gives each test a fresh world (tests/support/TestMain.cpp), so the
    # cases of one process share nothing.
    add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp")
    shooter_target_options(${name} PRECOMPILED tests)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")

    if(T_ONE_CASE_PER_PROCESS)
        gtest_discover_tests(${name}
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            NO_PRETTY_VALUES
            PROPERTIES ENVIRONMENT "${SHOOTER_TEST_ENVIRONMENT}")
        return()
    endif()
    if(NOT T_SHARDS)
        set(T_SHARDS 4)
    endif()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(test "${name}:shard-${number}-of-${T_SHARDS}")
        add_test(NAME "${test}"
            COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/scripts/run-test-shard" ${index} ${T_SHARDS}
                    $<TARGET_FILE:${name}>
            WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
        set_tests_properties("${test}" PROPERTIES ENVIRONMENT "${SHOOTER_TEST_ENVIRONMENT}")
    endforeach()
endfunction()

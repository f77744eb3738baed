# Installs the current build into a scratch prefix, checks that no internal header was installed,
# builds the consumer project (which includes every installed header once) against that prefix
# alone, runs it, and runs the installed game from an unrelated folder with no SHOOTER_ASSETS, so
# it has to find its assets from where it was installed.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DCONSUMER_DIR=... -DGENERATOR=... -DCXX_COMPILER=...
#         [-DCOMPILER_LAUNCHER=...] -P BuildAgainstInstall.cmake

foreach(var BUILD_DIR WORK_DIR CONSUMER_DIR GENERATOR CXX_COMPILER)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "BuildAgainstInstall.cmake: ${var} is not set")
    endif()
endforeach()

function(run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        # An install lists every file it copies; what went wrong is among the other lines.
        string(REGEX REPLACE "-- (Installing|Up-to-date): [^\n]*\n" "" out "${out}")
        message(FATAL_ERROR "${what} failed (${status}):\n${out}")
    endif()
    message(STATUS "${what}: ok")
    set(last_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix "${WORK_DIR}/prefix")
set(build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")

run("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")

# A library's internal headers (`*Internal.h`, `internal/` folders) stay in the source tree.
file(GLOB_RECURSE internal_headers RELATIVE "${prefix}" "${prefix}/include/*Internal.h"
    "${prefix}/include/*/internal/*")
if(internal_headers)
    message(FATAL_ERROR "internal headers were installed: ${internal_headers}")
endif()

set(launcher)
if(COMPILER_LAUNCHER)
    set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${COMPILER_LAUNCHER}")
endif()
run("configure the consumer" "${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${build}" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}" ${launcher} "-DCMAKE_PREFIX_PATH=${prefix}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_BUILD_TYPE=Debug)
run("build the consumer" "${CMAKE_COMMAND}" --build "${build}")
run("run the consumer" "${build}/consumer")
message(STATUS "${last_output}")

run("run the installed game" "${CMAKE_COMMAND}" -E chdir "${WORK_DIR}"
    "${CMAKE_COMMAND}" -E env --unset=SHOOTER_ASSETS SDL_AUDIODRIVER=dummy
    "${prefix}/bin/shooter" --headless --frames 3 --data-dir "${WORK_DIR}/data")
string(FIND "${last_output}" "assets in ${prefix}/share/valmora-shooter/assets" found)
if(found EQUAL -1)
    message(FATAL_ERROR "the installed game did not use its installed assets:\n${last_output}")
endif()

# Build options of the project's own targets. They are applied PRIVATE by `shooter_target_options`,
# which every target of this project calls, so a project that links the installed libraries gets
# none of our warnings, -Werror, sanitizer compile flags, precompiled headers or linker choice.
set(SHOOTER_SANITIZER_FLAGS -fsanitize=address,undefined)

#   shooter_target_options(target [PRECOMPILED library|tests|none])
# PRECOMPILED picks the shared precompiled headers (cmake/BuildSpeed.cmake): `library` (the
# default) for libraries, programs and benchmarks, `tests` for test programs, `none` for a target
# built with other flags (the fuzz targets).
function(shooter_target_options target)
    cmake_parse_arguments(OPT "" "PRECOMPILED" "" ${ARGN})
    if(NOT OPT_PRECOMPILED)
        set(OPT_PRECOMPILED library)
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        "-fdebug-prefix-map=${PROJECT_SOURCE_DIR}/=")
    if(SHOOTER_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    get_target_property(type ${target} TYPE)
    if(SHOOTER_SANITIZE)
        target_compile_options(${target} PRIVATE
            ${SHOOTER_SANITIZER_FLAGS} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        if(type STREQUAL "STATIC_LIBRARY")
            # An instrumented archive cannot be linked without the sanitizer runtimes, so this one
            # flag is a real requirement of whoever links it, installed or not.
            target_link_options(${target} INTERFACE ${SHOOTER_SANITIZER_FLAGS})
        else()
            target_link_options(${target} PRIVATE ${SHOOTER_SANITIZER_FLAGS})
        endif()
    endif()
    if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE ${SHOOTER_LINK_OPTIONS})
    endif()
    shooter_use_precompiled_headers(${target} ${OPT_PRECOMPILED})
endfunction()

# Collects the sources of a layer by folder, so adding a file needs no list edit.
function(shooter_sources out)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
            "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# Installs the public headers of the given folders under include/, keeping the repository-root
# paths (`#include "engine/core/Object.h"`) that the code itself uses. A header named `*Internal.h`
# or kept in an `internal/` folder is the folder's own business (it names a library's private
# dependencies, such as Bullet or SDL) and is not installed; tests/consumer checks both rules.
function(shooter_install_headers)
    foreach(dir IN LISTS ARGN)
        install(DIRECTORY "${PROJECT_SOURCE_DIR}/${dir}" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
            FILES_MATCHING PATTERN "*.h"
            PATTERN "*Internal.h" EXCLUDE
            PATTERN "internal" EXCLUDE)
    endforeach()
endfunction()

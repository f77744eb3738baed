# Third-party libraries, all from Debian's archive (scripts/install-deps). The installed package
# finds the same ones again (cmake/OstrelConfig.cmake.in): keep the two lists together.
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)
find_package(Bullet REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
# The tree studio's HTTP server. Debian builds cpp-httplib as a library; its pkg-config file carries
# the feature switches the header must be compiled with to match it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(Threads REQUIRED)
include(OstrelImportedLibraries)
if(NOT OSTREL_IMPORTED_LIBRARIES_FOUND)
    message(FATAL_ERROR "Not found: ${OSTREL_IMPORTED_LIBRARIES_MISSING} (run scripts/install-deps)")
endif()

if(SHOOTER_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(SHOOTER_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

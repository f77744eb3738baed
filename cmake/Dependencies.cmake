# Third-party libraries, all from Debian's archive (scripts/install-deps).
find_package(nlohmann_json 3.11 REQUIRED)
find_package(fmt REQUIRED)

# Bullet's CMake module gives variables only; wrap them in a target.
find_package(Bullet REQUIRED)
if(NOT TARGET Bullet::Bullet)
    add_library(Bullet::Bullet INTERFACE IMPORTED)
    set_target_properties(Bullet::Bullet PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
        INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
endif()

find_package(box2d CONFIG REQUIRED)

# Recast/Detour ship neither a CMake config nor pkg-config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd)
    find_library(${lib}_LIBRARY ${lib} REQUIRED)
    if(NOT TARGET Recast::${lib})
        add_library(Recast::${lib} UNKNOWN IMPORTED)
        set_target_properties(Recast::${lib} PROPERTIES
            IMPORTED_LOCATION "${${lib}_LIBRARY}"
            INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
endforeach()

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)

if(SHOOTER_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(SHOOTER_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

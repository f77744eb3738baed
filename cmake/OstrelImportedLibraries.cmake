# Targets for the libraries whose Debian packages give no CMake target of their own. Used by this
# project and by the installed package's config, so both link the same way. Sets
# OSTREL_IMPORTED_LIBRARIES_FOUND, and OSTREL_IMPORTED_LIBRARIES_MISSING to what was not found.
set(OSTREL_IMPORTED_LIBRARIES_FOUND TRUE)
set(OSTREL_IMPORTED_LIBRARIES_MISSING)

# Bullet's CMake module gives variables only (call find_package(Bullet) first).
if(NOT TARGET Bullet::Bullet)
    add_library(Bullet::Bullet INTERFACE IMPORTED)
    set_target_properties(Bullet::Bullet PROPERTIES
        INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
        INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
endif()

# Recast/Detour ship neither a CMake config nor pkg-config.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
if(NOT RECAST_INCLUDE_DIR)
    set(OSTREL_IMPORTED_LIBRARIES_FOUND FALSE)
    list(APPEND OSTREL_IMPORTED_LIBRARIES_MISSING "Recast.h")
endif()
foreach(lib Recast Detour DetourCrowd)
    find_library(${lib}_LIBRARY ${lib})
    if(NOT ${lib}_LIBRARY)
        set(OSTREL_IMPORTED_LIBRARIES_FOUND FALSE)
        list(APPEND OSTREL_IMPORTED_LIBRARIES_MISSING "lib${lib}")
    elseif(NOT TARGET Recast::${lib})
        add_library(Recast::${lib} UNKNOWN IMPORTED)
        set_target_properties(Recast::${lib} PROPERTIES
            IMPORTED_LOCATION "${${lib}_LIBRARY}"
            INTERFACE_INCLUDE_DIRECTORIES "${RECAST_INCLUDE_DIR}")
    endif()
endforeach()

# Compile options every project target shares.
add_library(shooter_options INTERFACE)
target_compile_options(shooter_options INTERFACE -Wall -Wextra -Wpedantic)
if(SHOOTER_WERROR)
    target_compile_options(shooter_options INTERFACE -Werror)
endif()
if(SHOOTER_SANITIZE)
    target_compile_options(shooter_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(shooter_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(shooter_options INTERFACE
    SHOOTER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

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

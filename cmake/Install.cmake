# The package another CMake project finds with find_package(Ostrel CONFIG): the targets that
# engine/ and framework/ add to the OstrelTargets export, their dependencies, and the game's
# assets where the programs look for them once installed (see engine/assets/AssetRootLocator.h).
include(CMakePackageConfigHelpers)

set(OSTREL_CONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/Ostrel")

install(EXPORT OstrelTargets NAMESPACE Ostrel:: DESTINATION "${OSTREL_CONFIG_DIR}")
configure_package_config_file(
    "${PROJECT_SOURCE_DIR}/cmake/OstrelConfig.cmake.in"
    "${PROJECT_BINARY_DIR}/OstrelConfig.cmake"
    INSTALL_DESTINATION "${OSTREL_CONFIG_DIR}")
write_basic_package_version_file(
    "${PROJECT_BINARY_DIR}/OstrelConfigVersion.cmake"
    VERSION "${PROJECT_VERSION}"
    COMPATIBILITY SameMinorVersion)
install(FILES
    "${PROJECT_BINARY_DIR}/OstrelConfig.cmake"
    "${PROJECT_BINARY_DIR}/OstrelConfigVersion.cmake"
    "${PROJECT_SOURCE_DIR}/cmake/OstrelImportedLibraries.cmake"
    DESTINATION "${OSTREL_CONFIG_DIR}")

install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/valmora-shooter/assets")

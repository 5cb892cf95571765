# SPDX-License-Identifier: MIT
# `cmake --install` puts the libraries, their headers and the package files for
# find_package(TesmoPalette) under the prefix; the command-line tool goes to bin/.
include(CMakePackageConfigHelpers)

set(TESMO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/TesmoPalette)
get_property(_tesmo_libraries GLOBAL PROPERTY TESMO_LIBRARIES)

install(TARGETS ${_tesmo_libraries} EXPORT TesmoPaletteTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS tesmo-palette RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Headers keep their folder, as the sources include them: "component/TesmoDialog.h".
set(_tesmo_header_dirs palette tools layout formats)
if(TESMO_BUILD_GUI)
  list(APPEND _tesmo_header_dirs dialog component)
endif()
foreach(dir IN LISTS _tesmo_header_dirs)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tesmo/${dir}
    FILES_MATCHING PATTERN "*.h"
    PATTERN designer EXCLUDE)
endforeach()

install(EXPORT TesmoPaletteTargets
  NAMESPACE TesmoPalette::
  FILE TesmoPaletteTargets.cmake
  DESTINATION ${TESMO_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/TesmoPaletteConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/TesmoPaletteConfig.cmake
  INSTALL_DESTINATION ${TESMO_CMAKE_DIR})
# Before 1.0 a new minor version may change the interface.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TesmoPaletteConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/TesmoPaletteConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/TesmoPaletteConfigVersion.cmake
  DESTINATION ${TESMO_CMAKE_DIR})

# The licence of our code and the notices of the colour map tables built into the libraries go
# wherever the libraries go.
set(TESMO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tesmo-palette)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.md
  DESTINATION ${TESMO_DOC_DIR})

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

# Installed programs and libraries find the shared libraries beside them wherever the prefix
# is moved: the libraries look in their own folder (each needs that itself, as a run path is
# not inherited by the libraries it loads), the programs relative to theirs. A distribution
# that installs into the system's library folder turns this off with
# -DCMAKE_SKIP_INSTALL_RPATH=ON.
if(BUILD_SHARED_LIBS)
  file(RELATIVE_PATH _tesmo_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
  set_target_properties(${_tesmo_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
  set_target_properties(tesmo-palette PROPERTIES INSTALL_RPATH "$ORIGIN/${_tesmo_bin_to_lib}")
  if(TARGET tesmo_designer_plugin)
    set_target_properties(tesmo_designer_plugin PROPERTIES INSTALL_RPATH "$ORIGIN/../../..")
  endif()
endif()

# Each library's export header, written into the build tree, goes beside its headers.
get_property(_tesmo_export_headers GLOBAL PROPERTY TESMO_EXPORT_HEADERS)
foreach(header IN LISTS _tesmo_export_headers)
  get_filename_component(_dir ${header} DIRECTORY)
  get_filename_component(_dir ${_dir} NAME)
  install(FILES ${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tesmo/${_dir})
endforeach()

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

# pkg-config files for builds that do not use CMake: tesmo-palette for the libraries without
# Qt, tesmo-palette-qt for the dialog component. A static install lists what the archives need
# in Requires.private and Libs.private, which `pkg-config --static` adds; the macros that make
# the export macros empty go into Cflags as the CMake package gives them to its users.
include(cmake/TesmoPkgConfig.cmake)

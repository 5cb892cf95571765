# SPDX-License-Identifier: MIT
# Writes and installs tesmo-palette.pc and (with the dialog) tesmo-palette-qt.pc.
set(TESMO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The prefix is where the file lies (pkg-config's ${pcfiledir}), so that an install moved
# elsewhere (cmake --install --prefix, a staged package) still points at its own headers and
# libraries; the other paths are relative to it unless they were given absolute.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(TESMO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH _tesmo_pc_up "/root/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/root")
  set(TESMO_PC_PREFIX "\${pcfiledir}/${_tesmo_pc_up}")
endif()
foreach(_kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${_kind}}")
    set(TESMO_PC_${_kind} "${CMAKE_INSTALL_${_kind}}")
  else()
    set(TESMO_PC_${_kind} "\${prefix}/${CMAKE_INSTALL_${_kind}}")
  endif()
endforeach()

set(TESMO_PC_CORE_CFLAGS "")
set(TESMO_PC_QT_CFLAGS "")
if(NOT BUILD_SHARED_LIBS)
  foreach(_lib PALETTE TOOLS LAYOUT FORMATS)
    string(APPEND TESMO_PC_CORE_CFLAGS " -DTESMO_${_lib}_STATIC_DEFINE")
  endforeach()
  set(TESMO_PC_QT_CFLAGS " -DTESMO_DIALOG_STATIC_DEFINE -DTESMO_COMPONENT_STATIC_DEFINE")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/tesmo-palette.pc.in
  ${CMAKE_CURRENT_BINARY_DIR}/tesmo-palette.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tesmo-palette.pc DESTINATION ${TESMO_PKGCONFIG_DIR})
if(TESMO_BUILD_GUI)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/tesmo-palette-qt.pc.in
    ${CMAKE_CURRENT_BINARY_DIR}/tesmo-palette-qt.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tesmo-palette-qt.pc DESTINATION ${TESMO_PKGCONFIG_DIR})
endif()

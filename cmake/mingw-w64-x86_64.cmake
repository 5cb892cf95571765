# SPDX-License-Identifier: MIT
# Cross-compiling the Qt-free libraries, their tests and tesmo-palette for 64-bit Windows with
# Debian's mingw-w64 (g++-mingw-w64-x86-64-posix: the POSIX thread model, which std::thread
# and std::mutex need). scripts/windows-check.sh configures with it and runs the results under
# Wine; no Qt is built for Windows, so pass -DTESMO_BUILD_GUI=OFF.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESMO_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${TESMO_MINGW_TRIPLE}-gcc-posix ${TESMO_MINGW_TRIPLE}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${TESMO_MINGW_TRIPLE}-g++-posix ${TESMO_MINGW_TRIPLE}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${TESMO_MINGW_TRIPLE}-windres)

# Libraries and packages come from the mingw tree (and whatever prefix the caller appends,
# such as the GoogleTest built for it), programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TESMO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs run without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests and try_run programs go through Wine.
find_program(TESMO_WINE NAMES wine64 wine)
if(TESMO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TESMO_WINE})
endif()

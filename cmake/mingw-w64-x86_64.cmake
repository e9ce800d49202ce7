# Cross-building for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix:
# the posix thread model, which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(zelba_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${zelba_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zelba_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${zelba_mingw}-windres)
set(CMAKE_AR ${zelba_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${zelba_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the MinGW tree and the cross-built prefixes named in
# CMAKE_PREFIX_PATH, programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${zelba_mingw} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config the same: the MinGW tree and the prefixes (which CMake adds), never the build
# machine's own libraries (its minizip.pc names a Linux library).
set(ENV{PKG_CONFIG_LIBDIR} /usr/${zelba_mingw}/lib/pkgconfig)

# Programs run under wine when a build step or a test must run one.
find_program(ZELBA_WINE NAMES wine64 wine)
if(ZELBA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELBA_WINE})
endif()

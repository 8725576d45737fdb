# Cross-building for 64-bit Windows with Debian's MinGW-w64 GCC (posix threads), the
# libraries taken from the cache that scripts/build-windows-deps fills:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DQUILLFERN_WINDOWS_DEPS=CACHE
#
# find_package and pkg-config find the libraries there with the same calls as on Linux;
# the programs are linked statically (no DLL beside them) and run under wine for the
# tests (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUILLFERN_WINDOWS_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUILLFERN_WINDOWS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLFERN_WINDOWS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLFERN_WINDOWS_TRIPLE}-windres)

if(NOT QUILLFERN_WINDOWS_DEPS AND DEFINED ENV{QUILLFERN_WINDOWS_DEPS})
  set(QUILLFERN_WINDOWS_DEPS "$ENV{QUILLFERN_WINDOWS_DEPS}")
endif()
# try_compile projects read this file again: they must see the same cache.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLFERN_WINDOWS_DEPS)

set(QUILLFERN_WINDOWS_PREFIXES "")
if(QUILLFERN_WINDOWS_DEPS AND EXISTS "${QUILLFERN_WINDOWS_DEPS}/deps.cmake")
  include("${QUILLFERN_WINDOWS_DEPS}/deps.cmake")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${QUILLFERN_WINDOWS_TRIPLE} ${QUILLFERN_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# zlib: the static library of libz-mingw-w64-dev, not its DLL's import library.
set(ZLIB_USE_STATIC_LIBS ON)

# pkg-config reads only the cache's .pc files.
set(quillfern_pkg_config_dirs "")
foreach(prefix ${QUILLFERN_WINDOWS_PREFIXES})
  list(APPEND quillfern_pkg_config_dirs "${prefix}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" quillfern_pkg_config_dirs "${quillfern_pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${quillfern_pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Qt's moc, rcc and uic are the installed Linux Qt's (the same version as the cache's).
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Whole programs: the C and C++ runtimes and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)

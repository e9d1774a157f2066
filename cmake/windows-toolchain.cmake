# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour, which
# std::thread and std::mutex need). The libraries (SDL2, FreeType, giflib, zstd) are the static ones
# scripts/windows-libs.sh builds from Debian's source packages into its cache; the folder's name
# is the hash of that recipe, so a changed recipe is never mixed up with an old build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KALOTTA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KALOTTA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALOTTA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KALOTTA_MINGW}-windres)
set(CMAKE_AR ${KALOTTA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KALOTTA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

include(${CMAKE_CURRENT_LIST_DIR}/LibsCache.cmake)
kalotta_libs_cache_root(KALOTTA_WINDOWS_LIBS windows-libs KALOTTA_WINDOWS_LIBS_ROOT)
file(SHA256 ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-libs.sh KALOTTA_WINDOWS_LIBS_KEY)
string(SUBSTRING ${KALOTTA_WINDOWS_LIBS_KEY} 0 16 KALOTTA_WINDOWS_LIBS_KEY)
set(KALOTTA_WINDOWS_LIBS_PREFIX ${KALOTTA_WINDOWS_LIBS_ROOT}/${KALOTTA_WINDOWS_LIBS_KEY})

set(CMAKE_FIND_ROOT_PATH /usr/${KALOTTA_MINGW} ${KALOTTA_WINDOWS_LIBS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees the Windows libraries only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${KALOTTA_WINDOWS_LIBS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# One file that needs no DLL beside it: the C and C++ runtimes and winpthreads linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The unit tests run under Wine; CTest starts every Windows program through it, in the prefix
# WINEPREFIX names (scripts/test.sh makes a new one for each run), quiet, and without the .NET
# and HTML engines a new prefix would otherwise offer to install.
# Debian's Wine has no preloader that keeps its fixed addresses free: with addresses randomised,
# the heap of its loader lies anywhere in the gigabyte above the loader, now and then on the page
# Wine maps at 0x7ffe0000 for every program, which then ends at once with code 1, saying nothing
# under WINEDEBUG=-all ("failed to map the shared user data"). Unrandomised (setarch -R), the heap
# starts right after the loader, 48 MB below that page.
# (setarch is util-linux's, which every Debian system has.)
find_program(KALOTTA_WINE NAMES wine)
if(KALOTTA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= setarch -R ${KALOTTA_WINE})
endif()

# zstd: the embed tool packs the resources with it, the window layer unpacks them. Offered as
# the target Kalotta::zstd, found through two cache variables, KALOTTA_ZSTD_INCLUDE_DIR (the
# folder of zstd.h) and KALOTTA_ZSTD_LIBRARY (the library file), so that a toolchain that builds
# zstd itself (the Windows libraries of scripts/windows-libs.sh, found through the toolchain's
# search root, or a later one) points them at its own build. On Debian: libzstd-dev.
find_path(KALOTTA_ZSTD_INCLUDE_DIR zstd.h DOC "The folder of zstd.h")
find_library(KALOTTA_ZSTD_LIBRARY NAMES zstd DOC "The zstd library")
if(NOT KALOTTA_ZSTD_INCLUDE_DIR OR NOT KALOTTA_ZSTD_LIBRARY)
  message(FATAL_ERROR "zstd not found (KALOTTA_ZSTD_INCLUDE_DIR, KALOTTA_ZSTD_LIBRARY): "
                      "install libzstd-dev (bash scripts/setup.sh), for the Windows build its "
                      "libraries (bash scripts/setup.sh --windows)")
endif()
if(NOT TARGET Kalotta::zstd)
  add_library(Kalotta::zstd UNKNOWN IMPORTED GLOBAL)
  set_target_properties(Kalotta::zstd PROPERTIES IMPORTED_LOCATION ${KALOTTA_ZSTD_LIBRARY}
                                                 INTERFACE_INCLUDE_DIRECTORIES ${KALOTTA_ZSTD_INCLUDE_DIR})
endif()

# What a Windows build needs besides the toolchain (cmake/windows-toolchain.cmake): the check
# that its libraries are there, and the resource compiler.
if(DEFINED KALOTTA_WINDOWS_LIBS_PREFIX AND NOT EXISTS ${KALOTTA_WINDOWS_LIBS_PREFIX}/.complete)
  message(FATAL_ERROR "The Windows libraries are not built (${KALOTTA_WINDOWS_LIBS_PREFIX}): "
                      "run bash scripts/setup.sh --windows")
endif()
enable_language(RC)

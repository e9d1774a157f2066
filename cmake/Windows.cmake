# What a Windows build needs besides the toolchain (cmake/windows-toolchain.cmake): the check
# that its libraries are there, the resource compiler, and GoogleTest built from Debian's
# sources (there is no Windows build of it to find).
if(DEFINED KALOTTA_WINDOWS_LIBS_PREFIX AND NOT EXISTS ${KALOTTA_WINDOWS_LIBS_PREFIX}/.complete)
  message(FATAL_ERROR "The Windows libraries are not built (${KALOTTA_WINDOWS_LIBS_PREFIX}): "
                      "run bash scripts/setup.sh --windows")
endif()
enable_language(RC)

if(BUILD_TESTING)
  set(KALOTTA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
  if(NOT EXISTS ${KALOTTA_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources not found in ${KALOTTA_GOOGLETEST_SOURCE} (install googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # It names its targets GTest::gtest and GTest::gtest_main itself.
  add_subdirectory(${KALOTTA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  # The tests are listed when CTest runs them (under Wine), not at every build.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

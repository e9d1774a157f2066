# The tests of a Windows build: GoogleTest built from Debian's sources (there is no Windows
# build of it to find), the tests listed and run under Wine (the toolchain's emulator).
set(KALOTTA_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (Debian's googletest package)")
if(NOT EXISTS ${KALOTTA_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources not found in ${KALOTTA_GOOGLETEST_SOURCE} (install googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
# It names its targets GTest::gtest and GTest::gtest_main itself.
add_subdirectory(${KALOTTA_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# Its own sources are not ours to hold to our warnings.
foreach(t gtest gtest_main)
  target_compile_options(${t} PRIVATE -w)
endforeach()
# The tests are listed when CTest runs them (under Wine), not at every build, and a Wine start
# on a busy machine may take longer than the default five seconds.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
function(gtest_discover_tests)
  _gtest_discover_tests(${ARGV} DISCOVERY_TIMEOUT 120)
endfunction()

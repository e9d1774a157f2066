cmake_minimum_required(VERSION 3.25)
# A build with KALOTTA_SYSTEM_FONTS=ON: the fonts are not compiled in (the manifest holds the
# licence alone), the game names the system's font files instead, and the window layer's text
# tests measure and draw the same with them as with the embedded ones.
# cmake -DSOURCE_DIR=<sources> -DWORK=<scratch folder> -DJOBS=<n> -P check_system_fonts.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset dev -S ${SOURCE_DIR} -B ${WORK}/build -DKALOTTA_SYSTEM_FONTS=ON
          -DKALOTTA_BENCHMARKS=OFF
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring with KALOTTA_SYSTEM_FONTS=ON failed:\n${out}")
endif()
file(STRINGS ${WORK}/build/CMakeCache.txt regular REGEX "^KALOTTA_FONT_REGULAR:")
string(REGEX REPLACE "^[^=]*=" "" regular "${regular}")
file(STRINGS ${WORK}/build/src/platform/fonts.manifest fonts REGEX "^font ")
if(fonts)
  message(FATAL_ERROR "the fonts are still compiled in:\n${fonts}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target kalotta test_platform_canvas -j ${JOBS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building with KALOTTA_SYSTEM_FONTS=ON failed:\n${out}")
endif()
file(STRINGS ${WORK}/build/kalotta named REGEX "LiberationSans-Regular\\.ttf")
if(NOT named MATCHES "${regular}")
  message(FATAL_ERROR "the game does not name ${regular}")
endif()
execute_process(COMMAND ${WORK}/build/tests/platform/test_platform_canvas --gtest_filter=Text*
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "PASSED")
  message(FATAL_ERROR "the text tests with the system's fonts:\n${out}")
endif()
file(SIZE ${WORK}/build/kalotta size)
file(REMOVE_RECURSE ${WORK})
message(STATUS "built with the system's fonts (${regular}); the text tests pass; the game is ${size} bytes")

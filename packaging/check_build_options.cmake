cmake_minimum_required(VERSION 3.25)
# A build with the options a distribution may choose, KALOTTA_SYSTEM_FONTS=ON and
# KALOTTA_WAYLAND=OFF, where pkg-config finds no Wayland package at all: the fonts are not
# compiled in (the manifest holds the licence alone), the game names the system's font files
# instead and links no Wayland library, and the window layer's text tests measure and draw the
# same with the system's files as with the embedded ones.
# cmake -DSOURCE_DIR=<sources> -DWORK=<scratch folder> -DJOBS=<n> -P check_build_options.cmake
file(REMOVE_RECURSE ${WORK})
# pkg-config's folders as they are, less every Wayland package.
execute_process(COMMAND pkg-config --variable pc_path pkg-config OUTPUT_VARIABLE pc_path OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config names no folders")
endif()
file(MAKE_DIRECTORY ${WORK}/pkgconfig)
string(REPLACE ":" ";" pc_path "${pc_path}")
foreach(dir IN LISTS pc_path)
  file(GLOB pcs "${dir}/*.pc")
  foreach(pc IN LISTS pcs)
    get_filename_component(name "${pc}" NAME)
    if(NOT name MATCHES "^wayland" AND NOT EXISTS ${WORK}/pkgconfig/${name})
      file(CREATE_LINK "${pc}" ${WORK}/pkgconfig/${name} SYMBOLIC)
    endif()
  endforeach()
endforeach()
set(ENV{PKG_CONFIG_LIBDIR} ${WORK}/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset dev -S ${SOURCE_DIR} -B ${WORK}/build -DKALOTTA_SYSTEM_FONTS=ON
          -DKALOTTA_WAYLAND=OFF -DKALOTTA_BENCHMARKS=OFF
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring with KALOTTA_SYSTEM_FONTS=ON and KALOTTA_WAYLAND=OFF, without Wayland, failed:\n${out}")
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
execute_process(COMMAND readelf -d ${WORK}/build/kalotta OUTPUT_VARIABLE dynamic)
if(dynamic MATCHES "libwayland")
  message(FATAL_ERROR "the game without KALOTTA_WAYLAND links a Wayland library:\n${dynamic}")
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
message(STATUS "built without Wayland and with the system's fonts (${regular}); the text tests pass; the game is ${size} bytes")

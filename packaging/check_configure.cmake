cmake_minimum_required(VERSION 3.25)
# Configures the sources the way a distribution builds the game alone: no tests, where neither
# GoogleTest nor Google Benchmark may be found, and the fonts and their licence taken from
# paths of the packager's choosing (here copies in a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/fonts)
file(COPY ${FONT_REGULAR} ${FONT_BOLD} ${FONT_LICENSE} DESTINATION ${WORK}/fonts)
get_filename_component(regular ${FONT_REGULAR} NAME)
get_filename_component(bold ${FONT_BOLD} NAME)
get_filename_component(licence ${FONT_LICENSE} NAME)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK}/build -DBUILD_TESTING=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DKALOTTA_FONT_REGULAR=${WORK}/fonts/${regular} -DKALOTTA_FONT_BOLD=${WORK}/fonts/${bold}
          -DKALOTTA_FONT_LICENSE=${WORK}/fonts/${licence}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring without tests failed:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N --test-dir ${WORK}/build OUTPUT_VARIABLE tests)
if(NOT tests MATCHES "Total Tests: 0")
  message(FATAL_ERROR "BUILD_TESTING=OFF still defines tests:\n${tests}")
endif()
file(READ ${WORK}/build/src/platform/fonts.manifest manifest)
foreach(f ${regular} ${bold} ${licence})
  if(NOT manifest MATCHES "${WORK}/fonts/${f}")
    message(FATAL_ERROR "the fonts manifest does not use ${WORK}/fonts/${f}:\n${manifest}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "configured without tests, with the packager's fonts")

cmake_minimum_required(VERSION 3.25)
# Builds the game the way scripts/play.sh does (the dev preset without tests, the game target
# alone) and the way a distribution builds it (no GoogleTest or Google Benchmark to be found,
# the fonts and their licence from paths of the packager's choosing, here copies in a scratch
# folder); then the README's install must work from that build, and the game must be hardened.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/fonts)
file(COPY ${FONT_REGULAR} ${FONT_BOLD} ${FONT_LICENSE} DESTINATION ${WORK}/fonts)
get_filename_component(regular ${FONT_REGULAR} NAME)
get_filename_component(bold ${FONT_BOLD} NAME)
get_filename_component(licence ${FONT_LICENSE} NAME)
# The builder's own flags would turn the default hardening off.
unset(ENV{CFLAGS})
unset(ENV{CXXFLAGS})
unset(ENV{LDFLAGS})
execute_process(
  COMMAND ${CMAKE_COMMAND} --preset dev -S ${SOURCE_DIR} -B ${WORK}/build -DBUILD_TESTING=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DKALOTTA_FONT_REGULAR=${WORK}/fonts/${regular} -DKALOTTA_FONT_BOLD=${WORK}/fonts/${bold}
          -DKALOTTA_FONT_LICENSE=${WORK}/fonts/${licence}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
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

execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build --target kalotta -j ${JOBS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the game target failed:\n${out}")
endif()
# Every file an install rule takes was made by building the game.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install after building the game target failed:\n${out}")
endif()

# The distribution's check of the hardening. Its control-flow check is left out: Debian 12's C
# start files (crt1.o, crti.o) carry no CET marks, so no program linked here gets the mark
# (hardening-check /usr/bin/xdotool says the same); the game's own objects are checked instead.
find_program(HARDENING_CHECK hardening-check)
if(NOT HARDENING_CHECK)
  message(FATAL_ERROR "hardening-check is not installed (bash scripts/setup.sh)")
endif()
execute_process(COMMAND ${HARDENING_CHECK} --nocfprotection ${WORK}/build/kalotta
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game is not hardened:\n${out}")
endif()
message(STATUS "${out}")
if(CMAKE_HOST_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  file(GLOB_RECURSE objects ${WORK}/build/src/startup/*.o)
  list(GET objects 0 object)
  execute_process(COMMAND readelf -n ${object} OUTPUT_VARIABLE notes)
  if(NOT notes MATCHES "IBT")
    message(FATAL_ERROR "${object} was compiled without -fcf-protection:\n${notes}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "built the game target without tests, with the packager's fonts; installed it; hardened")

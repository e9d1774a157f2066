cmake_minimum_required(VERSION 3.25)
# Installs the build into PREFIX and validates what a desktop, a packager and man read from it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(files bin/kalotta ${INSTALL_DIR}/kalotta ${INSTALL_DIR}/KT_INFO.pdf ${INSTALL_DIR}/kalotta.installed
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
          ${MAN_DIR}/man6/kalotta.6.gz ${MAN_DIR}/en/man6/kalotta.6.gz
          ${DOC_DIR}/LICENSE ${DOC_DIR}/OFL-1.1.txt ${DOC_DIR}/copyright ${DOC_DIR}/NEWS
          ${DOC_DIR}/changelog.gz)
foreach(size 16 32 48 256)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
# Every file is in place and in the install manifest, so that a packager or an uninstall
# script that goes by the manifest misses none.
file(STRINGS ${BUILD_DIR}/install_manifest.txt manifest)
foreach(f IN LISTS files)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
  if(NOT "${PREFIX}/${f}" IN_LIST manifest)
    message(FATAL_ERROR "not in install_manifest.txt: ${f}")
  endif()
endforeach()
if(NOT IS_SYMLINK ${PREFIX}/bin/kalotta)
  message(FATAL_ERROR "bin/kalotta is not a link to the game")
endif()
file(REAL_PATH ${PREFIX}/bin/kalotta real)
file(REAL_PATH ${PREFIX}/${INSTALL_DIR}/kalotta expected)
if(NOT real STREQUAL expected)
  message(FATAL_ERROR "bin/kalotta points to ${real}, not ${expected}")
endif()
file(READ ${PREFIX}/${DOC_DIR}/LICENSE gpl)
file(READ ${PREFIX}/${DOC_DIR}/OFL-1.1.txt ofl)
if(NOT gpl MATCHES "GNU GENERAL PUBLIC LICENSE[ \n]+Version 3" OR NOT ofl MATCHES "SIL OPEN FONT LICENSE Version 1.1")
  message(FATAL_ERROR "the licence texts in ${DOC_DIR} are not the GPL 3 and the OFL 1.1")
endif()

execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
# --pedantic: also the hints a software centre shows as shortcomings.
execute_process(COMMAND appstreamcli validate --no-net --pedantic --explain ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "\n[EWIP]: ")
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
# The man pages format without a warning from groff.
foreach(page ${MAN_DIR}/man6/kalotta.6.gz ${MAN_DIR}/en/man6/kalotta.6.gz)
  execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z ${PREFIX}/${page}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "man ${page}: ${out}")
  endif()
endforeach()
message(STATUS "installed files valid")

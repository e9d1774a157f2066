cmake_minimum_required(VERSION 3.25)
# Installs the build into PREFIX and validates what a desktop, a packager and man read from it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

set(files bin/kalotta share/kalotta/KT_INFO.pdf share/kalotta/kalotta.installed
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
          share/man/man6/kalotta.6.gz share/man/de/man6/kalotta.6.gz
          share/doc/kalotta/OFL-1.1.txt share/doc/kalotta/NEWS)
foreach(size 16 32 48 64 128 256)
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
# The command is the game itself, not a link (a package would count a link's target twice).
if(IS_SYMLINK ${PREFIX}/bin/kalotta)
  message(FATAL_ERROR "bin/kalotta is a link, not the game")
endif()
file(READ ${PREFIX}/share/doc/kalotta/OFL-1.1.txt ofl)
if(NOT ofl MATCHES "SIL OPEN FONT LICENSE Version 1.1")
  message(FATAL_ERROR "the fonts' licence in share/doc/kalotta is not the OFL 1.1")
endif()
# The Debian-only documents are the CPack package's alone: a distribution's build that installs
# them too would clash with its own.
foreach(f LICENSE copyright changelog.gz)
  if(EXISTS ${PREFIX}/share/doc/kalotta/${f})
    message(FATAL_ERROR "cmake --install puts the Debian-only ${f} into share/doc/kalotta")
  endif()
endforeach()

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
# The man pages format without a warning from groff; English is the C locale's page.
foreach(page share/man/man6/kalotta.6.gz share/man/de/man6/kalotta.6.gz)
  execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z ${PREFIX}/${page}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "man ${page}: ${out}")
  endif()
endforeach()
foreach(lang_page "DESCRIPTION|share/man/man6/kalotta.6.gz" "BESCHREIBUNG|share/man/de/man6/kalotta.6.gz")
  string(REPLACE "|" ";" lang_page "${lang_page}")
  list(GET lang_page 0 heading)
  list(GET lang_page 1 page)
  execute_process(COMMAND man -E UTF-8 -l ${PREFIX}/${page} OUTPUT_VARIABLE text ERROR_QUIET)
  if(NOT text MATCHES "\n${heading}\n")
    message(FATAL_ERROR "${page} is not the page in its language:\n${text}")
  endif()
endforeach()
message(STATUS "installed files valid")

cmake_minimum_required(VERSION 3.25)
# Installs the build into the scratch folder STAGE as a packager does (DESTDIR, the configured
# prefix and install folders: BINDIR, DATADIR, MANDIR and DOCDIR are the build's
# CMAKE_INSTALL_FULL_* folders) and validates what a desktop, a packager and man read from it.
file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR}
                RESULT_VARIABLE rc OUTPUT_QUIET)
unset(ENV{DESTDIR})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
# Paths below are relative to the stage's root.
foreach(dir BINDIR DATADIR MANDIR DOCDIR)
  string(REGEX REPLACE "^/+" "" ${dir} "${${dir}}")
endforeach()

set(files ${BINDIR}/kalotta ${DATADIR}/kalotta/KT_INFO.pdf ${DATADIR}/kalotta/kalotta.installed
          ${DATADIR}/applications/${APP_ID}.desktop ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
          ${MANDIR}/man6/kalotta.6.gz ${MANDIR}/de/man6/kalotta.6.gz
          ${DOCDIR}/OFL-1.1.txt ${DOCDIR}/NEWS)
foreach(size 16 32 48 64 128 256)
  list(APPEND files ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(APPEND files ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg)
# Every file is in place and in the install manifest, so that a packager or an uninstall
# script that goes by the manifest misses none.
file(STRINGS ${BUILD_DIR}/install_manifest.txt manifest)
foreach(f IN LISTS files)
  if(NOT EXISTS ${STAGE}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
  if(NOT "/${f}" IN_LIST manifest) # the installed path, without DESTDIR
    message(FATAL_ERROR "not in install_manifest.txt: ${f}")
  endif()
endforeach()
# The command is the game itself, not a link (a package would count a link's target twice).
if(IS_SYMLINK ${STAGE}/${BINDIR}/kalotta)
  message(FATAL_ERROR "${BINDIR}/kalotta is a link, not the game")
endif()
file(READ ${STAGE}/${DOCDIR}/OFL-1.1.txt ofl)
if(NOT ofl MATCHES "SIL OPEN FONT LICENSE Version 1.1")
  message(FATAL_ERROR "the fonts' licence in ${DOCDIR} is not the OFL 1.1")
endif()
# The Debian-only documents are the CPack package's alone: a distribution's build that installs
# them too would clash with its own.
foreach(f LICENSE copyright changelog.gz)
  if(EXISTS ${STAGE}/${DOCDIR}/${f})
    message(FATAL_ERROR "cmake --install puts the Debian-only ${f} into ${DOCDIR}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate ${STAGE}/${DATADIR}/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
# --pedantic: also the hints a software centre shows as shortcomings.
execute_process(COMMAND appstreamcli validate --no-net --pedantic --explain ${STAGE}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "\n[EWIP]: ")
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
# The man pages format without a warning from groff; English is the C locale's page.
foreach(page ${MANDIR}/man6/kalotta.6.gz ${MANDIR}/de/man6/kalotta.6.gz)
  execute_process(COMMAND man --warnings -E UTF-8 -l -Tutf8 -Z ${STAGE}/${page}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "man ${page}: ${out}")
  endif()
endforeach()
foreach(lang_page "DESCRIPTION|${MANDIR}/man6/kalotta.6.gz" "BESCHREIBUNG|${MANDIR}/de/man6/kalotta.6.gz")
  string(REPLACE "|" ";" lang_page "${lang_page}")
  list(GET lang_page 0 heading)
  list(GET lang_page 1 page)
  execute_process(COMMAND man -E UTF-8 -l ${STAGE}/${page} OUTPUT_VARIABLE text ERROR_QUIET)
  if(NOT text MATCHES "\n${heading}\n")
    message(FATAL_ERROR "${page} is not the page in its language:\n${text}")
  endif()
endforeach()
message(STATUS "installed files valid")

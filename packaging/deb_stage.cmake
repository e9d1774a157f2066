# Runs in cpack after the installation into the package's staging folder.
# - Debian's games keep their command in /usr/games: the game moves there unless the build put
#   it there already (-DCMAKE_INSTALL_BINDIR=games). Both folders lie one level below /usr, so
#   the game finds its data folder (../share/kalotta) from either.
# - The Debian-only documents join the others: the copyright file, the Debian changelog and the
#   GPL's text (a distribution's own build installs the first two itself).
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT CPACK_KALOTTA_BINDIR STREQUAL "games")
  set(command "${usr}/${CPACK_KALOTTA_BINDIR}/kalotta")
  if(NOT EXISTS "${command}" OR IS_SYMLINK "${command}")
    message(FATAL_ERROR "no command ${command} to move to games/")
  endif()
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${command}" "${usr}/games/kalotta")
  file(GLOB rest "${usr}/${CPACK_KALOTTA_BINDIR}/*")
  if(NOT rest)
    file(REMOVE_RECURSE "${usr}/${CPACK_KALOTTA_BINDIR}")
  endif()
endif()
file(COPY ${CPACK_KALOTTA_DEBIAN_DOCS} DESTINATION "${usr}/${CPACK_KALOTTA_DOCDIR}")

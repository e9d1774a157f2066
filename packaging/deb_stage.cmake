# Runs in cpack after the installation into the package's staging folder: Debian's games keep
# their command in /usr/games, not /usr/bin. The link's target (../lib/kalotta/kalotta) is the
# same from either folder.
set(usr "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_SYMLINK "${usr}/bin/kalotta")
  message(FATAL_ERROR "no link ${usr}/bin/kalotta to move to games/")
endif()
file(MAKE_DIRECTORY "${usr}/games")
file(RENAME "${usr}/bin/kalotta" "${usr}/games/kalotta")
file(GLOB rest "${usr}/bin/*")
if(NOT rest)
  file(REMOVE_RECURSE "${usr}/bin")
endif()

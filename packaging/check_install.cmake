# Installs the build into PREFIX and validates what a desktop reads from it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()

foreach(f bin/kalotta ${INSTALL_DIR}/kalotta ${INSTALL_DIR}/KT_INFO.pdf
          share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml
          share/icons/hicolor/16x16/apps/kalotta.png share/icons/hicolor/32x32/apps/kalotta.png
          share/icons/hicolor/48x48/apps/kalotta.png share/icons/hicolor/256x256/apps/kalotta.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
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

execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/${APP_ID}.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
execute_process(COMMAND appstreamcli validate --no-net --explain ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
message(STATUS "installed files valid")

# The asset generator (kalotta_assetgen) and the embed tool (kalotta_embed) run during the build,
# so they are programs of the build machine. A native build makes them and exports them in
# KalottaHostTools.cmake in its build folder. A cross build imports them, either from
# KALOTTA_HOST_TOOLS (that file, or a native build folder holding it: a Debian cross build
# passes its native build) or, when that is not set, from a native build of the tools alone
# that it makes in its own build folder (host-tools/) and keeps up to date.
set(KALOTTA_HOST_TOOLS "" CACHE PATH
    "Cross builds: KalottaHostTools.cmake of a native build, or its build folder (empty: build the tools here)")
set(KALOTTA_HOST_TOOL_NAMES kalotta_embed kalotta_assetgen)

if(NOT CMAKE_CROSSCOMPILING)
  add_subdirectory(tools)
  add_subdirectory(src/assets/gen)
  export(TARGETS ${KALOTTA_HOST_TOOL_NAMES} FILE ${CMAKE_BINARY_DIR}/KalottaHostTools.cmake)
elseif(KALOTTA_HOST_TOOLS)
  set(file ${KALOTTA_HOST_TOOLS})
  if(IS_DIRECTORY ${file})
    set(file ${file}/KalottaHostTools.cmake)
  endif()
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "KALOTTA_HOST_TOOLS: ${file} does not exist (configure a native build first)")
  endif()
  include(${file})
  foreach(tool ${KALOTTA_HOST_TOOL_NAMES})
    if(NOT TARGET ${tool})
      message(FATAL_ERROR "KALOTTA_HOST_TOOLS: ${file} does not define ${tool}")
    endif()
  endforeach()
  # Build them with `cmake --build <native build> --target kalotta_embed kalotta_assetgen`.
  message(STATUS "Host tools from ${file}")
else()
  include(ExternalProject)
  set(host ${CMAKE_BINARY_DIR}/host-tools)
  set(host_programs ${host}/tools/embed/kalotta_embed ${host}/src/assets/gen/kalotta_assetgen)
  # Built with the build machine's own compiler and libraries: the cross toolchain stays out.
  ExternalProject_Add(kalotta_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host}
    PREFIX ${CMAKE_BINARY_DIR}/host-tools-steps
    CMAKE_ARGS -DKALOTTA_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
               -DKALOTTA_FONT_REGULAR=${KALOTTA_FONT_REGULAR} -DKALOTTA_FONT_BOLD=${KALOTTA_FONT_BOLD}
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host} --target ${KALOTTA_HOST_TOOL_NAMES}
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${host_programs}
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  foreach(tool program IN ZIP_LISTS KALOTTA_HOST_TOOL_NAMES host_programs)
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${program})
    add_dependencies(${tool} kalotta_host_tools)
  endforeach()
endif()

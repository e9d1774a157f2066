# kalotta_layer(<target> <folder> [<file>...])
#
# Gives <target> an include root that holds its own folder of src/ alone (<folder>, for example
# "flow" or "platform/os"; with it the few single headers of src/ it shares, if any), as links in
# the build tree: #include "flow/clock.h" works, an include of any other folder does not. What else the target may include comes with the libraries it
# links, each with its own root, so a target sees exactly its own folder and the layers below it
# (docs/ARCHITECTURE.md). The root is public (interface for header-only targets): whoever links
# the target may include its headers.
function(kalotta_layer target)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  foreach(path ${ARGN})
    set(link "${root}/${path}")
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${link}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${path}" "${link}" SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

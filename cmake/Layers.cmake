# kalotta_layer(<target> <path>...)
#
# Gives <target> an include root that holds only the given paths of src/ (a folder such as
# "flow" or "platform/sdl", or single files such as "platform/geometry.h"), as links in the
# build tree: #include "flow/clock.h" works, an include of anything else does not. What else
# the target may include comes with the libraries it links, each with its own root, so a target
# sees exactly its own folder and the layers below it (docs/ARCHITECTURE.md). The root is
# public (interface for header-only targets): whoever links the target may include its headers.
function(kalotta_layer target)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  foreach(path ${ARGN})
    set(link "${root}/${path}")
    # A folder linked whole by an earlier configuration would show all of it: the link goes,
    # the folder is made of the paths given now.
    string(REPLACE "/" ";" steps "${path}")
    list(POP_BACK steps)
    set(at "${root}")
    foreach(step ${steps})
      set(at "${at}/${step}")
      if(IS_SYMLINK "${at}")
        file(REMOVE "${at}")
      endif()
    endforeach()
    get_filename_component(parent "${link}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${link}" AND NOT IS_SYMLINK "${link}")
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

# kalotta_headers(<variable> <folder>)
#
# The headers directly in <folder> of src/ (not in its subfolders), as paths for kalotta_layer:
# a folder whose subfolders are layers of their own (platform/ and its backends) is given
# file by file.
function(kalotta_headers variable folder)
  file(GLOB headers RELATIVE "${PROJECT_SOURCE_DIR}/src" CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
  set(${variable} ${headers} PARENT_SCOPE)
endfunction()

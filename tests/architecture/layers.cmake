cmake_minimum_required(VERSION 3.25)
# The layer rules of docs/ARCHITECTURE.md, checked on every file of src/: a folder includes only
# itself and the folders below it, the window layer's core none of its backends, and only the
# operating-system layer (platform/os) and the window backends include the system's or the
# desktop's headers. Run with -DSOURCES=<a src folder>; fails with the list of what breaks a rule.

# folder | what its files may include ("folder/..." or a single header), itself first
set(layers
  "text|text"
  "rules|rules"
  "platform/os|platform/os,platform/geometry.h"
  "platform|platform"
  "controls|controls,platform"
  "flow|flow,rules,text,platform"
  "assets|assets,platform,text"
  "window|window,flow,controls,rules,platform,text"
  "messages|messages,window/message_host.h,window/message_windows.h,window/make_controls.h,window/paint.h,window/pointers.h,flow,rules,platform,text"
  "startup|startup,messages,window,flow,controls,rules,platform,text,assets")
# The window layer's backends: above its core, beside each other (none includes another); the
# program's entry (startup) picks one, the demonstration shows the SDL one.
set(backends platform/sdl platform/headless platform/wayland platform/web platform/demo)
set(backend_users "startup|*" "platform/demo|platform/sdl")
# What the desktop backends share, above the core and below them: the sound output and the
# shared-memory pictures of a Wayland surface.
set(shared platform/sound platform/shm)
# Where the system's and the desktop's headers may be included.
set(system_places platform/os platform/sdl platform/wayland platform/web platform/sound platform/shm)
set(system_headers "^(unistd|fcntl|dlfcn|pwd|poll|spawn|signal|pthread|errno|windows|winsock2|ws2tcpip|shellapi|shlobj|shlwapi|mmsystem|objbase|knownfolders|io|direct|emscripten)\\.h$|^(sys|arpa|netinet|X11|wayland|SDL2|emscripten)/|^SDL|^wayland-")

file(GLOB_RECURSE files RELATIVE ${SOURCES} ${SOURCES}/*.h ${SOURCES}/*.hpp ${SOURCES}/*.cpp ${SOURCES}/*.c)
if(NOT files)
  message(FATAL_ERROR "no sources in ${SOURCES}")
endif()

set(bad "")
foreach(f ${files})
  # The layer of the file: the longest folder of the table that holds it.
  set(layer "")
  set(allowed "")
  foreach(entry ${layers})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 folder)
    string(LENGTH "${folder}" n)
    string(LENGTH "${layer}" have)
    if(f MATCHES "^${folder}/" AND n GREATER have)
      set(layer "${folder}")
      list(GET parts 1 may)
      string(REPLACE "," ";" allowed "${may}")
    endif()
  endforeach()
  if(NOT layer)
    list(APPEND bad "${f}: in no layer of the table")
    continue()
  endif()
  # The backend or shared piece the file is in, if any.
  set(own "")
  foreach(b ${backends} ${shared})
    if(f MATCHES "^${b}/")
      set(own "${b}")
    endif()
  endforeach()
  # The backends it may include besides its own: all (the entry), or the one it shows.
  set(may_use "")
  foreach(entry ${backend_users})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 user)
    if(f MATCHES "^${user}/")
      list(GET parts 1 may_use)
    endif()
  endforeach()
  set(may_call_system FALSE)
  foreach(p ${system_places})
    if(f MATCHES "^${p}/")
      set(may_call_system TRUE)
    endif()
  endforeach()

  file(STRINGS ${SOURCES}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(l ${lines})
    if(l MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(h "${CMAKE_MATCH_1}")
      if(NOT h MATCHES "/")
        continue() # a file of its own folder (the asset generator's)
      endif()
      set(ok FALSE)
      foreach(a ${allowed})
        if(h STREQUAL a OR h MATCHES "^${a}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(ok AND NOT may_use STREQUAL "*")
        foreach(b ${backends} ${shared})
          if(h MATCHES "^${b}/" AND NOT b STREQUAL own AND NOT b STREQUAL may_use)
            # A shared piece serves the backends; a backend serves only its users.
            list(FIND shared "${b}" is_shared)
            list(FIND backends "${own}" own_is_backend)
            if(is_shared LESS 0 OR own_is_backend LESS 0)
              set(ok FALSE)
            endif()
          endif()
        endforeach()
      endif()
      if(NOT ok)
        list(APPEND bad "${f}: \"${h}\" runs upward or sideways")
      endif()
    elseif(l MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
      set(h "${CMAKE_MATCH_1}")
      if(h MATCHES "${system_headers}" AND NOT may_call_system)
        list(APPEND bad "${f}: <${h}> calls the system outside platform/os and the backends")
      endif()
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "layer rules broken:\n  ${text}")
endif()

cmake_minimum_required(VERSION 3.25)
# The game flow calls the operating system only through platform/os: none of its files includes
# a system header (a C header such as <unistd.h> or <sys/stat.h>, or a folder of headers), nor
# the C++ library's parts that reach the system themselves (files, the environment, threads,
# signals). Run with -DSOURCES=<the flow folder>.
file(GLOB files ${SOURCES}/*.h ${SOURCES}/*.cpp)
if(NOT files)
  message(FATAL_ERROR "no sources in ${SOURCES}")
endif()
set(reaching filesystem fstream cstdlib csignal thread)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(l ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*" "\\1" h "${l}")
    if(h MATCHES "[./]" OR h IN_LIST reaching)
      list(APPEND bad "${f}: <${h}>")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "system headers in the game flow (use platform/os):\n  ${text}")
endif()

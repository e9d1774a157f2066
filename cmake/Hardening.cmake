# The hardening a distribution gives its packages, for every optimised build of the game:
# stack protector, fortified C library calls, stack clash and control-flow protection, a
# position-independent executable with read-only relocations bound at start.
#   KALOTTA_HARDENING=AUTO (default): on, unless the builder brings compiler flags of their own
#   (CMAKE_C_FLAGS, CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS, which CMake fills from the
#   environment's CFLAGS, CXXFLAGS and LDFLAGS at the first configure): a distribution's build
#   then has its own set, and the two must not fight.
#   ON / OFF: always / never.
# Debug builds stay unhardened (fortify needs the optimiser), and so does the sanitizer build.
# The browser build too: WebAssembly keeps return addresses and code out of the program's
# memory, and Emscripten's C library has neither the stack protector's guard nor fortified calls.
set(KALOTTA_HARDENING AUTO CACHE STRING "Harden optimised builds: AUTO (unless own compiler flags are given), ON, OFF")
set_property(CACHE KALOTTA_HARDENING PROPERTY STRINGS AUTO ON OFF)

set(harden ${KALOTTA_HARDENING})
if(harden STREQUAL "AUTO")
  if(CMAKE_C_FLAGS OR CMAKE_CXX_FLAGS OR CMAKE_EXE_LINKER_FLAGS)
    set(harden OFF)
    message(STATUS "Hardening: left to the compiler flags given")
  else()
    set(harden ON)
  endif()
endif()
if(KALOTTA_SANITIZE OR EMSCRIPTEN)
  set(harden OFF)
endif()

if(harden)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  # A compiler that defines its own fortify level would warn about a second definition.
  set(fortify -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2)
  if(WIN32)
    # MinGW: the protector and the fortified calls come from libssp. The PE image is already
    # relocatable, with a non-executable stack and high-entropy addresses (the linker's
    # defaults); stack probing is Windows' own, and ELF's relocation flags do not exist there.
    add_compile_options("$<${optimised}:-fstack-protector-strong;${fortify}>")
    add_link_options("$<${optimised}:-lssp>")
  else()
    # Stack clash and control-flow protection exist for some processors only (-fcf-protection
    # for x86's CET).
    include(CheckCXXCompilerFlag)
    set(flags -fstack-protector-strong ${fortify})
    foreach(flag -fstack-clash-protection -fcf-protection)
      string(MAKE_C_IDENTIFIER "KALOTTA_HAS${flag}" has)
      check_cxx_compiler_flag(${flag} ${has})
      if(${has})
        list(APPEND flags ${flag})
      endif()
    endforeach()
    add_compile_options("$<${optimised}:${flags}>")
    add_link_options("$<${optimised}:LINKER:-z,relro,-z,now>")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES C CXX)
  endif()
  message(STATUS "Hardening: on for the optimised build types")
endif()
unset(harden)

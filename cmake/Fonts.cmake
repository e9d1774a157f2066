# The fonts every text of the game is drawn with (Liberation Sans, regular and bold) and their
# licence, compiled into the executable. Found through fontconfig unless set:
#   -DKALOTTA_FONT_REGULAR=/path/LiberationSans-Regular.ttf -DKALOTTA_FONT_BOLD=...
#   -DKALOTTA_FONT_LICENSE=/path/to/the/font/licence
# With -DKALOTTA_SYSTEM_FONTS=ON the game reads the two font files from those paths at run time
# instead (the package then depends on the fonts' package; the licence stays compiled in).
option(KALOTTA_SYSTEM_FONTS "Load Liberation Sans from the system's font files at run time instead of compiling it in" OFF)
find_program(KALOTTA_FC_LIST fc-list DOC "fontconfig's fc-list, used to find Liberation Sans")
mark_as_advanced(KALOTTA_FC_LIST)

# kalotta_find_font(<variable> <style>): a Liberation Sans file of that style.
function(kalotta_find_font var style)
  if(${var})
    return()
  endif()
  set(found "")
  if(KALOTTA_FC_LIST)
    execute_process(COMMAND ${KALOTTA_FC_LIST} -f "%{file}\\n" "Liberation Sans:style=${style}"
                    OUTPUT_VARIABLE files ERROR_QUIET)
    string(REPLACE "\n" ";" files "${files}")
    list(FILTER files EXCLUDE REGEX "^$")
    list(SORT files)
    # Version 2 of the fonts where both are installed: its metrics are the ones the layout was
    # made with.
    set(preferred ${files})
    list(FILTER preferred INCLUDE REGEX "liberation2")
    if(preferred)
      list(GET preferred 0 found)
    elseif(files)
      list(GET files 0 found)
    endif()
  endif()
  if(NOT found)
    message(FATAL_ERROR "Liberation Sans ${style} not found (install fonts-liberation2, or set ${var} "
                        "to the font file)")
  endif()
  set(${var} "${found}" CACHE FILEPATH "Liberation Sans ${style}, compiled into the game" FORCE)
endfunction()

set(KALOTTA_FONT_REGULAR "" CACHE FILEPATH "Liberation Sans Regular, compiled into the game (empty: ask fontconfig)")
set(KALOTTA_FONT_BOLD "" CACHE FILEPATH "Liberation Sans Bold, compiled into the game (empty: ask fontconfig)")
kalotta_find_font(KALOTTA_FONT_REGULAR Regular)
kalotta_find_font(KALOTTA_FONT_BOLD Bold)
set(KALOTTA_FONT_LICENSE ${PROJECT_SOURCE_DIR}/LICENSES/OFL-1.1.txt CACHE FILEPATH
    "Licence of the fonts, compiled into the game and installed beside the game's own")

foreach(file IN ITEMS KALOTTA_FONT_REGULAR KALOTTA_FONT_BOLD KALOTTA_FONT_LICENSE)
  if(NOT EXISTS "${${file}}")
    message(FATAL_ERROR "${file}: no file ${${file}}")
  endif()
  # The resource manifest separates its fields by blanks.
  if("${${file}}" MATCHES "[ \t]")
    message(FATAL_ERROR "${file}: a path without blanks, please (${${file}})")
  endif()
endforeach()
message(STATUS "Fonts: ${KALOTTA_FONT_REGULAR}, ${KALOTTA_FONT_BOLD}")

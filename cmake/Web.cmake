# What the browser build needs besides the toolchain (cmake/web-toolchain.cmake): the check that
# its libraries are there, and how the game becomes a page.
if(DEFINED KALOTTA_WEB_LIBS_PREFIX AND NOT EXISTS ${KALOTTA_WEB_LIBS_PREFIX}/.complete)
  message(FATAL_ERROR "The web libraries are not built (${KALOTTA_WEB_LIBS_PREFIX}): "
                      "run bash scripts/setup.sh --web")
endif()

# kalotta_web_page(<target>): the executable as <name>.html (our own page), <name>.js and
# <name>.wasm in its output folder. Single-threaded, so that any static server can serve it
# (threads would need cross-origin isolation headers); every asset is compiled in already.
function(kalotta_web_page target)
  set(page ${PROJECT_SOURCE_DIR}/packaging/web/page.html)
  set(funcs ${PROJECT_SOURCE_DIR}/packaging/web/library-funcs.rsp)
  set_target_properties(${target} PROPERTIES SUFFIX .html)
  target_link_options(${target} PRIVATE
    # The game blocks in its waits and pumps events inside handlers; Asyncify lets those waits
    # return to the browser and resume.
    -sASYNCIFY
    -sALLOW_MEMORY_GROWTH=1
    # Emscripten's HTML minifier fails on any page at -O1 and above; ours is small anyway.
    "SHELL:--shell-file ${page}" -sMINIFY_HTML=0
    # SDL's JavaScript helpers it calls but does not declare; a file, because their names
    # begin with $, which the build tool's shell would expand.
    "@${funcs}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page} ${funcs})
endfunction()

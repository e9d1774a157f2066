# kalotta_embed(OUTPUT <file.cpp> FUNCTION <qualified::name> MANIFEST <manifest> [DEPENDS ...])
#
# Runs the embed tool at build time: every file the manifest lists ("TYPE NAME PATH" per line,
# PATH absolute or relative to the manifest's folder) ends up as a byte array in OUTPUT, and
# OUTPUT defines `std::span<const platform::Resource> <FUNCTION>()` returning the table.
# Add OUTPUT to a library's sources and link it with kalotta_platform. List under DEPENDS the
# targets or files that produce the listed files; the tool's depfile covers plain files.
function(kalotta_embed)
  cmake_parse_arguments(PARSE_ARGV 0 ARG "" "OUTPUT;FUNCTION;MANIFEST" "DEPENDS")
  if(NOT ARG_OUTPUT OR NOT ARG_FUNCTION OR NOT ARG_MANIFEST)
    message(FATAL_ERROR "kalotta_embed needs OUTPUT, FUNCTION and MANIFEST")
  endif()
  get_filename_component(output "${ARG_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(manifest "${ARG_MANIFEST}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E env ${KALOTTA_TOOL_ENV}
            $<TARGET_FILE:kalotta_embed> "${manifest}" "${output}" "${ARG_FUNCTION}" "${output}.d"
    DEPENDS kalotta_embed "${manifest}" ${ARG_DEPENDS}
    DEPFILE "${output}.d"
    COMMENT "Embedding resources of ${ARG_MANIFEST}"
    VERBATIM)
endfunction()

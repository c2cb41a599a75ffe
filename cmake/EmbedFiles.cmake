# tw_embed_files(TARGET target FUNCTION name FILES file...)
# Compiles the files' bytes into the target. The generated C++ defines, in namespace tw,
#   std::string_view name(std::string_view fileName);
# which gives the bytes of the embedded file of that base name, or an empty view when there
# is none. Declare it in a header of your own. The files are read again whenever they change.
set(TW_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files_script.cmake)

function(tw_embed_files)
  cmake_parse_arguments(ARG "" "TARGET;FUNCTION" "FILES" ${ARGN})
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${ARG_FUNCTION}.cpp)
  set(absolute_files)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(path ${file} ABSOLUTE)
    list(APPEND absolute_files ${path})
  endforeach()
  string(REPLACE ";" "|" joined "${absolute_files}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${ARG_FUNCTION}
            "-DFILES=${joined}" -P ${TW_EMBED_SCRIPT}
    DEPENDS ${absolute_files} ${TW_EMBED_SCRIPT}
    COMMENT "Embedding ${ARG_FUNCTION} files"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${output})
endfunction()

# embed_text(INPUT OUTPUT NAME): writes OUTPUT, a C++ source defining the char
# array NAME that holds the bytes of INPUT and a closing zero.  Bytes rather
# than a string literal, so that no length limit of literals and no character
# in the text matters.  It runs when CMake configures, and INPUT is made a
# dependency of the configuration, so an edited INPUT is embedded again at the
# next build; the file is only rewritten when its text changes.
function(embed_text input output name)
  file(READ "${input}" hex HEX)
  # Each byte as a character literal, '\xc3', so that bytes above 0x7f (UTF-8)
  # need no narrowing to char.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(REGEX REPLACE "(('\\\\x..',){16})" "\\1\n" bytes "${bytes}")
  file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${input}")
  file(WRITE "${output}.tmp"
       "// Generated from ${shown} by cmake/embed_text.cmake.\n"
       "extern const char ${name}[];\nconst char ${name}[] = {\n${bytes}0};\n")
  configure_file("${output}.tmp" "${output}" COPYONLY)
  file(REMOVE "${output}.tmp")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
endfunction()

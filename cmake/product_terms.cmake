# The product's terms, read from the Debian package's copyright file so
# that every package states them alike: QUADREL_COPYRIGHT, the notice of
# its "Files: *" paragraph ("Copyright 2026 Quadrel"), and
# QUADREL_TERMS_FILE, a text file with that notice and the first paragraph
# of its licence, in CR LF for Windows.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/debian/copyright copyright_lines)
set(terms "")
set(in_licence OFF)
foreach(line IN LISTS copyright_lines)
  if(NOT QUADREL_COPYRIGHT AND line MATCHES "^Copyright: (.+)$")
    set(QUADREL_COPYRIGHT "Copyright ${CMAKE_MATCH_1}")
  elseif(NOT terms AND line MATCHES "^License: ")
    set(in_licence ON)
  elseif(in_licence AND line MATCHES "^ (.+)$" AND NOT line STREQUAL " .")
    string(APPEND terms "${CMAKE_MATCH_1}\r\n")
  elseif(in_licence)
    break()
  endif()
endforeach()
if(NOT QUADREL_COPYRIGHT OR NOT terms)
  message(FATAL_ERROR "packaging/debian/copyright holds no Copyright or License paragraph")
endif()
set(QUADREL_TERMS_FILE ${PROJECT_BINARY_DIR}/LICENSE.txt)
file(WRITE ${QUADREL_TERMS_FILE} "${QUADREL_COPYRIGHT}\r\n\r\n${terms}")

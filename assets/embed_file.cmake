# cmake -DSYMBOL=LogoBmp -DINPUT=logo.bmp -DOUTPUT=LogoBmp.cpp -P embed_file.cmake
# Writes a source file defining assets::SYMBOL() as the bytes of INPUT.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "${INPUT}: the file is empty, there is nothing to embed")
endif()

set(lines "")
math(EXPR last "${digits} - 1")
foreach(start RANGE 0 ${last} 32)
  string(SUBSTRING "${hex}" ${start} 32 line)
  string(REGEX REPLACE "(..)" "0x\\1," line "${line}")
  string(APPEND lines "    ${line}\n")
endforeach()

get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new
"// Generated from assets/${name} by assets/embed_file.cmake.
#include \"assets/assets.h\"

namespace assets {
namespace {
constexpr std::uint8_t kBytes[] = {
${lines}};
}  // namespace

std::span<const std::uint8_t> ${SYMBOL}() { return kBytes; }
}  // namespace assets
")
file(RENAME ${OUTPUT}.new ${OUTPUT})

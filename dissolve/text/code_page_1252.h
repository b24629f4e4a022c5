// Windows code page 1252, the character set of raster faces for western
// text, which index their glyphs by its byte values rather than by Unicode.
#pragma once

namespace text {

// The byte of `code` in code page 1252; '?' for a character it lacks, as
// GDI writes one.
unsigned char CodePage1252Byte(char32_t code);

}  // namespace text

// The order in which the pixels of every 8 x 8 tile dissolve, read from the
// text file "PixelLst.TXT" beside the program.
//
// The file is a sequence of fields: a field ends at a comma or at the end of
// a line (CR LF, LF or CR), and blanks before a field are skipped, so one
// number per line and all numbers on one comma-separated line read the same.
// Each field counts by its first 5 characters only: its value is the decimal
// number those begin with (none gives 0; the decimal point is '.' in every
// locale), rounded half to even into a 16-bit signed integer. Only the first
// 64 fields are read; the rest of the file is ignored. No check is made that
// the values are distinct or lie within 1 to 64. An empty line is an empty
// field and reads 0; blanks at the very end of the file are no field.
//
// Reading streams: only the first 5 characters of the current field are
// kept, so a field or line of any length costs no memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dissolve/system/input_file.h"

inline constexpr int kPixelOrderLength = 64;
inline constexpr int kFieldWidth = 5;

// Entry i (1 to 64) is the pixel number that goes over at position i of the
// dissolve; entry 0 is never used.
using PixelOrderList = std::array<std::int16_t, kPixelOrderLength + 1>;

// A field as read: its first 5 characters, padded with blanks.
using FieldText = std::array<char, kFieldWidth>;

// Splits a byte stream into fields. Feed it chunks; it hands each completed
// field to the caller.
class FieldScanner {
public:
    // Consumes bytes from `data` until a field completes or the data runs out.
    // Returns the number of bytes consumed; `field` is set when one completed.
    std::size_t scan(std::string_view data, std::optional<FieldText>& field);
    // The field cut off by the end of the file, if anything but blanks began it.
    std::optional<FieldText> finish();

private:
    FieldText take_field();

    FieldText text_{};
    int length_ = 0;
    bool field_started_ = false;  // a non-blank seen since the last delimiter
    bool after_cr_ = false;       // a LF right after a CR ends no second line
};

// The value of a field, or nothing when it leaves the 16-bit signed range.
std::optional<std::int16_t> FieldValue(const FieldText& text);

// The path of the list in `program_folder`.
std::string PixelListPath(const std::string& program_folder);

// Opens the list for reading. Throws RuntimeError naming `path` and the
// reason when it cannot, or when it is not a regular file.
InputFile OpenPixelList(const std::string& path);

// Reads the first 64 fields from the open list, which stays open. Throws
// RuntimeError naming the file, the field and the reason when the file
// cannot be read, ends early, or holds a value outside the 16-bit range.
PixelOrderList ReadPixelOrder(InputFile& file);

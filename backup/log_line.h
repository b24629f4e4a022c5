// The line "Yes" appends to the backup log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dissolve/system/clock.h"

// What a column of the log is: a byte of 8-bit text (the encoding of the
// locale, or on Windows the system's code page, is 8-bit), or a character
// of UTF-8 text.
enum class TextColumns { Bytes, Utf8Characters };

// Places items in print zones: zones are 14 columns wide and start at
// columns 1, 15, 29, 43, ...; the first item starts at column 1 and each
// further item at the first zone start after the column where the item
// before it ended, the gap filled with blanks. An item that ends on a zone's
// last column is followed directly by the next one; an empty item still
// takes the zone it starts in.
std::string InPrintZones(const std::vector<std::string_view>& items, TextColumns columns);

// "Your last backup was on", the date, "at" and the time of day in print
// zones, ended by CR LF on every platform.
std::string BackupLogLine(std::string_view date_text, std::string_view time_text,
                          TextColumns columns);

// The line of a clock reading, its columns counted as its encoding has them.
std::string BackupLogLine(const ClockText& now);

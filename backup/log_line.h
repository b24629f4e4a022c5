// The line "Yes" appends to the backup log.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Places items in print zones: zones are 14 columns wide and start at
// columns 1, 15, 29, 43, ...; the first item starts at column 1 and each
// further item at the first zone start after the column where the item
// before it ended, the gap filled with blanks. An item that ends on a zone's
// last column is followed directly by the next one; an empty item still
// takes the zone it starts in. One byte is one column: the log is 8-bit text.
std::string InPrintZones(const std::vector<std::string_view>& items);

// "Your last backup was on", the date, "at" and the time of day in print
// zones, ended by CR LF on every platform.
std::string BackupLogLine(std::string_view date_text, std::string_view time_text);

#include "backup/log_line.h"

#include <algorithm>

namespace {

constexpr std::size_t kZoneWidth = 14;

// Columns are counted from 0 here: zone starts are the multiples of the
// width, and an item ending on 1-based column e is followed by the first
// multiple of the width at or after e.
std::size_t NextZoneStart(std::size_t item_start, std::size_t item_end) {
    std::size_t last_column = std::max(item_end, item_start + 1);
    return (last_column + kZoneWidth - 1) / kZoneWidth * kZoneWidth;
}

}  // namespace

std::string InPrintZones(const std::vector<std::string_view>& items) {
    std::string line;
    std::size_t item_start = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            item_start = NextZoneStart(item_start, line.size());
            line.resize(item_start, ' ');
        }
        line += items[i];
    }
    return line;
}

std::string BackupLogLine(std::string_view date_text, std::string_view time_text) {
    return InPrintZones({"Your last backup was on", date_text, "at", time_text}) + "\r\n";
}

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

std::size_t ColumnsOf(std::string_view text, TextColumns columns) {
    if (columns == TextColumns::Bytes) return text.size();
    // Every byte but the continuation bytes of UTF-8 starts a character.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string InPrintZones(const std::vector<std::string_view>& items, TextColumns columns) {
    std::string line;
    std::size_t item_start = 0;
    std::size_t line_columns = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            item_start = NextZoneStart(item_start, line_columns);
            line.append(item_start - line_columns, ' ');
            line_columns = item_start;
        }
        line += items[i];
        line_columns += ColumnsOf(items[i], columns);
    }
    return line;
}

std::string BackupLogLine(std::string_view date_text, std::string_view time_text,
                          TextColumns columns) {
    return InPrintZones({"Your last backup was on", date_text, "at", time_text}, columns) + "\r\n";
}

std::string BackupLogLine(const ClockText& now) {
    return BackupLogLine(now.date, now.time,
                         now.utf8 ? TextColumns::Utf8Characters : TextColumns::Bytes);
}

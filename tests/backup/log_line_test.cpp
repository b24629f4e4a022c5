/*
 * Checks the text of the log line and the rule that places its items. InPrintZones starts each
 * item at the next zone of 14 columns that the item before has not touched, and BackupLogLine puts
 * the sentence, the date, "at" and the time through the same layout and adds CR LF. TextColumns
 * decides whether a column is a byte or a UTF-8 character.
 */
#include "backup/log_line.h"

#include <gtest/gtest.h>

namespace {

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

TEST(BackupLogLine, MatchesTheDocumentedExampleByteForByte) {
    const std::string expected =
        "Your last backup was on     11/18/96      at            10:35:12 PM\r\n";
    std::string line = BackupLogLine("11/18/96", "10:35:12 PM", TextColumns::Bytes);
    EXPECT_EQ(line, expected);
    // The opening words take 23 columns and are filled up to 28, the date ends at 36, "at" starts
    // at 42, and the time runs from 56 to 67. The last two bytes are CR LF.
    EXPECT_EQ(line.size(), 67u + 2u);
    EXPECT_EQ(line.find("11/18/96"), 28u);
    EXPECT_EQ(line.find(" at ") + 1, 42u);
    EXPECT_EQ(line.find("10:35:12 PM"), 56u);
}

TEST(BackupLogLine, LongDateAndTimeTextsMoveTheLaterItemsOn) {
    // A date of 16 bytes ends on column 44, so "at" goes to column 57.
    EXPECT_EQ(BackupLogLine("Tuesday 18.11.96", "22:35", TextColumns::Bytes),
              "Your last backup was on" + Blanks(5) + "Tuesday 18.11.96" + Blanks(12) + "at" +
                  Blanks(12) + "22:35\r\n");
}

struct ZoneCase {
    const char* what;
    // Views only: the texts they point to must outlive the case.
    std::vector<std::string_view> items;
    std::string line;
};

TEST(InPrintZones, PlacesEachItemAtTheNextZoneStartAfterTheOneBefore) {
    // Lengths on either side of one and two zones. 14 or 28 fills its zones exactly, so the next
    // item follows without a blank.
    const std::string x13(13, 'x'), x14(14, 'x'), x15(15, 'x'), x28(28, 'x'), x29(29, 'x');
    const ZoneCase cases[] = {
        {"no items", {}, ""},
        {"one item", {"abc"}, "abc"},
        {"short items", {"a", "bc", "d"}, "a" + Blanks(13) + "bc" + Blanks(12) + "d"},
        {"ends one short of a zone's end", {x13, "y"}, x13 + " y"},
        {"ends on column 14, a zone's last", {x14, "y"}, x14 + "y"},
        {"ends on column 15, a zone's first", {x15, "y"}, x15 + Blanks(13) + "y"},
        {"ends on column 28", {x28, "y"}, x28 + "y"},
        {"ends on column 29", {x29, "y"}, x29 + Blanks(13) + "y"},
        {"second item ends on column 42", {"a", x28, "y"}, "a" + Blanks(13) + x28 + "y"},
        {"item longer than a zone in the middle",
         {"a", x15, "y"},
         "a" + Blanks(13) + x15 + Blanks(13) + "y"},
        {"empty first item keeps its zone", {"", "y"}, Blanks(14) + "y"},
        {"empty middle item keeps its zone", {"a", "", "y"}, "a" + Blanks(27) + "y"},
        {"empty last item adds the blanks up to its zone", {"a", ""}, "a" + Blanks(13)},
    };
    for (const ZoneCase& c : cases)
        EXPECT_EQ(InPrintZones(c.items, TextColumns::Bytes), c.line) << c.what;
}

// In UTF-8 a column is a character, however many bytes it takes; in 8-bit
// text each byte is one.
TEST(InPrintZones, CountsCharactersOfUtf8AndBytesOf8BitText) {
    const std::string date = "2026\u5e7412\u670821\u65e5";  // 11 characters, 17 bytes
    // 11 characters leave 3 columns of the first zone, while 17 bytes reach into the second and
    // leave 11.
    EXPECT_EQ(InPrintZones({date, "at"}, TextColumns::Utf8Characters), date + Blanks(3) + "at");
    EXPECT_EQ(InPrintZones({date, "at"}, TextColumns::Bytes), date + Blanks(11) + "at");
    // 14 characters in 22 bytes: the zone is full by characters, so no blank follows.
    const std::string fourteen = "\u06f1\u06f4\u06f0\u06f5/\u06f0\u06f9/\u06f3\u06f0xxxx";
    EXPECT_EQ(InPrintZones({fourteen, "at"}, TextColumns::Utf8Characters), fourteen + "at");
    // Latin-1 bytes above 0x7F are one column each.
    EXPECT_EQ(InPrintZones({"18.\xE9.96", "at"}, TextColumns::Bytes),
              "18.\xE9.96" + Blanks(7) + "at");
}

}  // namespace

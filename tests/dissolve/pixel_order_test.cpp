/*
 * Checks how a pixel order list is read, at three depths: whole files on disk, the value of one
 * five-character field, and the scanner that cuts a stream of bytes into fields. The file tests
 * write text into a fresh folder, read it back through OpenPixelList and ReadPixelOrder, and
 * compare either the list or the error message. The scanner tests feed chunks by hand, dropping
 * what each call consumed before making the next one.
 */
#include "dissolve/pixel_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <numeric>
#include <string>

#include "dissolve/runtime_error.h"

namespace {

// A file in a private temporary folder, removed with the fixture.
class PixelListFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto name = "pixel-order-" + std::to_string(std::random_device()());
        folder_ = (std::filesystem::temp_directory_path() / name).string();
        // create_directory returns false for a folder that already exists, so a clash of random
        // names stops the test here instead of sharing a folder.
        ASSERT_TRUE(std::filesystem::create_directory(folder_));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& contents) {
        const std::string path = PixelListPath(folder_);
        // Binary mode keeps CR and LF exactly as given. The unnamed stream is closed at the end of
        // this statement, so the bytes are in the file before the path is handed on for reading.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    PixelOrderList read(const std::string& contents) {
        const std::string path = write(contents);
        InputFile file = OpenPixelList(path);
        return ReadPixelOrder(file);
    }
    // Returns the message of a RuntimeError, or "no error" when the read succeeds, so a missing
    // failure shows up in the comparison. Other exceptions pass through and fail the test.
    std::string read_error(const std::string& contents) {
        try {
            read(contents);
        } catch (const RuntimeError& error) {
            return error.what();
        }
        return "no error";
    }

    std::string folder_;
};

// 64 distinct values that are not in their natural order.
std::array<int, 64> Scrambled() {
    std::array<int, 64> values{};
    // 37 is odd and so shares no factor with 64, which makes the 64 results a permutation of 1 to
    // 64. It begins 12, 49, 22.
    for (int i = 0; i < 64; ++i) values[i] = (i * 37 + 11) % 64 + 1;
    return values;
}

// The separator follows the last value too, so every field is ended by a delimiter and not by the
// end of the file.
std::string Joined(const std::array<int, 64>& values, const std::string& separator) {
    std::string text;
    for (int value : values) text += std::to_string(value) + separator;
    return text;
}

PixelOrderList Expected(const std::array<int, 64>& values) {
    PixelOrderList order{};
    // Fields count from 1: values[0] goes to order[1], and order[0] keeps the zero it got from the
    // braces.
    for (int i = 0; i < 64; ++i) order[i + 1] = static_cast<std::int16_t>(values[i]);
    return order;
}

TEST_F(PixelListFile, LayoutsOfTheSameNumbersReadTheSame) {
    const auto values = Scrambled();
    // The "one comma line" layout drops the final comma, so its 64th field is ended by the end of
    // the file alone.
    const std::string one_line = Joined(values, ",");
    const struct {
        const char* name;
        std::string text;
    } layouts[] = {
        {"CR LF lines", Joined(values, "\r\n")},
        {"LF lines", Joined(values, "\n")},
        {"CR lines", Joined(values, "\r")},
        {"one comma line", one_line.substr(0, one_line.size() - 1)},
        {"blanks before fields", Joined(values, ",   ")},
        {"mixed", "  " + Joined(values, " ,\t")},
    };
    for (const auto& layout : layouts) {
        EXPECT_EQ(read(layout.text), Expected(values)) << layout.name;
    }
}

TEST_F(PixelListFile, FieldsAfterTheSixtyFourthAreNeverRead) {
    const auto values = Scrambled();
    // 99999 would be refused as out of range if it were read as field 65.
    EXPECT_EQ(read(Joined(values, "\r\n") + "99999\r\nnot a number, 1e99\r\n"), Expected(values));
}

TEST_F(PixelListFile, LineEndSplitAcrossReadBuffers) {
    // The first field is padded so that its CR is the last byte of the first
    // 64 KiB read and its LF the first byte of the next.
    const auto values = Scrambled();
    // The first value is 12, two digits, hence the 2 taken off: 2 + 65533 blanks make 65535 bytes,
    // and CR is byte 65536. Were the LF then taken for a line end of its own, an empty field would
    // shift all later values.
    std::string text = std::to_string(values[0]) + std::string(65535 - 2, ' ') + "\r\n";
    for (int i = 1; i < 64; ++i) text += std::to_string(values[i]) + "\r\n";
    EXPECT_EQ(read(text), Expected(values));
}

TEST_F(PixelListFile, LongFieldCountsByItsFirstFiveCharacters) {
    std::string text = "12345" + std::string(1 << 20, '9') + "\n";
    for (int i = 2; i <= 64; ++i) text += "1\n";
    EXPECT_EQ(read(text)[1], 12345);
}

TEST_F(PixelListFile, FailuresNameTheFileFieldAndReason) {
    const std::string path = PixelListPath(folder_);
    const auto values = Scrambled();
    std::string short_list;
    // Each of the 63 values has its CR LF, so the list stops just where field 64 would begin.
    // Blanks alone after that must not count as a field, unlike an empty line that has its line
    // end.
    for (int i = 0; i < 63; ++i) short_list += std::to_string(values[i]) + "\r\n";
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"63 fields", short_list,
         "The pixel order file \"" + path + "\" ends before field 64 of 64."},
        {"empty file", "", "The pixel order file \"" + path + "\" ends before field 1 of 64."},
        {"63 fields and blanks", short_list + "  \t ",
         "The pixel order file \"" + path + "\" ends before field 64 of 64."},
        {"out of range", "1,2,40000",
         "Field 3 of the pixel order file \"" + path +
             "\" (\"40000\") is outside the range -32768 to 32767."},
    };
    for (const auto& failure : cases) {
        EXPECT_EQ(read_error(failure.text), failure.expected) << failure.name;
    }
}

// A field is cut to 5 characters before its value is taken, so no field
// is too small, and only 32768 to 99999 are too large.
TEST_F(PixelListFile, FieldsAreCutBeforeTheirRangeIsChecked) {
    std::string rest;
    for (int i = 3; i <= 64; ++i) rest += "1\r\n";
    // "-32769" is cut to "-3276" and "123456" to "12345", so both fit the range. "32768" below has
    // just five characters, is kept whole and is refused.
    const PixelOrderList order = read("-32769\r\n123456\r\n" + rest);
    EXPECT_EQ(order[1], -3276);
    EXPECT_EQ(order[2], 12345);
    EXPECT_EQ(read_error("1\r\n32768\r\n" + rest),
              "Field 2 of the pixel order file \"" + PixelListPath(folder_) +
                  "\" (\"32768\") is outside the range -32768 to 32767.");
}

TEST_F(PixelListFile, EmptyLineIsAFieldThatReadsZero) {
    std::string text;
    for (int i = 1; i <= 63; ++i) text += std::to_string(i) + "\r\n";
    // The extra CR LF directly after the 63rd line end is the whole of field 64.
    const PixelOrderList order = read(text + "\r\n");
    EXPECT_EQ(order[63], 63);
    EXPECT_EQ(order[64], 0);
}

// Builds a field as the scanner delivers it: at most five characters, padded with blanks on the
// right.
FieldText Field(const std::string& text) {
    FieldText field;
    field.fill(' ');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), field.size()), field.begin());
    return field;
}

// Ties go to the even neighbour: 7.5 gives 8, but 6.5 gives 6 and .5 gives 0. Reading stops at the
// first character that cannot continue the number, so "3.1.5" is 3.1 and gives 3, and text without
// a leading number gives 0. No value means out of range.
TEST(FieldValue, LeadingDecimalNumberRoundedHalfToEven) {
    const struct {
        const char* text;
        std::optional<std::int16_t> value;
    } cases[] = {
        {"  7", 7},
        {"7.5", 8},
        {"6.5", 6},
        {"-2.5", -2},
        {"abc", 0},
        {"", 0},
        {"12345", 12345},
        {"1 2", 1},
        {"-3", -3},
        {"+4", 4},
        {".5", 0},
        {"1.5", 2},
        {"0.51", 1},
        {"3.1.5", 3},
        {"- 3", 0},
        {"7x", 7},
        {"32767", 32767},
        {"40000", std::nullopt},
        {"99999", std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(FieldValue(Field(test.text)), test.value) << '"' << test.text << '"';
    }
}

TEST(FieldScanner, KeepsOnlyFiveCharactersAndEndsFieldsAtDelimiters) {
    FieldScanner scanner;
    std::optional<FieldText> field;
    std::string_view data = "  123456789,\r\n7";
    // scan returns how many bytes it used, and stops after completing a field, so the rest must be
    // passed in again.
    data.remove_prefix(scanner.scan(data, field));
    ASSERT_TRUE(field);
    EXPECT_EQ(std::string(field->data(), 5), "12345");
    data.remove_prefix(scanner.scan(data, field));
    ASSERT_TRUE(field);  // the CR LF after the comma ends an empty field
    EXPECT_EQ(std::string(field->data(), 5), "     ");
    data.remove_prefix(scanner.scan(data, field));
    // field still held the empty field from the call before, so scan must clear it when no field
    // is completed. The 7 waits in the scanner until finish hands it out.
    EXPECT_FALSE(field);
    const std::optional<FieldText> last = scanner.finish();
    ASSERT_TRUE(last);
    EXPECT_EQ(std::string(last->data(), 5), "7    ");
}

// What lies past a field's fifth character is skipped, however the bytes
// arrive, up to whichever delimiter comes first.
TEST(FieldScanner, SkipsTheRestOfALongFieldToItsDelimiterAcrossChunks) {
    for (const char* delimiter : {",", "\n", "\r\n", "\r"}) {
        FieldScanner scanner;
        std::optional<FieldText> field;
        const std::string second = std::string(70000, '\0') + "x y" + delimiter + "8,";
        // The field fills up in the middle of the second chunk: 5 is kept and 6789 skipped, so the
        // skipping has to carry over into the next call.
        for (std::string_view chunk : {std::string_view("1234"), std::string_view("56789")}) {
            EXPECT_EQ(scanner.scan(chunk, field), chunk.size());
            EXPECT_FALSE(field);
        }
        // Everything before the delimiter: the zero bytes, the x, the blank and the y must all be
        // skipped without ending the field.
        std::string_view data = std::string_view(second).substr(0, second.find(delimiter));
        EXPECT_EQ(scanner.scan(data, field), data.size()) << "no delimiter yet";
        EXPECT_FALSE(field);
        // The argument still sees the old size of data, so the new view starts at the delimiter
        // itself.
        data = std::string_view(second).substr(data.size());
        data.remove_prefix(scanner.scan(data, field));
        ASSERT_TRUE(field);
        EXPECT_EQ(std::string(field->data(), 5), "12345");
        data.remove_prefix(scanner.scan(data, field));
        ASSERT_TRUE(field);
        // With CR LF, an LF taken as a second delimiter would give an empty field here instead of
        // the 8.
        EXPECT_EQ(std::string(field->data(), 5), "8    ") << testing::PrintToString(delimiter);
    }
}

}  // namespace

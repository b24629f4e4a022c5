// The expectation side of the end-to-end tests: if these are wrong, every
// screen comparison is wrong with them.
#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>
#include <vector>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/expect/dissolve_expectation.h"

namespace e2e {
namespace {

// The table is 2.56 pixels a step, rounded: step 1 gives 2.56, so 3, and step 2 gives 5.12, so 5.
// No step falls on an exact half, so ties are not exercised here.
TEST(StepPixelCount, SpreadsThe64PixelsOverThe25Steps) {
    const int expected[26] = {0,  3,  5,  8,  10, 13, 15, 18, 20, 23, 26, 28, 31,
                              33, 36, 38, 41, 44, 46, 49, 51, 54, 56, 59, 61, 64};
    for (int step = 0; step <= 25; ++step)
        EXPECT_EQ(StepPixelCount(step), expected[step]) << "step " << step;
}

// The separator also follows the last field, so the text ends in a delimiter and an empty field
// still leaves its own separator behind.
std::string Fields(const std::vector<std::string>& fields, const char* separator) {
    std::string text;
    for (const auto& field : fields) text += field + separator;
    return text;
}

std::vector<std::string> Numbers(int first, int last) {
    std::vector<std::string> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(std::to_string(n));
    return numbers;
}

TEST(ParsePixelOrder, LinesAndCommasReadTheSame) {
    PixelOrderList ascending;
    std::iota(ascending.begin(), ascending.end(), 1);
    EXPECT_EQ(ParsePixelOrder(Fields(Numbers(1, 64), "\n")), ascending);
    EXPECT_EQ(ParsePixelOrder(Fields(Numbers(1, 64), "\r\n")), ascending);
    EXPECT_EQ(ParsePixelOrder(Fields(Numbers(1, 64), "\r")), ascending);
    EXPECT_EQ(ParsePixelOrder(Fields(Numbers(1, 64), ",")), ascending);
    // The surplus includes a last field that is no number and has no delimiter after it; neither
    // may cause an error.
    EXPECT_EQ(ParsePixelOrder(Fields(Numbers(1, 70), ",") + "junk"), ascending)
        << "fields after the 64th are ignored";
}

// Ties go to the even neighbour, so 7.5 gives 8 but 6.5 gives 6. The cut to five characters comes
// before rounding: "2.5001" becomes "2.500", a tie that gives 2, while "2.501" fits whole and
// gives 3. Leading blanks are not among the five, so "   12345" keeps all its digits. Exponents,
// hex and names such as "inf" are not read as numbers.
TEST(ParsePixelOrder, FieldsCountByTheirFirstFiveCharactersRoundedHalfToEven) {
    struct Case {
        const char* field;
        int value;
    } cases[] = {{"  7", 7},    {"7.5", 8},  {"6.5", 6},    {"-2.5", -2},      {"-3.5", -4},
                 {"x12", 0},    {"", 0},     {"+4", 4},     {"123456", 12345}, {"-3", -3},
                 {"12.49", 12}, {"0.51", 1}, {"2.5001", 2}, {"2.501", 3},      {"   12345", 12345},
                 {"1e2", 1},    {"0x1F", 0}, {"inf", 0},    {"nan", 0},        {"1 2", 1},
                 {"- 3", 0},    {"3.1.5", 3}};
    for (const auto& c : cases) {
        std::vector<std::string> fields = Numbers(1, 64);
        // The case sits between valid fields, so an empty one must still take up a place instead
        // of shifting the rest.
        fields[5] = c.field;
        EXPECT_EQ(ParsePixelOrder(Fields(fields, "\n"))[5], c.value) << "field '" << c.field << "'";
    }
}

TEST(ParsePixelOrder, EveryDelimiterEndsAFieldButCrLfIsOneLineEnd) {
    // "5," then an empty field ended by CR LF, "6", an empty line between two CRs, "7".
    const PixelOrderList order = ParsePixelOrder("5,\r\n6\r\r7\n" + Fields(Numbers(8, 67), ","));
    // Traced: "5," gives 5, CR LF alone gives 0, "6" CR gives 6, the next CR gives 0, "7" LF gives
    // 7, and 8 follows at index 5.
    EXPECT_EQ((std::vector<int>(order.begin(), order.begin() + 6)),
              (std::vector<int>{5, 0, 6, 0, 7, 8}));
    // Index 5 holds 8, so index 63 holds 8 + 58 = 66, and 67 is surplus.
    EXPECT_EQ(order[63], 66);
}

TEST(ParsePixelOrder, FewerThan64FieldsOrAValueBeyond16BitsIsAnError) {
    // The line end after the 63rd number must not count as the start of a 64th field.
    EXPECT_THROW(ParsePixelOrder(Fields(Numbers(1, 63), "\n")), std::runtime_error);
    EXPECT_THROW(ParsePixelOrder(""), std::runtime_error);
    std::vector<std::string> fields = Numbers(1, 64);
    // 32767 is the largest signed 16-bit value. The field count stays at 64, so only the range can
    // make the next value throw.
    fields[63] = "32767";
    EXPECT_EQ(ParsePixelOrder(Fields(fields, ","))[63], 32767);
    fields[63] = "32768";
    EXPECT_THROW(ParsePixelOrder(Fields(fields, ",")), std::runtime_error);
}

// A 3 x 2 8-bit picture, stored bottom row first, rows padded to 4 bytes.
std::vector<std::uint8_t> TinyBmp(bool top_down) {
    // The pixels start at byte 66: 14 bytes of file header, 40 of picture header and three palette
    // entries of 4 bytes. The tests below patch header fields by offset, so the layout must not
    // shift.
    std::vector<std::uint8_t> bytes = {
        'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54 + 12, 0, 0, 0,  // file header
        40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 8, 0,     // size, 3 x 2, 8 bits
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0,
        // palette: blue, green, red, reserved
        0x30, 0x20, 0x10, 0, 0x03, 0x02, 0xF1, 0, 0xCC, 0xBB, 0xAA, 0};
    if (top_down) {
        // The height is a little-endian 32-bit number at offset 22; FE FF FF FF is -2, and a
        // negative height means that the top row is stored first.
        bytes[22] = 0xFE;  // height -2
        bytes[23] = bytes[24] = bytes[25] = 0xFF;
    }
    // Each row is three palette indexes and one padding byte. 0x55 lies far outside the
    // three-entry palette, so padding taken for a pixel cannot pass as a colour.
    const std::vector<std::uint8_t> lower = {1, 0, 0, 0x55},
                                    upper = {2, 2, 1, 0x55};  // 0x55: padding
    // The stored order changes together with the sign of the height, so both variants describe the
    // same picture.
    const auto& first = top_down ? upper : lower;
    const auto& second = top_down ? lower : upper;
    bytes.insert(bytes.end(), first.begin(), first.end());
    bytes.insert(bytes.end(), second.begin(), second.end());
    return bytes;
}

TEST(DecodeBmp, ReadsRowsInEitherOrderThroughThePalette) {
    Image expected(3, 2);
    // Index 2 is stored as CC BB AA, blue first, and so must come out as 0xAABBCC.
    expected.pixels = {0xAABBCC, 0xAABBCC, 0xF10203,   // top row
                       0xF10203, 0x102030, 0x102030};  // bottom row
    EXPECT_EQ(DecodeBmp(TinyBmp(false), "bottom-up"), expected);
    EXPECT_EQ(DecodeBmp(TinyBmp(true), "top-down"), expected);
}

TEST(DecodeBmp, RejectsWhatItCannotRead) {
    // Each copy breaks one thing: offset 28 holds the bit depth and offset 30 the compression. The
    // cut takes the last pixel as well as the padding, so the row is short even for a reader that
    // forgives missing padding.
    auto wrong_depth = TinyBmp(false);
    wrong_depth[28] = 24;
    auto compressed = TinyBmp(false);
    compressed[30] = 1;
    auto cut = TinyBmp(false);
    cut.resize(cut.size() - 2);
    auto outside_palette = TinyBmp(false);
    outside_palette.back() = 3;
    // The fourth byte from the end is the first pixel of the last stored row; 3 is one past the
    // highest palette index.
    outside_palette[outside_palette.size() - 4] = 3;
    for (const auto& bytes : {wrong_depth, compressed, cut, outside_palette})
        EXPECT_THROW(DecodeBmp(bytes, "fixture"), std::runtime_error);
}

class ExpectedArea : public testing::Test {
protected:
    // The initial picture is larger than the 333 x 117 inner area both ways, so it must be cut;
    // the target is one column too narrow, so column 332 must turn grey. Target pixels encode
    // their place: (331,5) is 0x80054B, as 331 % 256 = 75 = 0x4B. The 0x80 on top keeps them apart
    // from both the initial colour and the grey.
    ExpectedArea() : initial(336, 121, 0x111111), target(332, 119) {
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x)
                target.at(x, y) = 0x800000u | static_cast<std::uint32_t>(y << 8 | x % 256);
        std::iota(order.begin(), order.end(), 1);
    }
    Image initial, target;
    PixelOrderList order;
};

TEST_F(ExpectedArea, StepZeroShowsTheInitialPictureCutToTheInnerArea) {
    const Image area = ExpectedPictureArea(initial, target, order, 0);
    EXPECT_EQ(area, Image(333, 117, 0x111111));
}

// Step 1 dissolves three pixels, so the fourth entry catches a count that is one too high. Neither
// 333 nor 117 is a multiple of 8, so the cut-off tiles at the right and bottom edges are checked
// too.
TEST_F(ExpectedArea, FirstStepDissolvesTheListedPixelsOfEveryTile) {
    order[0] = 1;   // bottom row, rightmost
    order[1] = 9;   // second row from the bottom, rightmost
    order[2] = 64;  // top row, leftmost
    order[3] = 2;   // not yet at step 1
    const Image area = ExpectedPictureArea(initial, target, order, 1);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const int column = x % 8, row = y % 8;
            const bool dissolved =
                (column == 7 && (row == 7 || row == 6)) || (column == 0 && row == 0);
            const std::uint32_t want = !dissolved              ? 0x111111
                                       : target.contains(x, y) ? target.at(x, y)
                                                               : kButtonFace;
            ASSERT_EQ(area.at(x, y), want) << "at " << x << "," << y;
        }
}

TEST_F(ExpectedArea, LastStepShowsTheTargetAndGreyWhereItDoesNotReach) {
    const Image area = ExpectedPictureArea(initial, target, order, 25);
    for (int y = 0; y < area.height; ++y) {
        // Column 331 is the target's last and 332 the first beyond it, which pins the edge to the
        // pixel.
        EXPECT_EQ(area.at(331, y), target.at(331, y));
        EXPECT_EQ(area.at(332, y), kButtonFace) << "column 332 lies beyond the 332-pixel target";
    }
}

TEST_F(ExpectedArea, ANumberMissingFromTheOrderKeepsItsPixelInEveryTile) {
    // Entry 36 held 37. The repeated 5 only dissolves its own pixel again, so all 64 entries are
    // used but just 63 places change.
    order[36] = 5;  // 37 missing, 5 listed twice
    const Image area = ExpectedPictureArea(initial, target, order, 25);
    // Pixel 37: column 7 - 36 % 8 = 3, row 7 - 36 / 8 = 3.
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const bool kept = x % 8 == 3 && y % 8 == 3;
            const std::uint32_t dissolved = target.contains(x, y) ? target.at(x, y) : kButtonFace;
            ASSERT_EQ(area.at(x, y), kept ? 0x111111 : dissolved) << "at " << x << "," << y;
        }
}

TEST_F(ExpectedArea, NumbersOutsideOneTo64DissolveNothing) {
    PixelOrderList none;
    // Put through the position formula unchecked, 0 would give column 7 - (-1) = 8 and -6 column 7
    // - (-7) = 14, both in the next tile, so such numbers have to be skipped.
    none.fill(0);
    none[1] = -6;
    EXPECT_EQ(ExpectedPictureArea(initial, target, none, 25), Image(333, 117, 0x111111));
}

}  // namespace
}  // namespace e2e

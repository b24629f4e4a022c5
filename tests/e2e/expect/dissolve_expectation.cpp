/*
 * Computes what the picture area must look like after each step of the dissolve, from the two
 * pictures and a list of 64 pixel numbers. ReadPixelOrder and ParsePixelOrder turn the list's text
 * into numbers, ExpectedPictureArea draws one step by repeating an 8 x 8 pattern over the area,
 * and ExpectedSteps keeps all steps so that a capture can be matched to its number.
 */
#include "tests/e2e/expect/dissolve_expectation.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace e2e {

// Pixels of each tile dissolved after `step` steps, 2.56 a step and rounded to the nearest whole:
// step 1 gives 3, step 2 gives 5, step 12 gives 31 and step 25 gives all 64.
int StepPixelCount(int step) {
    const float per_step = 64.0f / 25.0f;
    return static_cast<int>(std::nearbyint(static_cast<float>(step) * per_step));
}

namespace {

constexpr std::size_t kFieldWidth = 5;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading decimal number of a field's first 5 characters, rounded half
// to even: optional sign, digits, optional '.' and digits. Rounded from the
// digits themselves, so no floating point stands between text and value.
int FieldValue(std::string_view field) {
    // Characters past the fifth are dropped before parsing, so 123456 reads as 12345. This also
    // keeps `whole` at 99999 or less, where it cannot overflow.
    field = field.substr(0, kFieldWidth);
    std::size_t at = 0;
    while (at < field.size() && IsBlank(field[at])) ++at;
    bool negative = false;
    if (at < field.size() && (field[at] == '+' || field[at] == '-')) negative = field[at++] == '-';
    int whole = 0;
    for (; at < field.size() && IsDigit(field[at]); ++at) whole = whole * 10 + (field[at] - '0');
    std::string_view fraction;
    if (at < field.size() && field[at] == '.') {
        const std::size_t first = ++at;
        while (at < field.size() && IsDigit(field[at])) ++at;
        fraction = field.substr(first, at - first);
    }
    const bool half_or_more = !fraction.empty() && fraction[0] >= '5';
    // A half is exact when only zeros follow the 5. Then only an odd whole goes up: 2.5 gives 2,
    // 3.5 gives 4, but 2.51 gives 3.
    const bool exactly_half = half_or_more && fraction[0] == '5' &&
                              fraction.find_first_not_of('0', 1) == std::string_view::npos;
    if (half_or_more && (!exactly_half || whole % 2 == 1)) ++whole;
    return negative ? -whole : whole;
}

}  // namespace

PixelOrderList ParsePixelOrder(std::string_view text) {
    PixelOrderList order{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        // Reached only when the text runs out before a field starts. An empty field between two
        // separators counts as a field with value 0.
        if (at >= text.size())
            throw std::runtime_error("pixel order: only " + std::to_string(i) +
                                     " fields, expected 64");
        std::size_t end = text.find_first_of(",\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        const int value = FieldValue(text.substr(at, end - at));
        // Only the upper bound needs a test: with the sign among the five characters, no value is
        // below -9999.
        if (value > 32767)
            throw std::runtime_error("pixel order: field " + std::to_string(i + 1) +
                                     " leaves the 16-bit range");
        order[i] = value;
        at = end + 1;
        // Skips the LF of a CR LF pair, which would otherwise end an empty field and shift all
        // later numbers by one.
        if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
    }
    return order;
}

PixelOrderList ReadPixelOrder(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return ParsePixelOrder(text.str());
}

Image ExpectedPictureArea(const Image& initial, const Image& target, const PixelOrderList& order,
                          int step) {
    std::array<bool, 64> dissolved{};  // index: row from the top * 8 + column
    for (int i = 0; i < StepPixelCount(step); ++i) {
        const int p = order[static_cast<std::size_t>(i)];
        // Numbers outside 1 to 64 use up their place in the order but dissolve nothing.
        if (p < 1 || p > 64) continue;
        // Numbers count from the tile's bottom right corner leftwards, then upwards: 1 is column
        // 7, row 7, and 10 is column 6, row 6.
        const int column = 7 - (p - 1) % 8;
        const int row = 7 - (p - 1) / 8;
        dissolved[static_cast<std::size_t>(row * 8 + column)] = true;
    }
    Image area(kPictureInner.width, kPictureInner.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const Image& source =
                dissolved[static_cast<std::size_t>(y % 8 * 8 + x % 8)] ? target : initial;
            // The area may be larger than a picture, and what lies beyond it shows the button
            // face.
            area.at(x, y) = source.contains(x, y) ? source.at(x, y) : kButtonFace;
        }
    return area;
}

}  // namespace e2e

namespace e2e {

ExpectedSteps::ExpectedSteps(const Image& initial, const Image& target,
                             const PixelOrderList& order) {
    // Includes step 0, the untouched picture, so the index in `steps` is the step number.
    for (int step = 0; step <= kLastStep; ++step)
        steps.push_back(ExpectedPictureArea(initial, target, order, step));
}

// Returns the lowest match at or after `from`, which must not be negative because it becomes an
// unsigned index.
int ExpectedSteps::match(const Image& shown, int from) const {
    for (auto step = static_cast<std::size_t>(from); step < steps.size(); ++step)
        if (steps[step] == shown) return static_cast<int>(step);
    return -1;
}

}  // namespace e2e

#include "tests/e2e/expect/dissolve_expectation.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace e2e {

int StepPixelCount(int step) {
    const float per_step = 64.0f / 25.0f;
    return static_cast<int>(std::nearbyint(static_cast<float>(step) * per_step));
}

PixelOrderList ParsePixelOrder(std::string_view text) {
    PixelOrderList order{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        if (at >= text.size())
            throw std::runtime_error("pixel order: only " + std::to_string(i) +
                                     " fields, expected 64");
        const std::size_t end = text.find_first_of(",\n", at);
        std::string field(
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (!field.empty() && field.back() == '\r') field.pop_back();
        field.resize(5, ' ');
        order[i] = static_cast<int>(std::nearbyint(std::strtod(field.c_str(), nullptr)));
        at = end == std::string_view::npos ? text.size() : end + 1;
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
        if (p < 1 || p > 64) continue;
        const int column = 7 - (p - 1) % 8;
        const int row = 7 - (p - 1) / 8;
        dissolved[static_cast<std::size_t>(row * 8 + column)] = true;
    }
    Image area(kPictureInner.width, kPictureInner.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const Image& source =
                dissolved[static_cast<std::size_t>(y % 8 * 8 + x % 8)] ? target : initial;
            area.at(x, y) = source.contains(x, y) ? source.at(x, y) : kButtonFace;
        }
    return area;
}

}  // namespace e2e

namespace e2e {

ExpectedSteps::ExpectedSteps(const Image& initial, const Image& target,
                             const PixelOrderList& order) {
    for (int step = 0; step <= kLastStep; ++step)
        steps.push_back(ExpectedPictureArea(initial, target, order, step));
}

int ExpectedSteps::match(const Image& shown) const {
    for (std::size_t step = 0; step < steps.size(); ++step)
        if (steps[step] == shown) return static_cast<int>(step);
    return -1;
}

}  // namespace e2e

// Feeds arbitrary bytes to the pixel order reader and the mask: the fields
// must not depend on how the stream is cut into chunks, and every mask must
// keep its shape (padding bytes zero, steps only gaining black pixels).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "dissolve/dissolve_mask.h"
#include "dissolve/pixel_order.h"

namespace {

std::vector<FieldText> Fields(std::string_view data, std::size_t chunk) {
    FieldScanner scanner;
    std::vector<FieldText> fields;
    std::optional<FieldText> field;
    while (!data.empty()) {
        std::string_view piece = data.substr(0, chunk);
        data.remove_prefix(piece.size());
        while (!piece.empty()) {
            piece.remove_prefix(scanner.scan(piece, field));
            if (field) fields.push_back(*field);
        }
    }
    if (auto last = scanner.finish()) fields.push_back(*last);
    return fields;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::vector<FieldText> whole = Fields(data, data.size() + 1);
    const std::size_t chunk = size ? bytes[0] % 7 + 1 : 1;
    Check(Fields(data, chunk) == whole);

    PixelOrderList order{};
    for (std::size_t i = 0; i < whole.size() && i < 64; ++i) {
        order[i + 1] = FieldValue(whole[i]).value_or(0);
    }
    std::array<BYTE, 32> previous{};
    previous.fill(0);
    for (std::size_t row = 0; row < 8; ++row) previous[row * 4] = 0xFF;
    for (std::int16_t step = 0; step <= kLastDissolveStep; ++step) {
        const DissolveMask mask = BuildDissolveMask(order, step);
        for (std::size_t i = 0; i < 32; ++i) {
            Check(i % 4 == 0 || mask.MaskBits[i] == 0);
            Check((mask.MaskBits[i] & ~previous[i]) == 0);
        }
        previous = mask.MaskBits;
    }
    return 0;
}

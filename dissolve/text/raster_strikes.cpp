/*
 * Reads a raster font file whole, keeps the strikes whose family matches, and picks one of them
 * for a requested pixel height. A file that cannot be read gives an empty list instead of an
 * error, so a caller has to test for that before choosing.
 */
#include "dissolve/text/raster_strikes.h"

#include <strings.h>

#include <optional>
#include <string_view>

#include "dissolve/runtime_error.h"
#include "dissolve/system/input_file.h"
#include "dissolve/text/fon_file.h"

namespace text {

namespace {

// Larger than any raster font file; a larger file is not read.
constexpr std::size_t kLargestFontFile = 4 << 20;

std::optional<std::string> Contents(const std::string& file) {
    try {
        InputFile input(file, "the font file");
        std::string bytes;
        char chunk[64 << 10];
        while (const std::size_t got = input.read(chunk)) {
            // Compares with the room left rather than the sum. `bytes` never grows past the limit,
            // so the subtraction cannot wrap.
            if (got > kLargestFontFile - bytes.size()) return std::nullopt;
            bytes.append(chunk, got);
        }
        return bytes;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

std::vector<Strike> StrikesOf(const std::string& file, const std::string& family) {
    std::vector<Strike> strikes;
    const std::optional<std::string> bytes = Contents(file);
    if (!bytes) return strikes;
    long index = 0;
    for (const std::string_view resource : FontResources(*bytes)) {
        auto font = FntFont::Read(resource);
        // The family is compared without regard to case, and a strike without a positive height is
        // skipped.
        if (font && font->pixels_per_em() > 0 &&
            strcasecmp(font->family().c_str(), family.c_str()) == 0) {
            // Taken before *font is moved from.
            const int ems = font->pixels_per_em();
            strikes.push_back(
                {file, index, ems, std::make_shared<const FntFont>(std::move(*font))});
        }
        // Skipped resources count too, so the index stays a position among all the resources of
        // the file.
        ++index;
    }
    return strikes;
}

const Strike& ChooseStrike(const std::vector<Strike>& strikes, int pixels) {
    const Strike* best = &strikes.front();
    for (const Strike& strike : strikes) {
        const int shortfall = pixels - strike.pixels_per_em;
        const int best_shortfall = pixels - best->pixels_per_em;
        const bool fits = shortfall >= 0;
        const bool best_fits = best_shortfall >= 0;
        // With strikes of 13, 16 and 20, a request for 18 takes 16 (shortfall 2 beats 5), and one
        // for 10 takes 13 (-3 is the greatest of -3, -6 and -10). Strict comparisons keep the
        // earlier strike on a tie.
        if (fits ? (!best_fits || shortfall < best_shortfall)
                 : (!best_fits && shortfall > best_shortfall))
            best = &strike;
    }
    return *best;
}

}  // namespace text

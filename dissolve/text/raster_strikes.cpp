#include "dissolve/text/raster_strikes.h"

#include <strings.h>

#include "dissolve/text/freetype_handles.h"

namespace text {

namespace {

bool IsUsableStrikeOf(FT_Face face, const std::string& family) {
    return !FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0 && face->family_name &&
           strcasecmp(face->family_name, family.c_str()) == 0 && FT_Select_Size(face, 0) == 0;
}

}  // namespace

std::vector<Strike> StrikesOf(FT_Library library, const std::string& file,
                              const std::string& family) {
    std::vector<Strike> strikes;
    const FaceHandle first = OpenFace(library, file, 0);
    if (!first) return strikes;
    for (long index = 0; index < first->num_faces; ++index) {
        const FaceHandle face = index == 0 ? nullptr : OpenFace(library, file, index);
        FT_Face opened = index == 0 ? first.get() : face.get();
        if (!opened || !IsUsableStrikeOf(opened, family)) continue;
        const FT_Pos ppem = opened->available_sizes[0].y_ppem;
        strikes.push_back({file, index, static_cast<int>((ppem + 32) >> 6)});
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
        if (fits ? (!best_fits || shortfall < best_shortfall)
                 : (!best_fits && shortfall > best_shortfall))
            best = &strike;
    }
    return *best;
}

}  // namespace text

// Finds font files through fontconfig. A face the system lacks is stood in
// for by the first installed of a short list of sans-serif families of the
// same weight, so the designed "MS Sans Serif" bold becomes Liberation Sans
// Bold or else DejaVu Sans Bold.
//
// The fonts are read from fontconfig's caches. A folder whose cache is stale
// (a font package installed after the caches were last built) is scanned
// again only if it holds a file that may be a stand-in: rescanning the X
// server's bitmap font folders costs a first start up to half a second.
// Of fontconfig's configuration only the font and cache folders are loaded
// (the main file, local.conf and the user's fonts.conf, not the rule files
// of conf.d), as a family is taken by its exact name.
#pragma once

#include <string>

#include "dissolve/toolkit/toolkit.h"

struct _FcConfig;
struct _FcFontSet;

namespace toolkit::x11 {

class FontLookup {
public:
    FontLookup();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    // The file of the face or its first installed stand-in; throws
    // RuntimeError naming the families tried when none is installed.
    std::string find(const Font& font) const;

private:
    _FcConfig* config_ = nullptr;
    _FcFontSet* fonts_ = nullptr;
};

// The font's size in pixels at 96 dots per inch.
int PixelSize(const Font& font);

}  // namespace toolkit::x11

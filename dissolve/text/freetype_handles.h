// Owning handles of FreeType's library and faces. A face must go before the
// library that opened it: hold them in that order.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace text {

struct LibraryDone {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceDone>;

// FreeType started; throws RuntimeError when it cannot start.
LibraryHandle StartFreeType();

// Face `index` of `file`, or null when FreeType cannot open it.
FaceHandle OpenFace(FT_Library library, const std::string& file, long index);

}  // namespace text

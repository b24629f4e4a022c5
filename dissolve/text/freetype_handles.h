// Owning handles of FreeType's library and faces. A face must go before the
// library that opened it: hold them in that order.
#pragma once

#include <memory>
#include <string>

#include "dissolve/text/freetype_library.h"

namespace text {

struct LibraryDone {
    void operator()(FT_Library library) const { Freetype().done_freetype(library); }
};
struct FaceDone {
    void operator()(FT_Face face) const { Freetype().done_face(face); }
};

using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryDone>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceDone>;

// FreeType loaded and started; throws RuntimeError when it cannot be.
LibraryHandle StartFreeType();

// Face `index` of `file`, or null when FreeType cannot open it.
FaceHandle OpenFace(FT_Library library, const std::string& file, long index);

}  // namespace text

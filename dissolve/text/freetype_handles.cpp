/*
 * Hands FreeType's objects to owning handles only once the call that makes them succeeds; a failed
 * start throws, while a failed open returns null.
 */
#include "dissolve/text/freetype_handles.h"

#include "dissolve/runtime_error.h"

namespace text {

LibraryHandle StartFreeType() {
    FT_Library library = nullptr;
    if (Freetype().init_freetype(&library) != 0) throw RuntimeError("FreeType could not start.");
    return LibraryHandle(library);
}

FaceHandle OpenFace(FT_Library library, const std::string& file, long index) {
    FT_Face face = nullptr;
    if (Freetype().new_face(library, file.c_str(), index, &face) != 0) return nullptr;
    return FaceHandle(face);
}

}  // namespace text

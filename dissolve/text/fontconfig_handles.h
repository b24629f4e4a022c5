// Owning handles of the fontconfig objects the lookup makes, each freed by
// fontconfig's own call for it, also when a throw leaves the scope.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace text {

template <typename T, void (*Free)(T*)>
struct FontconfigFree {
    void operator()(T* object) const { Free(object); }
};

using ConfigHandle = std::unique_ptr<FcConfig, FontconfigFree<FcConfig, FcConfigDestroy>>;
using PatternHandle = std::unique_ptr<FcPattern, FontconfigFree<FcPattern, FcPatternDestroy>>;
using FontSetHandle = std::unique_ptr<FcFontSet, FontconfigFree<FcFontSet, FcFontSetDestroy>>;
using ObjectSetHandle =
    std::unique_ptr<FcObjectSet, FontconfigFree<FcObjectSet, FcObjectSetDestroy>>;

}  // namespace text

// Owning handles of the fontconfig objects the lookup makes, each freed by
// fontconfig's own call for it, also when a throw leaves the scope.
#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace text {

template <typename T>
struct FontconfigFree {
    void (*free)(T*) = nullptr;
    void operator()(T* object) const { free(object); }
};

template <typename T>
using FontconfigHandle = std::unique_ptr<T, FontconfigFree<T>>;

using ConfigHandle = FontconfigHandle<FcConfig>;
using PatternHandle = FontconfigHandle<FcPattern>;
using FontSetHandle = FontconfigHandle<FcFontSet>;
using ObjectSetHandle = FontconfigHandle<FcObjectSet>;

}  // namespace text

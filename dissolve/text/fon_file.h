// The font resources of a Windows raster font file: the FONT resources of a
// .fon, a 16-bit ("NE") executable holding one strike in each, or a bare
// .fnt, which is one such resource.
#pragma once

#include <string_view>
#include <vector>

namespace text {

// Views into `file`, in the order of its resource table; none when it is
// neither, or its tables do not fit in it. Resources that reach past the
// end of the file are left out.
std::vector<std::string_view> FontResources(std::string_view file);

}  // namespace text

// fontconfig's cache folders, as its configuration names them.
#pragma once

#include <string>

namespace toolkit::x11 {

// `config_text` without the <cachedir> elements that name a folder that does
// not exist: fontconfig looks for every font folder's cache in each cache
// folder, which cost about 0.5 ms at each start for the user's two that were
// never made. An element whose folder cannot be worked out is kept.
std::string WithoutMissingCacheFolders(const std::string& config_text);

}  // namespace toolkit::x11

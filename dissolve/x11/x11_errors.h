// The X server's protocol errors in words: which error, of which request,
// for which resource, as "BadWindow (no such window) (X_MapWindow, resource
// 0x1fffff, serial 12)".
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace toolkit::x11 {

std::string DescribeError(xcb_connection_t* c, const xcb_generic_error_t& error);

}  // namespace toolkit::x11

/*
 * Builds a line of text from the numeric fields of a protocol error. The error code and the
 * request's major code are looked up in tables of the core protocol's names; numbers outside them
 * are compared with those the server gave MIT-SHM, and what matches neither is written as a
 * number. So an error from an unknown extension still gets a usable description.
 */
#include "dissolve/x11/x11_errors.h"

#include <xcb/shm.h>

#include <cstdio>
#include <iterator>

namespace toolkit::x11 {

namespace {

// The core protocol's errors, by code from 1.
constexpr const char* kCoreErrors[] = {
    "BadRequest (no such request)",
    "BadValue (a number out of range)",
    "BadWindow (no such window)",
    "BadPixmap (no such pixmap)",
    "BadAtom (no such atom)",
    "BadCursor (no such cursor)",
    "BadFont (no such font)",
    "BadMatch (the parameters do not go together)",
    "BadDrawable (no such window or pixmap)",
    "BadAccess (access denied)",
    "BadAlloc (the server is out of resources)",
    "BadColor (no such colormap)",
    "BadGC (no such graphics context)",
    "BadIDChoice (a resource id not this client's, or in use)",
    "BadName (no such font or colour name)",
    "BadLength (a request of the wrong length)",
    "BadImplementation (the server does not do this)",
};

// The core protocol's requests, by major code from 1; 120 to 126 are unused.
constexpr const char* kCoreRequests[] = {
    "CreateWindow",
    "ChangeWindowAttributes",
    "GetWindowAttributes",
    "DestroyWindow",
    "DestroySubwindows",
    "ChangeSaveSet",
    "ReparentWindow",
    "MapWindow",
    "MapSubwindows",
    "UnmapWindow",
    "UnmapSubwindows",
    "ConfigureWindow",
    "CirculateWindow",
    "GetGeometry",
    "QueryTree",
    "InternAtom",
    "GetAtomName",
    "ChangeProperty",
    "DeleteProperty",
    "GetProperty",
    "ListProperties",
    "SetSelectionOwner",
    "GetSelectionOwner",
    "ConvertSelection",
    "SendEvent",
    "GrabPointer",
    "UngrabPointer",
    "GrabButton",
    "UngrabButton",
    "ChangeActivePointerGrab",
    "GrabKeyboard",
    "UngrabKeyboard",
    "GrabKey",
    "UngrabKey",
    "AllowEvents",
    "GrabServer",
    "UngrabServer",
    "QueryPointer",
    "GetMotionEvents",
    "TranslateCoords",
    "WarpPointer",
    "SetInputFocus",
    "GetInputFocus",
    "QueryKeymap",
    "OpenFont",
    "CloseFont",
    "QueryFont",
    "QueryTextExtents",
    "ListFonts",
    "ListFontsWithInfo",
    "SetFontPath",
    "GetFontPath",
    "CreatePixmap",
    "FreePixmap",
    "CreateGC",
    "ChangeGC",
    "CopyGC",
    "SetDashes",
    "SetClipRectangles",
    "FreeGC",
    "ClearArea",
    "CopyArea",
    "CopyPlane",
    "PolyPoint",
    "PolyLine",
    "PolySegment",
    "PolyRectangle",
    "PolyArc",
    "FillPoly",
    "PolyFillRectangle",
    "PolyFillArc",
    "PutImage",
    "GetImage",
    "PolyText8",
    "PolyText16",
    "ImageText8",
    "ImageText16",
    "CreateColormap",
    "FreeColormap",
    "CopyColormapAndFree",
    "InstallColormap",
    "UninstallColormap",
    "ListInstalledColormaps",
    "AllocColor",
    "AllocNamedColor",
    "AllocColorCells",
    "AllocColorPlanes",
    "FreeColors",
    "StoreColors",
    "StoreNamedColor",
    "QueryColors",
    "LookupColor",
    "CreateCursor",
    "CreateGlyphCursor",
    "FreeCursor",
    "RecolorCursor",
    "QueryBestSize",
    "QueryExtension",
    "ListExtensions",
    "ChangeKeyboardMapping",
    "GetKeyboardMapping",
    "ChangeKeyboardControl",
    "GetKeyboardControl",
    "Bell",
    "ChangePointerControl",
    "GetPointerControl",
    "SetScreenSaver",
    "GetScreenSaver",
    "ChangeHosts",
    "ListHosts",
    "SetAccessControl",
    "SetCloseDownMode",
    "KillClient",
    "RotateProperties",
    "ForceScreenSaver",
    "SetPointerMapping",
    "GetPointerMapping",
    "SetModifierMapping",
    "GetModifierMapping",
};
// The tables are indexed by code, so one missing line would shift the names after it; a wrong
// count stops the build here.
static_assert(std::size(kCoreRequests) == 119);
// This one core request lies beyond the unused codes, so it is compared on its own instead of
// padding the table up to it.
constexpr int kNoOperation = 127;

// MIT-SHM's major code and first error, where the connection has asked
// for the extension already; the only extension the programs use.
const xcb_query_extension_reply_t* SharedMemory(xcb_connection_t* c) {
    // The reply belongs to XCB's cache and must not be freed. A server without the extension still
    // answers, with `present` at 0, so both that and a missing answer become null for the callers.
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    return shm && shm->present ? shm : nullptr;
}

// Core errors take the codes from 1 to 17 and are tried first: code 3 reads entry 2, "BadWindow".
// Code 0 fails the lower bound and never indexes the table.
std::string ErrorName(xcb_connection_t* c, const xcb_generic_error_t& error) {
    const int code = error.error_code;
    if (code >= 1 && code <= static_cast<int>(std::size(kCoreErrors))) return kCoreErrors[code - 1];
    const xcb_query_extension_reply_t* shm = SharedMemory(c);
    // An extension's errors are numbered from a base the server picks at run time, so the code
    // can't be a constant: with a first error of 128, the bad segment error is 128 +
    // XCB_SHM_BAD_SEG.
    if (shm && code == shm->first_error + XCB_SHM_BAD_SEG) return "BadShmSeg (no such segment)";
    return "error " + std::to_string(code);
}

// Works as ErrorName does, on the major code: 8 reads entry 7 and gives "X_MapWindow".
std::string RequestName(xcb_connection_t* c, const xcb_generic_error_t& error) {
    const int major = error.major_code;
    if (major >= 1 && major <= static_cast<int>(std::size(kCoreRequests)))
        return std::string("X_") + kCoreRequests[major - 1];
    if (major == kNoOperation) return "X_NoOperation";
    // All requests of an extension share one major code, again assigned by the server, and the
    // minor code tells them apart; hence the minor code is part of the text from here on.
    const xcb_query_extension_reply_t* shm = SharedMemory(c);
    if (shm && major == shm->major_opcode)
        return "MIT-SHM request " + std::to_string(error.minor_code);
    // Major 140 with minor 5 gives "extension request 140.5".
    return "extension request " + std::to_string(major) + "." + std::to_string(error.minor_code);
}

}  // namespace

std::string DescribeError(xcb_connection_t* c, const xcb_generic_error_t& error) {
    char resource[32];
    // At most "0x", eight digits and the terminator, 11 bytes, so the buffer has room to spare.
    // For BadValue the field carries the offending value, not a resource id.
    std::snprintf(resource, sizeof resource, "0x%x", error.resource_id);
    // The full sequence is XCB's widened count; the 16-bit one in the packet itself starts over
    // after 65535 requests.
    return ErrorName(c, error) + " (" + RequestName(c, error) + ", resource " + resource +
           ", serial " + std::to_string(error.full_sequence) + ")";
}

}  // namespace toolkit::x11

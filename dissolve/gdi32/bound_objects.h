// The bound SelectObject and DeleteObject for the user32 backend, which
// includes windows.h: called through its declarations they would be
// imported from gdi32.dll, where the core binds them by name at their
// first call. Handles pass untyped, as both sides' handle types convert.
#pragma once

namespace gdi32 {

void* SelectBound(void* dc, void* object);
bool DeleteBound(void* object);

}  // namespace gdi32

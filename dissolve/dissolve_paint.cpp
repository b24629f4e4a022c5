/*
 * Makes, uses and deletes one brush per paint, so no GDI object outlives the call.
 */
#include "dissolve/dissolve_paint.h"

#include "dissolve/dissolve_mask.h"

void PaintDissolveStep(const DissolveSurfaces& surfaces, const PixelOrderList& order,
                       const std::int16_t& step, HBRUSH& brush_handle) {
    HBRUSH brush;
    MakeDissolveBrush(surfaces.format, order, step, brush);
    brush_handle = brush;
    HGDIOBJ old = SelectObject(surfaces.shown, brush_handle);
    BitBlt(surfaces.shown, 0, 0, surfaces.width, surfaces.height, surfaces.target, 0, 0, SPDSxax);
    // The brush must be out of the context before it can be deleted.
    SelectObject(surfaces.shown, old);
    DeleteObject(brush_handle);
    brush_handle = nullptr;
}

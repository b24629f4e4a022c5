// The lifetime rules of handles: what SelectObject returns, when
// DeleteObject frees, that stale or foreign handles are refused, and when a
// deferred context makes its memory.
#include <gtest/gtest.h>

#include <vector>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"
#include "tests/raster/raster_test_support.h"

namespace raster::test {
namespace {

constexpr DWORD PATCOPY = 0x00F00021;

// A pattern of one pixel repeats into a solid colour. The bitmap can go at once because the brush
// has its own copy of the pixels, as CopiesThePixels checks below. The caller must delete the
// brush.
HBRUSH SolidBrush(std::uint32_t color) {
    HBITMAP bitmap = CreateDeviceBitmap(1, 1, color);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}

// The colour PATCOPY paints on `dc`'s first pixel with its current brush.
std::uint32_t PaintedBy(HDC dc, const std::uint32_t* pixel) {
    // PATCOPY takes its colour from the brush alone, so no source context is needed.
    EXPECT_EQ(BitBlt(dc, 0, 0, 1, 1, nullptr, 0, 0, PATCOPY), TRUE);
    return *pixel;
}

TEST(SelectObject, ReturnsWhatItReplacesAndRestores) {
    std::uint32_t pixel = 0;
    HDC dc = CreateSurfaceDC({&pixel, 1, 1, 1});
    HBRUSH red = SolidBrush(0xFF0000);
    HBRUSH green = SolidBrush(0x00FF00);

    // The first selection hands back the context's initial brush. It is kept because selecting it
    // again is how the test frees `green` for deletion; the paint after that shows it to be white.
    HGDIOBJ stock = SelectObject(dc, red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(PaintedBy(dc, &pixel), 0xFF0000u);
    EXPECT_EQ(SelectObject(dc, green), red);
    EXPECT_EQ(PaintedBy(dc, &pixel), 0x00FF00u);
    // Selecting the brush that is already in place returns that same brush.
    EXPECT_EQ(SelectObject(dc, green), green);
    EXPECT_EQ(SelectObject(dc, stock), green);
    EXPECT_EQ(PaintedBy(dc, &pixel), 0xFFFFFFu);

    EXPECT_EQ(DeleteObject(red), TRUE);
    EXPECT_EQ(DeleteObject(green), TRUE);
    EXPECT_EQ(DeleteObject(stock), FALSE) << "stock objects live on";
    EXPECT_EQ(DeleteDC(dc), TRUE);
}

TEST(SelectObject, RefusesInvalidPairs) {
    MemoryCanvas canvas(2, 2);
    MemoryCanvas other(2, 2);
    std::uint32_t pixel = 0;
    HDC surface = CreateSurfaceDC({&pixel, 1, 1, 1});
    HBRUSH brush = SolidBrush(0x010203);

    EXPECT_EQ(SelectObject(nullptr, brush), nullptr);
    EXPECT_EQ(SelectObject(canvas.dc(), nullptr), nullptr);
    EXPECT_EQ(SelectObject(canvas.dc(), other.dc()), nullptr) << "a context is no brush or bitmap";
    EXPECT_EQ(SelectObject(surface, canvas.bitmap()), nullptr) << "bitmaps go into memory contexts";
    EXPECT_EQ(SelectObject(other.dc(), canvas.bitmap()), nullptr) << "one context at a time";
    // A live handle of the wrong kind: a brush passed as the context must be refused too.
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(brush), brush), nullptr);
    // The rule of one context at a time does not count against the context that already holds the
    // bitmap.
    EXPECT_EQ(SelectObject(canvas.dc(), canvas.bitmap()), canvas.bitmap());

    // This succeeds only if none of the refused calls above left the brush selected.
    EXPECT_EQ(DeleteObject(brush), TRUE);
    DeleteDC(surface);
}

TEST(DeleteObject, KeepsWhatIsSelectedAndForgetsWhatIsFreed) {
    std::uint32_t pixel = 0;
    HDC dc = CreateSurfaceDC({&pixel, 1, 1, 1});
    HBRUSH brush = SolidBrush(0x445566);
    HGDIOBJ stock = SelectObject(dc, brush);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    EXPECT_EQ(PaintedBy(dc, &pixel), 0x445566u) << "a refused delete leaves the brush whole";

    SelectObject(dc, stock);
    // Made before the delete, so that the next object created after it is the successor brush and
    // nothing else can take the freed slot first.
    HBITMAP next_pattern = CreateDeviceBitmap(1, 1, 0x998877);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(brush), FALSE) << "deleted twice";

    // The next brush may take the freed slot; the old handle stays unknown.
    HBRUSH successor = CreatePatternBrush(next_pattern);
    DeleteObject(next_pattern);
    EXPECT_NE(successor, brush);
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_EQ(DeleteObject(brush), FALSE);
    // Getting `stock` back shows that the refused selection of the stale handle left the context
    // as it was.
    EXPECT_EQ(SelectObject(dc, successor), stock);
    EXPECT_EQ(PaintedBy(dc, &pixel), 0x998877u);
    SelectObject(dc, stock);
    EXPECT_EQ(DeleteObject(successor), TRUE);

    EXPECT_EQ(DeleteObject(nullptr), FALSE);
    EXPECT_EQ(DeleteObject(reinterpret_cast<HGDIOBJ>(std::uintptr_t{0x12345678})), FALSE);
    EXPECT_EQ(DeleteObject(dc), FALSE) << "contexts go through DeleteDC";
    // Succeeds after the refused DeleteObject, so that call did not harm the context; the second
    // DeleteDC then meets a stale handle.
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteDC(dc), FALSE);
}

TEST(DeleteObject, BitmapInAMemoryContextStaysUntilDeselected) {
    HDC dc = CreateMemoryDC();
    HBITMAP bitmap = CreateDeviceBitmap(3, 2, 0x202020);
    HGDIOBJ stock = SelectObject(dc, bitmap);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(DeleteObject(bitmap), FALSE);
    // The refused delete must leave the pixels readable. Once the bitmap is deselected and really
    // deleted, the same query gives a view with null pixels.
    EXPECT_EQ(BitmapPixels(bitmap).width, 3);
    EXPECT_EQ(SelectObject(dc, stock), bitmap);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    EXPECT_EQ(BitmapPixels(bitmap).pixels, nullptr);
    DeleteDC(dc);
}

TEST(DeleteDC, ReleasesItsSelections) {
    HDC dc = CreateMemoryDC();
    HBITMAP bitmap = CreateDeviceBitmap(2, 2, 0);
    HBRUSH brush = SolidBrush(0x0000FF);
    SelectObject(dc, bitmap);
    SelectObject(dc, brush);
    // The context goes while both objects are still selected. The deletes that follow would return
    // FALSE if the objects still counted as selected, or if the context had destroyed them along
    // with itself.
    EXPECT_EQ(DeleteDC(dc), TRUE);
    EXPECT_EQ(DeleteObject(brush), TRUE);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

TEST(CreatePatternBrush, CopiesThePixels) {
    HBITMAP bitmap = CreateDeviceBitmap(1, 1, 0x00AA00);
    HBRUSH brush = CreatePatternBrush(bitmap);
    ASSERT_NE(brush, nullptr);
    *BitmapPixels(bitmap).pixels = 0x0000BB;
    // The bitmap has been recoloured and is now deleted, all before the brush is first used.
    // Painting 0x00AA00 therefore needs a copy taken when the brush was created.
    EXPECT_EQ(DeleteObject(bitmap), TRUE);

    std::uint32_t pixel = 0;
    HDC dc = CreateSurfaceDC({&pixel, 1, 1, 1});
    HGDIOBJ stock = SelectObject(dc, brush);
    EXPECT_EQ(PaintedBy(dc, &pixel), 0x00AA00u);
    SelectObject(dc, stock);
    DeleteDC(dc);
    EXPECT_EQ(DeleteObject(brush), TRUE);

    EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
    EXPECT_EQ(CreatePatternBrush(bitmap), nullptr) << "deleted bitmap";
}

TEST(CreateSurfaceDC, RefusesImpossibleViews) {
    std::uint32_t pixels[6] = {};
    // The view's fields are pixels, width, height and stride; a row of 3 pixels cannot fit a
    // stride of 2.
    EXPECT_EQ(CreateSurfaceDC({pixels, 3, 2, 2}), nullptr) << "stride below width";
    EXPECT_EQ(CreateSurfaceDC({pixels, -1, 2, 3}), nullptr);
    EXPECT_EQ(CreateSurfaceDC({nullptr, 3, 2, 3}), nullptr);
    // Null pixels are accepted when the view is empty. Drawing 5 x 5 on it is clipped to nothing,
    // which still counts as success.
    HDC empty = CreateSurfaceDC({nullptr, 0, 0, 0});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(BitBlt(empty, 0, 0, 5, 5, nullptr, 0, 0, PATCOPY), TRUE);
    DeleteDC(empty);
}

// A deferred context's memory is made once, by its first draw or read, and
// not for what only selects into it.
TEST(CreateDeferredSurfaceDC, MakesItsMemoryAtTheFirstDrawOrRead) {
    // Both vectors and both counters are captured by reference and must outlive the contexts. The
    // two fill colours differ, so a pixel tells which memory it came from.
    std::vector<std::uint32_t> drawn_memory(4 * 3, 0x123456);
    std::vector<std::uint32_t> read_memory(4 * 3, 0x654321);
    int drawn_made = 0;
    int read_made = 0;
    HDC drawn = CreateDeferredSurfaceDC([&] {
        ++drawn_made;
        return PixelView{drawn_memory.data(), 4, 3, 4};
    });
    HDC read = CreateDeferredSurfaceDC([&] {
        ++read_made;
        return PixelView{read_memory.data(), 4, 3, 4};
    });
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(read, nullptr);
    HBRUSH brush = SolidBrush(0x0000FF);
    HGDIOBJ old = SelectObject(drawn, brush);
    EXPECT_EQ(drawn_made, 0) << "made by a selection";

    // The rectangle covers x = 1 and 2 of row 1, elements 5 and 6 of the 4-wide image. Element 7,
    // just right of it, must keep its fill.
    EXPECT_EQ(BitBlt(drawn, 1, 1, 2, 1, nullptr, 0, 0, PATCOPY), TRUE);
    EXPECT_EQ(drawn_made, 1);
    EXPECT_EQ(drawn_memory[1 * 4 + 1], 0x0000FFu);
    EXPECT_EQ(drawn_memory[1 * 4 + 3], 0x123456u);
    // One call tests both sides: the target already has its memory and must not ask again, while
    // the source is made here by being read for the first time.
    EXPECT_EQ(BitBlt(drawn, 0, 0, 1, 1, read, 0, 0, SRCCOPY), TRUE);
    EXPECT_EQ(drawn_made, 1) << "made again";
    EXPECT_EQ(read_made, 1) << "not made by a read";
    EXPECT_EQ(drawn_memory[0], 0x654321u);

    SelectObject(drawn, old);
    DeleteObject(brush);
    DeleteDC(drawn);
    DeleteDC(read);
    EXPECT_EQ(CreateDeferredSurfaceDC(nullptr), nullptr);
}

TEST(CreateDeviceBitmap, FillsWithoutTheTopByteAndRefusesBadSizes) {
    // The top byte of the fill is dropped, so 0xFF123456 is stored as 0x123456 and compares equal
    // to plain XRGB values.
    HBITMAP bitmap = CreateDeviceBitmap(2, 1, 0xFF123456);
    EXPECT_EQ(PixelsOf(BitmapPixels(bitmap)), (std::vector<std::uint32_t>{0x123456, 0x123456}));
    DeleteObject(bitmap);
    EXPECT_EQ(CreateDeviceBitmap(0, 1, 0), nullptr);
    EXPECT_EQ(CreateDeviceBitmap(1, -1, 0), nullptr);
    // Both sides are positive; what is refused is their product, 900 million pixels or 3.6 GB at 4
    // bytes each.
    EXPECT_EQ(CreateDeviceBitmap(30000, 30000, 0), nullptr);
}

}  // namespace
}  // namespace raster::test

// The dissolve paint through the system's gdi32, bound by name, against
// the frames dissolve-render paints with our software raster layer: the
// same pictures, orders and steps, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dissolve/dissolve_paint.h"
#include "dissolve/pixel_order.h"
#include "dissolve/raster/gdi.h"
#include "tests/gdi32/gdi32_surfaces.h"

namespace {

// The picture area's inner size, as dissolve-render's frames have it.
constexpr int kWidth = 333;
constexpr int kHeight = 117;
constexpr std::uint32_t kButtonFace = 0xC0C0C0;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Joins the bytes from `at` to at + 3, lowest first, so the caller must have checked that all four
// exist. The top byte is widened before its shift because a value of 0x80 or more, moved up by 24
// bits, does not fit a signed int.
std::uint32_t Little32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

// A picture area's inner image in a memory context: button face, with the
// picture of a BMP file drawn from the top-left by gdi32 (cut at the edges).
class AreaImage {
public:
    AreaImage(HDC format, const std::string& bmp_path)
        : dc_(gdi32_test::CreateMemoryContext()),
          bitmap_(gdi32_test::CreateDibSection(kWidth, kHeight, pixels_)) {
        std::fill(pixels_, pixels_ + kWidth * kHeight, kButtonFace);
        replaced_ = SelectObject(dc_, bitmap_);
        const std::vector<std::uint8_t> file = ReadBytes(bmp_path);
        // 54 is the 14-byte file header plus the 40-byte info header that are read below. On
        // failure the area stays plain button face, and the destructor still works because the
        // bitmap is already selected and replaced_ is set.
        if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') {
            ADD_FAILURE() << "not a BMP file: " << bmp_path;
            return;
        }
        const auto* info = reinterpret_cast<const BITMAPINFO*>(file.data() + 14);
        // The four bytes at offset 10 of a BMP file give the place of its pixels, counted from the
        // start of the file.
        HBITMAP picture = CreateDIBitmap(format, &info->bmiHeader, CBM_INIT,
                                         file.data() + Little32(file, 10), info, DIB_RGB_COLORS);
        HDC picture_dc = gdi32_test::CreateMemoryContext();
        HGDIOBJ before = SelectObject(picture_dc, picture);
        // A top-down BMP stores its height as a negative number, hence std::abs.
        BitBlt(dc_, 0, 0, info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight), picture_dc,
               0, 0, SRCCOPY);
        // gdi32 does not delete a bitmap that is still selected into a context, so the old one
        // goes back first.
        SelectObject(picture_dc, before);
        gdi32_test::DeleteMemoryContext(picture_dc);
        DeleteObject(picture);
    }
    AreaImage(const AreaImage&) = delete;
    AreaImage& operator=(const AreaImage&) = delete;
    // Follows the same order as for the picture above: deselect, drop the context, then delete the
    // bitmap, which also ends the memory behind pixels_.
    ~AreaImage() {
        SelectObject(dc_, replaced_);
        gdi32_test::DeleteMemoryContext(dc_);
        DeleteObject(bitmap_);
    }

    HDC dc() const { return dc_; }
    // Returns a copy, taken once the queued drawing is finished. The top byte of each pixel
    // carries no colour and is cleared, so that it cannot cause a difference between two images.
    std::vector<std::uint32_t> pixels() const {
        gdi32_test::FinishDrawing();
        std::vector<std::uint32_t> copy(pixels_, pixels_ + kWidth * kHeight);
        for (std::uint32_t& pixel : copy) pixel &= 0xFFFFFF;
        return copy;
    }

private:
    HDC dc_;
    // Must stay declared before bitmap_: members are initialised in this order, and
    // CreateDibSection fills this pointer while bitmap_ is being initialised. Declared later, it
    // would be set back to null afterwards.
    std::uint32_t* pixels_ = nullptr;
    HBITMAP bitmap_;
    HGDIOBJ replaced_ = nullptr;
};

// One row of the table in CMakeLists.txt that dissolve-render's frames
// were made from; paths from the project's folder.
struct Dissolve {
    const char* order;
    const char* from;
    const char* to;
    const char* name;  // of its frames, NAME-STEP.bmp
};

std::string SourcePath(const char* path) {
    return std::string(GDI32_SOURCE) + "/" + path;
}

class Gdi32Paint : public ::testing::TestWithParam<Dissolve> {};

// Gives an empty string for equal images, so the test can compare with "" and print the
// differences on failure. It counts every wrong pixel but describes the first three only. Index
// 334 is reported as (1,1), since a row holds 333 pixels.
std::string Described(const std::vector<std::uint32_t>& actual,
                      const std::vector<std::uint32_t>& expected) {
    int wrong = 0;
    std::string first;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        if (actual[i] == expected[i]) continue;
        if (wrong++ < 3) {
            char text[80];
            std::snprintf(text, sizeof text, " (%d,%d) is %06X, not %06X;", i % kWidth, i / kWidth,
                          actual[i], expected[i]);
            first += text;
        }
    }
    return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ:" + first;
}

TEST_P(Gdi32Paint, EveryStepMatchesDissolveRender) {
    const Dissolve& dissolve = GetParam();
    InputFile order_file = OpenPixelList(SourcePath(dissolve.order));
    const PixelOrderList order = ReadPixelOrder(order_file);
    HDC format = gdi32_test::ScreenContext();
    const AreaImage target(format, SourcePath(dissolve.to));
    for (std::int16_t step = 0; step <= 25; ++step) {
        // Each step starts from a fresh copy of the first picture, so a frame shows the effect of
        // its own step and nothing left over from earlier ones. The target is only read and serves
        // all steps.
        AreaImage shown(format, SourcePath(dissolve.from));
        HBRUSH brush_handle = nullptr;
        PaintDissolveStep({format, shown.dc(), target.dc(), kWidth, kHeight}, order, step,
                          brush_handle);
        char frame[160];
        // The step is padded to two digits, as in shipped_banner-07.bmp.
        std::snprintf(frame, sizeof frame, "%s/%s-%02d.bmp", GDI32_FRAMES, dissolve.name, step);
        const AreaImage expected(format, frame);
        EXPECT_EQ(Described(shown.pixels(), expected.pixels()), "") << frame;
        // The handle goes in as null and must be null again after the paint, whatever the step.
        EXPECT_EQ(brush_handle, nullptr);
    }
    gdi32_test::ReleaseScreenContext(format);
}

// The name of a row serves twice, in the frames' file names and as the test's name, so it has to
// be unique and keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    OrdersAndPictures, Gdi32Paint,
    ::testing::Values(Dissolve{"assets/PixelLst.TXT", "assets/logo.bmp", "assets/banner.bmp",
                               "shipped_banner"},
                      Dissolve{"assets/PixelLst.TXT", "assets/logo.bmp", "assets/complete.bmp",
                               "shipped_complete"},
                      Dissolve{"tests/gdi32/orders/reversed_on_one_line.txt", "assets/logo.bmp",
                               "assets/banner.bmp", "reversed_banner"},
                      Dissolve{"tests/gdi32/orders/repeats_and_outsiders.txt", "assets/logo.bmp",
                               "assets/complete.bmp", "repeats_complete"}),
    [](const ::testing::TestParamInfo<Dissolve>& row) { return std::string(row.param.name); });

}  // namespace

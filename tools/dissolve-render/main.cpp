// dissolve-render: the frames of a dissolve without a window, painted by the
// same code the window paints with. A frame is the picture area's inner
// 333 x 117 pixels after a step.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "dissolve/dissolve_paint.h"
#include "dissolve/dissolve_window.h"
#include "dissolve/pixel_order.h"
#include "dissolve/raster/raster_surface.h"
#include "dissolve/runtime_error.h"
#include "dissolve/soft/layout.h"
#include "dissolve/widgets/colors.h"
#include "dissolve/widgets/picture.h"
#include "tools/dissolve-render/bmp_frame.h"
#include "tools/dissolve-render/png_file.h"
#include "tools/dissolve-render/render_options.h"

namespace {

// The inner area of the window's picture areas.
const widgets::Rect kInner = toolkit::PictureInnerRect(toolkit::PixelRect(kPictureRect));
// In bytes, 64 MiB; a file of exactly this size is still accepted.
constexpr std::streamsize kLargestPicture = 64 << 20;

// Reads in chunks and checks the size after each one, so an oversized file is refused after at
// most one chunk beyond the limit instead of being loaded whole.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RuntimeError("Cannot open \"" + path + "\": " + std::strerror(errno) + ".");
    std::vector<std::uint8_t> bytes;
    char chunk[1 << 16];
    // The last, partly filled chunk makes read() fail although it delivered bytes, so gcount()
    // decides whether there is still something to append.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + file.gcount());
        if (static_cast<std::streamsize>(bytes.size()) > kLargestPicture) {
            throw RuntimeError("\"" + path + "\" is too large for a picture.");
        }
    }
    // The loop also ends on a read error; bad() tells that from the normal end of the file.
    if (file.bad()) throw RuntimeError("Cannot read \"" + path + "\".");
    return bytes;
}

// A memory context holding a picture area's inner image: the picture drawn
// from the top-left, cut at the edges, button-face grey where it ends.
class AreaImage {
public:
    AreaImage(HDC format, const std::vector<std::uint8_t>& bmp, const std::string& path)
        : dc_(raster::CreateMemoryDC()),
          bitmap_(raster::CreateDeviceBitmap(kInner.width, kInner.height, widgets::kButtonFace)) {
        // Selecting the bitmap makes painting through dc() land in the pixels that pixels()
        // returns.
        SelectObject(dc_, bitmap_);
        HBITMAP picture = raster::LoadBmpFile(format, bmp);
        if (!picture) {
            // The destructor does not run for an object whose constructor throws, so the handles
            // are given back here.
            release();
            throw RuntimeError("\"" + path + "\" is not a BMP picture this program can read.");
        }
        // The picture is only needed while it is drawn into bitmap_, and is deleted straight
        // after.
        widgets::DrawStoredPicture(pixels(), raster::BitmapPixels(picture));
        DeleteObject(picture);
    }
    // A copy would delete the same two handles a second time.
    AreaImage(const AreaImage&) = delete;
    AreaImage& operator=(const AreaImage&) = delete;
    ~AreaImage() { release(); }

    HDC dc() const { return dc_; }
    raster::PixelView pixels() const { return raster::BitmapPixels(bitmap_); }

private:
    // The context goes first, as the bitmap is still selected into it.
    void release() {
        raster::DeleteDC(dc_);
        DeleteObject(bitmap_);
    }

    HDC dc_;
    HBITMAP bitmap_;
};

// A frame goes to a BMP file when its name ends in ".bmp", else to a PNG.
void WriteFrame(const std::string& path, const raster::PixelView& pixels) {
    if (path.ends_with(".bmp")) {
        WriteBmpFrame(path, pixels);
    } else {
        WritePng(path, pixels);
    }
}

// With --step, `out` is the file itself. With --all it is a folder, and step 7 becomes
// "/step-07.png" below it, so those frames are PNG files whatever the folder is called.
std::string FramePath(const RenderOptions& options, int step) {
    if (options.step) return options.out;
    char name[16];
    std::snprintf(name, sizeof name, "/step-%02d.png", step);
    return options.out + name;
}

// Reads the order list and both picture files before making the folder, so an input that cannot be
// opened leaves no empty folder behind.
void Render(const RenderOptions& options) {
    const std::string order_path = options.order;
    InputFile order_file = OpenPixelList(order_path);
    const PixelOrderList order = ReadPixelOrder(order_file);
    const std::vector<std::uint8_t> from = ReadWholeFile(options.from);
    const std::vector<std::uint8_t> to = ReadWholeFile(options.to);

    if (!options.step) {
        // An existing folder is no error here, so a second run can write into the same place.
        std::error_code error;
        std::filesystem::create_directories(options.out, error);
        if (error)
            throw RuntimeError("Cannot make the folder \"" + options.out +
                               "\": " + error.message() + ".");
    }
    HDC format = raster::CreateMemoryDC();
    // The target picture is set up once and serves every step.
    const AreaImage target(format, to, options.to);
    // --step 7 runs the loop from 7 to 7; without a step it runs from 0 to 25, which makes 26
    // frames.
    const int first = options.step.value_or(0);
    const int last = options.step.value_or(25);
    for (int step = first; step <= last; ++step) {
        // Each step starts from a new image of the first picture, so no frame carries over what
        // was painted for an earlier one, and --step N needs no steps before it.
        const AreaImage shown(format, from, options.from);
        HBRUSH brush_handle = nullptr;
        // Nothing is lost in the narrower type, since ParseStep and the loop keep the step within
        // 0 to 25.
        const auto step16 = static_cast<std::int16_t>(step);
        PaintDissolveStep({format, shown.dc(), target.dc(), kInner.width, kInner.height}, order,
                          step16, brush_handle);
        WriteFrame(FramePath(options, step), shown.pixels());
    }
    raster::DeleteDC(format);
}

}  // namespace

// Returns 0 on success and 2 on any reported error. UsageError must be caught before
// std::exception, its base, or the usage text would not be printed.
int main(int argc, char** argv) {
    try {
        Render(ParseRenderOptions(std::vector<std::string>(argv + 1, argv + argc)));
        return 0;
    } catch (const UsageError& error) {
        std::cerr << "dissolve-render: " << error.what() << '\n' << kRenderUsage << '\n';
    } catch (const std::exception& error) {
        std::cerr << "dissolve-render: " << error.what() << '\n';
    }
    return 2;
}

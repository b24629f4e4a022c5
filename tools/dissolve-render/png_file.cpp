/*
 * Repacks the XRGB pixels as RGB bytes and lets libpng write them to a stdio file. libpng reports
 * errors by a long jump, which runs no destructors, so the buffers, the row pointers and the
 * string for the reason are all set up before the jump target. The file closes itself on every way
 * out.
 */
#include "tools/dissolve-render/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "dissolve/runtime_error.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng requires that an error handler not return. The message is copied into the string that
// WritePng registered, where it can be read after the jump.
[[noreturn]] void PngError(png_structp png, png_const_charp message) {
    auto* reason = static_cast<std::string*>(png_get_error_ptr(png));
    *reason = message;
    png_longjmp(png, 1);
}

}  // namespace

void WritePng(const std::string& path, const raster::PixelView& image) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wbe"));
    if (!file) throw RuntimeError("Cannot write \"" + path + "\": " + std::strerror(errno) + ".");

    // The rows are packed without padding: 333 x 117 pixels take 116883 bytes.
    std::vector<png_byte> rows(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.pixels[y * image.stride + x];
            png_byte* rgb = &rows[(static_cast<std::size_t>(y) * image.width + x) * 3];
            rgb[0] = static_cast<png_byte>(pixel >> 16);
            rgb[1] = static_cast<png_byte>(pixel >> 8);
            rgb[2] = static_cast<png_byte>(pixel);
        }
    }
    // libpng takes the image as one pointer per row. They point into `rows`, which must not be
    // resized before the writing is done.
    std::vector<png_bytep> row_pointers(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        row_pointers[y] = &rows[static_cast<std::size_t>(y) * image.width * 3];

    std::string reason;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, PngError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null `info` covers both failures, as it is also null when `png` could not be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw RuntimeError("Cannot write \"" + path + "\": out of memory.");
    }
    // setjmp gives 0 at first; an error in the libpng calls below returns here with another value
    // and `reason` filled in. Declare no object with a destructor between here and the last of
    // those calls.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw RuntimeError("Cannot write \"" + path + "\": " + reason + ".");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, row_pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Data may still sit in the stdio buffer, and the closer ignores the result of fclose, so a
    // full disk has to be noticed here.
    if (std::fflush(file.get()) != 0 || std::ferror(file.get())) {
        throw RuntimeError("Cannot write \"" + path + "\": " + std::strerror(errno) + ".");
    }
}

// The pictures and the icon of the programs, compiled in as the bytes of
// their .bmp files: a BITMAPFILEHEADER, a BITMAPINFOHEADER (biSize 40,
// BI_RGB, positive height: rows stored bottom row first, each padded to
// 32 bits), a full colour table of RGBQUADs and the rows. The spans stay
// valid for the life of the program.
#pragma once

#include <cstdint>
#include <span>

namespace assets {

// The maker's logo, 336 x 121, 8 bits per pixel: the first picture of both programs.
std::span<const std::uint8_t> LogoBmp();

// The product's title banner, 332 x 119, 8 bits per pixel: Backup's second picture.
std::span<const std::uint8_t> BannerBmp();

// "Backup Complete", 336 x 121, 8 bits per pixel: Confirm's second picture. It has the
// logo's palette and, outside its lettering, the logo's pixels.
std::span<const std::uint8_t> CompleteBmp();

// The window and program icon, 32 x 32, 4 bits per pixel.
std::span<const std::uint8_t> IconBmp();

}  // namespace assets

/*
 * Checks two committed icon files at the level of their bytes. The Windows icon's directory gives
 * the place of its image, over which a DibView is laid to compare the colour table and rows with
 * the built-in bitmap. The PNG is read only as far as its size. The ASSERTs on length come first
 * because the plain indexing after them is unchecked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/assets.h"
#include "tests/assets/asset_files.h"
#include "tests/assets/dib_view.h"

namespace assets_test {
namespace {

// Most significant byte first, as PNG stores numbers: 00 00 00 30 is 48. Unlike ReadU32 it checks
// no bounds, so the caller must.
std::uint32_t ReadBigEndianU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
           std::uint32_t{bytes[offset + 2]} << 8 | std::uint32_t{bytes[offset + 3]};
}

TEST(IconFiles, WindowsIconHoldsTheSixteenColourIcon) {
    std::vector<std::uint8_t> ico = ReadAsset("icon.ico");
    std::span<const std::uint8_t> bytes = ico;
    // A 6-byte header and one 16-byte directory entry.
    ASSERT_GE(bytes.size(), 22u);
    EXPECT_EQ(ReadU16(bytes, 0), 0) << "reserved";
    EXPECT_EQ(ReadU16(bytes, 2), 1) << "type: icon";
    ASSERT_EQ(ReadU16(bytes, 4), 1) << "images";
    EXPECT_EQ(bytes[6], 32) << "width";
    EXPECT_EQ(bytes[7], 32) << "height";
    EXPECT_EQ(bytes[8], 16) << "colours";
    EXPECT_EQ(ReadU16(bytes, 10), 1) << "planes";
    EXPECT_EQ(ReadU16(bytes, 12), 4) << "bits per pixel";
    const std::uint32_t image_size = ReadU32(bytes, 14), image_offset = ReadU32(bytes, 18);
    ASSERT_EQ(image_offset + image_size, bytes.size());

    DibView bmp = DibView::OfBmpFile(assets::IconBmp());
    // An icon's image has no 14-byte file header, so the info header comes first, then 16 colours
    // of 4 bytes, then the rows.
    DibView image(bytes, image_offset, image_offset + 40 + 16 * 4);
    EXPECT_EQ(image.HeaderSize(), 40u);
    EXPECT_EQ(image.Width(), 32);
    EXPECT_EQ(image.Height(), 64) << "the colour rows and the mask rows";
    EXPECT_EQ(image.BitCount(), 4);
    EXPECT_EQ(image.Compression(), 0u);

    // Same colour table and rows as icon.bmp, then an all-clear mask: the square is opaque.
    std::span<const std::uint8_t> bmp_bytes = assets::IconBmp();
    std::span<const std::uint8_t> bmp_table_and_rows = bmp_bytes.subspan(bmp.TableOffset());
    std::span<const std::uint8_t> ico_table_and_rows =
        bytes.subspan(image.TableOffset(), bmp_table_and_rows.size());
    EXPECT_TRUE(std::ranges::equal(ico_table_and_rows, bmp_table_and_rows));
    // Table and rows take 64 + 32 * 16 = 576 bytes. The mask is all that remains, so its size also
    // shows that nothing follows it.
    std::span<const std::uint8_t> mask =
        bytes.subspan(image.TableOffset() + bmp_table_and_rows.size());
    EXPECT_EQ(mask.size(), 32u * 4u) << "32 rows of 32 bits";
    EXPECT_TRUE(std::ranges::all_of(mask, [](std::uint8_t b) { return b == 0; }));
}

TEST(IconFiles, DesktopIconIsA48PixelPng) {
    std::vector<std::uint8_t> png = ReadAsset("icon-48.png");
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, the chunk's length and type, and the 13 bytes of IHDR.
    ASSERT_GE(png.size(), 8u + 8u + 13u);
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), png.begin()));
    EXPECT_EQ(ReadBigEndianU32(png, 8), 13u) << "IHDR length";
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(ReadBigEndianU32(png, 16), 48u) << "width";
    EXPECT_EQ(ReadBigEndianU32(png, 20), 48u) << "height";
}

}  // namespace
}  // namespace assets_test

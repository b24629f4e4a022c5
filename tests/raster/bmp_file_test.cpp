// LoadBmpFile and DrawBmpFile: files of every format decode as their DIB
// does, and broken files give nothing without reading past their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "dissolve/raster/gdi.h"
#include "dissolve/raster/raster_surface.h"
#include "tests/raster/dib_fixture.h"
#include "tests/raster/raster_test_support.h"

namespace raster::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Loads from a copy of exactly file.size() bytes on the heap, so that the
// address sanitizer sees any read past the end.
HBITMAP Load(HDC dc, const Bytes& file) {
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), exact.get());
    return LoadBmpFile(dc, {exact.get(), file.size()});
}

// Draws from an exact copy as Load does, into a `width` x `height` image
// filled with kUntouched; returns that image, or nothing for a refused file.
constexpr std::uint32_t kUntouched = 0xABCDEF;
std::optional<std::vector<std::uint32_t>> Draw(const Bytes& file, int width, int height) {
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), exact.get());
    std::vector<std::uint32_t> image(static_cast<std::size_t>(width) * height, kUntouched);
    if (!DrawBmpFile({image.data(), width, height, width}, {exact.get(), file.size()}))
        return std::nullopt;
    return image;
}

struct FileCase {
    DibCase format;
    std::uint32_t header_bytes;
};

class BmpFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(BmpFile, DecodesLikeItsDib) {
    const DibFixture fixture = MakeDibFixture(GetParam().format);
    MemoryCanvas canvas(1, 1);
    HBITMAP bitmap = Load(canvas.dc(), BmpFileOf(fixture, GetParam().header_bytes));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(BitmapPixels(bitmap).width, kFixtureWidth);
    EXPECT_EQ(PixelsOf(BitmapPixels(bitmap)), fixture.expected);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

// Drawn into a smaller image the file is cut to it; into a larger one the
// rest stays as it was. Both sides of the packed formats' rows are cut.
TEST_P(BmpFile, DrawsTopLeftCutToTheTarget) {
    const DibFixture fixture = MakeDibFixture(GetParam().format);
    const Bytes file = BmpFileOf(fixture, GetParam().header_bytes);
    for (const auto& [width, height] : {std::pair{2, 1}, std::pair{4, 2}, std::pair{5, 3},
                                       std::pair{7, 4}}) {
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(width) * height, kUntouched);
        for (int y = 0; y < std::min(height, kFixtureHeight); ++y)
            for (int x = 0; x < std::min(width, kFixtureWidth); ++x)
                expected[static_cast<std::size_t>(y) * width + x] =
                    fixture.expected[static_cast<std::size_t>(y) * kFixtureWidth + x];
        EXPECT_EQ(Draw(file, width, height), expected) << width << " x " << height;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpFile,
                         ::testing::Values(FileCase{{1, false, 0}, 40}, FileCase{{4, true, 0}, 40},
                                           FileCase{{8, false, 0}, 40},
                                           FileCase{{8, true, 40}, 124},
                                           FileCase{{24, false, 0}, 108},
                                           FileCase{{32, true, 0}, 40}));

struct Corruption {
    const char* name;
    std::function<void(Bytes&)> spoil;
};

class BmpFileCorrupt : public ::testing::TestWithParam<Corruption> {};

// An 8-bit bottom-up file: header at 14, colour table at 54, bits at 1078.
TEST_P(BmpFileCorrupt, GivesNull) {
    Bytes file = BmpFileOf(MakeDibFixture({8, false, 0}));
    ASSERT_EQ(file.size(), 1078u + 3 * 8);
    GetParam().spoil(file);
    MemoryCanvas canvas(1, 1);
    EXPECT_EQ(Load(canvas.dc(), file), nullptr);
    EXPECT_EQ(Draw(file, kFixtureWidth, kFixtureHeight), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BmpFileCorrupt,
    ::testing::Values(
        Corruption{"Empty", [](Bytes& f) { f.clear(); }},
        Corruption{"FileHeaderOnly", [](Bytes& f) { f.resize(14); }},
        Corruption{"InfoHeaderCut", [](Bytes& f) { f.resize(53); }},
        Corruption{"ColourTableCut", [](Bytes& f) { f.resize(1000); }},
        Corruption{"LastByteMissing", [](Bytes& f) { f.pop_back(); }},
        Corruption{"WrongMagic", [](Bytes& f) { f[1] = 'N'; }},
        Corruption{"BitsPastTheEnd", [](Bytes& f) { Put32(f, 10, 1079); }},
        Corruption{"BitsOffsetAtTheEnd",
                   [](Bytes& f) { Put32(f, 10, static_cast<std::uint32_t>(f.size())); }},
        Corruption{"BitsOffsetHuge", [](Bytes& f) { Put32(f, 10, 0xFFFFFFFF); }},
        Corruption{"BitsInsideTheHeader", [](Bytes& f) { Put32(f, 10, 20); }},
        Corruption{"BitsInsideTheColourTable", [](Bytes& f) { Put32(f, 10, 1000); }},
        Corruption{"CoreHeader", [](Bytes& f) { Put32(f, 14, 12); }},
        Corruption{"HeaderPastTheEnd", [](Bytes& f) { Put32(f, 14, 2000); }},
        Corruption{"HeaderSizeHuge", [](Bytes& f) { Put32(f, 14, 0xFFFFFFF0); }},
        Corruption{"ZeroWidth", [](Bytes& f) { Put32(f, 18, 0); }},
        Corruption{"HeightTooTallForTheBits", [](Bytes& f) { Put32(f, 22, 4); }},
        Corruption{"HugeImage", [](Bytes& f) { Put32(f, 18, 30000), Put32(f, 22, 30000); }},
        Corruption{"NoPlanes", [](Bytes& f) { f[26] = 0; }},
        Corruption{"SixteenBits", [](Bytes& f) { f[28] = 16; }},
        Corruption{"RunLength", [](Bytes& f) { f[30] = 1; }}),
    [](const ::testing::TestParamInfo<Corruption>& param) {
        return std::string(param.param.name);
    });

// A 24-bit file needs no colour table; a table it declares anyway is skipped
// by bfOffBits.
TEST(BmpFileLayout, SkipsAnOptionalTableByTheBitsOffset) {
    const DibFixture fixture = MakeDibFixture({24, true, 0});
    Bytes file = BmpFileOf(fixture);
    file.insert(file.begin() + 54, 8, 0x99);
    Put32(file, 10, 54 + 8);
    Put32(file, 46, 2);  // biClrUsed
    MemoryCanvas canvas(1, 1);
    HBITMAP bitmap = Load(canvas.dc(), file);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(PixelsOf(BitmapPixels(bitmap)), fixture.expected);
    DeleteObject(bitmap);
    EXPECT_EQ(Load(nullptr, BmpFileOf(fixture)), nullptr) << "no context";
}

}  // namespace
}  // namespace raster::test

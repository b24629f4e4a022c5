// Runs the real dissolve-render binary on small pictures and reads its PNG
// frames back.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Neither side is a multiple of 8 (333 = 41 * 8 + 5, 117 = 14 * 8 + 5), so frames end in cut cells
// of the 8 x 8 pattern at the right and the bottom.
constexpr int kWidth = 333;
constexpr int kHeight = 117;
constexpr std::uint32_t kButtonFace = 0xC0C0C0;

using PixelAt = std::function<std::uint32_t(int x, int y)>;

struct Picture {
    int width;
    int height;
    PixelAt pixel;
    // Beyond its right and bottom edges a picture counts as button face. Only the upper bounds are
    // tested, so x and y must not be negative.
    std::uint32_t at(int x, int y) const {
        return x < width && y < height ? pixel(x, y) : kButtonFace;
    }
};

// Lowest byte first: 0x102030 in 3 bytes becomes 30 20 10, the blue, green, red order of a BMP
// pixel.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// A 24-bit bottom-up BMP file.
void WriteBmp(const std::string& path, const Picture& picture) {
    // BMP rows are padded to a multiple of 4 bytes: 9 pixels take 27 bytes, stored as 28, while
    // 400 pixels take 1200 and need no padding.
    const int row_bytes = (picture.width * 3 + 3) / 4 * 4;
    std::string file = "BM";
    PutLe(file, 54 + row_bytes * picture.height, 4);
    PutLe(file, 0, 4);
    PutLe(file, 54, 4);
    for (std::uint32_t field : {40u, std::uint32_t(picture.width), std::uint32_t(picture.height)})
        PutLe(file, field, 4);
    PutLe(file, 1, 2);
    PutLe(file, 24, 2);
    for (int i = 0; i < 6; ++i) PutLe(file, 0, 4);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) PutLe(row, picture.pixel(x, y), 3);
        row.resize(static_cast<std::size_t>(row_bytes), '\0');
        file += row;
    }
    std::ofstream(path, std::ios::binary) << file;
}

// A file that cannot be opened gives no pixels and leaves width and height alone, so expect_frame,
// which starts both at 0, stops at its size check.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr);
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
        pixels.push_back(std::uint32_t(bytes[i]) << 16 | std::uint32_t(bytes[i + 1]) << 8 |
                         bytes[i + 2]);
    }
    return pixels;
}

std::uint32_t GetLe(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise set the higher
    // bits of the value too.
    for (int i = count - 1; i >= 0; --i) value = value << 8 | std::uint8_t(bytes[at + i]);
    return value;
}

// A 24-bit bottom-up BMP file as written by dissolve-render; empty if not one.
std::vector<std::uint32_t> ReadBmp(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // The length is tested first, since the header fields read here and below lie within these 54
    // bytes.
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || GetLe(bytes, 28, 2) != 24) return {};
    width = static_cast<int>(GetLe(bytes, 18, 4));
    height = static_cast<int>(GetLe(bytes, 22, 4));
    const std::size_t row_bytes = (std::size_t(width) * 3 + 3) / 4 * 4;
    const std::size_t bits = GetLe(bytes, 10, 4);
    if (width <= 0 || height <= 0 || bytes.size() < bits + row_bytes * height) return {};
    std::vector<std::uint32_t> pixels;
    // The last row in the file is the top one, so walking backwards gives the pixels top down, as
    // ReadPng does.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(GetLe(bytes, bits + y * row_bytes + x * 3, 3));
    return pixels;
}

// Gives each test a fresh folder with two pictures and an order file. A test starts the program
// through run(), then expect_frame() compares the file it wrote with expected(), which works from
// the same pictures and the same order_.
class DissolveRender : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/dissolve-render-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
        WriteBmp(path("from.bmp"), from_);
        WriteBmp(path("to.bmp"), to_);
        std::ofstream order(path("order.txt"), std::ios::binary);
        for (int i = 0; i < 64; ++i) {
            // 29 is odd, so the 64 values are a permutation of 1 to 64, beginning 6, 35, 64, 29.
            order_[i] = (i * 29 + 5) % 64 + 1;
            order << order_[i] << "\r\n";
        }
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // Returns the exit status, or -1 when the command did not exit normally. Each run overwrites
    // the file "stderr", so a message must be read before the next run.
    int run(const std::string& arguments) const {
        const int status = std::system(
            (std::string(DISSOLVE_RENDER) + " " + arguments + " 2>" + path("stderr")).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string standard_inputs() const {
        return "--from " + path("from.bmp") + " --to " + path("to.bmp") + " --order " +
               path("order.txt");
    }

    // The frame after `step`, worked out pixel by pixel.
    std::uint32_t expected(int step, int x, int y) const {
        // How many entries of the order are taken after each step: step * 64 / 25 to the nearest
        // whole number, so step 12 gives 30.72, that is 31.
        const int counts[26] = {0,  3,  5,  8,  10, 13, 15, 18, 20, 23, 26, 28, 31,
                                33, 36, 38, 41, 44, 46, 49, 51, 54, 56, 59, 61, 64};
        // Positions count from 1 at the bottom right of each 8 x 8 cell, leftwards and then
        // upwards: (7, 7) is 1, (6, 7) is 2, (7, 6) is 9 and (0, 0) is 64. As 64 comes third in
        // the order and step 1 takes 3 entries, (0, 0) shows to_ from step 1 on.
        const int p = (7 - y % 8) * 8 + (7 - x % 8) + 1;
        for (int i = 0; i < counts[step]; ++i) {
            if (order_[i] == p) return to_.at(x, y);
        }
        return from_.at(x, y);
    }

    void expect_frame(const std::string& png, int step) const {
        int width = 0, height = 0;
        const std::vector<std::uint32_t> pixels =
            png.ends_with(".bmp") ? ReadBmp(png, width, height) : ReadPng(png, width, height);
        ASSERT_EQ(width, kWidth) << png;
        ASSERT_EQ(height, kHeight) << png;
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // wrong++ runs only for a pixel that differs, so it counts them all, while only
                // the first five are reported one by one.
                if (pixels[y * kWidth + x] != expected(step, x, y) && wrong++ < 5) {
                    ADD_FAILURE() << png << " pixel " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << png;
    }

    std::string folder_;
    // Wide and short, narrow and tall: both are cut at one edge and end at the other.
    Picture from_{400, 6,
                  [](int x, int y) { return std::uint32_t(x * 7919 + y * 104729) & 0xFFFFFF; }};
    Picture to_{9, 200, [](int x, int y) { return std::uint32_t(0x102030 + x * 0x010000 + y); }};
    int order_[64] = {};
};

TEST_F(DissolveRender, OneStepAsPngOrBmp) {
    for (const char* name : {"frame.png", "frame.bmp"}) {
        ASSERT_EQ(run(standard_inputs() + " --step 12 --out " + path(name)), 0) << name;
        expect_frame(path(name), 12);
    }
}

TEST_F(DissolveRender, AllTwentySixFrames) {
    ASSERT_EQ(run(standard_inputs() + " --all --out " + path("frames")), 0);
    for (int step = 0; step <= 25; ++step) {
        char name[32];
        std::snprintf(name, sizeof name, "frames/step-%02d.png", step);
        expect_frame(path(name), step);
    }
}

TEST_F(DissolveRender, BadArgumentsAndFilesExitWithStatusTwo) {
    std::ofstream(path("not.bmp")) << "BM but not really";
    std::ofstream(path("short.txt")) << "1\r\n2\r\n3\r\n";
    const std::string out = " --out " + path("x.png");
    const std::string cases[] = {
        "",
        standard_inputs() + " --step 26" + out,
        standard_inputs() + " --step 1 --all" + out,
        standard_inputs() + " --step",
        standard_inputs() + " --colour red --step 1" + out,
        "--from " + path("absent.bmp") + " --to " + path("to.bmp") + " --order " +
            path("order.txt") + " --step 1" + out,
        "--from " + path("not.bmp") + " --to " + path("to.bmp") + " --order " + path("order.txt") +
            " --step 1" + out,
        "--from " + path("from.bmp") + " --to " + path("to.bmp") + " --order " + path("short.txt") +
            " --step 1" + out,
        standard_inputs() + " --step 1 --out " + path("absent/x.png"),
    };
    // The message must begin with the program's name; its wording after that is left open.
    for (const std::string& arguments : cases) {
        EXPECT_EQ(run(arguments), 2) << arguments;
        std::ifstream error(path("stderr"));
        const std::string message((std::istreambuf_iterator<char>(error)), {});
        EXPECT_EQ(message.rfind("dissolve-render: ", 0), 0u) << arguments << ": " << message;
    }
}

}  // namespace

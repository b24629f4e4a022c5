// A picture area of the software toolkit on the null display: its stored
// picture shown, put back where a redraw needs it, and refused when it
// cannot be read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "assets/assets.h"
#include "dissolve/runtime_error.h"
#include "dissolve/widgets/paint.h"
#include "tests/e2e/expect/bmp_image.h"
#include "tests/soft/null_desk.h"

namespace {

constexpr DWORD kBlackness = 0x00000042;

// What the area's inner part shows, with its stored picture where `stored`
// holds (window coordinates) and black elsewhere.
e2e::Image Expected(const e2e::Image& picture, e2e::Rect inner, e2e::Rect stored) {
    e2e::Image expected(inner.width, inner.height, 0x000000);
    for (int y = 0; y < inner.height; ++y) {
        for (int x = 0; x < inner.width; ++x) {
            const int wx = inner.x + x;
            const int wy = inner.y + y;
            if (wx >= stored.x && wx < stored.x + stored.width && wy >= stored.y &&
                wy < stored.y + stored.height)
                expected.at(x, y) = picture.at(x, y);
        }
    }
    return expected;
}

// Without an image of its own and without a paint handler, the area shows its
// stored picture; once drawn over, an expose puts the picture back in exactly
// the part lost, and what was drawn stays elsewhere.
TEST(PictureAreaOnNullDisplay, AnExposePutsTheStoredPictureBackInTheLostPartOnly) {
    NullDesk desk;
    const auto window = desk.platform().create_window(
        {"picture", {0, 0, 3000, 2000}, {}, {"MS Sans Serif", 8.25, false}, "picture"});
    toolkit::PictureArea& area =
        window->add_picture_area({{120, 150, 1500, 900}, assets::LogoBmp(), 0, true, false});
    desk.start(*window);
    const e2e::Rect inner{10, 12, area.scale_width(), area.scale_height()};
    const e2e::Image logo = e2e::DecodeBmp(assets::LogoBmp(), "logo");
    const e2e::Rect lost{30, 20, 40, 25};
    auto draw_over = [&] {
        BitBlt(area.dc(), 0, 0, inner.width, inner.height, nullptr, 0, 0, kBlackness);
        desk.send(toolkit::PointerEvent{toolkit::PointerEvent::Kind::Motion, 0, 0});  // presents
    };
    auto expose = [&] {
        const raster::Rect part{lost.x, lost.y, lost.width, lost.height};
        widgets::FillRect(desk.native().screen(), part, 0x00FF00);
        desk.send(toolkit::ExposeEvent{part});
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        e2e::Rect stored;
    };
    const Step steps[] = {
        {"exposed before any drawing", expose, inner},
        {"drawn over", draw_over, {0, 0, 0, 0}},
        {"exposed", expose, lost},
        {"drawn over again", draw_over, {0, 0, 0, 0}},
        {"exposed again", expose, lost},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(e2e::DescribeDifference(desk.shown(inner), Expected(logo, inner, step.stored)), "")
            << step.name;
    }
}

// Whether the area keeps an image of its own or not, the picture is read as
// the area is made, and an unreadable one names the area.
TEST(PictureAreaOnNullDisplay, AStoredPictureThatIsNotABmpFileIsARuntimeErrorNamingTheArea) {
    const std::uint8_t cut_short[] = {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
    for (const bool keeps_image : {false, true}) {
        NullDesk desk;
        const auto window = desk.platform().create_window(
            {"picture", {0, 0, 3000, 2000}, {}, {"MS Sans Serif", 8.25, false}, "picture"});
        try {
            window->add_picture_area({{120, 150, 1500, 900}, cut_short, 0, true, keeps_image});
            ADD_FAILURE() << "no error, keeping its image: " << keeps_image;
        } catch (const RuntimeError& error) {
            EXPECT_STREQ(error.what(),
                         "The stored picture of the picture area at 120, 150 twips is not a BMP "
                         "file that can be read.");
        }
    }
}

}  // namespace

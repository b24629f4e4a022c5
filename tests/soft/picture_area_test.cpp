// A picture area of the software toolkit on the null display: its stored
// picture shown, put back where a redraw needs it, and refused when it
// cannot be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "assets/assets.h"
#include "dissolve/runtime_error.h"
#include "dissolve/widgets/colors.h"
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
// the part lost, one of the whole window all of it, and what was drawn stays
// elsewhere. So too for an area the window cuts off at its right and bottom
// edges, of which nothing is drawn beside the window's rows.
TEST(PictureAreaOnNullDisplay, AnExposePutsTheStoredPictureBackInTheLostPartOnly) {
    struct Placement {
        const char* name;
        toolkit::TwipsRect rect;
        int inner_x, inner_y;  // in the window
        e2e::Rect lost;
    };
    const Placement placements[] = {
        {"within the window", {120, 150, 1500, 900}, 10, 12, {30, 20, 40, 25}},
        {"cut off by the window", {2700, 1500, 1500, 900}, 182, 102, {185, 110, 10, 15}},
    };
    const e2e::Image logo = e2e::DecodeBmp(assets::LogoBmp(), "logo");
    for (const Placement& placement : placements) {
        NullDesk desk;
        const auto window = desk.platform().create_window(
            {"picture", {0, 0, 3000, 2000}, {}, {"MS Sans Serif", 8.25, false}, "picture"});
        toolkit::PictureArea& area =
            window->add_picture_area({placement.rect, assets::LogoBmp(), 0, true, false});
        desk.start(*window);
        const raster::PixelView screen = desk.native().screen();
        // As far as the window shows it.
        const e2e::Rect inner{placement.inner_x, placement.inner_y,
                              std::min(area.scale_width(), screen.width - placement.inner_x),
                              std::min(area.scale_height(), screen.height - placement.inner_y)};
        const e2e::Rect left_of_it{0, 0, inner.x - 2, screen.height};
        const e2e::Image untouched(left_of_it.width, left_of_it.height, widgets::kButtonFace);
        auto draw_over = [&] {
            BitBlt(area.dc(), 0, 0, area.scale_width(), area.scale_height(), nullptr, 0, 0,
                   kBlackness);
            // presents
            desk.send(toolkit::PointerEvent{toolkit::PointerEvent::Kind::Motion, 0, 0});
        };
        auto expose = [&](e2e::Rect lost) {
            return [&desk, lost] {
                const raster::Rect part{lost.x, lost.y, lost.width, lost.height};
                widgets::FillRect(desk.native().screen(), part, 0x00FF00);
                desk.send(toolkit::ExposeEvent{part});
            };
        };
        struct Step {
            const char* name;
            std::function<void()> act;
            e2e::Rect stored;
        };
        const Step steps[] = {
            {"exposed before any drawing", expose(placement.lost), inner},
            {"drawn over", draw_over, {0, 0, 0, 0}},
            {"exposed", expose(placement.lost), placement.lost},
            {"drawn over again", draw_over, {0, 0, 0, 0}},
            {"exposed again", expose(placement.lost), placement.lost},
            {"the whole window exposed", expose({0, 0, 1000, 1000}), inner},
        };
        for (const Step& step : steps) {
            step.act();
            const e2e::Image expected = Expected(logo, inner, step.stored);
            EXPECT_EQ(e2e::DescribeDifference(desk.shown(inner), expected), "")
                << placement.name << ", " << step.name;
            EXPECT_EQ(e2e::DescribeDifference(desk.shown(left_of_it), untouched), "")
                << placement.name << ", " << step.name;
        }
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

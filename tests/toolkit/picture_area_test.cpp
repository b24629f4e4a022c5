// A picture area of the software toolkit on the null display: what it does
// with a stored picture it cannot read.
#include <gtest/gtest.h>

#include <cstdint>

#include "dissolve/runtime_error.h"
#include "tests/toolkit/null_desk.h"

namespace {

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
                         "picture area at 120, 150 twips: its stored picture is not a BMP file "
                         "that can be read");
        }
    }
}

}  // namespace

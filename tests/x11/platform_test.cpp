/*
 * Checks two things a window needs before it opens: a reachable X display and a scale for its
 * pixels. The first test changes DISPLAY and compares the text of the error thrown by
 * CreatePlatform. The second passes X resource text through XftDpi and hands the result on to
 * ScaleForDpi, so each row checks the parsing and the rounding together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "dissolve/runtime_error.h"
#include "dissolve/x11/display_open.h"
#include "dissolve/x11/xft_dpi.h"
#include "dissolve/toolkit/toolkit.h"
#include "dissolve/toolkit/screen_scale.h"

namespace {

// Only a RuntimeError becomes text; another exception passes through and fails the test. The text
// returned when nothing is thrown matches no expected message, so a missing error shows up in the
// comparison.
std::string ThrownBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.what();
    }
    return "(nothing thrown)";
}

}  // namespace

TEST(Platform, WithoutADisplaySaysWhichDisplayAndWhyItCouldNotBeOpened) {
    struct Case {
        const char* display;  // null: not set
        const char* thrown;
    };
    const Case cases[] = {
        {nullptr, "No display: DISPLAY is not set, so there is no X server to show the window on."},
        {"", "No display: DISPLAY is not set, so there is no X server to show the window on."},
        {":9731",
         "Cannot open the display \":9731\": no X server is running there "
         "(nothing listens at /tmp/.X11-unix/X9731)."},
        {"nonsense",
         "Cannot open the display \"nonsense\": that is not a display name "
         "(host:number)."},
    };
    for (const Case& c : cases) {
        // setenv needs a string, so the null row removes the variable instead. Unset and empty
        // must lead to the same message.
        if (c.display) {
            setenv("DISPLAY", c.display, 1);
        } else {
            unsetenv("DISPLAY");
        }
        EXPECT_EQ(ThrownBy([] { toolkit::CreatePlatform(); }), c.thrown)
            << (c.display ? c.display : "(unset)");
    }
}

TEST(Platform, ScalesByTheNearestWholeFactorFrom144DotsPerInch) {
    struct Case {
        const char* resources;
        double dpi;
        int scale;
    };
    // The scale is the dpi over 96, rounded: 143 / 96 is 1.49 and gives 1, 288 gives 3. A dpi of 0
    // stands for no usable entry, including nan, negative and non-numeric values, and gives scale
    // 1.
    const Case cases[] = {
        {nullptr, 0, 1},
        {"Xft.antialias:\t1\n", 0, 1},
        {"Xft.dpi:\t96\n", 96, 1},
        {"Xcursor.size:\t24\nXft.dpi:\t143\n", 143, 1},
        {"Xft.dpi:\t144\n", 144, 2},  // 1.5 rounds to 2
        {"Xft.dpi:\t192\n", 192, 2},
        {"Xft.dpi:\t288", 288, 3},
        {"*dpi:\t192\n", 192, 2},  // as the X resource manager matches names
        // The most specific entry, wherever it stands; of two as specific,
        // the later.
        {"*dpi:\t192\nXft.dpi:\t96\n", 96, 1},
        {"Xft.dpi:\t96\n*dpi:\t192\n", 96, 1},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192, 2},
        {"Xft.Dpi:\t120\nXft.dpi:\t100\n", 100, 1},
        {"Xft*dpi:\t192\n?.dpi:\t96\n", 192, 2},
        {"*Dpi:\t50\n*dpi:\t192\n", 192, 2},
        {"  Xft.dpi  :  192\n", 192, 2},
        {"Xft.dpi:\\\n\t192\n", 192, 2},  // a line continued
        {"! Xft.dpi:\t192\n", 0, 1},      // a comment
        {"Xft.dpi.extra:\t192\nOther.dpi:\t192\nXft.?:\t192\n", 0, 1},
        {"Xft.dpi:\t1e9\n", 1e9, 1000},  // windows lower it to fit the screen
        {"Xft.dpi:\tnan\n", 0, 1},
        {"Xft.dpi:\t-192\n", 0, 1},
        {"Xft.dpi:\tlarge\n", 0, 1},
    };
    for (const Case& c : cases) {
        const double dpi = toolkit::x11::XftDpi(c.resources);
        // Exact comparison of doubles works here because the expected values are whole numbers
        // that a double holds exactly.
        EXPECT_EQ(dpi, c.dpi) << (c.resources ? c.resources : "(none)");
        EXPECT_EQ(toolkit::ScaleForDpi(dpi), c.scale) << dpi;
    }
}

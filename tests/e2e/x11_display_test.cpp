// The X11 display's own window, made in this process on a private server:
// what it shows the moment it appears; and what becomes of the X server's
// errors.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dissolve/x11/display_open.h"
#include "dissolve/x11/x11_connection.h"
#include "dissolve/x11/x11_display.h"
#include "tests/e2e/harness/desktop_session.h"

namespace {

// A picture no background colour can pass for.
std::uint32_t PatternPixel(int x, int y) {
    return static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x ^ y) & 0xFF));
}

TEST(X11DisplayWindow, PresentedBeforeItIsShownItAppearsWithThatPicture) {
    for (const bool manager : {false, true}) {
        e2e::XServerOptions options;
        options.window_manager = manager;
        e2e::DesktopSession session(options);
        setenv("DISPLAY", session.server.display_name().c_str(), 1);
        toolkit::x11::X11Display display;
        const raster::Rect placed{100, 80, 64, 48};
        const auto window =
            display.create_window({toolkit::WindowRole::Main, "first frame", placed, {}});
        const raster::PixelView canvas = window->canvas();
        for (int y = 0; y < placed.height; ++y)
            for (int x = 0; x < placed.width; ++x)
                canvas.pixels[y * canvas.stride + x] = PatternPixel(x, y);
        window->present({0, 0, placed.width, placed.height});
        window->show();
        // Nothing is presented after the map: this is what the server drew
        // as it mapped the window.
        const e2e::Image shown =
            session.screen.capture({placed.x, placed.y, placed.width, placed.height});
        int wrong = 0;
        for (int y = 0; y < placed.height; ++y)
            for (int x = 0; x < placed.width; ++x) wrong += shown.at(x, y) != PatternPixel(x, y);
        EXPECT_EQ(wrong, 0) << (manager ? "with" : "without") << " a window manager";
    }
}

TEST(X11Errors, OneNobodyChecksIsWrittenWithItsRequestACheckedOneIsTheCallers) {
    e2e::DesktopSession session(e2e::XServerOptions{});
    setenv("DISPLAY", session.server.display_name().c_str(), 1);
    toolkit::x11::Connection x(toolkit::x11::OpenDisplay());
    const xcb_window_t missing = 0x1fffff;  // no client's, the server's ids start higher

    testing::internal::CaptureStderr();
    xcb_map_window(x.get(), missing);
    x.sync();
    EXPECT_EQ(x.poll(), nullptr) << "an error is no event";
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("BadWindow"), std::string::npos) << reported;
    EXPECT_NE(reported.find("X_MapWindow"), std::string::npos) << reported;
    EXPECT_NE(reported.find("0x1fffff"), std::string::npos) << reported;

    testing::internal::CaptureStderr();
    EXPECT_TRUE(x.refused(xcb_map_window_checked(x.get(), missing)));
    EXPECT_FALSE(x.refused(xcb_no_operation_checked(x.get())));
    x.sync();
    EXPECT_EQ(x.poll(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace

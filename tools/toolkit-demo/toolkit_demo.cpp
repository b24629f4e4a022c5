// A window built like the dissolve window, for checking the SDL layer by eye
// and by measurement on an X server: a visible picture area that copies more
// of a hidden persistent one on each step, a label, two push buttons and two
// timers. Prints what happens on standard output.
//
//   toolkit_demo            runs until "Yes" or "No"
//   toolkit_demo measure N  from Timer2's first tick on, runs the 25 ms timer
//                           N times, then prints how late its ticks came, in
//                           microseconds
//   toolkit_demo error      reports a run-time error
//   toolkit_demo form       also copies the hidden picture over the whole
//                           form at each Timer2 tick
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dissolve/runtime_error.h"
#include "dissolve/toolkit/toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// An 8-bit BMP file, bottom row first, whose pixel (x, y) has palette index
// index(x, y) and whose palette entry i is palette(i) as 0xRRGGBB.
template <typename Index, typename Palette>
std::vector<std::uint8_t> MakeBmp(int width, int height, Index index, Palette palette) {
    const int stride = (width + 3) / 4 * 4;
    const unsigned bits_offset = 14 + 40 + 256 * 4;
    std::vector<std::uint8_t> out = {'B', 'M'};
    Put32(out, bits_offset + static_cast<unsigned>(stride * height));
    Put32(out, 0);
    Put32(out, bits_offset);
    Put32(out, 40);
    Put32(out, static_cast<unsigned>(width));
    Put32(out, static_cast<unsigned>(height));
    Put16(out, 1);
    Put16(out, 8);
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (unsigned i = 0; i < 256; ++i) Put32(out, palette(i));
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < stride; ++x)
            out.push_back(x < width ? static_cast<std::uint8_t>(index(x, y)) : 0);
    }
    return out;
}

void PrintLateness(std::vector<long> late_us) {
    for (std::size_t i = 0; i < late_us.size(); ++i) {
        if (late_us[i] > 1000) std::printf("tick %zu late by %ld us\n", i + 1, late_us[i]);
    }
    std::sort(late_us.begin(), late_us.end());
    if (late_us.empty()) return;
    std::printf("ticks %zu  median %ld us  p90 %ld us  max %ld us\n", late_us.size(),
                late_us[late_us.size() / 2], late_us[late_us.size() * 9 / 10], late_us.back());
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Clock::time_point started = Clock::now();
    auto ms_since_start = [started] {
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    };
    const std::string mode = argc > 1 ? argv[1] : "";
    const int measured_ticks = mode == "measure" && argc > 2 ? std::atoi(argv[2]) : 0;
    std::unique_ptr<toolkit::Platform> platform;
    try {
        platform = toolkit::CreatePlatform();
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("platform at %.1f ms\n", ms_since_start());
    if (mode == "error") {
        platform->report_error("demo: a run-time error, reported");
        return 1;
    }
    try {
        const auto logo = MakeBmp(
            336, 121, [](int x, int y) { return (x * 3 + y * 5) & 0xFF; },
            [](unsigned i) { return i << 16 | (255 - i) << 8 | ((i * 7) & 0xFF); });
        const auto target = MakeBmp(
            332, 119, [](int x, int y) { return (x / 8 + y / 4) & 0xFF; },
            [](unsigned i) { return (255 - i) << 16 | (i * 3 & 0xFF) << 8 | i; });
        const auto icon = MakeBmp(
            32, 32, [](int x, int y) { return x < 16 ? (y < 16 ? 1 : 2) : 3; },
            [](unsigned i) {
                return std::vector<unsigned>{0, 0xFF0000, 0x00FF00, 0x0000FF}[i & 3];
            });

        auto window = platform->create_window({"Disolve1",
                                               {2805, 4125, 5520, 2580},
                                               icon,
                                               {"MS Sans Serif", 8.25, true},
                                               "Toolkit demo"});
        auto& picture2 = window->add_picture_area({{240, 120, 5055, 1815}, logo, 1, true, false});
        auto& picture1 = window->add_picture_area({{240, 120, 5055, 1815}, target, 0, false, true});
        window->add_label(
            {{240, 2040, 2535, 375}, "Backup Files Now?", {"MS Sans Serif", 9.75, true}, true});
        auto& yes = window->add_push_button({{2880, 2040, 1095, 495}, "Yes", 3});
        auto& no = window->add_push_button({{4200, 2040, 1095, 495}, "No", 2});
        auto& timer1 = window->add_timer({25, false});
        auto& timer2 = window->add_timer({2000, true});

        int step = 0;
        const Clock::time_point start = Clock::now();
        Clock::time_point timer1_on = start;
        bool timer1_running = false;
        std::vector<long> late_us;
        auto paint = [&] {
            const int width = picture2.scale_width() * step / 25;
            BitBlt(picture2.dc(), 0, 0, width, picture2.scale_height(), picture1.dc(), 0, 0,
                   SRCCOPY);
        };
        auto advance = [&] {
            if (step < 25) ++step, paint();
        };
        window->on_load = [&] {
            std::printf("load %d x %d at %.1f ms\n", picture2.scale_width(),
                        picture2.scale_height(), ms_since_start());
        };
        picture2.on_paint = [&] {
            std::printf("paint at step %d at %.1f ms\n", step, ms_since_start());
            paint();
        };
        picture2.on_click = [&] {
            std::printf("click on the picture\n");
            advance();
        };
        yes.on_click = [&] {
            std::printf("yes\n");
            window->end();
        };
        no.on_click = [&] {
            std::printf("no\n");
            window->end();
        };
        timer2.on_tick = [&] {
            std::printf(
                "timer2 at %lld ms\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start)
                        .count()));
            if (mode == "form") BitBlt(window->dc(), 0, 0, 368, 172, picture1.dc(), 0, 0, SRCCOPY);
            if (!timer1_running) timer1_on = Clock::now();
            timer1_running = true;
            timer1.set_enabled(true);
        };
        timer1.on_tick = [&] {
            // Deadlines fall on the 25 ms grid from the switch on; dropped ticks skip a line of it.
            late_us.push_back(
                static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                      (Clock::now() - timer1_on) % std::chrono::milliseconds(25))
                                      .count()));
            advance();
            if (measured_ticks > 0 && static_cast<int>(late_us.size()) == measured_ticks)
                window->end();
            if (measured_ticks == 0 && step == 25) {
                timer1_running = false;
                timer1.set_enabled(false);
                PrintLateness(late_us);
            }
        };
        std::fflush(stdout);
        const int status = platform->run(*window);
        PrintLateness(late_us);
        std::printf("run returned %d\n", status);
        return status;
    } catch (const RuntimeError& error) {
        platform->report_error(error.what());
        return 1;
    }
}

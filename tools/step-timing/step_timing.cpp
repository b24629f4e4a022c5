// step-timing: measures when a dissolve program's frames reach the screen of
// a private Xvfb, by watching all drawing through the Damage extension.
//
//   step-timing steps PROGRAM INITIAL.bmp TARGET.bmp [RUNS]
//     Times the window's first frame and each of the 25 steps, recognised by
//     comparing the picture area with the composite each step must show
//     (order from the PixelLst.TXT beside PROGRAM), against the nominal
//     schedule: step k at 2000 + 25 k ms after the first frame.
//   step-timing startup PROGRAM [RUNS [REFERENCE ARGUMENTS...]]
//     Times exec to first frame, PROGRAM and a reference program
//     alternately: xmessage, or the command line given.
//   step-timing beside RUNS REFERENCE PROGRAM...
//     Times exec to first frame of each PROGRAM, of REFERENCE (a bare Xlib
//     window of the same layout) and of xmessage in turn.
//
// The first frame is the earliest moment the window shows the picture it
// then keeps until the dissolve (or until it falls quiet, for xmessage).
// Times are taken when the server's copy of the window's picture arrives:
// what it shows was on the screen by then, so they are never early, and late
// by the harness's own reading (a damage event and one copy's round trip).
// The copy goes through shared memory, so that it costs about the same for
// each program's window whatever its size.
// The moment the damage was reported is no bound: drawing that comes after
// it may be in the copy.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/expect/bmp_image.h"
#include "tests/e2e/expect/dissolve_expectation.h"
#include "tests/e2e/harness/process.h"
#include "tests/e2e/harness/shm_screen.h"
#include "tests/e2e/harness/x_server.h"
#include "tools/step-timing/damage_watch.h"

namespace step_timing {
namespace {

using namespace std::chrono_literals;
using e2e::Image;
using e2e::Rect;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Frame {
    Clock::time_point at;
    Image shown;
};

// The earliest frame that already shows what the last one shows.
Clock::time_point FirstSettledFrame(const std::vector<Frame>& frames) {
    return std::ranges::find_if(frames,
                                [&](const Frame& f) { return f.shown == frames.back().shown; })
        ->at;
}

// The locale variables of the tool's own environment, passed on: a UTF-8
// locale makes Xt programs such as xmessage load font sets.
std::vector<std::string> LocaleEnvironment() {
    std::vector<std::string> passed;
    for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE", "LC_TIME"})
        if (const char* value = std::getenv(name))
            passed.push_back(std::string(name) + "=" + value);
    return passed;
}

std::unique_ptr<e2e::Process> Start(const e2e::XServer& server, const e2e::TempDir& temp,
                                    std::vector<std::string> argv) {
    return std::make_unique<e2e::Process>(
        e2e::LaunchOptions{.argv = std::move(argv),
                           .environment = server.environment(LocaleEnvironment()),
                           .working_dir = temp.path(),
                           .stderr_file = temp / "stderr"});
}

// Ends the program and waits until its windows are gone from the screen.
void Stop(DamageWatch& watch, e2e::Process& process, const std::optional<Window>& window) {
    process.kill_group();
    if (window)
        watch.watch(Clock::now() + 5s, [&](const Batch& batch) {
            return std::ranges::count(batch.destroyed, *window) > 0;
        });
    watch.discard_pending();
}

struct StepRun {
    double first_frame_after_exec = 0;
    std::array<std::optional<double>, 26> step_after_first_frame{};  // index = step
};

std::optional<StepRun> MeasureSteps(const e2e::XServer& server, e2e::ShmScreen& screen,
                                    const std::string& program, const e2e::ExpectedSteps& steps) {
    DamageWatch watch(server.display());
    e2e::TempDir temp;
    auto process = Start(server, temp, {program});
    std::optional<Rect> window_rect;
    std::optional<Window> window;
    std::vector<Frame> before_dissolve;
    std::array<std::optional<Clock::time_point>, 26> step_at{};
    watch.watch(process->started_at() + 20s, [&](const Batch& batch) {
        for (std::size_t i = 0; i < batch.mapped.size() && !window; ++i)
            if (batch.mapped[i].width == e2e::kWindowRect.width &&
                batch.mapped[i].height == e2e::kWindowRect.height) {
                window_rect = batch.mapped[i];
                window = batch.mapped_windows[i];
            }
        if (!window_rect || std::ranges::none_of(batch.damaged, [&](const Rect& r) {
                return Intersects(r, *window_rect);
            }))
            return false;
        Clock::time_point seen_at;
        Image shown = screen.capture(*window_rect, &seen_at);
        const int step = steps.match(e2e::Crop(shown, e2e::kPictureInner));
        if (step >= 1 && !step_at[static_cast<std::size_t>(step)])
            step_at[static_cast<std::size_t>(step)] = seen_at;
        if (!step_at[1] && step < 1) before_dissolve.push_back({seen_at, std::move(shown)});
        return step == e2e::kLastStep;
    });
    Stop(watch, *process, window);
    if (before_dissolve.empty()) {
        std::fprintf(stderr, "no frame of %s before its dissolve; stderr: %s\n", program.c_str(),
                     process->stderr_text().c_str());
        return std::nullopt;
    }
    const Clock::time_point first = FirstSettledFrame(before_dissolve);
    StepRun run;
    run.first_frame_after_exec = Ms(first - process->started_at());
    for (std::size_t k = 1; k < step_at.size(); ++k)
        if (step_at[k]) run.step_after_first_frame[k] = Ms(*step_at[k] - first);
    return run;
}

int Steps(const std::string& program, const std::string& initial, const std::string& target,
          int runs) {
    const std::filesystem::path order =
        std::filesystem::path(program).parent_path() / "PixelLst.TXT";
    const e2e::ExpectedSteps steps(e2e::ReadBmp(initial), e2e::ReadBmp(target),
                                   e2e::ReadPixelOrder(order));
    e2e::XServer server;
    e2e::ShmScreen screen(server.display());
    std::vector<double> lateness_all, jitter_all, drifts;
    int missed_all = 0;
    for (int r = 1; r <= runs; ++r) {
        const auto run = MeasureSteps(server, screen, program, steps);
        if (!run) return 1;
        const auto& at = run->step_after_first_frame;
        // Lateness against the nominal schedule from the first frame, and
        // against step 1's own 25 ms schedule (the timer's regularity alone).
        std::vector<double> lateness, jitter;
        for (int k = 1; k <= e2e::kLastStep; ++k) {
            const auto& step = at[static_cast<std::size_t>(k)];
            if (!step) continue;
            lateness.push_back(*step - (2000.0 + 25.0 * k));
            if (at[1]) jitter.push_back(*step - (*at[1] + 25.0 * (k - 1)));
        }
        const int missed = e2e::kLastStep - static_cast<int>(lateness.size());
        missed_all += missed;
        std::printf("run %d: first frame %.1f ms after exec", r, run->first_frame_after_exec);
        if (!lateness.empty())
            std::printf("; lateness median %+.2f ms, max %+.2f ms", Median(lateness),
                        *std::ranges::max_element(lateness));
        if (!jitter.empty())
            std::printf("; against step 1 median %+.2f ms, max %+.2f ms", Median(jitter),
                        *std::ranges::max_element(jitter));
        if (at[1] && at[25]) {
            drifts.push_back(*at[25] - *at[1] - 600.0);
            std::printf("; drift step 1 to 25 %+.2f ms", drifts.back());
        }
        std::printf("; steps not seen %d\n", missed);
        lateness_all.insert(lateness_all.end(), lateness.begin(), lateness.end());
        jitter_all.insert(jitter_all.end(), jitter.begin(), jitter.end());
    }
    if (lateness_all.empty()) return 1;
    std::printf(
        "all %d runs: lateness median %+.2f ms, max %+.2f ms; against step 1 median %+.2f ms, max "
        "%+.2f ms; "
        "drift median %+.2f ms; steps not seen %d\n",
        runs, Median(lateness_all), *std::ranges::max_element(lateness_all), Median(jitter_all),
        *std::ranges::max_element(jitter_all), drifts.empty() ? 0.0 : Median(drifts), missed_all);
    return missed_all == 0 ? 0 : 1;
}

std::string Name(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Exec to first frame of whatever top-level window the program maps first.
std::optional<double> MeasureFirstFrame(const e2e::XServer& server, e2e::ShmScreen& screen,
                                        const std::vector<std::string>& argv) {
    DamageWatch watch(server.display());
    e2e::TempDir temp;
    auto process = Start(server, temp, argv);
    const auto started = process->started_at();
    std::optional<Rect> window_rect;
    std::optional<Window> window;
    std::vector<Frame> frames;
    Clock::time_point last_drawing = started;
    const auto on_batch = [&](const Batch& batch) {
        if (!window && !batch.mapped.empty()) {
            window_rect = batch.mapped.front();
            window = batch.mapped_windows.front();
        }
        if (!window_rect || std::ranges::none_of(batch.damaged, [&](const Rect& r) {
                return Intersects(r, *window_rect);
            }))
            return false;
        Clock::time_point seen_at;
        Image shown = screen.capture(*window_rect, &seen_at);
        frames.push_back({seen_at, std::move(shown)});
        last_drawing = batch.read_at;
        return true;
    };
    // Until the window has been quiet for 400 ms, and never into a dissolve.
    const auto give_up = started + 1800ms;
    while (
        watch.watch(window ? std::min(last_drawing + 400ms, give_up) : started + 10s, on_batch)) {
    }
    Stop(watch, *process, window);
    if (frames.empty()) {
        std::fprintf(stderr, "no frame of %s; stderr: %s\n", argv[0].c_str(),
                     process->stderr_text().c_str());
        return std::nullopt;
    }
    return Ms(FirstSettledFrame(frames) - started);
}

int Startup(const std::string& program, int runs, std::vector<std::string> reference) {
    e2e::XServer server;
    e2e::ShmScreen screen(server.display());
    if (reference.empty())
        reference = {"/usr/bin/xmessage", "-buttons", "Thanks:0", "The backup is complete."};
    const char* name = reference.front().c_str();
    std::vector<double> ours, theirs;
    for (int r = 1; r <= runs; ++r) {
        const auto a = MeasureFirstFrame(server, screen, {program});
        const auto b = MeasureFirstFrame(server, screen, reference);
        if (!a || !b) return 1;
        ours.push_back(*a);
        theirs.push_back(*b);
        std::printf("run %d: %s %.1f ms, %s %.1f ms\n", r, program.c_str(), *a, name, *b);
    }
    const double a = Median(ours), b = Median(theirs);
    std::printf("median exec to first frame over %d runs: %s %.1f ms, %s %.1f ms, ratio %.2f\n",
                runs, program.c_str(), a, name, b, a / b);
    return 0;
}

// Each program, the reference and xmessage in turn, `runs` times over.
int Beside(int runs, const std::string& reference, const std::vector<std::string>& programs) {
    e2e::XServer server;
    e2e::ShmScreen screen(server.display());
    std::vector<std::vector<std::string>> commands;
    for (const std::string& program : programs) commands.push_back({program});
    commands.push_back({reference});
    commands.push_back({"/usr/bin/xmessage", "-buttons", "Thanks:0", "The backup is complete."});
    std::vector<std::vector<double>> times(commands.size());
    for (int r = 1; r <= runs; ++r) {
        std::printf("run %d:", r);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const auto at = MeasureFirstFrame(server, screen, commands[i]);
            if (!at) return 1;
            times[i].push_back(*at);
            std::printf(" %s %.1f ms%s", Name(commands[i][0]).c_str(), *at,
                        i + 1 < commands.size() ? "," : "\n");
        }
    }
    const double xmessage = Median(times.back());
    const double floor = Median(times[times.size() - 2]);
    std::printf("medians of %d runs: reference %s %.1f ms, xmessage %.1f ms\n", runs,
                Name(reference).c_str(), floor, xmessage);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const double median = Median(times[i]);
        std::printf("%s %.1f ms: %.2f x the reference, %.2f x xmessage\n",
                    Name(programs[i]).c_str(), median, median / floor, median / xmessage);
    }
    return 0;
}

}  // namespace
}  // namespace step_timing

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // The programs start in a temporary folder.
        if (args.size() >= 4 && args[0] == "steps")
            return step_timing::Steps(std::filesystem::absolute(args[1]).string(), args[2], args[3],
                                      args.size() > 4 ? std::stoi(args[4]) : 5);
        if (args.size() >= 2 && args[0] == "startup")
            return step_timing::Startup(
                std::filesystem::absolute(args[1]).string(),
                args.size() > 2 ? std::stoi(args[2]) : 11,
                std::vector<std::string>(args.begin() + std::min<std::size_t>(args.size(), 3),
                                         args.end()));
        if (args.size() >= 4 && args[0] == "beside") {
            std::vector<std::string> programs;
            for (std::size_t i = 3; i < args.size(); ++i)
                programs.push_back(std::filesystem::absolute(args[i]).string());
            return step_timing::Beside(std::stoi(args[1]),
                                       std::filesystem::absolute(args[2]).string(), programs);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "step-timing: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: step-timing steps PROGRAM INITIAL.bmp TARGET.bmp [RUNS]\n"
                 "       step-timing startup PROGRAM [RUNS [REFERENCE ARGUMENTS...]]\n"
                 "       step-timing beside RUNS REFERENCE PROGRAM...\n");
    return 2;
}

#include "dissolve/dissolve_window.h"

#include "assets/assets.h"
#include "dissolve/dissolve_mask.h"
#include "dissolve/dissolve_paint.h"
#include "dissolve/system/paths.h"

namespace {

constexpr toolkit::TwipsRect kWindowRect{2805, 4125, 5520, 2580};
constexpr int kStartDelayMs = 2000;
constexpr int kStepIntervalMs = 25;

toolkit::WindowProperties WindowProperties(const std::string& title, const std::string& subject) {
    return {title, kWindowRect, assets::IconBmp(), {"MS Sans Serif", 8.25, true}, subject};
}

}  // namespace

DissolveWindow::DissolveWindow(toolkit::Platform& platform, const std::string& title,
                               const std::string& subject, toolkit::StoredPicture target_picture,
                               const std::string& target_name)
    : Disolve1(platform.create_window(WindowProperties(title, subject))),
      Picture2(Disolve1->add_picture_area({kPictureRect, assets::LogoBmp(), 1, true, false,
                                           "Quadrel logo, turning into " + target_name})),
      Picture1(
          Disolve1->add_picture_area({kPictureRect, target_picture, 0, false, true, target_name})),
      Timer2(Disolve1->add_timer({kStartDelayMs, true})),
      Timer1(Disolve1->add_timer({kStepIntervalMs, false})) {
    Disolve1->on_load = [this] { Form_Load(); };
    Timer2.on_tick = [this] { Timer2_Timer(); };
    Timer1.on_tick = [this] { AdvanceStep(); };
    Picture2.on_click = [this] { AdvanceStep(); };
    Picture2.on_paint = [this] { PaintDissolve(); };
}

void DissolveWindow::Form_Load() {
    LoadPixelOrder();
    DissolveStep = 0;
}

void DissolveWindow::LoadPixelOrder() {
    const std::string path = PixelListPath(ProgramFolder());
    pixel_list_file_ = OpenPixelList(path);
    PixelOrder = ReadPixelOrder(pixel_list_file_);
}

void DissolveWindow::Timer2_Timer() {
    Timer1.set_enabled(true);
}

// The timer's tick and a click on the picture: one step further, up to the last.
void DissolveWindow::AdvanceStep() {
    if (DissolveStep >= kLastDissolveStep) return;
    ++DissolveStep;
    PaintDissolve();
    if (DissolveStep == kLastDissolveStep) RestTimers();
}

// From the last step on no tick changes anything: the step never goes back,
// Timer1's ticks do nothing at 25, and Timer2's only switch Timer1 on. Both
// timers stay as they are, but rest, so the program is no longer woken.
void DissolveWindow::RestTimers() {
    Timer1.set_idle(true);
    Timer2.set_idle(true);
}

void DissolveWindow::PaintDissolve() {
    const DissolveSurfaces surfaces{Disolve1->dc(), Picture2.dc(), Picture1.dc(),
                                    Picture2.scale_width(), Picture2.scale_height()};
    PaintDissolveStep(surfaces, PixelOrder, DissolveStep, BrushHandle);
}

// The window both programs are made of, `Disolve1`: the initial picture in
// `Picture2` dissolves, two seconds after start, into the hidden target
// picture of `Picture1` in 25 steps of 25 ms; each click on the picture
// advances it one step too. Each program adds its own controls and target.
//
// Every paint builds the current step's brush afresh and blends the whole
// target through it: since a step's dissolved pixels include those of every
// step before, a repaint after an expose reproduces the current step.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dissolve/pixel_order.h"
#include "dissolve/toolkit/toolkit.h"

// Where both picture areas lie in the window, border included.
inline constexpr toolkit::TwipsRect kPictureRect{240, 120, 5055, 1815};

class DissolveWindow {
public:
    // `subject` is what the window asks or tells, as screen readers name it;
    // `target_name` says what the target picture shows.
    DissolveWindow(toolkit::Platform& platform, const std::string& title,
                   const std::string& subject, toolkit::StoredPicture target_picture,
                   const std::string& target_name);

    toolkit::Window& window() { return *Disolve1; }
    // Closes the files the window keeps open: the pixel order list.
    void close_all_files() { pixel_list_file_.close(); }

private:
    void Form_Load();
    void LoadPixelOrder();
    void Timer2_Timer();
    void AdvanceStep();
    void PaintDissolve();
    void RestTimers();

    std::unique_ptr<toolkit::Window> Disolve1;
    toolkit::PictureArea& Picture2;
    toolkit::PictureArea& Picture1;
    toolkit::Timer& Timer2;
    toolkit::Timer& Timer1;

    std::int16_t DissolveStep = 0;
    PixelOrderList PixelOrder{};
    HBRUSH BrushHandle = nullptr;
    InputFile pixel_list_file_;  // left open after loading, as a sequential input file
};

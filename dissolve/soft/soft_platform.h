// The platform of the software toolkit over one display: windows drawn by
// this layer, and run-time errors reported in its own error box.
#pragma once

#include <memory>
#include <string>

#include "dissolve/soft/display.h"
#include "dissolve/toolkit/toolkit.h"

namespace toolkit {

class SoftPlatform final : public Platform {
public:
    explicit SoftPlatform(std::unique_ptr<Display> display) : display_(std::move(display)) {}

    std::unique_ptr<Window> create_window(const WindowProperties& properties) override;
    // The whole message, bytes as they are, on standard error first; then
    // the box, until it is answered. Should the box fail, why it did goes
    // to standard error too.
    void report_error(const std::string& message) override;

    Display& display() { return *display_; }

private:
    std::unique_ptr<Display> display_;
};

}  // namespace toolkit

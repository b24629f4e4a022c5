/*
 * Adds one button to the dissolving window; its handler captures this, so the notice must outlive
 * the window's run.
 */
#include "confirm/confirm_notice.h"

#include "assets/assets.h"

ConfirmNotice::ConfirmNotice(toolkit::Platform& platform)
    : dissolve_(platform, "Confirm", "Backup Complete", assets::CompleteBmp(),
                "the words Backup Complete"),
      Command2(window().add_push_button({{2040, 2040, 1455, 495}, "Thanks", 2})) {
    Command2.on_click = [this] { window().end(); };
}

// Tools that start listening after the window was announced. The bridge
// sends an event only while some tool listens for it, so a screen reader
// started after the program, or a tool that registers late, would never hear
// which window is active and what has the focus: the module sends them again
// when such a listener arrives.
#pragma once

namespace a11y {

// Calls `announce` from GLib's main context, once for each burst of tools
// registering for window activation or focus events. Must come before
// atk_bridge_adaptor_init(), whose own handler takes those signals and ends
// their dispatch. Does nothing when the accessibility bus cannot be reached.
void WatchListeners(void (*announce)());

// Whether a tool that registered for `event` ("window:activate",
// "object:state-changed:", "focus:", "object:" ...) hears the activation or
// focus events.
bool HearsAnnouncement(const char* event);

}  // namespace a11y

// When to announce the window (its activation and its focus) to the tools.
//
// The bridge hooks the objects' signals only once it knows of a tool that
// listens: from the registry's answer to its first question, or when a tool
// registers. A tool that was listening before the program started would hear
// nothing sent before that, and one that registers later would not hear what
// was sent before it. So the module announces once the bridge starts
// listening, and again for each tool that begins to listen for an
// announcement's event, each tool and event once.
#pragma once

namespace a11y {

// Sets `announce`, called from GLib's main context, once for each burst of
// reasons. Must come before atk_bridge_adaptor_init(), whose own handler
// takes the registry's signals and ends their dispatch. Does nothing when the
// accessibility bus cannot be reached.
void WatchListeners(void (*announce)());

// The bridge has begun to listen: announce to the tools it knows of, and
// remember that they heard it.
void BridgeListening();

// Whether a tool that registered for `event` ("window:activate",
// "object:state-changed:", "focus:", "object:" ...) hears the activation or
// focus events.
bool HearsAnnouncement(const char* event);

}  // namespace a11y

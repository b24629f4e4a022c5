// The accessibility status of the session: org.a11y.Status on the session
// bus, asked with auto-start off, so that asking never starts the
// accessibility bus launcher that nobody needs.
#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>

#include "dissolve/a11y/a11y_abi.h"

namespace {

constexpr int kReplyTimeoutMs = 500;

// True when the a{sv} at `entries` holds IsEnabled or ScreenReaderEnabled true.
bool AnyEnabled(DBusMessageIter* entries) {
    bool enabled = false;
    for (; dbus_message_iter_get_arg_type(entries) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(entries)) {
        DBusMessageIter entry, variant;
        dbus_message_iter_recurse(entries, &entry);
        const char* name = nullptr;
        dbus_message_iter_get_basic(&entry, &name);
        dbus_message_iter_next(&entry);
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_BOOLEAN) continue;
        dbus_bool_t value = FALSE;
        dbus_message_iter_get_basic(&variant, &value);
        if (value && (!std::strcmp(name, "IsEnabled") || !std::strcmp(name, "ScreenReaderEnabled")))
            enabled = true;
    }
    return enabled;
}

bool AskStatus(DBusConnection* bus) {
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                     "org.freedesktop.DBus.Properties", "GetAll");
    if (!call) return false;
    const char* interface = "org.a11y.Status";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID);
    dbus_message_set_auto_start(call, FALSE);
    DBusError error;
    dbus_error_init(&error);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(bus, call, kReplyTimeoutMs, &error);
    dbus_message_unref(call);
    if (!reply) {
        dbus_error_free(&error);
        return false;
    }
    bool enabled = false;
    DBusMessageIter args, entries;
    if (dbus_message_iter_init(reply, &args) &&
        dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_ARRAY) {
        dbus_message_iter_recurse(&args, &entries);
        enabled = AnyEnabled(&entries);
    }
    dbus_message_unref(reply);
    return enabled;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int quadrel_a11y_status_enabled() {
    // Without an address libdbus would try to launch a session bus itself.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return 0;
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        dbus_error_free(&error);
        return 0;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    const bool enabled = AskStatus(bus);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return enabled ? 1 : 0;
}

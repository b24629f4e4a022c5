"""Backup and Confirm as a screen reader sees them, on a real AT-SPI2 bus:
the tree, its names, roles and states; the window and its focus announced
to a tool listening before the program starts and to one that starts late;
focus events on Tab; keys heard, and taken, by a tool before the window acts
on them; the "click" action; signals and buses that never answer; and no
accessibility library loaded when nobody listens.
Run inside a11y_session.sh, which gives it an X server and a D-Bus session."""

import ctypes
import fcntl
import os
import socket
import threading
import shutil
import subprocess
import tempfile
import time
import unittest

TMP = os.environ["A11Y_TEST_TMP"]
BUILD = os.environ["A11Y_BUILD"]
BACKUP = os.path.join(BUILD, "backup", "Backup")
CONFIRM = os.path.join(BUILD, "confirm", "Confirm")
LIBRARIES = ("libatk", "libdbus", "libglib", "libatk-bridge", "quadrel-a11y")

PPOLL = 271  # the x86-64 system call number

# Long enough for a cold, loaded machine; each wait ends as soon as its
# condition holds.
PATIENCE = 30.0


def wait_until(condition, what, pump=None):
    end = time.monotonic() + PATIENCE
    while time.monotonic() < end:
        if pump:
            pump()
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError("timed out waiting for " + what)


def start_bus():
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    wait_until(lambda: b"AT_SPI_BUS" in subprocess.run(
        ["xprop", "-root", "AT_SPI_BUS"], capture_output=True).stdout and
        b"not found" not in subprocess.run(["xprop", "-root", "AT_SPI_BUS"],
                                           capture_output=True).stdout,
        "the accessibility bus")
    return launcher


def set_status(enabled):
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus",
                    "--object-path", "/org/a11y/bus", "--method",
                    "org.freedesktop.DBus.Properties.Set", "org.a11y.Status",
                    "IsEnabled", "<%s>" % ("true" if enabled else "false")],
                   check=True, capture_output=True)


LAUNCHER = start_bus()
set_status(True)

import pyatspi  # noqa: E402  (after the bus is up: it connects on import)
from gi.repository import GLib  # noqa: E402


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


class Keyboard:
    """Real key presses through XTest on the test's X server."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong),
                                          ctypes.POINTER(ctypes.c_int)]
        self.display = self.x.XOpenDisplay(None)

    def focus(self):
        """The window that has the keyboard."""
        window, revert = ctypes.c_ulong(), ctypes.c_int()
        self.x.XGetInputFocus(self.display, ctypes.byref(window), ctypes.byref(revert))
        return window.value

    def key(self, keysym):
        code = self.x.XKeysymToKeycode(self.display, keysym)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XFlush(self.display)

    def press(self, keysym, down):
        self.xtst.XTestFakeKeyEvent(self.display, self.x.XKeysymToKeycode(self.display, keysym),
                                    1 if down else 0, 0)
        self.x.XFlush(self.display)


XK_TAB, XK_SHIFT_L, XK_SPACE, XK_KP_ENTER = 0xFF09, 0xFFE1, 0x20, 0xFF8D
KEYBOARD = Keyboard()


def window_id(name):
    """The X window named `name`, or None while there is none."""
    info = subprocess.run(["xwininfo", "-name", name], capture_output=True, text=True)
    for line in info.stdout.splitlines():
        if "Window id:" in line:
            return int(line.split()[3], 16)
    return None


def answer_no_by_keys(program):
    """Tab from the picture to "No" and Space on it, once the window has the
    keyboard; then the prompt must end as "No" ends it."""
    window = wait_until(lambda: window_id(program.name), "the window of " + program.name)
    wait_until(lambda: KEYBOARD.focus() == window, "the keyboard on " + program.name)
    KEYBOARD.key(XK_TAB)
    KEYBOARD.key(XK_SPACE)
    return program.wait()


class Program:
    """Backup or Confirm in a sandbox with a private /backup whose backup
    program records that it was started."""

    def __init__(self, path, extra_env=None):
        self.folder = tempfile.mkdtemp(dir=TMP)
        self.backup = os.path.join(self.folder, "backup")
        os.makedirs(os.path.join(self.backup, "program"))
        os.makedirs(os.path.join(self.backup, "log"))
        probe = os.path.join(self.backup, "program", "backup.com")
        with open(probe, "w") as f:
            f.write("#!/bin/sh\ntouch /backup/started\n")
        os.chmod(probe, 0o755)
        env = {k: os.environ[k] for k in ("PATH", "HOME", "DISPLAY", "XDG_RUNTIME_DIR",
                                          "DBUS_SESSION_BUS_ADDRESS") if k in os.environ}
        env.update(extra_env or {})
        command = ["bwrap", "--die-with-parent", "--ro-bind", "/usr", "/usr",
                   "--ro-bind", "/etc", "/etc", "--symlink", "usr/lib", "/lib",
                   "--symlink", "usr/lib64", "/lib64", "--symlink", "usr/bin", "/bin",
                   "--proc", "/proc", "--dev", "/dev", "--tmpfs", "/tmp",
                   "--ro-bind", "/tmp/.X11-unix", "/tmp/.X11-unix",
                   "--bind", TMP, TMP, "--ro-bind", BUILD, BUILD,
                   "--bind", self.backup, "/backup"] + session_bus_bind() + ["--", path]
        self.process = subprocess.Popen(command, env=env)
        self.name = os.path.basename(path)

    def pid(self):
        """The program's own PID inside bwrap's child."""
        children = subprocess.run(["pgrep", "-P", str(self.process.pid)],
                                  capture_output=True, text=True).stdout.split()
        for child in children:
            if os.path.basename(os.readlink("/proc/%s/exe" % child)) == self.name:
                return int(child)
        return None

    def maps(self):
        pid = wait_until(self.pid, self.name + " running")
        with open("/proc/%d/maps" % pid) as f:
            return f.read()

    def waiting_for_events(self):
        """Whether the program sits in its event wait, the one ppoll it makes:
        then its start, the accessibility decision included, is behind it."""
        pid = self.pid()
        try:
            with open("/proc/%d/syscall" % pid) as f:
                return f.read().split()[0] == str(PPOLL)
        except (OSError, TypeError, IndexError):
            return False

    def wait(self):
        return self.process.wait(timeout=PATIENCE)

    def started(self):
        return os.path.exists(os.path.join(self.backup, "started"))

    def log(self):
        path = os.path.join(self.backup, "log", "backup.log")
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def session_bus_bind():
    """The session bus's socket, when it is a file that the sandbox's /tmp hides."""
    address = os.environ.get("DBUS_SESSION_BUS_ADDRESS", "")
    for part in address.split(","):
        if part.startswith("unix:path="):
            socket = part[len("unix:path="):]
            return ["--bind", socket, socket]
    return []


class SilentSocket:
    """A socket that accepts every connection and never says a word."""

    def __init__(self, path):
        self.path = path
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(path)
        self.server.listen(16)
        self.held = []
        threading.Thread(target=self.accept, daemon=True).start()

    def accept(self):
        while True:
            try:
                self.held.append(self.server.accept()[0])
            except OSError:
                return

    def close(self):
        self.server.close()
        for connection in self.held:
            connection.close()
        os.unlink(self.path)


def find_frame(name):
    def look():
        pump()
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.name == name and app.childCount:
                    return app[0]
            except GLib.GError:
                pass  # an application that ended while the registry still listed it
        return None
    return wait_until(look, "the application " + name + " on the desktop")


def children(frame):
    return [frame[i] for i in range(frame.childCount)]


def listen(test, on_event, events):
    """Registers `on_event` for `events` for the rest of `test`."""
    for event in events:
        pyatspi.Registry.registerEventListener(on_event, event)
        test.addCleanup(pyatspi.Registry.deregisterEventListener, on_event, event)


def source_pid(event):
    """The process that sent `event`, or None once it is gone."""
    try:
        return event.source.get_process_id()
    except Exception:  # an application that has left the bus
        return None


def child(frame, name, role):
    return next(c for c in children(frame) if c.name == name and c.getRole() == role)


def states(accessible):
    return set(accessible.getState().getStates())


def click(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("click"))


class ProgramTest(unittest.TestCase):
    def setUp(self):
        self.programs = []

    def start(self, path, extra_env=None):
        program = Program(path, extra_env)
        self.addCleanup(program.close)
        self.programs.append(program)
        return program


class TreeTest(ProgramTest):
    def test_backup_frame_label_and_buttons(self):
        self.start(BACKUP)
        frame = find_frame("Backup")
        # A dialog that asks its question, as a reader says it on activation.
        self.assertEqual(frame.name, "Backup Files Now?")
        self.assertEqual(frame.getRole(), pyatspi.ROLE_DIALOG)
        wait_until(lambda: pyatspi.STATE_ACTIVE in states(frame), "the active window", pump)
        label = child(frame, "Backup Files Now?", pyatspi.ROLE_LABEL)
        self.assertNotIn(pyatspi.STATE_FOCUSABLE, states(label))
        # The label that asks it labels the dialog: not read as a label apart.
        [label_for] = [r for r in label.getRelationSet()
                       if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
        self.assertEqual(label_for.getTarget(0).name, frame.name)
        window = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        for name in ("Yes", "No"):
            with self.subTest(button=name):
                button = child(frame, name, pyatspi.ROLE_PUSH_BUTTON)
                self.assertLessEqual({pyatspi.STATE_FOCUSABLE, pyatspi.STATE_VISIBLE,
                                      pyatspi.STATE_SHOWING, pyatspi.STATE_ENABLED},
                                     states(button))
                box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                self.assertGreater(box.width, 0)
                self.assertGreater(box.height, 0)
                self.assertTrue(window.x <= box.x and box.x + box.width <= window.x + window.width)
                self.assertTrue(window.y <= box.y and box.y + box.height <= window.y + window.height)
        # The hidden target picture is no part of the tree; the shown one
        # says what it shows and holds the focus.
        [picture] = [c for c in children(frame) if c.getRole() == pyatspi.ROLE_IMAGE]
        self.assertEqual(picture.name, "Quadrel logo, turning into the Quadrel Backup banner")
        self.assertLessEqual({pyatspi.STATE_FOCUSED, pyatspi.STATE_SHOWING}, states(picture))

    def test_confirm_named_by_its_message(self):
        self.start(CONFIRM)
        frame = find_frame("Confirm")
        self.assertEqual(frame.name, "Backup Complete")
        self.assertEqual(frame.getRole(), pyatspi.ROLE_DIALOG)
        thanks = child(frame, "Thanks", pyatspi.ROLE_PUSH_BUTTON)
        self.assertIn(pyatspi.STATE_FOCUSABLE, states(thanks))
        [picture] = [c for c in children(frame) if c.getRole() == pyatspi.ROLE_IMAGE]
        self.assertEqual(picture.name, "Quadrel logo, turning into the words Backup Complete")


class FocusTest(ProgramTest):
    def test_tab_and_shift_tab_send_focus_in_tab_order(self):
        focused = []

        def on_focus(event):
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_PUSH_BUTTON:
                focused.append(event.source.name)
        listen(self, on_focus, ("object:state-changed:focused",))
        self.start(BACKUP)
        frame = find_frame("Backup")
        wait_until(lambda: pyatspi.STATE_ACTIVE in states(frame), "the active window", pump)
        # The picture area holds the first tab stop, then "No" (2), "Yes" (3).
        KEYBOARD.key(XK_TAB)
        wait_until(lambda: focused == ["No"], "focus on No, got %s" % focused, pump)
        KEYBOARD.key(XK_TAB)
        wait_until(lambda: focused == ["No", "Yes"], "focus on Yes", pump)
        KEYBOARD.press(XK_SHIFT_L, True)
        KEYBOARD.key(XK_TAB)
        KEYBOARD.press(XK_SHIFT_L, False)
        wait_until(lambda: focused == ["No", "Yes", "No"], "focus back on No: %s" % focused, pump)
        no = child(frame, "No", pyatspi.ROLE_PUSH_BUTTON)
        self.assertIn(pyatspi.STATE_FOCUSED, states(no))


class ClickTest(ProgramTest):
    def test_no_ends_backup_and_starts_nothing(self):
        program = self.start(BACKUP)
        click(child(find_frame("Backup"), "No", pyatspi.ROLE_PUSH_BUTTON))
        self.assertEqual(program.wait(), 0)
        self.assertFalse(program.started())
        self.assertIsNone(program.log())

    def test_yes_starts_the_backup_and_writes_the_line(self):
        program = self.start(BACKUP)
        click(child(find_frame("Backup"), "Yes", pyatspi.ROLE_PUSH_BUTTON))
        self.assertEqual(program.wait(), 0)
        wait_until(program.started, "the backup program started")
        log = program.log()
        self.assertIsNotNone(log)
        self.assertTrue(log.endswith(b"\r\n"), log)
        self.assertEqual(log.count(b"\r\n"), 1, log)

    def test_thanks_ends_confirm(self):
        program = self.start(CONFIRM)
        click(child(find_frame("Confirm"), "Thanks", pyatspi.ROLE_PUSH_BUTTON))
        self.assertEqual(program.wait(), 0)


class FirstListenerTest(ProgramTest):
    """A screen reader that runs before the program, the usual case."""

    def test_hears_the_window_and_its_focus_once_before_any_key(self):
        picture = pyatspi.ROLE_IMAGE
        button = pyatspi.ROLE_PUSH_BUTTON
        for path, frame_name, picture_name, after_tab in [
                (BACKUP, "Backup Files Now?",
                 "Quadrel logo, turning into the Quadrel Backup banner", "No"),
                (CONFIRM, "Backup Complete",
                 "Quadrel logo, turning into the words Backup Complete", "Thanks")]:
            with self.subTest(program=os.path.basename(path)):
                heard = []
                # Only this program's: one of an earlier test may still be
                # ending on the bus.
                own = []

                def on_event(event):
                    if not own or source_pid(event) != own[0]:
                        return
                    if event.type.startswith("window:") or event.detail1 == 1 or \
                            event.type.startswith("focus:"):
                        heard.append((event.type, event.source.name, event.source.getRole()))
                # Each event type apart: pyatspi hands a listener that does
                # not ask for "focus:" the focus events as state changes too.
                listen(self, on_event, ("window:activate", "object:state-changed:focused",
                                        "focus:"))
                pump()
                program = self.start(path)
                own.append(wait_until(program.pid, "its PID"))
                start = [("window:activate", frame_name, pyatspi.ROLE_DIALOG),
                         ("object:state-changed:focused", picture_name, picture),
                         ("focus:", picture_name, picture)]
                wait_until(lambda: len(heard) >= len(start), "the start announced: %s" % heard,
                           pump)
                # What comes after the first key shows whether anything came twice.
                KEYBOARD.key(XK_TAB)
                tab = [("object:state-changed:focused", after_tab, button),
                       ("focus:", after_tab, button)]
                wait_until(lambda: len(heard) >= len(start + tab), "the focus after Tab: %s" % heard,
                           pump)
                self.assertEqual(heard, start + tab)
                program.close()
                self.doCleanups()


class KeyListenerTest(ProgramTest):
    """A reader hears every key before the window, and a key it takes presses
    nothing: its own commands, KP_Enter in its desktop layout."""

    def test_keys_heard_first_and_taken_keys_press_nothing(self):
        keys = []
        taken = {XK_KP_ENTER}

        def on_key(event):
            keys.append((event.type == pyatspi.KEY_PRESSED_EVENT, event.id))
            return event.id in taken
        kinds = (pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT)
        pyatspi.Registry.registerKeystrokeListener(on_key, mask=pyatspi.allModifiers(),
                                                   kind=kinds, synchronous=True,
                                                   preemptive=True)
        self.addCleanup(pyatspi.Registry.deregisterKeystrokeListener, on_key,
                        mask=pyatspi.allModifiers(), kind=kinds)
        focused = []

        def on_focus(event):
            if event.detail1 == 1:
                focused.append(event.source.name)
        listen(self, on_focus, ("object:state-changed:focused",))
        program = self.start(BACKUP)
        frame = find_frame("Backup")
        wait_until(lambda: pyatspi.STATE_ACTIVE in states(frame), "the active window", pump)

        def key(keysym, focus_after):
            KEYBOARD.key(keysym)
            # The listener must answer while the program waits on it: pump.
            wait_until(lambda: keys[-2:] == [(True, keysym), (False, keysym)],
                       "key %#x heard, heard %s" % (keysym, keys), pump)
            if focus_after:
                wait_until(lambda: focused[-1:] == [focus_after], "focus on " + focus_after,
                           pump)
        key(XK_TAB, "No")
        key(XK_KP_ENTER, None)  # taken: would end the prompt through "No"
        key(XK_TAB, "Yes")
        taken.add(XK_SPACE)
        key(XK_SPACE, None)  # taken: would start the backup
        taken.discard(XK_SPACE)
        # Keys go in order: once Tab has moved on, the taken keys did nothing.
        key(XK_TAB, "Quadrel logo, turning into the Quadrel Backup banner")
        key(XK_TAB, "No")
        self.assertIsNone(program.process.poll())
        self.assertFalse(program.started())
        key(XK_SPACE, None)
        self.assertEqual(program.wait(), 0)
        self.assertFalse(program.started())


class LateListenerTest(ProgramTest):
    def test_a_tool_that_listens_late_hears_the_window_and_the_focus(self):
        self.start(BACKUP)
        frame = find_frame("Backup")
        wait_until(lambda: pyatspi.STATE_ACTIVE in states(frame), "the active window", pump)
        focused = wait_until(lambda: next((c for c in children(frame)
                                           if pyatspi.STATE_FOCUSED in states(c)), None),
                             "a focused control", pump)
        heard = []

        def on_event(event):
            if event.type.startswith("window:activate") or event.detail1 == 1:
                heard.append((event.type, event.source.name, event.source.getRole()))
        listen(self, on_event, ("window:activate", "object:state-changed:focused"))
        activation = ("window:activate", "Backup Files Now?", pyatspi.ROLE_DIALOG)
        focus = ("object:state-changed:focused", focused.name, focused.getRole())
        wait_until(lambda: activation in heard and focus in heard,
                   "the activation and the focus, heard %s" % heard, pump)


def bridge_leftovers():
    """What the bridge keeps in the runtime folder while it runs: its socket,
    in a folder of its own unless run as root."""
    runtime = os.environ["XDG_RUNTIME_DIR"]
    return {name for name in os.listdir(runtime) if name.startswith("at-spi2-")}


def locked_log(program):
    """The program's log, locked as another program would hold it, until the
    test ends."""
    log = open(os.path.join(program.backup, "log", "backup.log"), "ab")
    fcntl.flock(log, fcntl.LOCK_EX)
    return log


class ExitTest(ProgramTest):
    def test_a_signal_during_the_wait_for_the_log_ends_the_program(self):
        for name, number in [("SIGTERM", 15), ("SIGINT", 2), ("SIGHUP", 1)]:
            with self.subTest(signal=name):
                before = bridge_leftovers()
                program = self.start(BACKUP)
                log = locked_log(program)
                self.addCleanup(log.close)
                click(child(find_frame("Backup"), "Yes", pyatspi.ROLE_PUSH_BUTTON))
                # The backup program starts before the line is written: the
                # program then waits for the lock.
                wait_until(program.started, "the backup program started")
                wait_until(lambda: bridge_leftovers() - before, "the bridge's socket")
                os.kill(wait_until(program.pid, "its PID"), number)
                self.assertEqual(program.wait(), 128 + number)
                self.assertEqual(bridge_leftovers() - before, set())

    def test_every_way_out_takes_the_bridge_socket_away(self):
        def click_no(program):
            click(child(find_frame("Backup"), "No", pyatspi.ROLE_PUSH_BUTTON))

        def signal(number):
            return lambda program: os.kill(wait_until(program.pid, "its PID"), number)
        # bwrap reports a child's death by a signal as 128 + the signal.
        for way, end, status in [("click on No", click_no, 0),
                                 ("SIGTERM", signal(15), 128 + 15),
                                 ("SIGINT", signal(2), 128 + 2),
                                 ("SIGHUP", signal(1), 128 + 1)]:
            with self.subTest(way=way):
                before = bridge_leftovers()
                program = self.start(BACKUP)
                find_frame("Backup")
                wait_until(lambda: bridge_leftovers() - before, "the bridge's socket")
                end(program)
                self.assertEqual(program.wait(), status)
                self.assertEqual(bridge_leftovers() - before, set())


class LoadingTest(ProgramTest):
    """What the program maps, once its window is up, by what may listen."""

    def loaded(self, extra_env, status_on=True):
        set_status(status_on)
        self.addCleanup(set_status, True)
        program = self.start(BACKUP, extra_env)
        wait_until(program.waiting_for_events, "Backup started and waiting for events")
        maps = program.maps()
        return {lib for lib in LIBRARIES if lib in maps}, maps

    def test_nothing_loaded_when_no_tool_can_listen(self):
        for case, env, status in [("NO_AT_BRIDGE=1", {"NO_AT_BRIDGE": "1"}, True),
                                  ("status off", {}, False)]:
            with self.subTest(case=case):
                libraries, _ = self.loaded(env, status)
                self.assertEqual(libraries & {"libatk", "libatk-bridge", "libglib"}, set())
                if case == "NO_AT_BRIDGE=1":
                    self.assertEqual(libraries, set())

    def test_nothing_loaded_without_a_bus_and_the_keys_still_answer(self):
        # No AT_SPI_BUS_ADDRESS reaches the program; take the root property
        # away as if no bus had ever been started.
        value = subprocess.run(["xprop", "-root", "-notype", "AT_SPI_BUS"], capture_output=True,
                               text=True, check=True).stdout.split(" = ", 1)[1].strip()
        subprocess.run(["xprop", "-root", "-remove", "AT_SPI_BUS"], check=True)
        self.addCleanup(subprocess.run, ["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set",
                                         "AT_SPI_BUS", value.strip('"')], check=True)
        libraries, maps = self.loaded({})
        self.assertEqual(libraries, set(), maps)
        program = self.programs[-1]
        self.assertEqual(answer_no_by_keys(program), 0)
        self.assertFalse(program.started())

    def test_a_bus_that_never_answers_leaves_the_window_answering(self):
        silent = SilentSocket(os.path.join(TMP, "silent-bus"))
        self.addCleanup(silent.close)
        for variable in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"):
            with self.subTest(silent=variable):
                program = self.start(BACKUP, {variable: "unix:path=" + silent.path})
                wait_until(program.waiting_for_events, "Backup waiting for events")
                self.assertNotIn("quadrel-a11y.so", program.maps())
                self.assertEqual(answer_no_by_keys(program), 0)
                self.assertFalse(program.started())

    def test_module_loaded_when_the_status_is_on(self):
        program = self.start(BACKUP)
        find_frame("Backup")
        maps = program.maps()
        self.assertIn("quadrel-a11y.so", maps)
        self.assertIn("libatk-bridge", maps)


if __name__ == "__main__":
    try:
        unittest.main()
    finally:
        LAUNCHER.terminate()
        LAUNCHER.wait()

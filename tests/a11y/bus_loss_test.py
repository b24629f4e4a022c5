"""A program whose accessibility bus and then session bus die under it must
go on: answer the keyboard as before and use no CPU while it waits. Run
inside a11y_session.sh on a session of its own, since it ends both buses."""

import os
import subprocess
import time
import unittest

from a11y_test import (BACKUP, LAUNCHER, ProgramTest, answer_no_by_keys, find_frame, pump,
                       wait_until)

# CPU a waiting program may use over the sample: a busy loop uses the whole
# sample, a program that sleeps in its wait next to nothing.
SAMPLE_SECONDS = 1.5
CPU_BOUND = 0.25


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def children_named(parent, name):
    found = subprocess.run(["pgrep", "-P", str(parent), "-x", name], capture_output=True,
                           text=True).stdout.split()
    return [int(pid) for pid in found]


def gone(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            return "zombie" in f.read()
    except FileNotFoundError:
        return True


def end_bus(pid):
    os.kill(pid, 15)
    wait_until(lambda: gone(pid), "the bus ended")


class BusLossTest(ProgramTest):
    def assert_idle(self, pid, after):
        before = cpu_seconds(pid)
        time.sleep(SAMPLE_SECONDS)
        used = cpu_seconds(pid) - before
        self.assertLess(used, CPU_BOUND, "%.2f s of CPU in %.1f s after %s"
                        % (used, SAMPLE_SECONDS, after))

    def test_keeps_answering_without_cpu_after_both_buses_end(self):
        program = self.start(BACKUP)
        find_frame("Backup")
        pid = wait_until(program.pid, "its PID")
        # The launcher's bus daemon, then the session's, from dbus-run-session.
        [accessibility_bus] = children_named(LAUNCHER.pid, "dbus-daemon")
        [session_bus] = children_named(os.getppid(), "dbus-daemon")
        end_bus(accessibility_bus)
        pump()
        self.assert_idle(pid, "the accessibility bus ended")
        end_bus(session_bus)
        self.assert_idle(pid, "the session bus ended")
        self.assertEqual(answer_no_by_keys(program), 0)
        self.assertFalse(program.started())


if __name__ == "__main__":
    try:
        unittest.main()
    finally:
        LAUNCHER.kill()
        LAUNCHER.wait()

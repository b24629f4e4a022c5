"""Exec to first frame of Confirm with accessibility off and on, on a real
accessibility bus. Run as: A11Y_TEST_SCRIPT=$PWD/tools/step-timing/measure_a11y.py
tests/a11y/a11y_session.sh build"""
import os, subprocess, time
l = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
time.sleep(1)
addr = subprocess.run(["xprop","-root","AT_SPI_BUS"],capture_output=True,text=True).stdout.split('"')[1]
subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus","--object-path", "/org/a11y/bus", "--method","org.freedesktop.DBus.Properties.Set", "org.a11y.Status","IsEnabled", "<true>"],capture_output=True)
b = os.environ["A11Y_BUILD"]
for name, extra in [("off (NO_AT_BRIDGE=1)", {"NO_AT_BRIDGE": "1"}), ("on (bus and status on)", {"AT_SPI_BUS_ADDRESS": addr})]:
    print("== accessibility", name, flush=True)
    subprocess.run([b+"/tools/step-timing/step-timing", "startup", b+"/confirm/Confirm", "7"], env={**os.environ, **extra, "LANG": "C.UTF-8"})
l.terminate()

#!/usr/bin/env python3
"""Times the tutor from exec to its main window shown on a real X server.

Starts a private Xvfb, listens on its root window for windows being mapped,
then, for each run, starts the program with a fresh home and data folder and
stops the clock at the MapNotify of the window titled as the main window (the
moment the X server shows it). The program is then killed; the splash screen
and the player dialog that follow the main window are not timed.

    tools/time-startup.py [--runs N] [--program build/tonquill] [--title "Tonquill 2.1"]
    tools/time-startup.py --against-bare [--runs N] [--program build/tonquill]

Prints each run in milliseconds, with the memory the program holds when its
window is shown, and the median time. With --against-bare it first builds
tonquill_bare_window (a main window with a menu bar and nothing else) in the
program's build folder, with the same compiler flags, then times the tutor and
that bare window in turn on the same X server (11 runs each unless --runs
says otherwise) and prints both medians and their ratio: how far the tutor's
start-up is above what any Qt main window costs on this machine at this load.
Needs Xvfb (package xvfb), which it installs when missing and run as root.
"""
import argparse
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def ensure_xvfb():
    if shutil.which("Xvfb"):
        return
    if os.geteuid() != 0:
        sys.exit("Xvfb is missing: install the package xvfb")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-q"], check=True, env=env)
    subprocess.run(["apt-get", "install", "-y", "-q", "--no-install-recommends", "xvfb"], check=True, env=env)


def start_xvfb():
    """Starts Xvfb on a display it picks itself; returns (process, ':N')."""
    read_fd, write_fd = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    ready, _, _ = select.select([read_fd], [], [], 10)
    while ready:
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
        if number.endswith(b"\n"):
            break
        ready, _, _ = select.select([read_fd], [], [], 10)
    os.close(read_fd)
    if not number.strip():
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number.decode().strip()


def open_display(xlib, name):
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XPending.argtypes = [ctypes.c_void_p]
    xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    xlib.XConnectionNumber.argtypes = [ctypes.c_void_p]
    xlib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(name.encode())
    if not display:
        sys.exit("cannot open display " + name)
    xlib.XSelectInput(display, xlib.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    xlib.XFlush(display)
    return display


def window_title(xlib, display, window):
    name = ctypes.c_char_p()
    if not xlib.XFetchName(display, window, ctypes.byref(name)) or not name.value:
        return ""
    title = name.value.decode(errors="replace")
    xlib.XFree(name)
    return title


def resident_megabytes(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


def drain(xlib, display):
    event = XEvent()
    while xlib.XPending(display):
        xlib.XNextEvent(display, ctypes.byref(event))


def time_one_run(xlib, display, program, title, display_name, timeout):
    """Milliseconds from exec to the main window mapped and the megabytes
    the program then holds (VmRSS), or None."""
    drain(xlib, display)
    with tempfile.TemporaryDirectory() as home:
        env = {k: v for k, v in os.environ.items() if k != "QT_QPA_PLATFORM"}
        env.update(DISPLAY=display_name, HOME=home, XDG_DATA_HOME=home + "/data",
                   XDG_CONFIG_HOME=home + "/config", XDG_RUNTIME_DIR=home)
        os.chmod(home, 0o700)
        start = time.monotonic()
        child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = None
        event = XEvent()
        fd = xlib.XConnectionNumber(display)
        try:
            while shown is None and time.monotonic() - start < timeout:
                if not xlib.XPending(display):
                    select.select([fd], [], [], 0.05)
                    if child.poll() is not None:
                        break
                    continue
                xlib.XNextEvent(display, ctypes.byref(event))
                if event.type != MAP_NOTIFY or event.xmap.override_redirect:
                    continue
                now = time.monotonic()
                if window_title(xlib, display, event.xmap.window) == title:
                    shown = ((now - start) * 1000, resident_megabytes(child.pid))
        finally:
            child.send_signal(signal.SIGKILL)
            child.wait()
    return shown


BARE_TARGET = "tonquill_bare_window"
BARE_TITLE = "Bare window"


def build_bare_window(program):
    """Builds the bare window in the build folder the program was built in;
    returns its path."""
    build = os.path.dirname(program)
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")):
        sys.exit(build + " is not a CMake build folder: give --program inside one")
    subprocess.run(["cmake", "--build", build, "--target", BARE_TARGET], check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, BARE_TARGET)


def summary(name, runs):
    times = [ms for ms, _ in runs]
    rss = statistics.median(mb for _, mb in runs)
    print(f"{name}: median of {len(times)}: {statistics.median(times):.1f} ms "
          f"(min {min(times):.1f}, max {max(times):.1f}), {rss:.1f} MB resident")
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int)
    parser.add_argument("--program", default=os.path.join(os.path.dirname(__file__), "..", "build", "tonquill"))
    parser.add_argument("--title", default="Tonquill 2.1")
    parser.add_argument("--timeout", type=float, default=20)
    parser.add_argument("--against-bare", action="store_true",
                        help="time a bare Qt main window in turn with the program and print the ratio")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit(program + " is not built")
    contenders = [("tutor", program, args.title)]
    if args.against_bare:
        contenders.append(("bare window", build_bare_window(program), BARE_TITLE))
    runs = args.runs or (11 if args.against_bare else 9)
    ensure_xvfb()
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    server, display_name = start_xvfb()
    try:
        display = open_display(xlib, display_name)
        results = {name: [] for name, _, _ in contenders}
        for run in range(1, runs + 1):
            # Each pair starts with the other program than the last, so that
            # neither always runs just after the other.
            order = contenders if run % 2 else list(reversed(contenders))
            line = []
            for name, path, title in order:
                shown = time_one_run(xlib, display, path, title, display_name, args.timeout)
                if shown is None:
                    sys.exit(f"run {run}: no window titled {title!r} was shown")
                results[name].append(shown)
                line.append(f"{name} {shown[0]:.1f} ms, {shown[1]:.1f} MB resident")
            print(f"run {run}: " + "; ".join(line))
        medians = [summary(name, results[name]) for name, _, _ in contenders]
        if args.against_bare:
            print(f"ratio tutor / bare window: {medians[0] / medians[1]:.2f}")
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()

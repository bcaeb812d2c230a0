"""Drives the real program on an X display with a window manager, as a user would."""

import ctypes
import ctypes.util
import os
import subprocess
import tempfile
import time
import unittest

MENU_AND_CLIENT_WIDTH = 671
CLIENT_HEIGHT = 310
IMAGE_LEFT, IMAGE_TOP = 16, 16


def run(*args, check=True, **kwargs):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kwargs)


def wait_until(condition, timeout=10.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(interval)
    return condition()


def type_into(window, *keys):
    """Gives the window the focus and types the keys as the user types them. Keys sent to a
    window by name would reach GTK 2 but not GTK 3, which reads the keyboard through the input
    extension."""
    run("xdotool", "windowactivate", "--sync", str(window), check=False)
    run("xdotool", "key", "--delay", "5", *keys)


def find_windows(name, pid=None):
    """Visible windows whose title matches `name`, of one process when `pid` is given."""
    args = ["xdotool", "search", "--onlyvisible"]
    if pid is not None:
        args += ["--all", "--pid", str(pid)]
    result = run(*args, "--name", name, check=False)
    return [int(w) for w in result.stdout.split()]


def managed_windows():
    """The top-level windows the window manager manages (what a task bar would list)."""
    out = run("xprop", "-root", "_NET_CLIENT_LIST").stdout
    if "#" not in out:
        return []
    return [int(w.strip(), 16) for w in out.split("#", 1)[1].split(",") if w.strip()]


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer_shape():
    """The name of the pointer shape the X server shows now ("left_ptr", "hand2"), as the
    server's cursor extension reports it."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise AssertionError("cannot open the X display")
    try:
        image = xfixes.XFixesGetCursorImage(display)
        if not image:
            raise AssertionError("the X server reports no pointer shape")
        name = (image.contents.name or b"").decode()
        x11.XFree(image)
        return name
    finally:
        x11.XCloseDisplay(display)


def window_title(window):
    return run("xdotool", "getwindowname", str(window)).stdout.strip()


def window_geometry(window):
    """Screen position and size of a window's own area (without the frame)."""
    values = {}
    for line in run("xwininfo", "-id", str(window)).stdout.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def build_folder(executable):
    """The CMake build folder the executable was built in, or None for an installed copy."""
    folder = os.path.dirname(executable)
    while folder != os.path.dirname(folder):
        if os.path.isfile(os.path.join(folder, "CMakeCache.txt")):
            return folder
        folder = os.path.dirname(folder)
    return None


def cache_value(build, name):
    """One setting of a build folder's CMake cache."""
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise AssertionError(f"{name} is not in the build folder's cache")


def from_test_install(name):
    """What scripts/test-install.sh names for the tests of the installed program: the Release
    build (TAVIK_TEST_RELEASE_BUILD), the staged install's prefix (TAVIK_TEST_INSTALL_PREFIX)
    or the Debian package (TAVIK_TEST_PACKAGE). Without it the asking tests are skipped."""
    value = os.environ.get(name)
    if not value:
        raise unittest.SkipTest(f"{name} is not set: run scripts/test-install.sh")
    return value


def assert_default_settings_written(test, path):
    """The settings file a first run leaves: [Params] and the 27 keys with their defaults."""
    with open(path) as settings:
        lines = settings.read().splitlines()
    test.assertEqual(lines[0], "[Params]")
    test.assertEqual(len(lines), 28)
    test.assertIn("RadioButton_Seg8_Checked=1", lines)
    test.assertIn("Edit_A1_Text=7", lines)


def shown_version(version):
    """The About window's form of a version: 2024.7.22.1 reads 2024.07.22-1."""
    first, *middle, last = version.split(".")
    return ".".join([first] + [part.zfill(2) for part in middle]) + "-" + last


class WindowManager:
    """openbox on the current display. The display's server must be started with -noreset:
    otherwise the last client leaving (an xrdb or xprop before the window manager is up) resets
    the server, which drops its resources and can end the window manager as it starts."""

    def __enter__(self):
        self.process = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # Ready once it has claimed the screen (the root window names its check window); a
        # window manager that has ended stops the wait at once.
        taken = wait_until(lambda: self.process.poll() is not None or
                           "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                           run("xprop", "-root", check=False).stdout)
        if not taken or self.process.poll() is not None:
            self.process.kill()
            self.process.wait()
            raise AssertionError("the window manager did not take the screen")
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=5)


class HighResolutionDisplay:
    """A desktop of its own at `dpi`: an Xvfb server at that resolution with the Xft.dpi
    resource a desktop session sets, and a window manager; DISPLAY names it while it lasts."""

    def __init__(self, dpi):
        self.dpi = dpi

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
             "-dpi", str(self.dpi), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        self.saved_display = os.environ.get("DISPLAY")
        os.environ["DISPLAY"] = ":" + number.decode().strip()
        run("xrdb", "-merge", input=f"Xft.dpi: {self.dpi}\n")
        if f"Xft.dpi:\t{self.dpi}" not in run("xrdb", "-query").stdout:
            raise AssertionError("the display lost its Xft.dpi resource")
        self.window_manager = WindowManager().__enter__()
        return self

    def __exit__(self, *exc):
        Tavik.stop_all()
        self.window_manager.__exit__(None, None, None)
        self.server.terminate()
        self.server.wait(timeout=5)
        if self.saved_display is None:
            os.environ.pop("DISPLAY", None)
        else:
            os.environ["DISPLAY"] = self.saved_display


class Tavik:
    """One run of the program with its own configuration folder. Every run started is ended
    when the test run ends, so a failed test cannot leave windows behind for the next one."""

    running = []

    def __init__(self, executable, config_home=None, env=None, cwd=None, dpi=96):
        self.executable = executable
        self.dpi = dpi  # the desktop's resolution; positions below are those of the 96-dpi design
        self.own_config = config_home is None
        self.config_home = config_home or tempfile.mkdtemp(prefix="tavik-config-")
        self.env = dict(os.environ)
        self.env.pop("LANG", None)
        # GTK 3 looks for the screen reader's bus by itself and warns when a bus an earlier test
        # started on this display has gone; only the tests that read the windows as a screen
        # reader does (which set NO_AT_BRIDGE=0) want it.
        self.env.update({"XDG_CONFIG_HOME": self.config_home, "LC_ALL": "C.UTF-8",
                         "NO_AT_BRIDGE": "1"})
        if env:
            self.env.update(env)
        self.cwd = cwd
        self.process = None
        self.window = None

    @property
    def settings_file(self):
        name = os.path.basename(self.executable).split(".")[0]
        return os.path.join(self.config_home, name, "config.ini")

    def start(self):
        Tavik.running.append(self)
        self.stderr_file = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([self.executable], env=self.env, cwd=self.cwd,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr_file)
        windows = wait_until(lambda: find_windows("^Tavik$", self.process.pid))
        if not windows:
            raise AssertionError("the working window did not appear")
        self.window = windows[0]
        # The first tick paints the picture and the code word.
        wait_until(lambda: self.code_pixels_present(), timeout=5)
        return self

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.process and not self.stderr_file.closed:
            self.stderr_file.close()

    @classmethod
    def stop_all(cls):
        for app in cls.running:
            app.stop()
        cls.running.clear()

    def stderr(self):
        self.stderr_file.seek(0)
        return self.stderr_file.read()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # Geometry -------------------------------------------------------------------------------
    def scaled(self, design):
        """A design position on this desktop, rounded as the program scales it."""
        return (2 * design * self.dpi + 96) // 192

    def client_origin(self):
        """Screen position of the client area's top-left (below the menu bar)."""
        x, y, width, height = window_geometry(self.window)
        return x, y + height - self.scaled(CLIENT_HEIGHT)

    def menu_bar_origin(self):
        x, y, _, _ = window_geometry(self.window)
        return x, y

    def click_client(self, left, top, button=1):
        x, y = self.client_origin()
        run("xdotool", "mousemove", str(x + self.scaled(left)), str(y + self.scaled(top)), "click",
            str(button))

    def click_picture(self, px, py, button=1):
        self.click_client(IMAGE_LEFT + px, IMAGE_TOP + py, button)

    # Screen ---------------------------------------------------------------------------------
    def screenshot(self, path):
        run("import", "-window", "root", path)
        return path

    def pixel(self, screen_x, screen_y):
        out = run("import", "-window", "root", "-crop", f"1x1+{screen_x}+{screen_y}",
                  "-depth", "8", "txt:-").stdout
        # "0,0: (255,0,0)  #FF0000  red"
        rgb = out.splitlines()[-1].split("(")[1].split(")")[0].split(",")
        return tuple(int(float(v)) for v in rgb[:3])

    def picture_pixel(self, px, py):
        x, y = self.client_origin()
        return self.pixel(x + self.scaled(IMAGE_LEFT + px), y + self.scaled(IMAGE_TOP + py))

    def region_colours(self, left, top, width, height):
        """The set of colours in a client-area rectangle."""
        x, y = self.client_origin()
        left, top = self.scaled(left), self.scaled(top)
        width, height = self.scaled(width), self.scaled(height)
        out = run("import", "-window", "root", "-crop",
                  f"{width}x{height}+{x + left}+{y + top}", "-depth", "8", "txt:-").stdout
        colours = set()
        for line in out.splitlines()[1:]:
            rgb = line.split("(")[1].split(")")[0].split(",")
            colours.add(tuple(int(float(v)) for v in rgb[:3]))
        return colours

    def code_pixels_present(self):
        # The picture's ground is grey once the first tick has painted it.
        try:
            return self.picture_pixel(2, 2) == (128, 128, 128)
        except Exception:
            return False

    # Clipboard and the code word ------------------------------------------------------------
    def copy_code(self):
        """Clicks the code word, confirms the box and returns what the clipboard holds."""
        self.click_client(392 + 20, 265 + 8)
        boxes = wait_until(lambda: find_windows("^Infomation$", self.process.pid))
        if not boxes:
            raise AssertionError("no confirmation box after copying")
        text = run("xclip", "-o", "-selection", "clipboard", check=False).stdout
        type_into(boxes[0], "Return")
        wait_until(lambda: not find_windows("^Infomation$", self.process.pid))
        return text

    def close_with_window_manager(self):
        run("wmctrl", "-i", "-c", hex(self.window))

    def wait_exit(self, timeout=5):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

"""The About window end to end: opened by real clicks on Help > About of the built program under
Xvfb and openbox, its texts, selection and caret read through AT-SPI as a screen reader reads
them, its size and place read from the X server."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from tavik_session import (Tavik, build_folder, cache_value, find_windows, run, shown_version,
                           type_into, wait_until, window_geometry)

EXECUTABLE = None
pyatspi = None

ABOUT_SIZE = (480, 320)
# The toolkit the program under test was built with, as its About window names it.
CLASS_LIBRARY = os.environ.get("TAVIK_CLASS_LIBRARY_NAME", "GTK+ 2")
ACCESSIBLE = {"GTK_MODULES": "gail:atk-bridge", "NO_AT_BRIDGE": "0"}
_bus = None
_saved_bus_address = None


def setUpModule():
    """A session bus of our own, on which the program's accessibility bridge and our reader
    meet."""
    global pyatspi, _bus, _saved_bus_address
    _bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    _saved_bus_address = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = _bus.stdout.readline().strip()
    try:
        import pyatspi as module
    except ImportError:
        # Debian installs pyatspi for its own python3; another python3 of the same version
        # finds it there.
        sys.path.append("/usr/lib/python3/dist-packages")
        import pyatspi as module
    pyatspi = module


def tearDownModule():
    _bus.terminate()
    _bus.wait(timeout=5)
    if _saved_bus_address is None:
        os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
    else:
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = _saved_bus_address


# Reading the program as a screen reader does --------------------------------------------------

def accessible_program(process):
    def find():
        for program in pyatspi.Registry.getDesktop(0):
            try:
                if program is not None and program.get_process_id() == process.pid:
                    return program
            except Exception:  # a program that went away while we looked
                continue
        return None
    program = wait_until(find, 10)
    if program is None:
        raise AssertionError("the program does not show on the accessibility bus")
    return program


def all_of(node, role):
    return pyatspi.findAllDescendants(node, lambda n: n.getRole() == role)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def click(node, button=1):
    x, y, width, height = extents(node)
    run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", str(button))


def text_of(node):
    text = node.queryText()
    return text.getText(0, -1)


class AboutView:
    """One About window as its accessible objects."""

    def __init__(self, frame):
        self.frame = frame
        self.tabs = all_of(frame, pyatspi.ROLE_PAGE_TAB)
        first, licences = self.tabs
        self.labels = all_of(first, pyatspi.ROLE_LABEL)
        self.copyright = all_of(first, pyatspi.ROLE_TEXT)[0]
        self.ok = all_of(first, pyatspi.ROLE_PUSH_BUTTON)[0]
        self.entries = all_of(licences, pyatspi.ROLE_TABLE_CELL)
        self.list = all_of(licences, pyatspi.ROLE_TABLE)[0]
        self.licence_text = all_of(licences, pyatspi.ROLE_TEXT)[0]

    def selected_entries(self):
        return [cell.name for cell in self.entries
                if cell.getState().contains(pyatspi.STATE_SELECTED)]

    def licence_caret(self):
        return self.licence_text.queryText().caretOffset

    def first_shown_offset(self):
        """The character at the top left of the licence text's visible area."""
        x, y, _, _ = extents(self.licence_text)
        return self.licence_text.queryText().getOffsetAtPoint(x + 3, y + 3, pyatspi.DESKTOP_COORDS)


class Program(Tavik):
    """The program with its accessibility bridge loaded."""

    def __init__(self, executable=None, env=None):
        super().__init__(executable or EXECUTABLE, env={**ACCESSIBLE, **(env or {})})

    def start(self):
        super().start()
        self.accessible = accessible_program(self.process)
        return self

    def about_windows(self):
        return find_windows("^About$", self.process.pid)

    def open_about_from_the_menu(self):
        """Help > About with the mouse and keyboard: File, over to Help, down to About."""
        before = len(self.about_windows())
        x, y = self.menu_bar_origin()
        run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
        time.sleep(0.3)
        run("xdotool", "key", "--delay", "60", "Right", "Down", "Return")
        if not wait_until(lambda: len(self.about_windows()) == before + 1, 5):
            raise AssertionError("Help > About opened no window")
        return self.newest_about()

    def newest_about(self):
        frames = wait_until(lambda: [f for f in self.accessible
                                     if f.getRole() == pyatspi.ROLE_FRAME and showing(f)
                                     and all_of(f, pyatspi.ROLE_PAGE_TAB_LIST)], 5)
        if not frames:
            raise AssertionError("no About window on the accessibility bus")
        return AboutView(frames[-1])


def patched_copy(executable, folder, replacements):
    """A copy of the program whose version record has UTF-16 texts replaced in place: each
    (old, new, after) replaces the first `old` that follows the text `after`."""
    with open(executable, "rb") as original:
        data = bytearray(original.read())
    for old, new, after in replacements:
        old_bytes, new_bytes = old.encode("utf-16-le"), new.encode("utf-16-le")
        assert len(old_bytes) == len(new_bytes), old
        start = data.find(after.encode("utf-16-le")) if after else 0
        at = data.find(old_bytes, start) if start >= 0 else -1
        assert at >= 0, old
        data[at:at + len(old_bytes)] = new_bytes
    path = os.path.join(folder, os.path.basename(executable))
    with open(path, "wb") as copy:
        copy.write(data)
    os.chmod(path, 0o755)
    return path


def damaged_record_copy(executable, folder, damage):
    """A copy of the program whose version record section is damaged by `damage`, which gets
    the file's bytes, where the record starts and where its section's size is stored (the
    ELF64 section header field)."""
    with open(executable, "rb") as original:
        data = bytearray(original.read())
    section_headers, = struct.unpack_from("<Q", data, 0x28)
    entry_size, count, names_index = struct.unpack_from("<HHH", data, 0x3A)
    names_offset, = struct.unpack_from("<Q", data, section_headers + names_index * entry_size + 0x18)
    for index in range(count):
        header = section_headers + index * entry_size
        name_at, = struct.unpack_from("<I", data, header)
        name_end = data.index(b"\0", names_offset + name_at)
        if data[names_offset + name_at:name_end] == b".tavik.version":
            record, = struct.unpack_from("<Q", data, header + 0x18)
            damage(data, record, header + 0x20)
            break
    else:
        raise AssertionError("no version record section")
    path = os.path.join(folder, os.path.basename(executable))
    with open(path, "wb") as copy:
        copy.write(data)
    os.chmod(path, 0o755)
    return path


def word_at(offset, value):
    def damage(data, record, _):
        struct.pack_into("<H", data, record + offset, value)
    return damage


def section_cut_after_file_version(data, record, size_field):
    entry = data.index("FileVersion".encode("utf-16-le"), record) - 6
    length, = struct.unpack_from("<H", data, entry)
    struct.pack_into("<Q", data, size_field, entry + length - record)


class AboutWindows(unittest.TestCase):
    def test_each_help_about_opens_one_more_window_centred_over_the_working_one_and_on_top(self):
        with Program() as app:
            for count in (1, 2, 3):
                app.open_about_from_the_menu()
                self.assertEqual(len(app.about_windows()), count)
            view_x, view_y, view_width, view_height = window_geometry(app.window)
            for window in app.about_windows():
                x, y, width, height = window_geometry(window)
                self.assertEqual((width, height), ABOUT_SIZE)
                self.assertLessEqual(abs((x + width / 2) - (view_x + view_width / 2)), 1)
                self.assertLessEqual(abs((y + height / 2) - (view_y + view_height / 2)), 1)
                state = run("xprop", "-id", str(window), "_NET_WM_STATE").stdout
                self.assertIn("_NET_WM_STATE_ABOVE", state)
            # Each lists exactly four entries.
            frames = [f for f in app.accessible if f.getRole() == pyatspi.ROLE_FRAME
                      and f.name == "About"]
            self.assertEqual([len(AboutView(f).entries) for f in frames], [4, 4, 4])

            # OK closes the one on top; the others stay open, the program runs on.
            click(app.newest_about().ok)
            self.assertTrue(wait_until(lambda: len(app.about_windows()) == 2, 5))
            self.assertIsNone(app.process.poll())

    def test_first_tab_shows_name_and_version_read_from_the_programs_own_file(self):
        version = cache_value(build_folder(EXECUTABLE), "CMAKE_PROJECT_VERSION")
        # Another version of the same length, so that it fits in place: every digit moved on.
        other = "".join(str((int(c) + 1) % 10) if c.isdigit() else c for c in version)
        folder = tempfile.mkdtemp(prefix="tavik-about-")
        try:
            cases = [
                ([], "Tavik", shown_version(version)),
                # Another record in another copy: the window reads the file it was started from.
                ([(version, other, "FileVersion"), ("Tavik", "Kivat", "ProductName")],
                 "Kivat", shown_version(other)),
                # A key the record lacks leaves its text empty and the rest of the window whole.
                ([("FileVersion", "FileVersiox", None)], "Tavik", ""),
            ]
            for replacements, name, version in cases:
                with self.subTest(name=name, version=version):
                    executable = EXECUTABLE
                    if replacements:
                        sub = tempfile.mkdtemp(dir=folder)
                        executable = patched_copy(EXECUTABLE, sub, replacements)
                    with Program(executable) as app:
                        about = app.open_about_from_the_menu()
                        self.assertEqual([label.name for label in about.labels], [name, version])
                        self.assertEqual(
                            text_of(about.copyright).splitlines()[0],
                            "Copyright (c) 2024 The Tavik developers")
                        self.assertNotIn("\r", text_of(about.copyright))
                        self.assertEqual([tab.name for tab in about.tabs],
                                         ["About", "Third Party Library Licenses"])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_licence_tab_selects_the_first_entry_and_each_choice_shows_its_text_from_the_top(self):
        with Program() as app:
            about = app.open_about_from_the_menu()
            self.assertEqual(about.selected_entries(), [])
            self.assertEqual(text_of(about.licence_text), "")
            click(about.tabs[1])
            self.assertTrue(wait_until(lambda: about.selected_entries() == [CLASS_LIBRARY], 5))
            self.assertTrue(
                text_of(about.licence_text).startswith(f"This program uses {CLASS_LIBRARY},"))
            self.assertEqual(about.licence_caret(), 0)
            self.assertEqual(about.first_shown_offset(), 0)

            for entry, first_line in ((1, "GNU LIBRARY GENERAL PUBLIC LICENSE"),
                                      (3, "GNU LESSER GENERAL PUBLIC LICENSE"),
                                      (1, "GNU LIBRARY GENERAL PUBLIC LICENSE")):
                with self.subTest(entry=about.entries[entry].name):
                    # Read on into the text shown now: the next one must still open at its top.
                    x, y, width, height = extents(about.licence_text)
                    run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                        "click", "--repeat", "8", "--delay", "20", "5")
                    self.assertTrue(wait_until(lambda: about.first_shown_offset() > 0, 3))
                    click(about.entries[entry])
                    self.assertTrue(wait_until(
                        lambda: about.selected_entries() == [about.entries[entry].name], 5))
                    self.assertTrue(wait_until(
                        lambda: text_of(about.licence_text).strip().startswith(first_line), 5))
                    self.assertEqual(about.licence_caret(), 0)
                    self.assertTrue(wait_until(lambda: about.first_shown_offset() == 0, 3))

    def test_back_on_the_first_tab_the_window_takes_its_design_size_the_licence_tab_keeps_any(self):
        with Program() as app:
            about = app.open_about_from_the_menu()
            window = app.about_windows()[0]
            run("xdotool", "windowsize", str(window), "700", "500")
            self.assertTrue(wait_until(lambda: window_geometry(window)[2:] == (700, 500), 5))
            click(about.tabs[1])
            self.assertTrue(wait_until(lambda: about.selected_entries() == [CLASS_LIBRARY], 5))
            time.sleep(0.3)
            self.assertEqual(window_geometry(window)[2:], (700, 500))
            # The text fills the enlarged tab up to 4 pixels from its right edge.
            x, _, width, _ = window_geometry(window)
            pane_x, _, pane_width, _ = extents(about.licence_text.parent)
            self.assertLessEqual(abs((x + width) - (pane_x + pane_width) - 4), 4)
            click(about.tabs[0])
            self.assertTrue(wait_until(lambda: window_geometry(window)[2:] == ABOUT_SIZE, 5))

    def test_dragging_the_splitter_moves_the_boundary_but_the_list_stays_100_wide_or_more(self):
        with Program() as app:
            about = app.open_about_from_the_menu()
            click(about.tabs[1])
            self.assertTrue(wait_until(lambda: about.selected_entries() == [CLASS_LIBRARY], 5))
            pane = about.list.parent

            def drag(distance):
                x, y, width, height = extents(pane)
                start_x, start_y = x + width + 5, y + height // 2  # the middle of the divider
                run("xdotool", "mousemove", str(start_x), str(start_y), "mousedown", "1")
                for step in (1, 2, 3, 4):
                    run("xdotool", "mousemove", str(start_x + distance * step // 4), str(start_y))
                    time.sleep(0.05)
                run("xdotool", "mouseup", "1")
                time.sleep(0.3)

            self.assertEqual(extents(pane)[2], 100)
            drag(80)
            self.assertTrue(wait_until(lambda: extents(pane)[2] == 180, 3), extents(pane))
            list_right = extents(pane)[0] + extents(pane)[2]
            self.assertEqual(extents(about.licence_text.parent)[0], list_right + 10)
            drag(-200)
            self.assertTrue(wait_until(lambda: extents(pane)[2] == 100, 3), extents(pane))

    def test_a_right_to_left_language_mirrors_the_working_window_but_not_the_about_window(self):
        with Program(env={"LANG": "ar_EG.UTF-8"}) as app:
            # The menu items are in the window's language; the item is chosen as a screen
            # reader user chooses it, by its action.
            bar = all_of(app.accessible, pyatspi.ROLE_MENU_BAR)[0]
            help_menu = bar[bar.childCount - 1]
            help_menu[0].queryAction().doAction(0)
            about = app.newest_about()
            first_tab_x = extents(about.tabs[0])[0]
            self.assertLess(first_tab_x, extents(about.tabs[1])[0])
            click(about.tabs[1])
            self.assertTrue(wait_until(lambda: len(about.selected_entries()) == 1, 5))
            list_x = extents(about.list.parent)[0]
            text_x = extents(about.licence_text.parent)[0]
            self.assertLess(list_x, text_x)
            frame_x = extents(about.frame)[0]
            self.assertLessEqual(abs(list_x - frame_x - 4 - 2), 4)  # 4 from the tab's left edge

    def test_q_presses_in_the_about_window_do_not_reach_the_working_window(self):
        grey = (128, 128, 128)
        with Program() as app:
            app.open_about_from_the_menu()
            about_window = app.about_windows()[0]
            # Left of where the About window covers the picture, the hidden text would start.
            type_into(about_window, "q", "q", "q")
            time.sleep(0.4)
            self.assertEqual(app.region_colours(16, 16, 70, 12), {grey})
            # The same presses in the working window throw the switch.
            type_into(app.window, "q", "q", "q")
            self.assertTrue(wait_until(lambda: app.region_colours(16, 16, 70, 12) != {grey}, 3))


class DamagedVersionRecords(unittest.TestCase):
    def test_whole_entries_behind_wrong_outer_lengths_are_shown(self):
        cases = {
            "root length 0xFFFF": (word_at(0, 0xFFFF), "Tavik", "2024.07.22-1"),
            "fixed-part length 0xFFFF": (word_at(2, 0xFFFF), "Tavik", "2024.07.22-1"),
            "StringFileInfo length 0xFFFF": (word_at(92, 0xFFFF), "Tavik", "2024.07.22-1"),
            # ProductName comes after FileVersion: only the version is whole.
            "section cut after FileVersion": (section_cut_after_file_version, "", "2024.07.22-1"),
        }
        for what, (damage, name, version) in cases.items():
            with self.subTest(what=what):
                folder = tempfile.mkdtemp(prefix="tavik-about-")
                self.addCleanup(shutil.rmtree, folder, True)
                with Program(damaged_record_copy(EXECUTABLE, folder, damage)) as app:
                    about = app.open_about_from_the_menu()
                    self.assertEqual([label.name for label in about.labels], [name, version])
                    app.close_with_window_manager()
                    self.assertEqual(app.wait_exit(timeout=10), 0)
                    self.assertEqual(app.stderr(), "")

"""Installed like a desktop program: a Release build installed with `cmake --install` and the
Debian package CPack made from it, their files, the package's dependencies, and the installed
program started as the applications menu starts it, read over AT-SPI in German.

scripts/test-install.sh makes the build, the staged install and the package as the README says
and names them for these tests (see from_test_install); without them they are skipped."""

import fcntl
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from atspi_read import HERE, PrivateBus
from tavik_session import Tavik, cache_value, from_test_install, run, shown_version

EXECUTABLE = None
_bus = None

# The files an install puts under its prefix, besides bin/locale, the link through which a
# program outside /usr finds its translations.
LANGUAGES = ["ar", "de", "fr"]
INSTALLED_FILES = sorted(
    ["bin/tavik",
     "bin/tavik-font",
     "share/man/man1/tavik.1.gz",
     "share/man/man1/tavik-font.1.gz",
     "share/bash-completion/completions/tavik-font",
     "share/tavik/fonts/full.font",
     "share/applications/tavik.desktop",
     "share/metainfo/tavik.metainfo.xml",
     "share/icons/hicolor/48x48/apps/tavik.png",
     "share/icons/hicolor/scalable/apps/tavik.svg",
     "share/doc/tavik/copyright",
     "share/doc/tavik/changelog.Debian.gz",
     "share/lintian/overrides/tavik"]
    + [f"share/locale/{language}/LC_MESSAGES/{domain}.mo"
       for language in LANGUAGES for domain in ("tavik", "lclstrconsts")]
    + [f"share/tavik/presets/{preset}.ini"
       for preset in ("seg7-a-bit0", "seg8-a-bit0", "seg8-no-decode", "seg15-backpack",
                      "seg17-in-order")]
    + [f"share/tavik/modules/{module}.ini"
       for module in ("max7219", "tm1637-4", "tm1637-6", "tm1638-led-key", "ht16k33-7seg",
                      "ht16k33-14seg", "tm1650", "hc595-4digit-ca")])
# appstreamcli with the findings the project lowers to notes, and why.
APPSTREAM_VALIDATE = os.path.join(HERE, "..", "appstream_validate.sh")


def setUpModule():
    global _bus
    from_test_install("TAVIK_TEST_RELEASE_BUILD")
    _bus = PrivateBus().__enter__()


def tearDownModule():
    if _bus is not None:
        _bus.__exit__()


def files_under(root):
    """Relative paths of the regular files under `root`, and of its links with their targets."""
    files, links = [], {}
    for folder, folders, names in os.walk(root):
        # A link to a folder is listed among the folders, and not followed.
        for name in folders + names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, root)
            if os.path.islink(path):
                links[relative] = os.readlink(path)
            elif os.path.isfile(path):
                files.append(relative)
    return sorted(files), links


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            key, separator, value = line.strip().partition("=")
            if separator:
                entry[key] = value
    return entry


def menu_command(entry):
    """The command line of a desktop entry's Exec key, without its field codes."""
    return [word for word in shlex.split(entry["Exec"])
            if not (len(word) == 2 and word.startswith("%"))]


def png_size(path):
    with open(path, "rb") as picture:
        header = picture.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise AssertionError(f"{path} is no PNG picture")
    return struct.unpack(">II", header[16:24])


def working_window(reading):
    frames = [frame for frame in reading.frames() if frame.name == "Tavik"]
    return frames[0] if len(frames) == 1 else None


def about_window(reading):
    frames = [frame for frame in reading.frames() if frame.descendants("page tab list")]
    return frames[0] if len(frames) == 1 else None


class FromTheMenu(unittest.TestCase):
    """The checks of an installed tree shared by a prefix install and the Debian package."""

    def check_desktop_files(self, share):
        entry_path = os.path.join(share, "applications", "tavik.desktop")
        entry = desktop_entry(entry_path)
        self.assertEqual(entry["Name"], "Tavik")
        self.assertEqual(entry["Type"], "Application")
        # The icon the entry names is installed in the theme at both sizes.
        for size, extension in (("48x48", "png"), ("scalable", "svg")):
            self.assertTrue(os.path.isfile(os.path.join(
                share, "icons", "hicolor", size, "apps", f"{entry['Icon']}.{extension}")))
        self.assertEqual(png_size(os.path.join(share, "icons/hicolor/48x48/apps/tavik.png")),
                         (48, 48))
        svg = ElementTree.parse(os.path.join(share, "icons/hicolor/scalable/apps/tavik.svg"))
        self.assertEqual(svg.getroot().tag, "{http://www.w3.org/2000/svg}svg")

        metainfo = ElementTree.parse(os.path.join(share, "metainfo", "tavik.metainfo.xml"))
        self.assertEqual(metainfo.findtext("project_license"), "MIT")
        self.assertEqual(metainfo.findtext("launchable"), "tavik.desktop")
        validate = run("desktop-file-validate", entry_path, check=False)
        self.assertEqual((validate.returncode, validate.stdout + validate.stderr), (0, ""))
        # The metainfo against the desktop entry and icon installed beside it.
        tree = run(APPSTREAM_VALIDATE, "validate-tree", os.path.dirname(share), check=False)
        self.assertEqual(tree.returncode, 0, tree.stdout + tree.stderr)
        return entry

    def check_started_from_the_menu(self, entry, path, expected_version):
        """Starts the entry's command as a menu does: by name on PATH, in the home folder."""
        command = menu_command(entry)
        self.assertEqual(command, ["tavik"])
        home = tempfile.mkdtemp(prefix="tavik-home-")
        self.addCleanup(shutil.rmtree, home, True)
        self.check_started(command[0], home, path, expected_version)

    def check_started(self, command, home, path, expected_version):
        """Starts the program in German in the home folder, not where the program is, and reads
        a caption and the About window's version."""
        app = Tavik(command, cwd=home, env={**_bus.program_env(), "PATH": path,
                                            "HOME": home, "LANG": "de_DE.UTF-8"}).start()
        window = _bus.read_until(app.process.pid, working_window)
        # The picture's segments are check boxes too; the window's own is the one outside it.
        boxes = [box for box in window.descendants("check box") if box.parent.role != "image"]
        self.assertEqual([box.name for box in boxes], ["Alle zeigen"])
        self.assertIn("Segmentzahl", [label.name for label in window.descendants("label")])

        # Help > About: the File menu, over to Help, down to its one item.
        x, y = app.menu_bar_origin()
        run("xdotool", "mousemove", str(x + 12), str(y + 10), "click", "1")
        time.sleep(0.3)
        run("xdotool", "key", "--delay", "60", "Right", "Down", "Return")
        about = _bus.read_until(app.process.pid, about_window)
        texts = [label.text for label in about.descendants("label")]
        self.assertIn("Tavik", texts)
        self.assertIn(shown_version(expected_version), texts)
        app.stop()


class InstalledIntoAPrefix(FromTheMenu):
    @classmethod
    def setUpClass(cls):
        cls.build = from_test_install("TAVIK_TEST_RELEASE_BUILD")
        cls.prefix = from_test_install("TAVIK_TEST_INSTALL_PREFIX")

    def test_files_land_where_the_desktop_looks_for_them(self):
        files, links = files_under(self.prefix)
        self.assertEqual(files, INSTALLED_FILES)
        self.assertEqual(links, {"bin/locale": "../share/locale"})
        self.check_desktop_files(os.path.join(self.prefix, "share"))

    def test_manual_pages_open_by_name(self):
        environment = dict(os.environ, MANPATH=os.path.join(self.prefix, "share", "man"),
                           MANWIDTH="80", MANPAGER="cat")
        for page, name_line in (("tavik", "tavik - code words for segment LED displays"),
                                ("tavik-font", "tavik-font - character tables")):
            manual = run("man", page, check=False, env=environment)
            self.assertEqual((manual.returncode, manual.stderr), (0, ""), page)
            # Newer groff widens the spaces of a justified line, the name's line too.
            self.assertIn(name_line, " ".join(manual.stdout.split()))
            # Compressed as Debian wants: the most, with no name or time in the header.
            with open(os.path.join(self.prefix, "share/man/man1", page + ".1.gz"), "rb") as file:
                header = file.read(10)
            self.assertEqual((header[:4], header[4:8], header[8]), (b"\x1f\x8b\x08\x00",
                                                                    b"\0\0\0\0", 2))

    def test_started_from_the_menu_in_another_folder_it_speaks_german_and_shows_its_version(self):
        entry = desktop_entry(os.path.join(self.prefix, "share/applications/tavik.desktop"))
        path = os.path.join(self.prefix, "bin") + os.pathsep + os.environ["PATH"]
        self.check_started_from_the_menu(
            entry, path, cache_value(self.build, "CMAKE_PROJECT_VERSION"))

    def test_started_from_a_terminal_through_a_link_in_the_users_own_bin_folder(self):
        # The program finds its files from where it really is, not from where the link is.
        home = tempfile.mkdtemp(prefix="tavik-home-")
        self.addCleanup(shutil.rmtree, home, True)
        own_bin = os.path.join(home, ".local", "bin")
        os.makedirs(own_bin)
        os.symlink(os.path.join(self.prefix, "bin", "tavik"), os.path.join(own_bin, "tavik"))
        self.check_started("tavik", home, own_bin + os.pathsep + os.environ["PATH"],
                           cache_value(self.build, "CMAKE_PROJECT_VERSION"))


class DebianPackage(FromTheMenu):
    @classmethod
    def setUpClass(cls):
        cls.version = cache_value(from_test_install("TAVIK_TEST_RELEASE_BUILD"), "CMAKE_PROJECT_VERSION")
        cls.package = from_test_install("TAVIK_TEST_PACKAGE")
        cls.folder = tempfile.mkdtemp(prefix="tavik-deb-")
        cls.extracted = os.path.join(cls.folder, "root")
        subprocess.run(["dpkg-deb", "-x", cls.package, cls.extracted], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, True)

    def field(self, name):
        return run("dpkg-deb", "-f", self.package, name).stdout.strip()

    def test_control_fields(self):
        architecture = run("dpkg", "--print-architecture").stdout.strip()
        # The project's version and the packaging revision: the package is not native to Debian.
        self.assertEqual(os.path.basename(self.package),
                         f"tavik_{self.version}-1_{architecture}.deb")
        self.assertEqual((self.field("Package"), self.field("Version"),
                          self.field("Architecture")), ("tavik", self.version + "-1", architecture))
        self.assertEqual(self.field("Maintainer"),
                         cache_value(from_test_install("TAVIK_TEST_RELEASE_BUILD"),
                                     "TAVIK_PACKAGE_MAINTAINER"))
        self.assertEqual(self.field("Recommends"), "libgail-common, libatk-adaptor")

    def test_its_debian_changelog_has_an_entry_for_each_release_of_changelog_md(self):
        with open(os.path.join(HERE, "..", "..", "CHANGELOG.md"), encoding="utf-8") as changelog:
            releases = [line.split("]")[0][4:] for line in changelog
                        if line.startswith("## [") and not line.startswith("## [Unreleased]")]
        path = os.path.join(self.extracted, "usr/share/doc/tavik/changelog.Debian.gz")
        parsed = run("dpkg-parsechangelog", "-l", path, "--all", "-S", "Version").stdout
        self.assertEqual(parsed.split(), [release + "-1" for release in releases])
        self.assertEqual(run("dpkg-parsechangelog", "-l", path, "-S", "Maintainer").stdout.strip(),
                         self.field("Maintainer"))

    def test_it_depends_on_the_packages_of_exactly_the_libraries_the_program_links(self):
        depends = {item.split("(")[0].strip() for item in self.field("Depends").split(",")}
        program = os.path.join(self.extracted, "usr", "bin", "tavik")
        needed = [line.split("[")[1].rstrip("]") for line in
                  run("readelf", "-d", program).stdout.splitlines() if "(NEEDED)" in line]
        self.assertIn("libgtk-x11-2.0.so.0", needed)
        resolved = {}
        for line in run("ldd", program).stdout.splitlines():
            name, arrow, rest = line.strip().partition(" => ")
            if arrow:
                resolved[name] = rest.split(" (")[0]
        owners = {}
        for library in needed:
            owners[library] = self.owning_package(resolved[library])
        self.assertEqual(depends, set(owners.values()), owners)
        # Debian 13 renamed the libraries' packages with a "t64" ending (libgtk2.0-0t64).
        self.assertTrue({"libgtk2.0-0", "libglib2.0-0", "libcairo2", "libpango-1.0-0",
                         "libc6"} <= {name.removesuffix("t64") for name in depends}, depends)
        self.assertFalse([name for name in depends if name.endswith("-dev")])

    @staticmethod
    def owning_package(path):
        # Debian's /lib is /usr/lib; the package database knows one of the two spellings.
        real = os.path.realpath(path)
        for candidate in (path, real, real.removeprefix("/usr"), "/usr" + path):
            found = run("dpkg-query", "-S", candidate, check=False)
            if found.returncode == 0:
                return found.stdout.split(":")[0].split(",")[0].strip()
        raise AssertionError(f"no package owns {path}")

    def test_file_list(self):
        listing = run("dpkg-deb", "-c", self.package).stdout.splitlines()
        paths = [line.split()[-1] for line in listing]
        # Everything under /usr, whose locale folder the program searches: no link needed.
        self.assertTrue(all(path.startswith("./usr/") for path in paths), paths)
        self.assertFalse([line for line in listing if line.startswith("l")])
        files = sorted(path[len("./usr/"):] for path, line in zip(paths, listing)
                       if line.startswith("-"))
        self.assertEqual(files, INSTALLED_FILES)
        self.check_desktop_files(os.path.join(self.extracted, "usr", "share"))

    def test_the_stripped_program_keeps_its_version_record(self):
        program = os.path.join(self.extracted, "usr", "bin", "tavik")
        sections = run("readelf", "-S", program).stdout
        self.assertNotIn(".symtab", sections)
        record = subprocess.run(
            [sys.executable, os.path.join(HERE, "read_version_record.py"), program,
             "--expect-product", "Tavik", "--expect-version", self.version],
            capture_output=True, text=True)
        self.assertEqual(record.returncode, 0, record.stdout + record.stderr)

    def test_installed_with_dpkg_it_finds_its_translations_under_usr_and_is_removed_whole(self):
        if os.geteuid() != 0:
            self.skipTest("installing a package needs root; the package was inspected instead")
        if run("dpkg-query", "-W", "tavik", check=False).returncode == 0 or \
                os.path.exists("/usr/bin/tavik"):
            self.skipTest("tavik is installed on this machine already; it is left alone")
        # One installation at a time, should several test runs share the machine.
        lock = open(os.path.join(tempfile.gettempdir(), "tavik-dpkg-test.lock"), "w")
        self.addCleanup(lock.close)
        fcntl.flock(lock, fcntl.LOCK_EX)
        self.addCleanup(run, "dpkg", "--remove", "tavik", check=False)
        installed = run("dpkg", "--install", self.package, check=False)
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)

        entry = desktop_entry("/usr/share/applications/tavik.desktop")
        self.check_started_from_the_menu(entry, "/usr/bin:/bin", self.version)

        removed = run("dpkg", "--remove", "tavik", check=False)
        self.assertEqual(removed.returncode, 0, removed.stdout + removed.stderr)
        for path in ["usr/bin/tavik"] + [name for name in INSTALLED_FILES if "locale" in name]:
            self.assertFalse(os.path.exists("/" + path), path)

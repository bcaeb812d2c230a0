#!/usr/bin/env python3
"""Reads a running program the way a screen reader does, over AT-SPI.

As a script, `atspi_read.py PID [--wait SECONDS]` waits for the program with that process id to
show on the accessibility bus and prints its accessible objects as JSON: role, name,
description, text, states, relations, actions and screen extents of each, in tree order. With
`--act NAME ACTION` it performs that action of the first object of that name that has it, as a
reader does when the user asks; with `--listen EVENT...` it prints the program's events of
those kinds as JSON lines, after a first line "listening", until it is ended. Every reading runs in a process of its own, so it
connects afresh to the bus it is given, whatever buses the test process has used before; and a
reading that cannot finish is ended by its time limit instead of hanging the test.

As a module it gives PrivateBus, a session bus of the test's own with the accessibility bus
behind it, which reads programs started on it with this script.
"""

import argparse
import json
import os
import select
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))

# What a GTK 2 program needs to put its windows on the accessibility bus.
ACCESSIBILITY_MODULES = {"GTK_MODULES": "gail:atk-bridge", "NO_AT_BRIDGE": "0"}


class BusMissing(AssertionError):
    pass


def check_accessibility_bus(env, timeout=5):
    """Asks the session bus for the accessibility bus, which starts at-spi2-core's launcher.
    Raises BusMissing with the reason when there is no answer within `timeout` seconds."""
    if not env.get("DBUS_SESSION_BUS_ADDRESS"):
        raise BusMissing("no session bus: DBUS_SESSION_BUS_ADDRESS is not set")
    if shutil.which("dbus-send") is None:
        raise BusMissing("dbus-send is missing (Debian package dbus-bin)")
    try:
        answer = subprocess.run(
            ["dbus-send", "--session", "--print-reply", f"--reply-timeout={timeout * 1000}",
             "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=env, capture_output=True, text=True, timeout=timeout + 2)
    except subprocess.TimeoutExpired:
        raise BusMissing(f"the session bus did not answer within {timeout} s") from None
    if answer.returncode != 0 or "unix:" not in answer.stdout:
        raise BusMissing("no accessibility bus on the session bus (Debian package at-spi2-core): "
                         + answer.stderr.strip())


# The script: one reading -------------------------------------------------------------------

def import_pyatspi():
    try:
        import pyatspi
    except ImportError:
        # Debian installs pyatspi for its own python3; another python3 of the same version
        # finds it there.
        sys.path.append("/usr/lib/python3/dist-packages")
        import pyatspi
    return pyatspi


def find_program(pyatspi, pid, wait):
    deadline = time.monotonic() + wait
    while True:
        for program in pyatspi.Registry.getDesktop(0):
            try:
                if program is not None and program.get_process_id() == pid:
                    return program
            except Exception:  # a program that went away while we looked
                continue
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.1)


def role_name(pyatspi, node):
    """The role as pyatspi's own table names it ("push button"). Those names stay put; AT-SPI's
    own changed with 2.52, which calls the same role, by the same number, "button"."""
    try:
        role = pyatspi.Role(int(node.getRole()))
        return str(role).removeprefix("ROLE_").lower().replace("_", " ")
    except KeyError:  # a role newer than pyatspi's table
        return node.getRoleName()


def describe(pyatspi, program):
    """The program's accessible objects in tree order; relations name their targets by index."""
    nodes, order = [], {}

    def visit(node, parent):
        index = len(nodes)
        order[node] = index
        entry = {"index": index, "parent": parent, "role": role_name(pyatspi, node),
                 "name": node.name, "description": node.description, "text": None,
                 "actions": [], "extents": None, "children": []}
        nodes.append((node, entry))
        try:
            entry["text"] = node.queryText().getText(0, -1)
        except NotImplementedError:
            pass
        try:
            action = node.queryAction()
            entry["actions"] = [action.getName(i) for i in range(action.nActions)]
        except NotImplementedError:
            pass
        try:
            box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            entry["extents"] = [box.x, box.y, box.width, box.height]
        except NotImplementedError:
            pass
        for child in node:
            if child is not None:
                entry["children"].append(visit(child, index))
        return index

    visit(program, None)
    result = []
    for node, entry in nodes:
        entry["states"] = sorted(state.value_nick for state in node.getState().getStates())
        relations = {}
        for relation in node.getRelationSet():
            targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
            relations[relation.getRelationType().value_nick] = [
                order.get(target, -1) for target in targets]
        entry["relations"] = relations
        result.append(entry)
    return result


def act(pyatspi, program, name, action_name):
    """Performs the named action of the first object called `name` that has it."""
    def visit(node):
        if node.name == name:
            try:
                action = node.queryAction()
                for i in range(action.nActions):
                    if action.getName(i) == action_name:
                        return action.doAction(i)
            except NotImplementedError:
                pass
        return any(visit(child) for child in node if child is not None)

    return visit(program)


def listen(pyatspi, pid, event_types):
    """Prints each event of the program as a JSON line until the process is ended."""
    def asked(question):
        # An object may be gone by the time its event is read: the event is still reported.
        try:
            return question()
        except Exception:
            return None

    def report(event):
        if asked(event.source.get_process_id) != pid:
            return
        # Text as it is; nothing is asked about an object the event names, which a removal
        # has usually ended by now.
        data = event.any_data if isinstance(event.any_data, (str, int, float)) else None
        print(json.dumps({"type": event.type,
                          "role": asked(
                              lambda: event.source.getRole().value_nick.replace("-", " ")),
                          "name": asked(lambda: event.source.name), "detail1": event.detail1,
                          "data": data}), flush=True)

    pyatspi.Registry.registerEventListener(report, *event_types)
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pid", type=int)
    parser.add_argument("--wait", type=float, default=10.0,
                        help="seconds to wait for the program to show on the bus")
    parser.add_argument("--act", nargs=2, metavar=("NAME", "ACTION"),
                        help="perform this action of the object of this name")
    parser.add_argument("--listen", nargs="+", metavar="EVENT",
                        help="print the program's events of these kinds")
    arguments = parser.parse_args()
    try:
        check_accessibility_bus(os.environ)
        pyatspi = import_pyatspi()
    except BusMissing as missing:
        print(f"atspi_read: {missing}", file=sys.stderr)
        return 4
    except ImportError:
        print("atspi_read: pyatspi is missing (Debian package python3-pyatspi)", file=sys.stderr)
        return 3
    program = find_program(pyatspi, arguments.pid, arguments.wait)
    if program is None:
        print(f"atspi_read: process {arguments.pid} does not show on the accessibility bus "
              f"within {arguments.wait} s (started with GTK_MODULES=gail:atk-bridge?)",
              file=sys.stderr)
        return 2
    if arguments.act:
        if not act(pyatspi, program, *arguments.act):
            print(f"atspi_read: no object named {arguments.act[0]!r} did {arguments.act[1]!r}",
                  file=sys.stderr)
            return 2
        return 0
    if arguments.listen:
        listen(pyatspi, arguments.pid, arguments.listen)
        return 0
    json.dump(describe(pyatspi, program), sys.stdout)
    return 0


# The module: a bus of the test's own and what is read from it -------------------------------

class Accessible:
    """What a screen reader knows of one object of a reading."""

    def __init__(self, reading, entry):
        self._reading = reading
        self.role = entry["role"]
        self.name = entry["name"]
        self.description = entry["description"]
        self.actions = entry["actions"]
        self.extents = entry["extents"]
        self.text = entry["text"]
        self.states = set(entry["states"])
        self._entry = entry

    @property
    def parent(self):
        index = self._entry["parent"]
        return self._reading.nodes[index] if index is not None else None

    def related(self, relation):
        return [self._reading.nodes[i] for i in self._entry["relations"].get(relation, [])
                if i >= 0]

    def related_count(self, relation):
        """How many objects a relation names, also those outside the program's tree."""
        return len(self._entry["relations"].get(relation, []))

    def descendants(self, role=None):
        found = []
        for index in self._entry["children"]:
            child = self._reading.nodes[index]
            if role is None or child.role == role:
                found.append(child)
            found.extend(child.descendants(role))
        return found

    def __repr__(self):
        return f"<{self.role} {self.name!r}>"


class Reading:
    """The accessible objects of one program at one moment; nodes[0] is the program."""

    def __init__(self, entries):
        self.nodes = []
        for entry in entries:
            self.nodes.append(Accessible(self, entry))

    @property
    def program(self):
        return self.nodes[0]

    def frames(self):
        return [node for node in self.program.descendants("frame") if "showing" in node.states]


def end_process(process):
    """Ends a helper process: asked first, killed when it does not go within 5 s."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class PrivateBus:
    """A session bus of the test's own, with the accessibility bus behind it. Programs started
    with program_env() put their windows on it; read() reads one of them."""

    def __enter__(self):
        if shutil.which("dbus-daemon") is None:
            raise BusMissing("dbus-daemon is missing (Debian package dbus-daemon)")
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            ready, _, _ = select.select([self.process.stdout], [], [], 5)
            address = self.process.stdout.readline().strip() if ready else ""
            if not address:
                raise BusMissing("dbus-daemon gave no address within 5 s")
            self.address = address
            check_accessibility_bus(self.program_env())
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        end_process(self.process)

    def program_env(self):
        """The environment (added to the usual one) of a program read from this bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address, **ACCESSIBILITY_MODULES}

    def read(self, pid, wait=10.0):
        env = {**os.environ, **self.program_env()}
        try:
            result = subprocess.run(
                [sys.executable, os.path.join(HERE, "atspi_read.py"), str(pid),
                 "--wait", str(wait)],
                env=env, capture_output=True, text=True, timeout=wait + 20)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"reading process {pid} over AT-SPI took over {wait + 20} s")
        if result.returncode != 0:
            raise AssertionError(result.stderr.strip() or f"atspi_read ended with "
                                 f"{result.returncode}")
        return Reading(json.loads(result.stdout))

    def act(self, pid, name, action):
        """Performs `action` of the program's first object called `name` that has it."""
        env = {**os.environ, **self.program_env()}
        result = subprocess.run(
            [sys.executable, os.path.join(HERE, "atspi_read.py"), str(pid), "--act", name,
             action], env=env, capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise AssertionError(result.stderr.strip() or f"{action} on {name} failed")

    def listen(self, pid, *event_types):
        """A reader listening to the program's events of these kinds; see Listener."""
        return Listener(subprocess.Popen(
            [sys.executable, os.path.join(HERE, "atspi_read.py"), str(pid), "--listen",
             *event_types], env={**os.environ, **self.program_env()}, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL))

    def read_until(self, pid, condition, timeout=10.0):
        """Reads again and again until condition(reading) gives a true value, which it returns;
        fails with the last reading's objects when it never does."""
        deadline = time.monotonic() + timeout
        while True:
            reading = self.read(pid)
            result = condition(reading)
            if result:
                return result
            if time.monotonic() >= deadline:
                raise AssertionError(f"not read within {timeout} s; the program shows "
                                     f"{[n for n in reading.nodes if n.name]}")
            time.sleep(0.1)


class Listener:
    """Events as a listening reader receives them, each a dict: type, role (as in a reading),
    name, detail1, data."""

    def __init__(self, process):
        self.process = process
        self.events = []
        self._unread = b""
        first = self._next_line(15)
        if first != "listening":
            self.close()
            raise AssertionError("the event listener did not start")

    def _next_line(self, timeout):
        """The next line the listener printed, or None when none comes within `timeout` s.
        Read straight from the pipe: a buffered reader would keep lines that select no longer
        sees."""
        deadline = time.monotonic() + timeout
        while b"\n" not in self._unread:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.process.stdout], [], [], max(left, 0))
            if not ready:
                return None
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return None
            self._unread += chunk
        line, self._unread = self._unread.split(b"\n", 1)
        return line.decode()

    def wait_for(self, condition, timeout=20.0):
        """The first event, received from now on or before, for which condition(event) holds;
        None when none comes within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        checked = 0
        while True:
            for event in self.events[checked:]:
                if condition(event):
                    return event
            checked = len(self.events)
            line = self._next_line(deadline - time.monotonic())
            if line is None:
                return None
            self.events.append(json.loads(line))

    def close(self):
        end_process(self.process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


if __name__ == "__main__":
    sys.exit(main())

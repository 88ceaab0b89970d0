#!/usr/bin/python3
"""The clock wall as a screen reader reads it over AT-SPI.

Run on a private session bus (dbus-run-session) under an X server: starts horiv on the bundled
configuration with accessibility on, finds the clocks by name in the tree, then selects a clock
by a real click and another by its press action, and checks that the selection is the focused
item, that the focus change was announced and that a second press takes the selection away;
last, deletes a clock through the menu and checks that its item goes.
Arguments: the horiv program and a scratch directory.
"""
import os
import re
import shutil
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WEEKDAYS = "Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday"
CLOCK = re.compile(rf"^(?P<city>.+) \u00b7 \d\d:\d\d( AM| PM)? ({WEEKDAYS}) \u00b7 "
                   r"(same time|(\d+ h)?( ?\d+ min)? (ahead|behind))"
                   r"( \u00b7 Clocks go (forward|back) .+ on \w+ \d+ \w+ at \d\d:\d\d)?$")

failures = []
focus_events = []  # names of the items that announced they took the focus


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seconds=60):
    """probe() until it gives a true value; the limit only ends a hung run."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SystemExit(f"FAIL: no {what} within {seconds} s")
        time.sleep(0.05)


def children(node):
    node.clear_cache()
    return [c for c in (node.get_child_at_index(i) for i in range(node.get_child_count())) if c]


def find(node, role, depth=0):
    if node.get_role() == role:
        return node
    if depth > 8:
        return None
    for child in children(node):
        found = find(child, role, depth + 1)
        if found:
            return found
    return None


def states(node):
    node.clear_cache()
    return node.get_state_set()


def application(pid):
    for app in children(Atspi.get_desktop(0)):
        if app.get_process_id() == pid:
            return app
    return None


def on_focused(event):
    if event.detail1 == 1 and event.source.get_role() == Atspi.Role.LIST_ITEM:
        focus_events.append(event.source.get_name())


def item_named(items, city):
    for item in items:
        match = CLOCK.match(item.get_name())
        if match and match.group("city") == city:
            return item
    return None


def main():
    horiv, scratch = sys.argv[1], sys.argv[2]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    env = dict(os.environ,
               HOME=scratch,
               XDG_CONFIG_HOME=os.path.join(scratch, "config"),
               XDG_DATA_HOME=os.path.join(scratch, "data"),
               QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0")
    env.pop("HORIVAN_WININI", None)

    Atspi.init()
    listener = Atspi.EventListener.new(on_focused)
    listener.register("object:state-changed:focused")

    log = open(os.path.join(scratch, "horiv.log"), "w+")
    program = subprocess.Popen([horiv], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        app = wait_for("horiv in the accessibility tree", lambda: application(program.pid))
        wall = wait_for("the clock wall", lambda: find(app, Atspi.Role.LIST))
        items = wait_for("clocks on the wall", lambda: children(wall))
        names = [i.get_name() for i in items]
        print("clocks:", names)
        frame = wall.get_parent()
        check(frame.get_role() == Atspi.Role.FRAME,
              f"the window is a frame: {frame.get_role_name()}")
        check(wall.get_name() == frame.get_name() and "HORIVAN" in wall.get_name(),
              f"the wall is named by the window title: {wall.get_name()!r}")
        check(all(i.get_role() == Atspi.Role.LIST_ITEM for i in items),
              "every clock is a list item")
        check(all(CLOCK.match(n) for n in names),
              "every clock says city, time, weekday, difference")
        check(CLOCK.match(names[0]) and CLOCK.match(names[0]).group("city") == "GMT",
              f"the first cell is the GMT clock: {names[0]!r}")
        tokyo = item_named(items, "Tokyo")
        gmt = item_named(items, "GMT")
        check(tokyo is not None, "Tokyo is on the wall")
        if tokyo is None or gmt is None:
            raise SystemExit(1)
        check(not states(tokyo).contains(Atspi.StateType.SELECTED), "nothing is selected at first")

        menus = [m for m in children(find(app, Atspi.Role.MENU_BAR))]
        menu_names = [m.get_name() for m in menus]
        check(menu_names[:3] == ["File", "Edit", "Options"], f"the menus are named: {menu_names}")
        entries = [e.get_name() for m in menus for c in children(m) for e in children(c)]
        check(entries and not any("&" in e for e in entries), f"no menu entry shows '&': {entries}")

        # A real click in the middle of Tokyo's cell, where the tree says the cell is.
        box = tokyo.get_extents(Atspi.CoordType.SCREEN)
        wall_box = wall.get_extents(Atspi.CoordType.SCREEN)
        check(box.width > 0 and box.height > 0 and wall_box.x <= box.x and
              box.x + box.width <= wall_box.x + wall_box.width and wall_box.y <= box.y and
              box.y + box.height <= wall_box.y + wall_box.height,
              "Tokyo's cell lies inside the wall")
        Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")
        wait_for("Tokyo selected by the click",
                 lambda: states(tokyo).contains(Atspi.StateType.SELECTED))
        wait_for("Tokyo focused", lambda: states(tokyo).contains(Atspi.StateType.FOCUSED))
        wait_for("the focus announced for Tokyo",
                 lambda: any(n.startswith("Tokyo \u00b7 ") for n in focus_events))

        # The press action, as a screen reader's "activate", selects the GMT clock.
        check(gmt.get_n_actions() == 1, "a clock has one action, its press")
        gmt.do_action(0)
        wait_for("GMT focused after its press",
                 lambda: states(gmt).contains(Atspi.StateType.FOCUSED))
        check(not states(tokyo).contains(Atspi.StateType.SELECTED), "Tokyo is no longer selected")
        check(not states(tokyo).contains(Atspi.StateType.FOCUSED), "Tokyo is no longer focused")
        wait_for("the focus announced for GMT",
                 lambda: any(n.startswith("GMT \u00b7 ") for n in focus_events))

        # A second press takes the selection away: no clock is selected or focused.
        gmt.do_action(0)
        wait_for("GMT deselected by the second press",
                 lambda: not states(gmt).contains(Atspi.StateType.SELECTED))
        check(not any(states(i).contains(Atspi.StateType.FOCUSED) for i in children(wall)),
              "no clock is focused without a selection")

        # Edit > Delete on a selected clock takes its item away and leaves the others.
        tokyo.do_action(0)
        wait_for("Tokyo selected by its press",
                 lambda: states(tokyo).contains(Atspi.StateType.SELECTED))
        delete = [e for m in menus if m.get_name() == "Edit" for c in children(m)
                  for e in children(c) if e.get_name() == "Delete"]
        check(len(delete) == 1, "Edit has a Delete entry")
        delete[0].do_action(0)
        left = wait_for("the wall without Tokyo",
                        lambda: [i.get_name() for i in children(wall)]
                        if len(children(wall)) == len(items) - 1 else None)
        check(not any(n.startswith("Tokyo \u00b7 ") for n in left) and
              left[0].startswith("GMT \u00b7 "),
              f"Tokyo's item went and the others stay: {left}")
        check(program.poll() is None, "horiv still runs")
    finally:
        program.terminate()
        program.wait()
        log.seek(0)
        output = log.read()
        check("runtime error" not in output and "Sanitizer" not in output,
              "horiv ran clean:\n" + output)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

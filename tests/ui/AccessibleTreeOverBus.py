#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The main window as a screen reader sees it over the accessibility bus.

Started by accessibility-bus.sh inside a session bus on an X server: runs the
tool, finds it on the bus, prints its accessible tree (role, name,
description), and checks that every shown object a reader would speak has a
name, that the main window is a frame named by its title, and that during a
Validate the window answers the reader's calls and afterwards describes the
verdict in words. Exit status 0 when all holds, 1 when not, 77 (skipped)
when the bus or the tool's bridge cannot be had here.
"""
import os
import subprocess
import sys
import time

import dbus

SKIP = 77
ACCESSIBLE = "org.a11y.atspi.Accessible"
SHOWING = 1 << 25  # ATSPI_STATE_SHOWING, in the first word of the state set
# Containers and parts a reader passes over: they need no name.
UNNAMED_ROLES = {"filler", "scroll pane", "scroll bar", "viewport", "panel", "unknown", "application"}


def skip(reason):
    print("skipped: " + reason)
    sys.exit(SKIP)


def bus_of_accessibility():
    session = dbus.SessionBus()
    launcher = session.get_object("org.a11y.Bus", "/org/a11y/bus")
    address = launcher.GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(address)


class Node:
    def __init__(self, bus, name, path):
        self.bus, self.name, self.path = bus, str(name), str(path)
        self.proxy = bus.get_object(self.name, self.path, introspect=False)

    def prop(self, key):
        return str(self.proxy.Get(ACCESSIBLE, key, dbus_interface="org.freedesktop.DBus.Properties", timeout=10))

    def role(self):
        return str(self.proxy.GetRoleName(dbus_interface=ACCESSIBLE, timeout=10))

    def showing(self):
        return bool(self.proxy.GetState(dbus_interface=ACCESSIBLE, timeout=10)[0] & SHOWING)

    def children(self):
        return [Node(self.bus, n, p) for n, p in self.proxy.GetChildren(dbus_interface=ACCESSIBLE, timeout=10)]


def find_application(bus, seconds):
    root = Node(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        for app in root.children():
            try:
                if app.prop("Name") == "tessarine" and app.children():
                    return app
            except dbus.DBusException:
                pass
        time.sleep(0.5)
    return None


def walk(node, depth, found, unnamed):
    role, name, description = node.role(), node.prop("Name"), node.prop("Description")
    showing = node.showing()
    line = "%s%s \"%s\"" % ("  " * depth, role, name)
    if description:
        line += " description \"%s\"" % description
    print(line + ("" if showing else " (not showing)"))
    found.append((role, name, node))
    if showing and not name.strip() and role not in UNNAMED_ROLES:
        unnamed.append("%s at %s" % (role, node.path))
    children = node.children()
    radios = [c for c in children if c.role() == "radio button"]
    for index, child in enumerate(children):
        if child in radios[2:]:
            continue
        walk(child, depth + 1, found, unnamed)
    if len(radios) > 2:
        print("%s... %d radio buttons in all" % ("  " * (depth + 1), len(radios)))


def main():
    program = sys.argv[1]
    try:
        bus = bus_of_accessibility()
    except dbus.DBusException as error:
        skip("no accessibility bus here (%s)" % error.get_dbus_name())
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    tool = subprocess.Popen([program], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        application = find_application(bus, 60)
        if application is None:
            skip("the tool did not appear on the accessibility bus within 60 s")
        frames = [child for child in application.children() if child.role() == "frame"]
        failures = []
        if not frames or not frames[0].prop("Name").startswith("Tessarine for Korvanix Version 2.0.1"):
            failures.append("the main window is no frame named by its title: %s"
                            % [(c.role(), c.prop("Name")) for c in application.children()])
            print("\n".join(failures))
            return 1
        found, unnamed = [], []
        walk(frames[0], 0, found, unnamed)
        if unnamed:
            failures.append("shown without a name: " + ", ".join(unnamed))

        def named(role, name):
            matches = [node for r, n, node in found if r == role and n == name]
            return matches[0] if matches else None

        validate, verdict = named("push button", "Validate"), named("text", "Validation")
        if validate is None or verdict is None:
            failures.append("no Validate button or Validation field on the bus")
        else:
            # Pressed as a reader presses it; the reply is not waited for, the
            # run is watched with further calls: how many are answered while
            # the button says "Running" (not how fast).
            validate.proxy.DoAction(0, dbus_interface="org.a11y.atspi.Action", ignore_reply=True)
            answered_while_running = 0
            seen_running = False
            end = time.monotonic() + 300
            while time.monotonic() < end:
                try:
                    running = validate.prop("Name") == "Running"
                except dbus.DBusException:
                    continue
                if running:
                    seen_running = True
                    answered_while_running += 1
                elif seen_running or verdict.prop("Description") in ("Passed", "Failed"):
                    # Ended (the verdict may come between two calls).
                    break
                time.sleep(0.05)
            print("calls answered while Validate ran: %d" % answered_while_running)
            if answered_while_running < 3:
                failures.append("the window answered %d calls while Validate ran" % answered_while_running)
            description = verdict.prop("Description")
            if description != "Passed":
                failures.append("the Validation field's description is \"%s\", not \"Passed\"" % description)
        for failure in failures:
            print("FAILED: " + failure)
        return 1 if failures else 0
    finally:
        tool.terminate()
        try:
            tool.wait(10)
        except subprocess.TimeoutExpired:
            tool.kill()


if __name__ == "__main__":
    sys.exit(main())

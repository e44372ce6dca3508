"""Writes, one a line, the icons a program shows to screen readers: name, frame, states.

Reads the accessibility bus as a screen reader does: the desktop, the program named in the
first argument, the objects of its windows. The lines go into the file named second.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

STATES = {
    Atspi.StateType.SELECTED: "selected",
    Atspi.StateType.FOCUSED: "focused",
    Atspi.StateType.SELECTABLE: "selectable",
    Atspi.StateType.FOCUSABLE: "focusable",
    Atspi.StateType.SHOWING: "showing",
}


def icons(node, depth=0):
    if depth > 8:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        if child.get_role() == Atspi.Role.ICON:
            yield child
        else:
            yield from icons(child, depth + 1)


def main():
    program, out = sys.argv[1], sys.argv[2]
    lines = []
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != program:
            continue
        for icon in icons(app):
            states = icon.get_state_set()
            named = [word for state, word in STATES.items() if states.contains(state)]
            box = icon.get_extents(Atspi.CoordType.SCREEN)
            frame = f"{box.x} {box.y} {box.width} {box.height}"
            lines.append("\t".join([icon.get_name(), frame, *named]) + "\n")
    with open(out, "w", encoding="utf-8") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()

"""Drives di3 with keys alone and reads it as a screen reader does, over AT-SPI.

    atspi_check.py tree   every window the explorer opens: each focusable control has a role and a name
    atspi_check.py play   Enter plays the selected file, Space pauses and resumes, the Stop button stops

Run by atspi_xvfb_test.sh, which starts the virtual X server, the private session bus with the
accessibility bus, and di3 (its process id in DI3_PID). Keys go in through xdotool to the window that has
the focus, as a window manager would give it.
"""
import os
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 30
# The parts of a list or tree that are its rows, not controls of the window.
ITEM_ROLES = {
    pyatspi.ROLE_TABLE_CELL,
    pyatspi.ROLE_LIST_ITEM,
    pyatspi.ROLE_TREE_ITEM,
    pyatspi.ROLE_TABLE_COLUMN_HEADER,
    pyatspi.ROLE_TABLE_ROW_HEADER,
}
NO_ROLES = {pyatspi.ROLE_FILLER, pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID, pyatspi.ROLE_REDUNDANT_OBJECT}


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, condition):
    end = time.time() + TIMEOUT
    while time.time() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    fail("waited in vain for " + what)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def app():
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a is not None and a.name == "di3":
                # States read from the program each time: the toolkit announces a control that gets the
                # focus, not always the one that loses it, so cached states go stale.
                a.set_cache_mask(pyatspi.Atspi.Cache.NONE)
                return a
        return None

    return wait_for("di3 on the accessibility bus", find)


def window(title):
    """The top-level accessible of the window with this title, once it shows; it gets the X input focus."""

    def find():
        a = app()
        for i in range(a.childCount):
            w = a.getChildAtIndex(i)
            if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        return None

    w = wait_for("the window " + repr(title), find)
    ids = xdotool("search", "--all", "--pid", sys_pid(), "--name", "^" + title + "$").split()
    if ids:
        xdotool("windowfocus", "--sync", ids[-1])
    wait_for(title + " to be active", lambda: w.getState().contains(pyatspi.STATE_ACTIVE))
    return w


def gone(title):
    def closed():
        a = app()
        return all(
            a.getChildAtIndex(i) is None
            or a.getChildAtIndex(i).name != title
            or not a.getChildAtIndex(i).getState().contains(pyatspi.STATE_SHOWING)
            for i in range(a.childCount)
        )

    wait_for("the window " + repr(title) + " to close", closed)


def sys_pid():
    return os.environ["DI3_PID"]


def key(*keys):
    xdotool("key", "--delay", "60", *keys)


def focused(w):
    """The control that has the focus in window w."""

    def find():
        stack = [w]
        while stack:
            a = stack.pop()
            if a is None:
                continue
            # A list's current row says it is focused whether or not the list is.
            if a.getRole() in ITEM_ROLES:
                continue
            if a.getState().contains(pyatspi.STATE_FOCUSED):
                return a
            stack.extend(a.getChildAtIndex(i) for i in range(a.childCount))
        return None

    return wait_for("a focused control in " + w.name, find)


def identity(a):
    return (a.getRole(), a.name, a.getIndexInParent())


def tab_to(w, name, role=pyatspi.ROLE_PUSH_BUTTON):
    passed = []
    for _ in range(25):
        f = focused(w)
        if f.name == name and f.getRole() == role:
            return f
        passed.append(f"{f.getRoleName()} {f.name!r}")
        key("Tab")
        wait_for("the focus to move on from " + passed[-1], lambda: identity(focused(w)) != identity(f))
    fail("Tab does not reach " + repr(name) + " in " + w.name + ", only " + ", ".join(passed[:6]))


def check_controls(w, seen):
    """Every focusable control of window w has a role and a name; returns how many there are."""
    count = 0
    stack = [(w, None)]
    while stack:
        a, parent_role = stack.pop()
        if a is None:
            continue
        role = a.getRole()
        state = a.getState()
        # A combo box's own pop-up list belongs to the combo box.
        inside_combo = parent_role == pyatspi.ROLE_COMBO_BOX
        if state.contains(pyatspi.STATE_FOCUSABLE) and role not in ITEM_ROLES and not inside_combo and a != w:
            count += 1
            seen.append(f"{w.name}: {a.getRoleName()} {a.name!r}")
            if role in NO_ROLES:
                fail(f"{w.name}: a focusable {a.getRoleName()} {a.name!r}")
            if not a.name.strip():
                fail(f"{w.name}: a focusable {a.getRoleName()} without a name")
        if role not in ITEM_ROLES:
            stack.extend((a.getChildAtIndex(i), role) for i in range(a.childCount))
    if count == 0:
        fail(w.name + " has no focusable control")
    return count


def press_close(w):
    tab_to(w, "Zavrieť")
    key("space")
    gone(w.name)


def tree():
    seen = []
    explorer = window("DI3 vozavidavuv")
    if explorer.getRole() != pyatspi.ROLE_FRAME:
        fail("the explorer is a " + explorer.getRoleName() + ", not a frame")
    check_controls(explorer, seen)

    # The information window, from the file list's menu (the menu key), of the first file.
    key("Tab")  # from the folder tree, where the explorer starts, to the file list
    key("Menu", "Down", "Return")
    info = window("Informácie o súbore")
    check_controls(info, seen)
    press_close(info)

    # The folder browser of "kopírovať súbor do ..." and the chooser of "prehrať v programe ...", from the
    # file list's submenus.
    window("DI3 vozavidavuv")
    key("Menu", "Down", "Down", "Down", "Right", "Down", "Return")
    browser = window("Vyhľadať priečinok")
    check_controls(browser, seen)
    tab_to(browser, "Zrušiť")
    key("space")
    gone(browser.name)
    window("DI3 vozavidavuv")
    key("Menu", "Down", "Down", "Right", "Down", "Down", "Return")
    chooser = window("Prehrať v programe")
    check_controls(chooser, seen)
    key("Escape")
    gone(chooser.name)

    # The rename box (F2) and the message box of the delete question (Delete), both left without an answer.
    window("DI3 vozavidavuv")
    key("F2")
    rename = window("Premenovať súbor")
    check_controls(rename, seen)
    key("Escape")
    gone(rename.name)
    window("DI3 vozavidavuv")
    key("Delete")
    question = window("Vymazať súbor")
    check_controls(question, seen)
    press_close(question)

    # The paste's save dialog: the file marked for copying, then pasted.
    window("DI3 vozavidavuv")
    key("ctrl+c", "ctrl+v")
    paste = window("Uložiť súbor ako ...")
    check_controls(paste, seen)
    tab_to(paste, "Zrušiť")
    key("space")
    gone(paste.name)

    # The playlist editor, from the menu of the playlist (the list's second row, "editovať playlist").
    window("DI3 vozavidavuv")
    key("Down", "Menu", "Down", "Down", "Return")
    editor = window("Editor playlistov 1")
    check_controls(editor, seen)
    press_close(editor)

    # The folder search (Ctrl+F) and the about window from the window menu (Alt+Space, its last entry).
    window("DI3 vozavidavuv")
    key("ctrl+f")
    search = window("Prehľadávanie adresára")
    check_controls(search, seen)
    press_close(search)
    window("DI3 vozavidavuv")
    key("alt+space", "Up", "Return")
    about = window("O programe")
    check_controls(about, seen)
    press_close(about)
    print("\n".join(seen))


def slider(w, name):
    stack = [w]
    while stack:
        a = stack.pop()
        if a is None:
            continue
        if a.getRole() == pyatspi.ROLE_SLIDER and a.name == name:
            return a.queryValue()
        stack.extend(a.getChildAtIndex(i) for i in range(a.childCount))
    fail("no slider " + repr(name))


def play():
    explorer = window("DI3 vozavidavuv")
    position = slider(explorer, "Ukazovateľ priebehu")
    key("Tab")  # from the folder tree, where the explorer starts, to the file list
    key("Home", "Return")
    wait_for("the file to play", lambda: position.maximumValue > 0 and position.currentValue > 0.5)
    key("space")

    # The position is shown at every tick of the window's 250 ms timer: a paused one stays over the ticks.
    def standing():
        before = position.currentValue
        time.sleep(0.6)
        return before if position.currentValue == before else None

    paused = wait_for("the position to stand still", standing)
    time.sleep(1)
    if position.currentValue != paused:
        fail(f"Space did not pause: {paused} then {position.currentValue}")
    key("space")
    wait_for("the file to play on", lambda: position.currentValue > paused + 0.5)
    tab_to(explorer, "Stop")
    key("space")
    wait_for("the stop", lambda: position.maximumValue < position.minimumValue)
    print(f"played, paused at {paused:.1f} s, resumed and stopped by keys alone")


if __name__ == "__main__":
    {"tree": tree, "play": play}[sys.argv[1]]()

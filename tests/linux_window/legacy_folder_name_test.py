#!/usr/bin/python3
"""The program in a folder whose name is not UTF-8 ("Картинки" in KOI8-R, as old archives and
disks carry it): it starts, its grid command writes the image beside it, and the button's
description and the error box of a save that fails name the path readably, each byte outside
UTF-8 as \\xHH. The button is pressed and the box read through AT-SPI. Run on an accessibility bus
(tests/support/on_accessibility_bus.sh).

    legacy_folder_name_test.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

GRID_BUTTON = "Создать поле"
GRID_IMAGE_SIZE = 54 + 211 * 211 * 4  # the default grid: 211 x 211 pixels at 32 bits


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def find_application(program):
    for _ in range(100):
        if program.poll() is not None:
            return None
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == program.pid:
                return application
        time.sleep(0.2)
    return None


def nodes_of(node, role):
    found = [node] if node.getRole() == role else []
    for child in node:
        if child is not None:
            found.extend(nodes_of(child, role))
    return found


def await_node(find, what):
    for _ in range(100):
        found = find()
        if found:
            return found[0]
        time.sleep(0.1)
    fail(f"no {what}")
    return None


def await_file_size(path, size):
    for _ in range(100):
        if os.path.isfile(path) and os.path.getsize(path) == size:
            return
        time.sleep(0.1)
    fail(f"no image of {size} bytes at {os.fsdecode(path)!r}")


def press(button):
    button.queryAction().doAction(0)


def main():
    scratch = tempfile.mkdtemp()
    folder = os.path.join(os.fsencode(scratch), "Картинки".encode("koi8_r"))
    os.mkdir(folder)
    program_file = os.path.join(folder, b"tavolix")
    shutil.copy(sys.argv[1], program_file)
    image = os.path.join(folder, b"tavolix.bmp")
    errors = os.path.join(scratch, "stderr")
    with open(errors, "wb") as stderr:
        program = subprocess.Popen([program_file], cwd=scratch, stderr=stderr)
    try:
        application = find_application(program)
        if application is None:
            with open(errors, encoding="utf-8", errors="replace") as said:
                fail(f"the program did not start (status {program.poll()}): {said.read()}")
        button = await_node(
            lambda: [b for b in nodes_of(application, pyatspi.ROLE_PUSH_BUTTON)
                     if b.name == GRID_BUTTON], f"button {GRID_BUTTON!r}")

        # The button's description, its tooltip's text, names the image's path too.
        readable = image.decode("utf-8", errors="backslashreplace")
        print("the grid button's description:", button.description.replace("\n", " "))
        if not button.description.endswith("\n" + readable):
            fail(f"the grid button's description does not name {readable!r}")

        press(button)
        await_file_size(image, GRID_IMAGE_SIZE)
        print(f"the grid image is beside the program: {readable}")

        # A folder where the image goes: the save fails, and the box names the path.
        os.remove(image)
        os.mkdir(image)
        press(button)
        box = await_node(lambda: nodes_of(application, pyatspi.ROLE_ALERT), "error box")
        texts = [label.name for label in nodes_of(box, pyatspi.ROLE_LABEL) if label.name]
        expected = f'Cannot create file "{readable}". '
        print("the error box says:", " | ".join(texts))
        if not any(text.startswith(expected) for text in texts):
            fail(f"the error box does not begin {expected!r}")
        if any("\ufffd" in text for text in texts):
            fail("the error box shows U+FFFD for the bytes it could not read")
        ok = await_node(lambda: nodes_of(box, pyatspi.ROLE_PUSH_BUTTON), "button in the box")
        press(ok)
        if program.poll() is not None:
            fail(f"the program ended with status {program.returncode}")
        print("PASS")
        return 0
    finally:
        program.terminate()
        program.wait(timeout=10)
        shutil.rmtree(scratch)


sys.exit(main())

#!/usr/bin/python3
"""What a screen reader says for each colour slider of the running program, read through AT-SPI:
the name of the label the slider is labelled by, else the slider's own name. Run on an
accessibility bus (tests/support/on_accessibility_bus.sh).

    screen_reader_names.py PROGRAM
"""
import subprocess
import sys
import time

import pyatspi

EXPECTED = ["Синий", "Зелёный", "Красный"]  # top to bottom


def find_application(pid):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.get_process_id() == pid:
                return application
        time.sleep(0.2)
    return None


def sliders_of(node):
    found = []
    if node.getRole() == pyatspi.ROLE_SLIDER:
        found.append(node)
    for child in node:
        if child is not None:
            found.extend(sliders_of(child))
    return found


def spoken_name(slider):
    for relation in slider.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name, "label"
    return slider.name, "own name"


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        application = find_application(program.pid)
        if application is None:
            print("FAIL: the program did not appear on the accessibility bus")
            return 1
        sliders = []
        for _ in range(50):
            sliders = sliders_of(application)
            if len(sliders) == 3:
                break
            time.sleep(0.2)
        if len(sliders) != 3:
            print(f"FAIL: {len(sliders)} sliders found, not 3")
            return 1
        sliders.sort(key=lambda s: s.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)[1])
        failed = False
        for slider, expected in zip(sliders, EXPECTED):
            spoken, source = spoken_name(slider)
            print(f"slider named {slider.name!r}: a screen reader says {spoken!r} ({source})")
            if spoken != expected or slider.name != expected:
                print(f"FAIL: expected {expected!r}")
                failed = True
        return 1 if failed else 0
    finally:
        program.terminate()
        program.wait(timeout=10)


sys.exit(main())

#!/usr/bin/python3
"""Keeps the WM_STATE property of the display's top-level windows as a window manager does.

    window_state_keeper.py

On a desktop the window manager marks each top-level window it sees mapped as NormalState and
each one unmapped as withdrawn (ICCCM 4.1.3.1, 4.1.4). Wine's display driver waits for that mark
before it maps a hidden window again or unmaps a shown one, up to two seconds each time, so
without a window manager every window shown and hidden costs two seconds. This keeper sets the
mark and nothing else: no frames, no placement, no focus.

Returns once it watches the display (DISPLAY), staying in the background until the display's
server ends; it holds none of the caller's output open.
"""

import os
import sys

from Xlib import X, display, error

NORMAL_STATE = 1


def keep_states(screen, root, wm_state):
    while True:
        try:
            event = screen.next_event()
        except error.ConnectionClosedError:
            return
        if event.type == X.MapNotify and not event.override:
            event.window.change_property(wm_state, wm_state, 32, [NORMAL_STATE, X.NONE])
        elif event.type == X.UnmapNotify and event.event == root:
            event.window.delete_property(wm_state)
        else:
            continue
        screen.flush()


def main():
    screen = display.Display()
    # A window may be gone by the time its mark is written: nothing to keep then.
    screen.set_error_handler(lambda *_: None)
    root = screen.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    wm_state = screen.intern_atom("WM_STATE")
    screen.sync()
    if os.fork():
        os._exit(0)
    null = os.open(os.devnull, os.O_RDWR)
    for stream in (0, 1, 2):
        os.dup2(null, stream)
    keep_states(screen, root, wm_state)


if __name__ == "__main__":
    sys.exit(main())

"""Measures the game as a player meets it while the view moves: starts `Vantorix --map NAME` (one of
the offline maps) on the X display (a 1280 x 1024 screen, the game full screen), clicks through the
map's title, the deck page and turn 1's mission dialog by the pointer as a player does, checks that
the game's window covers the screen, then holds the arrow keys (right, up, left, down, a quarter of
a second each, so the view stays over the map) and reports the frames presented, the main thread's
CPU time and the process's CPU time a frame while it pans; then runs the ground floor
(tools/measure/floor.h: full screen, checked to draw every pixel of it) on the same display and
cores for as long and prints the game's frame rate over the floor's, with its verdict.

Run by scripts/measure_panning, which builds the game and the frame counter preloaded into it.
"""
import argparse
import ctypes
import os
import subprocess
import sys
import tempfile
import time

SCREEN = (1280, 1024)
# The panning frame's rate at least this share of the ground floor's.
GROUND_GOAL = 0.5
# Places on the 1280 x 1024 screen, where the game's layouts put them (the same on every map).
TITLE_CLOSE = (815, 662)
DECK_SELECT = (939, 342)
DECK_SUBMIT = (742, 561)
MISSION_CLOSE = (815, 662)
# A pixel of the order menu's Submit button, beside its label: green only in turn editing.
ORDER_SUBMIT = (1170, 830)


class Display:
    """The X display through Xlib and its test extension (pointer, keys, one pixel read back)."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("pan_map: no X display (run it through scripts/measure_panning)")

    def click(self, place):
        self.xtest.XTestFakeMotionEvent(self.display, -1, place[0], place[1], 0)
        self.x.XFlush(self.display)
        time.sleep(0.2)
        for down in (1, 0):
            self.xtest.XTestFakeButtonEvent(self.display, 1, down, 0)
            self.x.XFlush(self.display)
            time.sleep(0.1)

    def key(self, name, down):
        code = self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
        self.xtest.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x.XFlush(self.display)

    def window_sizes(self):
        """The (width, height) of each window on the screen's root, as the X server holds them (not as
        the program that made it may believe)."""
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        children = ctypes.POINTER(ctypes.c_ulong)()
        if not self.x.XQueryTree(self.display, self.x.XDefaultRootWindow(self.display), ctypes.byref(root),
                                 ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            return []
        sizes = []
        for i in range(count.value):
            x, y = ctypes.c_int(), ctypes.c_int()
            width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
            if self.x.XGetGeometry(self.display, children[i], ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                   ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                                   ctypes.byref(depth)):
                sizes.append((width.value, height.value))
        if children:
            self.x.XFree(children)
        return sizes

    def pixel(self, place):
        """The (red, green, blue) of one screen pixel."""
        image = self.x.XGetImage(self.display, self.x.XDefaultRootWindow(self.display), place[0], place[1], 1, 1,
                                 0xFFFFFFFF, 2)
        if not image:
            return (0, 0, 0)
        value = self.x.XGetPixel(image, 0, 0)
        self.x.XDestroyImage(image)
        return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)


def read_log(path):
    """The counter's lines: (seconds, frames, main thread CPU seconds, process CPU seconds)."""
    try:
        with open(path) as log:
            return [tuple(float(v) for v in line.split()) for line in log if len(line.split()) == 4]
    except FileNotFoundError:
        return []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", required=True, help="the game's executable")
    parser.add_argument("--map", default="outpost", help="the offline map to play")
    parser.add_argument("--counter", required=True, help="the frame counter library to preload")
    parser.add_argument("--cores", default="", help="CPU list to pin the game to (taskset -c); all when empty")
    parser.add_argument("--seconds", type=float, default=20.0, help="how long the view pans")
    parser.add_argument("--floor", default="", help="the ground floor program to run beside the game")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as folder:
        log_path = os.path.join(folder, "frames.log")
        env = dict(os.environ, LD_PRELOAD=os.path.abspath(args.counter), VX_FRAME_LOG=log_path)
        command = [os.path.abspath(args.binary), "--map", args.map]
        if args.cores:
            command = ["taskset", "-c", args.cores] + command
        game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            fps = measure(Display(), game, log_path, args)
        finally:
            game.kill()
            game.wait()
    if fps is None:
        return 1
    return beside_the_floor(fps, args)


def beside_the_floor(fps, args):
    """Runs the ground floor on the same display and cores for as long as the view panned and prints
    the game's rate over the floor's with its verdict."""
    if not args.floor:
        return 0
    command = [os.path.abspath(args.floor), str(args.seconds)]
    if args.cores:
        command = ["taskset", "-c", args.cores] + command
    floor = subprocess.run(command, capture_output=True, text=True)
    words = floor.stdout.split()
    if floor.returncode != 0 or len(words) < 4:
        print(f"pan_map: the ground floor did not run: {floor.stderr.strip()}", file=sys.stderr)
        return 1
    print(floor.stdout.strip())
    ratio = fps / float(words[2])
    print(f"{args.map} panning over the ground floor: ratio {ratio:.3f}; goal >= {GROUND_GOAL:.2f}: "
          f"{'met' if ratio >= GROUND_GOAL else 'NOT MET'}")
    return 0


def measure(display, game, log_path, args):
    deadline = time.monotonic() + 60
    while not read_log(log_path):
        if game.poll() is not None or time.monotonic() > deadline:
            print("pan_map: the game showed no frame", file=sys.stderr)
            return None
        time.sleep(0.5)
    time.sleep(3)
    for place, pause in ((TITLE_CLOSE, 1.5), (DECK_SELECT, 1.5), (DECK_SUBMIT, 6), (MISSION_CLOSE, 6)):
        display.click(place)
        time.sleep(pause)
    red, green, blue = display.pixel(ORDER_SUBMIT)
    if not (green > red + 30 and green > blue + 10):
        print("pan_map: turn 1's editing is not on screen (the order menu's Submit button is not where "
              "it should be)", file=sys.stderr)
        return None
    # The game's window as the X server holds it: the floor's is checked by the floor itself.
    if SCREEN not in display.window_sizes():
        print(f"pan_map: no window covers the {SCREEN[0]} x {SCREEN[1]} screen (windows: "
              f"{display.window_sizes()})", file=sys.stderr)
        return None

    start = time.monotonic()
    keys = ["Right", "Up", "Left", "Down"]
    held = 0
    while time.monotonic() - start < args.seconds:
        display.key(keys[held % 4], True)
        time.sleep(0.25)
        display.key(keys[held % 4], False)
        held += 1
    end = time.monotonic()
    time.sleep(0.5)

    lines = read_log(log_path)
    # From the first line after the pan began (the first key's frames included) to the last in it.
    inside = [line for line in lines if start + 0.5 <= line[0] <= end]
    if len(inside) < 2 or inside[-1][1] <= inside[0][1]:
        print("pan_map: no frames were presented while the view panned", file=sys.stderr)
        return None
    first, last = inside[0], inside[-1]
    frames = last[1] - first[1]
    seconds = last[0] - first[0]
    print(f"{args.map} panning {seconds:.1f} s on cores {args.cores or 'all'}: {int(frames)} frames, "
          f"{frames / seconds:.1f} fps; main thread {(last[2] - first[2]) * 1e3 / frames:.2f} ms of CPU a frame, "
          f"process {(last[3] - first[3]) * 1e3 / frames:.2f} ms a frame")
    return frames / seconds


if __name__ == "__main__":
    sys.exit(main())

"""Draws the particle atlases under data/textures/particles: 256 x 256 RGBA, white shapes whose
alpha carries the form (the particle curves colour them). Deterministic: the same files each run.

    python3 tools/particles/make_particle_art.py data/textures/particles
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from png32 import png32  # noqa: E402

SIZE = 256


class Noise:
    """Smooth value noise from a fixed lattice of our own pseudo-random numbers."""

    def __init__(self, seed, cells):
        self.cells = cells
        state = seed
        self.values = []
        for _ in range(cells * cells):
            state = (state * 1103515245 + 12345) & 0x7FFFFFFF
            self.values.append(state / 0x7FFFFFFF)

    def at(self, x, y):
        """x and y in 0..1, wrapping."""
        fx, fy = x * self.cells, y * self.cells
        ix, iy = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)

        def v(i, j):
            return self.values[(j % self.cells) * self.cells + (i % self.cells)]

        top = v(ix, iy) * (1 - tx) + v(ix + 1, iy) * tx
        bottom = v(ix, iy + 1) * (1 - tx) + v(ix + 1, iy + 1) * tx
        return top * (1 - ty) + bottom * ty


def atlas(cells_per_side, cell_pixel):
    """Rows of an atlas whose cell (column, row) pixel (u, v in 0..1) is cell_pixel(frame, u, v)."""
    cell = SIZE // cells_per_side
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            column, line = x // cell, y // cell
            u = (x % cell + 0.5) / cell
            v = (y % cell + 0.5) / cell
            row.append(cell_pixel(line * cells_per_side + column, u, v))
        rows.append(row)
    return rows


def clamp8(value):
    return max(0, min(255, int(round(value * 255))))


def smoke(frame, u, v):
    """Soft puffs, a little larger and thinner from frame to frame."""
    noise = Noise(17 + frame * 31, 6)
    dx, dy = u - 0.5, v - 0.5
    radius = 0.30 + 0.04 * frame
    distance = math.hypot(dx, dy) / radius
    body = max(0.0, 1.0 - distance) ** 1.5
    grain = 0.55 + 0.45 * noise.at(u, v)
    shade = 0.80 + 0.20 * noise.at(u * 0.5 + 0.3, v * 0.5)
    return (clamp8(shade), clamp8(shade), clamp8(shade), clamp8(body * grain * (1.0 - 0.15 * frame)))


def flare(_frame, u, v):
    """A round glow with a hot core: exhaust, flashes and sparks."""
    distance = math.hypot(u - 0.5, v - 0.5) * 2.0
    glow = max(0.0, 1.0 - distance) ** 2
    core = max(0.0, 1.0 - distance * 3.0)
    return (255, 255, 255, clamp8(min(1.0, glow + core)))


def fire(frame, u, v):
    """Tongues of flame rising from the bottom of the cell, four steps of flicker."""
    noise = Noise(101 + frame * 13, 8)
    dx = (u - 0.5) * 2.0
    rise = 1.0 - v
    width = 0.9 - 0.6 * rise
    flicker = noise.at(u, v * 0.7 + 0.1 * frame)
    shape = max(0.0, 1.0 - abs(dx) / max(width, 0.05)) * max(0.0, 1.0 - rise * (0.8 + 0.4 * flicker))
    warm = 0.75 + 0.25 * (1.0 - rise)
    return (255, clamp8(warm), clamp8(warm * 0.85), clamp8(min(1.0, shape * 1.6)))


ATLASES = {
    "smoke.png": (2, smoke),
    "flare.png": (1, flare),
    "fire.png": (2, fire),
}


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, (cells, pixel) in ATLASES.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png32(atlas(cells, pixel)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/textures/particles")

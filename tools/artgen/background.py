"""Battle backgrounds (world units: the camera's 5.625 x 10 view) and the battle's two lights.

The battlefield is the band between the screen's panels: the horizon sits at about y = 1.6, the
figures stand on a moonlit clearing around y = 0 to 0.8, and everything under y = -1.2 is covered by
the menus, so it is kept plain.
"""

import random

from art import Sprite, linear, mix, radial, rgba, shade, tint

W, H = 5.625, 10.0
HORIZON = 1.6


def _sky(s, top, middle, horizon):
    s.rect(0, 0, W, H, linear(shade(top, 0.3), top, middle, horizon, angle=-90, at=[0, 0.2, 0.5, 0.66]),
           outline=False)


def _stars(s, rng, count, y0, y1):
    for _ in range(count):
        x, y = rng.uniform(-W / 2, W / 2), rng.uniform(y0, y1)
        r = rng.choice((0.02, 0.025, 0.03, 0.045))
        if r > 0.04:
            s.star(x, y, r * 2.6, r * 2.6, rgba("#e8eeff", 0.85), points=4, inner=0.25, outline=False)
        s.circle(x, y, r, r, rgba("#f4f6ff", rng.uniform(0.55, 0.95)), outline=False, feather=0.005)


def _moon(s, x, y, r):
    s.circle(x, y, r * 6, r * 6, radial(rgba("#b9c8ff", 0.32), rgba("#8ea2ff", 0.1), rgba("#8ea2ff", 0)),
             outline=False)
    s.circle(x, y, r * 2, r * 2, linear("#c9d4ff", "#f6f3ff", angle=60), outline=False)
    for dx, dy, k in ((-0.25, 0.2, 0.5), (0.3, -0.15, 0.35), (0.05, -0.45, 0.3), (-0.4, -0.3, 0.22)):
        s.circle(x + dx * r, y + dy * r, r * k, r * k, rgba("#aab6e8", 0.45), outline=False, feather=0.01)


def _ridge(s, rng, y, height, colour, steps, jitter):
    """A mountain line: a polygon from the left edge to the right along y, rising by up to height."""
    pts = [(-W / 2 - 0.1, y - 0.6)]
    for i in range(steps + 1):
        x = -W / 2 - 0.1 + (W + 0.2) * i / steps
        peak = height * (0.55 + 0.45 * rng.random()) if i % 2 else height * rng.uniform(0.1, 0.4)
        pts.append((x + rng.uniform(-jitter, jitter), y + peak))
    pts.append((W / 2 + 0.1, y - 0.6))
    s.poly(pts, colour, outline=False)


def _pine(s, x, y, h, colour, rim=None):
    """A pine of three tiers standing at (x, y) with height h."""
    w = h * 0.42
    s.rect(x, y + h * 0.06, h * 0.05, h * 0.14, shade(colour, 0.2), outline=False)
    for k, (ty, tw) in enumerate(((0.12, 1.0), (0.36, 0.78), (0.58, 0.55))):
        s.triangle(x, y + h * (ty + 0.22), w * tw, h * 0.45, colour, outline=False)
        if rim:
            s.triangle(x + w * tw * 0.12, y + h * (ty + 0.24), w * tw * 0.6, h * 0.38, rgba(rim, 0.07),
                       outline=False)


def _fireflies(s, rng, count, area):
    x0, x1, y0, y1 = area
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(0.03, 0.05)
        s.circle(x, y, r * 6, r * 6, radial(rgba("#ffd98a", 0.35), rgba("#ffb347", 0)), outline=False)
        s.circle(x, y, r, r, "#fff2c0", outline=False, feather=0.01)


def forest():
    rng = random.Random(7)
    s = Sprite("forestBackground", W, H)
    _sky(s, "#0b0d22", "#1d2150", "#4a3f8f")
    _stars(s, rng, 34, 2.0, 4.9)
    _moon(s, 0.3, 3.3, 0.3)
    # haze over the horizon
    s.rect(0, HORIZON + 0.5, W, 1.4, linear(rgba("#7a6cc0", 0), rgba("#7a6cc0", 0.35), rgba("#7a6cc0", 0),
                                            angle=90), outline=False)
    _ridge(s, rng, HORIZON + 0.1, 0.9, "#2c2a6a", 9, 0.12)
    _ridge(s, rng, HORIZON - 0.05, 0.5, "#222358", 14, 0.08)
    # far tree line
    for i in range(26):
        x = -W / 2 + W * i / 25 + rng.uniform(-0.08, 0.08)
        _pine(s, x, HORIZON - 0.25, rng.uniform(0.55, 0.95), "#1a1c4a")
    # the meadow: moonlit near the horizon, darker toward the viewer
    s.rect(0, (HORIZON - 0.2 - H / 2) / 2, W, HORIZON - 0.2 + H / 2,
           linear("#0c1226", "#142036", "#1d3350", "#2a4766", angle=90, at=[0, 0.45, 0.8, 1]), outline=False)
    s.rect(0, HORIZON - 0.22, W, 0.12, linear(rgba("#8fb0e0", 0), rgba("#8fb0e0", 0.3), angle=90),
           outline=False, feather=0.01)
    # the clearing the fighters stand on, with a path leading away
    s.poly([(-0.25, HORIZON - 0.2), (0.25, HORIZON - 0.2), (1.2, -0.4), (-1.4, -0.4)],
           linear(rgba("#3d5a7a", 0.9), rgba("#2a4060", 0.5), angle=-90), outline=False, feather=0.02)
    s.circle(0, 0.25, 5.4, 2.1, radial(rgba("#5b7fa6", 0.55), rgba("#3d5a80", 0.35), rgba("#2a4060", 0),
                                        at=[0, 0.55, 1]), outline=False)
    for _ in range(40):  # grass tufts
        x, y = rng.uniform(-W / 2, W / 2), rng.uniform(-1.4, HORIZON - 0.4)
        h = 0.06 + 0.1 * (HORIZON - y) / 3
        c = mix("#35557a", "#1a2a44", rng.random())
        for dx, rot in ((-0.03, 16), (0.0, 0), (0.03, -16)):
            s.triangle(x + dx, y + h / 2, h * 0.35, h, c, rot=rot, outline=False)
    # trees framing the field
    for x, y, h in ((-2.55, 0.9, 3.4), (-2.0, 1.3, 2.4), (2.6, 1.0, 3.0), (2.05, 1.35, 2.0),
                    (-2.75, -0.6, 3.8), (2.85, -0.4, 3.6)):
        _pine(s, x, y, h, "#0e1130", rim="#9db8ff")
    # stones and bushes at the clearing's edge
    for x, y, w, h in ((-1.9, 0.05, 0.5, 0.28), (2.2, -0.2, 0.6, 0.32), (-0.9, 1.15, 0.3, 0.16),
                       (1.05, 1.2, 0.26, 0.14)):
        s.circle(x, y, w, h, linear("#1a2440", "#4a6490", angle=80), outline=False)
        s.circle(x - w * 0.15, y + h * 0.2, w * 0.4, h * 0.25, rgba("#b8c8f0", 0.25), outline=False,
                 feather=0.02)
    for x, y, r in ((-2.3, -0.9, 0.7), (2.4, -1.0, 0.8), (-1.6, -1.3, 0.5), (1.7, -1.35, 0.55)):
        s.circle(x, y, r * 2, r, linear("#0a0f22", "#1a2a48", angle=90), outline=False)
        s.circle(x + r * 0.3, y + r * 0.1, r, r * 0.6, rgba("#4a6a9a", 0.25), outline=False, feather=0.03)
    _fireflies(s, rng, 9, (-2.4, 2.4, -0.6, 2.6))
    # the covered lower part fades to night
    s.rect(0, -3.6, W, 2.8, linear(rgba("#080a18", 1), rgba("#080a18", 0), angle=90), outline=False)
    return s


def light_glow():
    """One of the battle's two lights: a soft additive pool, coloured by the encounter's lighting."""
    s = Sprite("LightGlow", 4.0, 4.0, blend="add")
    s.circle(0, 0, 4.0, 4.0, radial(rgba("#ffffff", 0.5), rgba("#ffffff", 0.22), rgba("#ffffff", 0.06),
                                     rgba("#ffffff", 0), at=[0, 0.3, 0.65, 1]), outline=False)
    return s


def sprites():
    return [forest(), light_glow()]

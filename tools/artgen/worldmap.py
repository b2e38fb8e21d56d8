"""The world map: the overview of the world, each region's map, the nodes and markers on it (canvas
pixels), and the battlefields of the desert and the heights (world units, as background.py).

Maps are drawn at dusk-blue night like the rest of the game, each region in its own colours: the vale
green and silver, the expanse amber and rose, the heights ice blue. The day and night cycle tints them.
"""

import math
import random

import background
from art import INK, Sprite, linear, mix, radial, rgba, shade, tint

MW, MH = 1080.0, 1920.0
WHITE = "#ffffff"
BLACK = "#000000"


# ---- pieces shared by the maps ----

def _clouds(s, rng, count, y0, y1, colour, alpha):
    for _ in range(count):
        x, y = rng.uniform(-MW / 2, MW / 2), rng.uniform(y0, y1)
        w = rng.uniform(160, 320)
        for dx, dy, k in ((0, 0, 1.0), (-w * 0.3, -10, 0.7), (w * 0.32, -14, 0.65)):
            s.circle(x + dx, y + dy, w * k, w * 0.34 * k, rgba(colour, alpha), outline=False, feather=20)


def _pine(s, x, y, h, colour, snow=None):
    w = h * 0.5
    s.rect(x, y + h * 0.05, h * 0.07, h * 0.14, shade(colour, 0.35), outline=False)
    for ty, tw in ((0.1, 1.0), (0.34, 0.78), (0.56, 0.55)):
        s.triangle(x, y + h * (ty + 0.22), w * tw, h * 0.45, colour, outline=False)
        if snow:
            s.triangle(x, y + h * (ty + 0.36), w * tw * 0.55, h * 0.18, snow, outline=False)


def _round_tree(s, x, y, r, colour):
    s.rect(x, y - r * 0.9, r * 0.22, r * 0.8, shade(colour, 0.45), outline=False)
    s.circle(x, y, r * 2, r * 1.8, linear(shade(colour, 0.25), colour, tint(colour, 0.15), angle=70),
             outline=False)
    s.circle(x - r * 0.3, y + r * 0.35, r * 0.8, r * 0.6, rgba(WHITE, 0.12), outline=False, feather=8)


def _river(s, points, width, colour):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        steps = max(2, int(math.hypot(x1 - x0, y1 - y0) / (width * 0.4)))
        for i in range(steps):
            t = i / steps
            s.circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width, width, colour, outline=False)


def _vignette(s):
    s.rect(0, MH / 2 - 140, MW, 280, linear(rgba(BLACK, 0), rgba(BLACK, 0.45), angle=90), outline=False)
    s.rect(0, -MH / 2 + 170, MW, 340, linear(rgba(BLACK, 0.55), rgba(BLACK, 0), angle=90), outline=False)


# ---- the region maps ----

def map_vale():
    rng = random.Random(11)
    s = Sprite("MapVale", MW, MH)
    s.rect(0, 0, MW, MH, linear("#0f2a22", "#1c4a36", "#2c6446", "#3f7a52", angle=90, at=[0, 0.4, 0.75, 1]),
           outline=False)
    # meadow patches and a winding river
    for _ in range(16):
        s.circle(rng.uniform(-500, 500), rng.uniform(-900, 900), rng.uniform(220, 420), rng.uniform(120, 220),
                 rgba(rng.choice(("#4f9a5e", "#2f6e48", "#5aa868")), 0.35), outline=False, feather=40)
    _river(s, [(560, 760), (300, 560), (420, 260), (160, 10), (380, -260), (120, -560), (300, -980)], 70,
           "#2a6f9a")
    _river(s, [(560, 760), (300, 560), (420, 260), (160, 10), (380, -260), (120, -560), (300, -980)], 40,
           "#5fb3d9")
    for _ in range(60):  # flowers
        x, y = rng.uniform(-520, 520), rng.uniform(-880, 880)
        s.circle(x, y, 10, 10, rng.choice(("#ffe38a", "#ff9fc0", "#ffffff", "#b8a4ff")), outline=False)
    # woods framing the vale
    for _ in range(70):
        side = rng.choice((-1, 1))
        x = side * rng.uniform(380, 580)
        y = rng.uniform(-960, 960)
        if rng.random() < 0.5:
            _pine(s, x, y, rng.uniform(110, 190), mix("#14402c", "#0c2a1e", rng.random()))
        else:
            _round_tree(s, x, y, rng.uniform(40, 70), mix("#2d7a44", "#1c5634", rng.random()))
    # the thorn grove at the top, where the witch waits
    s.circle(80, 720, 620, 360, radial(rgba("#7a2a6a", 0.45), rgba("#3a1040", 0)), outline=False)
    for _ in range(18):
        x, y = rng.uniform(-200, 360), rng.uniform(600, 900)
        s.triangle(x, y, 40, 120, "#2a1030", rot=rng.uniform(-30, 30), outline=False)
    _clouds(s, rng, 5, -900, 900, "#dff5e6", 0.08)
    _vignette(s)
    return s


def map_expanse():
    rng = random.Random(23)
    s = Sprite("MapExpanse", MW, MH)
    s.rect(0, 0, MW, MH, linear("#3a1f2a", "#7a3f34", "#b8703f", "#e0a35a", angle=90, at=[0, 0.35, 0.7, 1]),
           outline=False)
    # dune bands
    for i in range(11):
        y = -960 + i * 190 + rng.uniform(-30, 30)
        s.circle(rng.uniform(-300, 300), y, 1500, 260, rgba(rng.choice(("#f0b86a", "#c77a45", "#a85a3a")), 0.35),
                 outline=False, feather=50)
        s.circle(rng.uniform(-300, 300), y + 60, 1300, 30, rgba("#ffd89a", 0.25), outline=False, feather=12)
    # the oasis, under the node named after it
    s.circle(230, -190, 260, 130, "#2a8aa0", outline=False)
    s.circle(230, -180, 200, 90, "#6fd0d8", outline=False)
    for dx in (-140, -40, 90):
        s.rect(230 + dx, -110, 10, 90, "#6a4022", rot=-8, outline=False)
        s.star(230 + dx, -60, 110, 60, "#3f8a4a", points=6, inner=0.3, outline=False)
    for _ in range(26):  # cacti and rocks
        x, y = rng.choice((-1, 1)) * rng.uniform(300, 520), rng.uniform(-940, 900)
        if rng.random() < 0.5:
            s.rounded(x, y, 26, 90, "#3f7a46", 13, outline=False)
            s.rounded(x - 22, y + 8, 18, 44, "#3f7a46", 9, outline=False)
            s.rounded(x + 22, y + 16, 18, 40, "#3f7a46", 9, outline=False)
        else:
            s.circle(x, y, rng.uniform(60, 120), rng.uniform(40, 70), linear("#5a3024", "#9a5a3e", angle=80),
                     outline=False)
    # the storm spire at the top
    s.circle(80, 780, 700, 420, radial(rgba("#6a7aff", 0.4), rgba("#2a2a80", 0)), outline=False)
    s.poly([(-40, 560), (40, 980), (160, 560)], linear("#3a2a4a", "#6a5a8a", angle=90), outline=False)
    for dx, dy in ((-120, 760), (220, 820)):
        s.poly([(dx, dy + 60), (dx + 30, dy), (dx + 10, dy), (dx + 40, dy - 70), (dx - 10, dy - 5),
                (dx + 8, dy - 5)], "#fff3a0", outline=False)
    _clouds(s, rng, 4, -900, 900, "#ffe6c0", 0.08)
    _vignette(s)
    return s


def map_heights():
    rng = random.Random(37)
    s = Sprite("MapHeights", MW, MH)
    s.rect(0, 0, MW, MH, linear("#16243f", "#2c4a72", "#6a8fbf", "#c8dcf0", angle=90, at=[0, 0.35, 0.75, 1]),
           outline=False)
    # mountain ridges climbing toward the spire
    for k, (y, colour) in enumerate(((520, "#dce8f6"), (120, "#b6c9e2"), (-320, "#9ab2d4"), (-720, "#7d97bd"))):
        pts = [(-MW / 2 - 20, y - 260)]
        for i in range(9):
            x = -MW / 2 + MW * i / 8
            pts.append((x, y + (160 if i % 2 else 30) + rng.uniform(-40, 40)))
        pts.append((MW / 2 + 20, y - 260))
        s.poly(pts, linear(shade(colour, 0.25), colour, angle=90), outline=False)
        s.rect(0, y - 200, MW, 160, rgba(WHITE, 0.08 + 0.03 * k), outline=False, feather=30)
    for _ in range(48):
        x, y = rng.choice((-1, 1)) * rng.uniform(330, 560), rng.uniform(-940, 760)
        _pine(s, x, y, rng.uniform(100, 170), mix("#1f3a52", "#2e5470", rng.random()), snow="#f4faff")
    for _ in range(14):  # ice crystals
        x, y = rng.uniform(-460, 460), rng.uniform(-900, 700)
        s.diamond(x, y, 30, 60, rgba("#dff6ff", 0.8), outline=False)
    # the silent spire
    s.circle(60, 800, 700, 400, radial(rgba("#ffe9a0", 0.4), rgba("#ffe9a0", 0)), outline=False)
    s.poly([(-20, 600), (60, 1000), (140, 600)], linear("#3a4a6a", "#e8f0ff", angle=90), outline=False)
    for _ in range(70):  # snowfall
        x, y = rng.uniform(-540, 540), rng.uniform(-960, 960)
        s.circle(x, y, 8, 8, rgba(WHITE, rng.uniform(0.4, 0.9)), outline=False)
    _vignette(s)
    return s


def world_overview():
    rng = random.Random(5)
    s = Sprite("WorldOverview", MW, MH)
    s.rect(0, 0, MW, MH, linear("#071428", "#0f2a4a", "#1a4a6e", angle=90), outline=False)
    for _ in range(30):  # the sea's glints
        s.rect(rng.uniform(-520, 520), rng.uniform(-940, 940), rng.uniform(30, 70), 4, rgba("#8fd0ff", 0.35),
               outline=False)
    # the continent
    land = [(-470, -820), (-120, -900), (260, -760), (470, -420), (420, -60), (480, 300), (340, 620),
            (120, 860), (-240, 820), (-460, 520), (-380, 160), (-500, -200), (-420, -520)]
    s.poly([(x * 1.04, y * 1.03) for x, y in land], "#e8dcb0", outline=False)
    s.poly(land, "#c9b98a", outline=False)
    # three regions: the vale below, the expanse in the middle, the heights above
    s.poly([(-440, -520), (-470, -820), (-120, -900), (260, -760), (330, -520), (60, -330), (-260, -300)],
           linear("#2f6e48", "#4f9a5e", angle=90), outline=False)
    s.poly([(-260, -300), (60, -330), (330, -520), (470, -420), (420, -60), (480, 300), (120, 260),
            (-200, 120), (-380, 160), (-500, -200)], linear("#c77a45", "#f0b86a", angle=90), outline=False)
    s.poly([(-380, 160), (-200, 120), (120, 260), (480, 300), (340, 620), (120, 860), (-240, 820),
            (-460, 520)], linear("#9ab2d4", "#eef5ff", angle=90), outline=False)
    for _ in range(22):
        _pine(s, rng.uniform(-400, 200), rng.uniform(-820, -420), rng.uniform(50, 80), "#1c5634")
    for _ in range(9):
        x, y = rng.uniform(-300, 380), rng.uniform(-200, 200)
        s.circle(x, y, 120, 34, rgba("#ffd89a", 0.45), outline=False, feather=10)
    for _ in range(10):
        x, y = rng.uniform(-330, 300), rng.uniform(380, 760)
        s.triangle(x, y, 120, 130, linear("#7d97bd", "#ffffff", angle=90), outline=False)
    _river(s, [(-60, 700), (-20, 380), (-140, 80), (-60, -240), (-200, -560), (-120, -880)], 22, "#5fb3d9")
    _clouds(s, rng, 8, -900, 900, "#ffffff", 0.1)
    _vignette(s)
    return s


# ---- nodes, markers and badges ----

def _badge(name, size, ring, face, glow=None):
    s = Sprite(name, size, size)
    r = size / 2
    if glow:
        s.glow(0, 0, size, size, glow, strength=0.55)
    s.circle(0, -r * 0.08, size * 0.9, size * 0.9, rgba(BLACK, 0.5), outline=False, feather=size * 0.05)
    s.circle(0, 0, size * 0.86, size * 0.86, linear(shade(ring, 0.35), ring, tint(ring, 0.35), angle=90),
             outline=(size * 0.02, INK))
    s.circle(0, 0, size * 0.68, size * 0.68, linear(shade(face, 0.3), face, angle=90),
             outline=(size * 0.015, rgba(WHITE, 0.5)))
    s.circle(0, r * 0.22, size * 0.5, size * 0.22, rgba(WHITE, 0.22), outline=False, feather=size * 0.03)
    return s


def node_badges():
    out = []
    for name, ring, face in (("MapNodeVale", "#b8f0a0", "#2f7a4a"), ("MapNodeExpanse", "#ffd68a", "#b8602e"),
                             ("MapNodeHeights", "#dff2ff", "#3f6fa8")):
        out.append(_badge(name, 200, ring, face, glow="#fff2c0"))
    locked = _badge("MapNodeLocked", 200, "#8a8fa0", "#3a3f52")
    # a padlock
    locked.ring(0, 8, 64, 70, "#c8ccd8", 14, outline=False)
    locked.rounded(0, -22, 86, 64, linear("#9aa0b0", "#e0e4ee", angle=90), 10, outline=(3, INK))
    locked.circle(0, -16, 16, 16, INK, outline=False)
    locked.rect(0, -32, 8, 20, INK, outline=False)
    out.append(locked)
    boss = _badge("MapNodeBoss", 240, "#ffcf5a", "#8c1230", glow="#ff5a5a")
    # horns and a crown: the boss's mark
    boss.poly([(-70, 10), (-100, 90), (-40, 40)], "#f5f2e6", outline=(3, INK))
    boss.poly([(70, 10), (100, 90), (40, 40)], "#f5f2e6", outline=(3, INK))
    boss.poly([(-52, -10), (-52, 40), (-26, 14), (0, 52), (26, 14), (52, 40), (52, -10)],
              linear("#d98a1f", "#ffe38a", angle=90), outline=(3, INK))
    boss.circle(0, -36, 70, 34, rgba("#ffe38a", 0.5), outline=False)
    out.append(boss)
    # the boss's lair before it opens: the horns over a padlock, in shadow
    lair = _badge("MapNodeBossLocked", 240, "#8a6a70", "#3a2030")
    lair.poly([(-70, 10), (-100, 90), (-40, 40)], "#9a9aa8", outline=(3, INK))
    lair.poly([(70, 10), (100, 90), (40, 40)], "#9a9aa8", outline=(3, INK))
    lair.ring(0, 8, 70, 76, "#c8ccd8", 15, outline=False)
    lair.rounded(0, -26, 96, 70, linear("#9aa0b0", "#e0e4ee", angle=90), 10, outline=(3, INK))
    lair.circle(0, -20, 18, 18, INK, outline=False)
    lair.rect(0, -38, 8, 22, INK, outline=False)
    out.append(lair)
    return out


def marker():
    """The destination marker: a golden pin with a star, hovering over the frontier node."""
    s = Sprite("MapMarker", 120, 160)
    s.circle(0, -72, 60, 16, rgba(BLACK, 0.35), outline=False, feather=6)
    s.poly([(-44, 30), (0, -62), (44, 30)], linear("#d98a1f", "#ffc74c", angle=90), outline=(4, INK))
    s.circle(0, 30, 96, 96, linear("#d98a1f", "#ffe38a", angle=90), outline=(4, INK))
    s.star(0, 30, 62, 62, "#fff8e0", points=5, inner=0.45, outline=False)
    return s


def region_badges():
    out = []
    for name, ring, face in (("RegionVale", "#b8f0a0", "#2f7a4a"), ("RegionExpanse", "#ffd68a", "#b8602e"),
                             ("RegionHeights", "#dff2ff", "#3f6fa8")):
        s = _badge(name, 280, ring, face, glow=ring)
        if name == "RegionVale":
            for dx, h in ((-40, 110), (30, 140)):
                _pine(s, dx, -60, h, "#123a26")
        elif name == "RegionExpanse":
            s.circle(0, 25, 80, 80, "#ffe38a", outline=False)
            s.circle(-10, -30, 150, 50, "#f0b86a", outline=False)
            s.circle(25, -50, 110, 36, "#c77a45", outline=False)
        else:
            s.triangle(-18, 0, 104, 116, linear("#7d97bd", "#ffffff", angle=90), outline=False)
            s.triangle(36, -18, 80, 84, linear("#6a84ab", "#f4faff", angle=90), outline=False)
        out.append(s)
    return out


# ---- the battlefields of the later regions (world units) ----

def desert_battlefield():
    rng = random.Random(41)
    W, H, HZ = background.W, background.H, background.HORIZON
    s = Sprite("desertBackground", W, H)
    background._sky(s, "#1a0f2a", "#5a2a4a", "#d0704a")
    background._stars(s, rng, 18, 2.6, 4.9)
    s.circle(-1.2, 2.6, 1.4, 1.4, radial(rgba("#ffb070", 0.6), rgba("#ff8050", 0)), outline=False)
    s.circle(-1.2, 2.6, 0.6, 0.6, "#ffd08a", outline=False)
    background._ridge(s, rng, HZ + 0.05, 0.6, "#6a2a3a", 8, 0.1)
    s.rect(0, (HZ - 0.2 - H / 2) / 2, W, HZ - 0.2 + H / 2,
           linear("#2a1418", "#5a2e26", "#a0583a", "#d08850", angle=90, at=[0, 0.45, 0.8, 1]), outline=False)
    for i in range(6):
        y = HZ - 0.4 - i * 0.5
        s.circle(rng.uniform(-1, 1), y, 7.0, 0.5, rgba(rng.choice(("#e0a060", "#b06a40")), 0.45), outline=False,
                 feather=0.1)
    s.circle(0, 0.25, 5.4, 2.1, radial(rgba("#f0b070", 0.45), rgba("#c07040", 0)), outline=False)
    for x, y in ((-2.3, 0.9), (2.3, 0.6), (-2.6, -0.5)):
        s.rounded(x, y, 0.18, 0.9, "#3f6a3a", 0.09, outline=False)
        s.rounded(x - 0.16, y + 0.1, 0.12, 0.4, "#3f6a3a", 0.06, outline=False)
    for x, y, r in ((-2.0, -0.9, 0.7), (2.2, -1.0, 0.8), (1.6, 1.2, 0.3)):
        s.circle(x, y, r * 2, r, linear("#3a1e1a", "#7a4a36", angle=90), outline=False)
    s.rect(0, -3.6, W, 2.8, linear(rgba("#120808", 1), rgba("#120808", 0), angle=90), outline=False)
    return s


def snow_battlefield():
    rng = random.Random(43)
    W, H, HZ = background.W, background.H, background.HORIZON
    s = Sprite("snowBackground", W, H)
    background._sky(s, "#0b1428", "#24406a", "#7aa0d0")
    background._stars(s, rng, 30, 2.2, 4.9)
    background._moon(s, -0.8, 3.4, 0.28)
    background._ridge(s, rng, HZ + 0.15, 1.1, "#9ab2d4", 7, 0.12)
    background._ridge(s, rng, HZ, 0.6, "#6a84ab", 12, 0.08)
    for i in range(20):
        x = -W / 2 + W * i / 19 + rng.uniform(-0.08, 0.08)
        _pine(s, x, HZ - 0.3, rng.uniform(0.5, 0.8), "#1f3a52", snow="#e8f4ff")
    s.rect(0, (HZ - 0.2 - H / 2) / 2, W, HZ - 0.2 + H / 2,
           linear("#1a2840", "#3a5478", "#8aa8cc", "#d8e8f8", angle=90, at=[0, 0.45, 0.8, 1]), outline=False)
    s.circle(0, 0.25, 5.4, 2.1, radial(rgba("#ffffff", 0.4), rgba("#c8dcf0", 0)), outline=False)
    for x, y, h in ((-2.55, 0.8, 3.2), (2.6, 0.9, 2.9), (-2.8, -0.6, 3.6), (2.85, -0.4, 3.4)):
        _pine(s, x, y, h, "#16283e", snow="#f4faff")
    for _ in range(50):
        x, y = rng.uniform(-W / 2, W / 2), rng.uniform(-1.2, 4.8)
        s.circle(x, y, 0.04, 0.04, rgba(WHITE, rng.uniform(0.5, 0.9)), outline=False)
    s.rect(0, -3.6, W, 2.8, linear(rgba("#080c18", 1), rgba("#080c18", 0), angle=90), outline=False)
    return s


def sprites():
    return ([world_overview(), map_vale(), map_expanse(), map_heights(), marker()] + node_badges() +
            region_badges() + [desert_battlefield(), snow_battlefield()])

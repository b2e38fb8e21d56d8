"""Battle effects: additive light drawn in world units (a 2 x 2 box unless stated). Every effect has a
white-hot core, a coloured body and a soft outer glow, so they read on the night background and on
the figures alike.
"""

import math
import random

from art import Sprite, arc_points, linear, radial, rgba, tint

WHITE = "#ffffff"


def _fx(name, w=2.0, h=2.0):
    return Sprite(name, w, h, blend="add")


def _halo(s, colour, size=2.0, strength=0.5, x=0.0, y=0.0):
    s.glow(x, y, size, size, colour, strength)


def _rays(s, n, r0, r1, width, colour, phase=0.0, alpha=0.9, x=0.0, y=0.0, jitter=None):
    rng = random.Random(n * 31 + int(r1 * 100))
    for i in range(n):
        a = phase + 360.0 * i / n
        if jitter:
            a += rng.uniform(-jitter, jitter)
        length = (r1 - r0) * (rng.uniform(0.7, 1.0) if jitter else 1.0)
        mid = r0 + length / 2
        cx, cy = x + mid * math.cos(math.radians(a)), y + mid * math.sin(math.radians(a))
        s.poly([(cx - length / 2, cy), (cx, cy + width / 2), (cx + length / 2, cy), (cx, cy - width / 2)],
               linear(rgba(colour, 0.0), rgba(colour, alpha), rgba(WHITE, alpha), angle=0, at=[0, 0.6, 1]),
               rot=0)
        layer = s.layers[-1]
        # the polygon was drawn flat; turn it about its own centre to point outward
        layer["rot"] = a
        layer["x"], layer["y"] = cx, cy
        layer["verts"] = [(-0.5, 0.0), (0.0, -0.5), (0.5, 0.0), (0.0, 0.5)]
        layer["w"], layer["h"] = length, width


def _sparkles(s, rng, count, radius, colour, size=(0.06, 0.14), y0=None):
    for _ in range(count):
        a = rng.uniform(0, 360)
        r = rng.uniform(radius * 0.3, radius)
        x, y = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        if y0 is not None:
            y = rng.uniform(*y0)
        k = rng.uniform(*size)
        s.star(x, y, k, k, rgba(tint(colour, 0.4), 0.95), points=4, inner=0.22, feather=0.004)


def _flame(s, x, y, w, h, colour, hot, alpha=0.9):
    s.poly([(x, y + h / 2), (x + w * 0.28, y + h * 0.12), (x + w / 2, y - h * 0.18), (x + w * 0.32, y - h / 2),
            (x - w * 0.32, y - h / 2), (x - w / 2, y - h * 0.18), (x - w * 0.28, y + h * 0.12)],
           radial(rgba(hot, alpha), rgba(colour, alpha * 0.8), rgba(colour, 0.0), at=[0, 0.6, 1]),
           feather=0.02)


def _impact(name, colour, hot, points=8, inner=0.35, rays=10, seed=1):
    s = _fx(name)
    _halo(s, colour, 2.0, 0.45)
    s.star(0, 0, 1.5, 1.5, radial(rgba(hot, 0.95), rgba(colour, 0.7), rgba(colour, 0.0), at=[0, 0.55, 1]),
           points=points, inner=inner, rot=12)
    s.star(0, 0, 0.8, 0.8, radial(rgba(WHITE, 1.0), rgba(hot, 0.7)), points=points, inner=0.45, rot=-10)
    _rays(s, rays, 0.3, 0.98, 0.08, colour, phase=5, jitter=10)
    s.circle(0, 0, 0.3, 0.3, rgba(WHITE, 1.0), feather=0.05)
    _sparkles(s, random.Random(seed), 6, 0.9, colour)
    return s


def hits():
    out = [_impact("FxHit", "#ff9a3c", "#fff2c0", seed=2),
           _impact("FxFireHit", "#ff5a1a", "#ffd56a", points=10, inner=0.45, seed=3)]
    s = _fx("FxIceHit")
    _halo(s, "#7fe8ff", 2.0, 0.4)
    for i in range(8):
        a = 22.5 + 45 * i
        r = 0.5
        s.diamond(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)), 0.16, 0.7,
                  linear(rgba("#3f8fc9", 0.7), rgba("#f2fdff", 0.95), angle=90), rot=a - 90)
    s.star(0, 0, 0.9, 0.9, radial(rgba(WHITE, 1.0), rgba("#9fe8ff", 0.6), rgba("#9fe8ff", 0)), points=6,
           inner=0.4)
    _sparkles(s, random.Random(4), 7, 0.95, "#bff4ff")
    out.append(s)
    s = _fx("FxShadowHit")
    _halo(s, "#8b5cf6", 2.0, 0.5)
    s.star(0, 0, 1.6, 1.6, radial(rgba("#e0ccff", 0.9), rgba("#8b5cf6", 0.7), rgba("#35196e", 0)), points=7,
           inner=0.3, rot=8)
    s.ring(0, 0, 1.2, 1.2, radial(rgba("#b08cff", 0), rgba("#b08cff", 0.8)), 0.08)
    s.circle(0, 0, 0.4, 0.4, radial(rgba("#ffd0f0", 1.0), rgba("#ff5b8a", 0.5)))
    out.append(s)
    s = _fx("FxSparkHit")
    _halo(s, "#ffe04a", 2.0, 0.45)
    rng = random.Random(5)
    for i in range(6):
        a = 60 * i + rng.uniform(-15, 15)
        pts, x, y = [(0.0, 0.0)], 0.0, 0.0
        for k in range(4):
            r = 0.22 * (k + 1)
            off = 14 if k % 2 else -14
            pts.append((r * math.cos(math.radians(a + off)), r * math.sin(math.radians(a + off))))
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            s.rounded((x0 + x1) / 2, (y0 + y1) / 2, length + 0.04, 0.06, rgba("#fffbd0", 0.95), 0.03,
                      rot=math.degrees(math.atan2(y1 - y0, x1 - x0)))
    s.star(0, 0, 0.9, 0.9, radial(rgba(WHITE, 1.0), rgba("#ffe04a", 0.7), rgba("#ffe04a", 0)), points=8,
           inner=0.4)
    out.append(s)
    return out


def weapons():
    out = []
    s = _fx("FxSlash")
    outer = arc_points(-0.3, -0.1, 1.1, 1.0, -40, 70, 16)
    inner = arc_points(-0.42, -0.1, 0.95, 0.86, 70, -40, 16)
    s.poly(outer + inner, linear(rgba("#7fd4ff", 0.0), rgba("#bfe9ff", 0.8), rgba(WHITE, 1.0), angle=0,
                                 at=[0, 0.6, 1]), feather=0.01)
    outer = arc_points(-0.3, -0.1, 1.06, 0.96, -30, 60, 16)
    inner = arc_points(-0.36, -0.1, 1.0, 0.9, 60, -30, 16)
    s.poly(outer + inner, rgba(WHITE, 0.9))
    _sparkles(s, random.Random(6), 6, 0.9, "#bfe9ff")
    out.append(s)
    s = _fx("FxThrust")
    _halo(s, "#fff2b2", 1.2, 0.35, x=0.55)
    s.poly([(-0.95, 0.0), (0.7, 0.07), (0.98, 0.0), (0.7, -0.07)],
           linear(rgba("#fff2b2", 0), rgba("#fff2b2", 0.8), rgba(WHITE, 1.0), angle=0, at=[0, 0.7, 1]))
    for y in (0.22, -0.22, 0.36, -0.36):
        s.rounded(-0.1 + abs(y), y, 0.9 - abs(y), 0.03, linear(rgba(WHITE, 0), rgba("#fff2b2", 0.7), angle=0),
                  0.015)
    s.star(0.7, 0, 0.6, 0.6, radial(rgba(WHITE, 1.0), rgba("#ffd56a", 0.5), rgba("#ffd56a", 0)), points=6,
           inner=0.35)
    out.append(s)
    s = _fx("FxPierce")
    _halo(s, "#ffe680", 1.4, 0.35, x=0.3)
    s.poly([(-1.0, 0.0), (0.55, 0.1), (1.0, 0.0), (0.55, -0.1)],
           linear(rgba("#ffe680", 0), rgba("#ffe680", 0.9), rgba(WHITE, 1.0), angle=0, at=[0, 0.6, 1]))
    s.poly([(0.42, 0.3), (1.0, 0.0), (0.42, -0.3), (0.58, 0.0)], linear(rgba("#ffc74c", 0.6), rgba(WHITE, 1.0),
                                                                          angle=0))
    for x in (-0.2, 0.15):
        s.ring(x, 0, 0.22, 0.8, linear(rgba("#ffe680", 0.0), rgba("#ffe680", 0.8), angle=0), 0.05)
    out.append(s)
    return out


def spells():
    out = []
    s = _fx("FxFireball")
    for i, (x, y, k) in enumerate(((-0.55, 0.12, 0.5), (-0.3, -0.08, 0.7), (-0.1, 0.06, 0.9))):
        _flame(s, x, y, 0.5 * k, 0.9 * k, "#ff5a1a", "#ffb347", alpha=0.55)
        s.layers[-1]["rot"] = 90
    _halo(s, "#ff7a2a", 1.6, 0.55, x=0.3)
    s.circle(0.3, 0, 0.8, 0.8, radial(rgba(WHITE, 1.0), rgba("#ffd56a", 0.95), rgba("#ff5a1a", 0.8),
                                      rgba("#c2261b", 0), at=[0, 0.3, 0.7, 1]))
    _sparkles(s, random.Random(7), 6, 0.9, "#ffd56a")
    out.append(s)
    s = _fx("FxTidal", 2.4, 2.0)
    _halo(s, "#3fa0ff", 2.2, 0.3)
    # a breaking wave rolling to the right, its lip curling over a hollow face
    wave = [(-1.15, -0.95), (1.1, -0.95), (0.7, -0.6), (0.5, -0.2), (0.55, 0.2), (0.82, 0.34), (0.76, 0.6),
            (0.45, 0.8), (0.05, 0.8), (-0.35, 0.55), (-0.7, 0.1), (-1.15, -0.3)]
    s.poly(wave, linear(rgba("#1a4fb0", 0.75), rgba("#3fa0ff", 0.85), rgba("#b8e4ff", 0.95), angle=90,
                        at=[0, 0.55, 1]))
    s.poly([(0.82, 0.34), (0.76, 0.6), (0.45, 0.8), (0.05, 0.8), (0.4, 0.66), (0.62, 0.46)], rgba(WHITE, 0.85))
    for x, y, r in ((0.45, 0.8, 0.15), (0.1, 0.8, 0.13), (0.72, 0.62, 0.12), (0.84, 0.36, 0.1),
                    (-0.3, 0.56, 0.1)):
        s.circle(x, y, r, r, rgba(WHITE, 0.9), feather=0.01)
    for x in (-0.9, -0.3, 0.3, 0.9):
        s.rounded(x, -0.5, 0.4, 0.05, rgba("#b8e4ff", 0.5), 0.025)
    _sparkles(s, random.Random(8), 8, 1.0, "#b8e4ff")
    out.append(s)
    s = _fx("FxBurn")
    _halo(s, "#ff5a1a", 2.0, 0.35, y=-0.2)
    for x, y, w, h in ((-0.45, -0.35, 0.5, 0.9), (0.45, -0.3, 0.5, 0.85), (0.0, -0.15, 0.7, 1.3),
                       (-0.2, -0.5, 0.4, 0.6), (0.25, -0.55, 0.4, 0.6)):
        _flame(s, x, y, w, h, "#ff5a1a", "#ffd56a")
    rng = random.Random(9)
    for _ in range(10):
        x, y = rng.uniform(-0.8, 0.8), rng.uniform(0.0, 0.9)
        s.circle(x, y, 0.06, 0.06, radial(rgba("#fff2c0", 1.0), rgba("#ff7a2a", 0)))
    out.append(s)
    s = _fx("FxPoison")
    _halo(s, "#8cf24c", 2.0, 0.3)
    rng = random.Random(10)
    for _ in range(14):
        x, y, r = rng.uniform(-0.7, 0.7), rng.uniform(-0.7, 0.8), rng.uniform(0.12, 0.3)
        c = rng.choice(("#8cf24c", "#b06aff", "#6fcf5a"))
        s.circle(x, y, r, r, radial(rgba(c, 0.1), rgba(c, 0.25), rgba(tint(c, 0.5), 0.85), at=[0, 0.7, 1]))
        s.circle(x - r * 0.22, y + r * 0.22, r * 0.3, r * 0.3, rgba(WHITE, 0.7))
    out.append(s)
    s = _fx("FxHealLight")
    s.rect(0, 0, 1.0, 2.0, linear(rgba("#99ffb2", 0.0), rgba("#99ffb2", 0.35), rgba("#99ffb2", 0.0), angle=0),
           feather=0.05)
    s.rect(0, 0, 0.4, 2.0, linear(rgba(WHITE, 0.0), rgba(WHITE, 0.45), rgba(WHITE, 0.0), angle=0))
    _halo(s, "#99ffb2", 1.6, 0.4, y=-0.4)
    rng = random.Random(11)
    for _ in range(7):
        x, y, k = rng.uniform(-0.7, 0.7), rng.uniform(-0.6, 0.8), rng.uniform(0.12, 0.22)
        s.rounded(x, y, k * 0.32, k, rgba("#e8ffe8", 0.95), k * 0.1)
        s.rounded(x, y, k, k * 0.32, rgba("#e8ffe8", 0.95), k * 0.1)
    _sparkles(s, rng, 6, 0.9, "#c8ffd8")
    out.append(s)
    for name, colour, up in (("FxBuff", "#ffcc4c", True), ("FxDebuff", "#a070e0", False)):
        s = _fx(name)
        s.ring(0, -0.6, 1.8, 0.6, radial(rgba(colour, 0), rgba(colour, 0.9)), 0.1, feather=0.01)
        _halo(s, colour, 1.8, 0.3)
        for x, y, k in ((-0.55, -0.1, 0.8), (0.0, 0.25, 1.0), (0.55, -0.05, 0.8)):
            d = 1 if up else -1
            pts = [(x, y + d * 0.42 * k), (x + 0.26 * k, y + d * 0.12 * k), (x + 0.1 * k, y + d * 0.12 * k),
                   (x + 0.1 * k, y - d * 0.4 * k), (x - 0.1 * k, y - d * 0.4 * k), (x - 0.1 * k, y + d * 0.12 * k),
                   (x - 0.26 * k, y + d * 0.12 * k)]
            s.poly(pts, linear(rgba(colour, 0.0), rgba(colour, 0.85), rgba(WHITE, 0.95), angle=90 if up else -90,
                               at=[0, 0.5, 1]))
        _sparkles(s, random.Random(12), 6, 0.9, colour)
        out.append(s)
    s = _fx("FxManaBurst")
    _halo(s, "#4c8fff", 2.0, 0.5)
    s.ring(0, 0, 1.5, 1.5, radial(rgba("#4c8fff", 0), rgba("#b8d4ff", 0.9)), 0.06)
    s.star(0, 0, 1.3, 1.3, radial(rgba(WHITE, 1.0), rgba("#7fb0ff", 0.7), rgba("#4c8fff", 0)), points=4,
           inner=0.18)
    s.star(0, 0, 0.9, 0.9, radial(rgba(WHITE, 0.9), rgba("#7fb0ff", 0)), points=4, inner=0.18, rot=45)
    _sparkles(s, random.Random(13), 8, 0.95, "#b8d4ff")
    out.append(s)
    s = _fx("FxBerserk")
    _halo(s, "#ff3333", 2.0, 0.45)
    for i in range(10):
        a = 90 + 36 * i
        x, y = 0.62 * math.cos(math.radians(a)), 0.62 * math.sin(math.radians(a))
        _flame(s, x, y, 0.3, 0.6, "#ff3333", "#ffb0a0", alpha=0.8)
        s.layers[-1]["rot"] = a - 90
    s.circle(0, 0, 0.7, 0.7, radial(rgba("#ff3333", 0), rgba("#ff3333", 0.3), rgba("#ff7a7a", 0.6),
                                    at=[0, 0.7, 1]))
    out.append(s)
    s = _fx("FxSpell")
    s.ring(0, 0, 1.8, 1.8, rgba("#c8b0ff", 0.85), 0.03)
    s.ring(0, 0, 1.5, 1.5, rgba("#c8b0ff", 0.6), 0.02)
    s.star(0, 0, 1.5, 1.5, rgba("#b08cff", 0.0), points=6, inner=0.58,
           outline=(0.02, rgba("#e0d0ff", 0.8)))
    s.star(0, 0, 1.5, 1.5, rgba("#b08cff", 0.0), points=6, inner=0.58, rot=30, outline=(0.02, rgba("#e0d0ff", 0.8)))
    _halo(s, "#8b5cf6", 1.8, 0.35)
    out.append(s)
    return out


def shields():
    out = []
    for name, rim, body, points in (("FxShieldGuard", "#8fd0ff", "#3f7fff", 6),
                                    ("FxShieldStorm", "#d0c0ff", "#7a5cff", 6),
                                    ("FxShieldEarth", "#e0b070", "#8a5a2a", 8)):
        s = _fx(name)
        s.star(0, 0, 1.9, 1.9, radial(rgba(body, 0.05), rgba(body, 0.25), rgba(rim, 0.5), at=[0, 0.7, 1]),
               points=points, inner=0.88, rot=0)
        s.star(0, 0, 1.9, 1.9, rgba(rim, 0), points=points, inner=0.88, outline=(0.04, rgba(rim, 0.95)))
        s.star(0, 0, 1.4, 1.4, rgba(rim, 0), points=points, inner=0.88, outline=(0.03, rgba(WHITE, 0.5)))
        s.circle(-0.35, 0.45, 0.6, 0.3, rgba(WHITE, 0.3), feather=0.05, rot=30)
        if name == "FxShieldStorm":
            for a in (20, 140, 260):
                x, y = 0.85 * math.cos(math.radians(a)), 0.85 * math.sin(math.radians(a))
                s.star(x, y, 0.35, 0.35, rgba("#fffbd0", 0.95), points=4, inner=0.2, rot=a)
        if name == "FxShieldEarth":
            for a in range(0, 360, 45):
                x, y = 0.9 * math.cos(math.radians(a)), 0.9 * math.sin(math.radians(a))
                s.diamond(x, y, 0.22, 0.26, rgba("#e0b070", 0.7), rot=a)
        out.append(s)
    s = _fx("FxShieldFire")
    s.circle(0, 0, 1.8, 1.8, radial(rgba("#ff7326", 0), rgba("#ff7326", 0.1), rgba("#ff9a3c", 0.5),
                                    at=[0, 0.7, 1]))
    for i in range(12):
        a = 30 * i
        x, y = 0.82 * math.cos(math.radians(a)), 0.82 * math.sin(math.radians(a))
        _flame(s, x, y, 0.3, 0.5, "#ff5a1a", "#ffd56a", alpha=0.85)
        s.layers[-1]["rot"] = a - 90
    out.append(s)
    s = _fx("ShieldBubble", 2.4, 2.6)
    s.circle(0, 0, 2.4, 2.6, radial(rgba(WHITE, 0.02), rgba(WHITE, 0.1), rgba(WHITE, 0.55), rgba(WHITE, 0.0),
                                    at=[0, 0.7, 0.95, 1]))
    s.ring(0, 0, 2.3, 2.5, rgba(WHITE, 0.6), 0.03)
    s.circle(-0.5, 0.7, 0.8, 0.4, rgba(WHITE, 0.35), feather=0.06, rot=30)
    s.circle(0.6, -0.8, 0.3, 0.15, rgba(WHITE, 0.25), feather=0.04, rot=30)
    out.append(s)
    return out


def rhythm():
    """The rhythm stage's flashes; its builder tints them, so they are white light."""
    out = []
    s = _fx("PerfectBurst")
    _halo(s, "#ffffff", 2.0, 0.55)
    s.ring(0, 0, 1.7, 1.7, radial(rgba("#ffffff", 0), rgba("#ffffff", 0.95)), 0.05)
    _rays(s, 12, 0.35, 1.0, 0.09, "#ffffff", phase=15)
    s.star(0, 0, 1.0, 1.0, radial(rgba(WHITE, 1.0), rgba("#ffffff", 0.6), rgba("#ffffff", 0)), points=4,
           inner=0.2)
    _sparkles(s, random.Random(14), 8, 0.95, "#ffffff")
    out.append(s)
    s = _fx("HitBurst")
    _halo(s, "#ffffff", 1.8, 0.45)
    s.ring(0, 0, 1.4, 1.4, radial(rgba("#ffffff", 0), rgba("#ffffff", 0.9)), 0.05)
    _rays(s, 8, 0.3, 0.85, 0.08, "#ffffff", phase=22.5)
    s.circle(0, 0, 0.4, 0.4, radial(rgba(WHITE, 1.0), rgba("#ffffff", 0)))
    out.append(s)
    s = _fx("MissPuff")
    rng = random.Random(15)
    for _ in range(8):
        a, r = rng.uniform(0, 360), rng.uniform(0.2, 0.6)
        k = rng.uniform(0.25, 0.5)
        s.circle(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)), k, k,
                 radial(rgba("#9a9a9a", 0.5), rgba("#6a6a6a", 0)))
    s.ring(0, 0, 1.1, 1.1, radial(rgba("#ffffff", 0), rgba("#ffffff", 0.6)), 0.04)
    out.append(s)
    s = _fx("ChargeGlow")
    for i, (r, a) in enumerate(((1.8, 0.5), (1.3, 0.7), (0.8, 0.9))):
        outer = arc_points(0, 0, r / 2, r / 2, 90 + i * 40, 330 + i * 40, 16)
        inner = arc_points(0, 0, r / 2 - 0.08, r / 2 - 0.08, 330 + i * 40, 90 + i * 40, 16)
        s.poly(outer + inner, linear(rgba("#ffffff", 0), rgba("#ffffff", a), angle=0))
    _halo(s, "#ffffff", 1.4, 0.45)
    s.circle(0, 0, 0.35, 0.35, radial(rgba(WHITE, 1.0), rgba("#ffffff", 0)))
    out.append(s)
    s = _fx("MusicNotes")
    _halo(s, "#ffffff", 1.6, 0.3)
    for x, y, k, c in ((-0.35, 0.1, 1.0, "#ffffff"), (0.4, 0.35, 0.8, "#ffffff"), (0.1, -0.45, 0.7, "#ffffff")):
        s.circle(x, y - 0.25 * k, 0.3 * k, 0.24 * k, rgba(c, 0.95), rot=20)
        s.rounded(x + 0.13 * k, y + 0.08 * k, 0.06 * k, 0.62 * k, rgba(c, 0.95), 0.02 * k)
        s.poly([(x + 0.1 * k, y + 0.4 * k), (x + 0.36 * k, y + 0.22 * k), (x + 0.34 * k, y + 0.1 * k),
                (x + 0.16 * k, y + 0.22 * k)], rgba(c, 0.95))
    out.append(s)
    s = _fx("CriticalFlash", 3.0, 3.0)
    _halo(s, "#ffffff", 3.0, 0.5)
    _rays(s, 16, 0.4, 1.5, 0.12, "#ffffff", phase=0)
    _rays(s, 8, 0.3, 1.1, 0.2, "#ffffff", phase=11)
    s.star(0, 0, 1.3, 1.3, radial(rgba(WHITE, 1.0), rgba("#ffffff", 0.8), rgba("#ffffff", 0)), points=8,
           inner=0.4)
    _sparkles(s, random.Random(16), 10, 1.4, "#ffffff", size=(0.1, 0.22))
    out.append(s)
    s = _fx("RageSpark", 0.6, 0.6)
    s.glow(0, 0, 0.6, 0.6, "#ffffff", 0.6)
    s.star(0, 0, 0.5, 0.5, radial(rgba(WHITE, 1.0), rgba("#ffffff", 0.9), rgba("#ffffff", 0)), points=4,
           inner=0.2, rot=15)
    out.append(s)
    s = _fx("Shard", 0.5, 0.9)
    s.diamond(0, 0, 0.34, 0.86, linear(rgba("#ffffff", 0.25), rgba("#ffffff", 0.6), angle=70))
    s.diamond(-0.04, 0.08, 0.12, 0.5, rgba(WHITE, 0.35))
    s.glow(0, 0, 0.5, 0.9, "#ffffff", 0.2)
    out.append(s)
    return out


def tintable():
    """Auras tinted by the battle (rage crimson, mana blue)."""
    out = []
    s = _fx("RageAura", 2.6, 2.6)
    s.circle(0, 0, 2.6, 2.6, radial(rgba(WHITE, 0), rgba(WHITE, 0.15), rgba(WHITE, 0.45), rgba(WHITE, 0),
                                    at=[0, 0.5, 0.8, 1]))
    for i in range(14):
        a = 90 + 360 * i / 14
        x, y = 0.95 * math.cos(math.radians(a)), 0.95 * math.sin(math.radians(a))
        _flame(s, x, y, 0.36, 0.7, WHITE, WHITE, alpha=0.55)
        s.layers[-1]["rot"] = a - 90
    out.append(s)
    # shown at the player's feet: a ring on the ground and light rising from it
    s = _fx("ManaRegen", 1.8, 1.8)
    s.circle(0, 0, 1.7, 0.5, radial(rgba(WHITE, 0.5), rgba(WHITE, 0.15), rgba(WHITE, 0)))
    s.ring(0, 0, 1.5, 0.42, rgba(WHITE, 0.9), 0.035, feather=0.005)
    s.ring(0, 0, 1.1, 0.3, rgba(WHITE, 0.6), 0.025)
    rng = random.Random(17)
    for _ in range(6):
        x, h = rng.uniform(-0.6, 0.6), rng.uniform(0.35, 0.8)
        s.rounded(x, h / 2 + 0.05, 0.05, h, linear(rgba(WHITE, 0.0), rgba(WHITE, 0.7), rgba(WHITE, 0), angle=90,
                                                 at=[0, 0.4, 1]), 0.025)
    _sparkles(s, rng, 7, 0.7, WHITE, y0=(0.2, 0.85))
    out.append(s)
    return out


def sprites():
    return hits() + weapons() + spells() + shields() + rhythm() + tintable()

"""The battle screen's plates, bars, buttons, banners and windows, in canvas pixels.

Plates are tintable: drawn in greys under a white rim, so the widget's colour is the colour of the rim
and the body is a darker shade of it. A tint of a mid indigo gives the game's night-glass panels, the
same sprite tinted crimson or gold gives a warning plate or the main action button.
"""

import math

from art import GOLD, INK, Sprite, arc_points, linear, medallion, radial, rgba

BLACK = "#000000"
WHITE = "#ffffff"


def grey(v, alpha=1.0):
    g = "#%02x%02x%02x" % ((round(v * 255),) * 3)
    return rgba(g, alpha)


def _plate(name, w, h, radius, body=(0.36, 0.56), rim=0.012, sheen=0.16, inner=True):
    """A rounded plate: shadow, body gradient, white rim, a soft sheen at the top and a faint inner line."""
    s = Sprite(name, w, h)
    unit = min(w, h)
    drop = unit * 0.05
    s.rounded(0, -drop * 0.6, w, h - drop * 0.6, rgba(BLACK, 0.5), radius, feather=unit * 0.05)
    bw, bh = w - drop * 0.8, h - drop * 1.2
    s.rounded(0, drop * 0.3, bw, bh, linear(grey(body[0]), grey(body[1]), angle=90), radius * 0.95,
              outline=(unit * rim, WHITE))
    if inner:
        pad = unit * (rim + 0.035)
        s.rounded(0, drop * 0.3, bw - 2 * pad, bh - 2 * pad, rgba(WHITE, 0.0), max(radius * 0.95 - pad, 0),
                  outline=(unit * rim * 0.5, rgba(WHITE, 0.22)))
    if sheen:
        s.rounded(0, drop * 0.3 + bh * 0.3, bw * 0.94, bh * 0.3,
                  linear(rgba(WHITE, 0.0), rgba(WHITE, sheen), angle=90), radius * 0.7, feather=unit * 0.02)
    return s


def panel():
    return _plate("Panel", 1040, 200, 26, rim=0.014)


def pill():
    s = _plate("Pill", 200, 78, 39, body=(0.34, 0.54), rim=0.04, sheen=0.2, inner=False)
    return s


def window():
    s = _plate("Window", 920, 1100, 44, body=(0.3, 0.5), rim=0.008, sheen=0.0)
    # a title band glowing from the top, and small studs in the corners
    s.rounded(0, 440, 860, 180, linear(rgba(WHITE, 0.0), rgba(WHITE, 0.12), angle=90), 30, feather=12)
    s.rounded(0, 352, 780, 4, linear(rgba(WHITE, 0.0), rgba(WHITE, 0.5), rgba(WHITE, 0.0), angle=0), 2)
    for x in (-410, 410):
        for y in (-500, 505):
            s.diamond(x, y, 26, 26, grey(0.95), outline=(3, grey(0.5)))
    return s


def button():
    s = Sprite("Button", 500, 136)
    s.rounded(0, -6, 496, 126, rgba(BLACK, 0.5), 34, feather=8)
    s.rounded(0, -2, 490, 124, grey(0.5), 32)  # the button's lip, seen below its face
    s.rounded(0, 4, 490, 118, linear(grey(0.7), grey(0.86), grey(0.96), angle=90, at=[0, 0.55, 1]), 32,
              outline=(4, WHITE))
    s.rounded(0, 32, 456, 44, linear(rgba(WHITE, 0.05), rgba(WHITE, 0.42), angle=90), 22, feather=3)
    return s


def banner():
    s = Sprite("Banner", 1080, 200)
    fade = [0, 0.16, 0.5, 0.84, 1]
    s.rect(0, -4, 1080, 176, linear(rgba(BLACK, 0), rgba(BLACK, 0.45), rgba(BLACK, 0.5), rgba(BLACK, 0.45),
                                    rgba(BLACK, 0), angle=0, at=fade), feather=10)
    s.rect(0, 0, 1080, 160, linear(grey(0.55, 0), grey(0.62, 0.96), grey(0.78, 0.96), grey(0.62, 0.96),
                                   grey(0.55, 0), angle=0, at=fade))
    s.rect(0, 0, 1080, 160, linear(rgba(BLACK, 0.25), rgba(BLACK, 0), rgba(WHITE, 0.12), angle=90,
                                   at=[0, 0.5, 1]))
    for y in (78, -78):
        s.rect(0, y, 1080, 5, linear(rgba(WHITE, 0), WHITE, WHITE, rgba(WHITE, 0), angle=0,
                                     at=[0, 0.25, 0.75, 1]))
    for y in (64, -64):
        s.rect(0, y, 1080, 2, linear(rgba(WHITE, 0), rgba(WHITE, 0.4), rgba(WHITE, 0), angle=0))
    return s


def banner_shine():
    s = Sprite("BannerShine", 1080, 40, blend="add")
    s.rect(0, 0, 1080, 40, linear(rgba(WHITE, 0), rgba(WHITE, 0.8), rgba(WHITE, 0), angle=0), feather=0.3 * 40)
    return s


def bar_back():
    s = Sprite("BarBack", 730, 54)
    s.rounded(0, 0, 730, 54, linear(grey(0.22), grey(0.32), angle=90), 27, outline=(3, WHITE))
    s.rounded(0, 12, 700, 18, rgba(BLACK, 0.35), 9, feather=4)
    return s


def bar_fill():
    s = Sprite("BarFill", 712, 36)
    s.rounded(0, 0, 712, 36, linear(grey(0.62), grey(0.86), WHITE, angle=90, at=[0, 0.5, 1]), 18)
    s.rounded(0, 7, 690, 12, rgba(WHITE, 0.5), 6, feather=2)
    s.rounded(0, -12, 690, 6, rgba(BLACK, 0.15), 3, feather=2)
    return s


def bar_gloss():
    s = Sprite("BarGloss", 712, 18, blend="add")
    s.rounded(0, 0, 712, 18, linear(rgba(WHITE, 0.2), WHITE, angle=90), 9, feather=4)
    return s


def bar_frame():
    s = Sprite("BarFrame", 732, 56)
    s.rounded(0, 0, 732, 56, rgba(WHITE, 0), 28, outline=(4, WHITE))
    return s


def glow():
    s = Sprite("Glow", 400, 200, blend="add")
    s.circle(0, 0, 400, 200, radial(rgba(WHITE, 0.9), rgba(WHITE, 0.35), rgba(WHITE, 0), at=[0, 0.45, 1]))
    return s


def divider():
    s = Sprite("Divider", 520, 8)
    s.rounded(0, 0, 520, 4, linear(rgba(WHITE, 0), WHITE, WHITE, rgba(WHITE, 0), angle=0, at=[0, 0.3, 0.7, 1]),
              2)
    s.diamond(0, 0, 18, 8, WHITE)
    return s


def badge():
    s = Sprite("Badge", 104, 104)
    s.circle(0, -4, 100, 100, rgba(BLACK, 0.5), feather=6)
    s.star(0, 0, 104, 104, linear(grey(0.55), grey(0.8), angle=90), points=12, inner=0.86, outline=(3, WHITE))
    s.circle(0, 0, 78, 78, radial(grey(0.95), grey(0.7), grey(0.5), at=[0, 0.6, 1]), outline=(3, WHITE))
    s.circle(-10, 16, 40, 20, rgba(WHITE, 0.45), feather=4)
    return s


def crimson_vignette():
    s = Sprite("CrimsonVignette", 1080, 1920)
    s.rect(0, 0, 1080, 1920, radial(rgba(WHITE, 0), rgba(WHITE, 0), rgba(WHITE, 0.35), rgba(WHITE, 0.9),
                                    at=[0, 0.62, 0.86, 1.0]))
    return s


def unknown_portrait():
    """The round portrait of someone not met yet: a shadowed figure with a question mark, framed as the
    cast's own portraits are."""
    shape = Sprite("unknown", 1.0, 1.0, ink=0.014)
    shape.circle(0, -0.44, 0.78, 0.5, linear("#14163a", "#2a2f60", angle=90))
    shape.circle(0, 0.08, 0.36, 0.4, linear("#1c1f44", "#323a72", angle=90))
    for dx, dy, w, c in ((0, -0.006, 0.09, INK), (0, 0, 0.055, GOLD)):
        hook = arc_points(0, 0.14, 0.075, 0.075, 160, -90, 8) + [(0, 0.03)]
        for (x0, y0), (x1, y1) in zip(hook, hook[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            shape.rounded((x0 + x1) / 2 + dx, (y0 + y1) / 2 + dy, length + w, w, c, w / 2,
                          rot=math.degrees(math.atan2(y1 - y0, x1 - x0)), outline=False)
        shape.circle(dx, -0.06 + dy, w * 1.05, w * 1.05, c, outline=False)
    return medallion("PortraitUnknown", shape.layers, 0, 0, 0.44, "#3a3f7a")


def sprites():
    return [panel(), pill(), window(), button(), banner(), banner_shine(), bar_back(), bar_fill(), bar_gloss(),
            bar_frame(), glow(), divider(), badge(), crimson_vignette(), unknown_portrait()]

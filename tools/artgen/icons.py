"""Icons: elements (as medallions and as move-card faces), statuses, items, and the HUD's small signs.

Icons are drawn in a 100 x 100 box with the figures' ink outline. Element cards are the faces of the
move buttons (320 x 290): a card in the element's colours with its emblem as a watermark, dark enough
for white text on top.
"""

import math

from art import (ELEMENT_COLOURS, GOLD, GOLD_DEEP, INK, Sprite, arc_points, linear, radial, rgba, shade, tint)
from ui import grey

LINE = 4.0


def _icon(name, size=100.0):
    return Sprite(name, size, size, ink=LINE * size / 100.0)


def _arc_band(cx, cy, r, thickness, a0, a1, steps=10):
    outer = arc_points(cx, cy, r, r, a0, a1, steps)
    inner = arc_points(cx, cy, r - thickness, r - thickness, a1, a0, steps)
    return outer + inner


# ---- element emblems, drawn around (x, y) at scale k (1 = fills a 100 box) ----

def _emblem(s, element, x=0.0, y=0.0, k=1.0, alpha=1.0, ink=True):
    main, deep, light = ELEMENT_COLOURS[element]
    o = None if ink else False

    def c(colour):
        return rgba(colour, alpha) if alpha < 1 else colour

    def p(pts):
        return [(x + px * k, y + py * k) for px, py in pts]

    if element == "FIRE":
        s.poly(p([(0, 40), (16, 16), (26, -6), (22, -24), (8, -34), (-8, -34), (-22, -24), (-26, -4), (-16, 14),
                  (-10, 4), (-6, 22)]), linear(c(deep), c(main), c(light), angle=90), outline=o)
        s.poly(p([(2, 14), (10, -2), (10, -18), (0, -26), (-10, -18), (-10, -4), (-4, 4)]),
               linear(c(main), c(light), c("#ffffff"), angle=90), outline=False)
    elif element == "WATER":
        s.poly(p([(0, 40), (16, 12), (24, -8)] + arc_points(0, -12, 24, 24, 0, -180, 10)[1:-1] +
                 [(-24, -8), (-16, 12)]), linear(c(deep), c(main), c(light), angle=90), outline=o)
        s.poly(p([(-12, -6), (-8, 8), (-2, 18), (-6, 2), (-6, -8)]), c("#ffffff"), outline=False,
               opacity=0.7)
    elif element == "ICE":
        for a in (0, 60, 120):
            s.rounded(x, y, 9 * k, 78 * k, linear(c(deep), c(light), angle=0), 4 * k, rot=a, outline=o)
        for a in range(0, 360, 60):
            dx, dy = math.cos(math.radians(a + 90)), math.sin(math.radians(a + 90))
            s.diamond(x + dx * 26 * k, y + dy * 26 * k, 14 * k, 14 * k, c(light), rot=a, outline=o)
        s.diamond(x, y, 20 * k, 20 * k, c("#ffffff"), outline=o)
    elif element == "ENERGY":
        s.poly(p([(4, 44), (-24, 0), (-4, 0), (-14, -44), (26, 8), (6, 8), (22, 44)]),
               linear(c(deep), c(main), c(light), angle=90), outline=o)
    elif element == "NATURE":
        s.poly(p([(-26, -30), (-30, 2), (-18, 24), (4, 38), (30, 40), (28, 14), (16, -10), (-4, -26)]),
               linear(c(deep), c(main), c(light), angle=45), outline=o)
        s.rounded(x - 2 * k, y + 4 * k, 5 * k, 62 * k, c(shade(deep, 0.3)), 2 * k, rot=-42, outline=False)
        for t, side in ((-10, 1), (4, -1), (14, 1)):
            s.rounded(x + (t * 0.7 + side * 6) * k, y + (t + side * 2) * k, 3.5 * k, 16 * k, c(shade(deep, 0.3)),
                      1.5 * k, rot=-42 + side * 50, outline=False)
        s.rounded(x - 30 * k, y - 34 * k, 5 * k, 16 * k, c(deep), 2 * k, rot=-42, outline=o)
    elif element == "LIGHT":
        s.star(x, y, 90 * k, 90 * k, linear(c(deep), c(main), c(light), angle=90), points=8, inner=0.55,
               outline=o)
        s.circle(x, y, 44 * k, 44 * k, radial(c("#ffffff"), c(light), c(main)), outline=o)
    elif element == "DARKNESS":
        outer = arc_points(0, 0, 38, 38, 70, 290, 16)
        inner = arc_points(14, 4, 28, 30, 250, 110, 14)
        s.poly(p(outer + inner), linear(c(deep), c(main), c(light), angle=90), outline=o)
        s.star(x + 22 * k, y + 26 * k, 18 * k, 18 * k, c(light), points=4, inner=0.3, outline=False)
        s.star(x + 28 * k, y - 6 * k, 10 * k, 10 * k, c(light), points=4, inner=0.3, outline=False)
    elif element == "WIND":
        s.poly(p(_arc_band(4, 8, 24, 9, -100, 160)), linear(c(deep), c(main), c(light), angle=90), outline=o)
        s.poly(p(_arc_band(-6, -12, 16, 8, 80, 330)), linear(c(deep), c(main), c(light), angle=90), outline=o)
        s.rounded(x - 14 * k, y - 16 * k, 30 * k, 8 * k, c(main), 4 * k, outline=o)
        s.rounded(x + 8 * k, y - 32 * k, 36 * k, 8 * k, c(main), 4 * k, outline=o)
    else:
        raise ValueError(element)


def element_icon(element):
    main, deep, light = ELEMENT_COLOURS[element]
    s = _icon("Icon.Element." + element)
    s.circle(0, -2, 98, 98, rgba("#000000", 0.45), outline=False, feather=4)
    s.circle(0, 0, 94, 94, radial(shade(deep, 0.2), shade(deep, 0.55), shade(deep, 0.75), at=[0, 0.6, 1]))
    s.ring(0, 0, 94, 94, linear(shade(main, 0.2), tint(light, 0.3), angle=90), 7, outline=False)
    _emblem(s, element, 0, 0, 0.78)
    s.circle(-18, 24, 36, 18, rgba("#ffffff", 0.22), outline=False, feather=4, rot=25)
    return s


def element_card(element):
    main, deep, light = ELEMENT_COLOURS[element]
    s = Sprite("Card.Element." + element, 320, 290)
    # pale elements (light, ice, energy, wind) are darkened further, so white text reads on every card
    dark = 0.25 if _luminance(main) > 0.6 else 0.0
    s.rounded(0, -6, 316, 280, rgba("#000000", 0.5), 30, feather=10)
    s.rounded(0, 2, 310, 276, linear(shade(deep, 0.7 + dark * 0.4), shade(deep, 0.45 + dark),
                                     shade(main, 0.35 + dark * 1.4), angle=90, at=[0, 0.55, 1]), 28,
              outline=(5, tint(main, 0.25)))
    s.rounded(0, 2, 290, 256, rgba("#ffffff", 0), 22, outline=(2, rgba(light, 0.3)))
    _emblem(s, element, 0, 8, 2.3, alpha=0.2, ink=False)
    s.rounded(0, 92, 290, 80, linear(rgba("#ffffff", 0), rgba("#ffffff", 0.14), angle=90), 22, feather=4)
    s.rounded(0, -108, 280, 4, linear(rgba(light, 0), rgba(light, 0.6), rgba(light, 0), angle=0), 2)
    # a small emblem badge in the corner
    s.circle(-124, -104, 44, 44, radial(shade(deep, 0.3), shade(deep, 0.6)), outline=(3, tint(main, 0.2)))
    _emblem(s, element, -124, -104, 0.36, ink=False)
    return s


def _luminance(colour):
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


# ---- statuses ----

def status_icon(status):
    colours = {"POISONED": ("#8cf24c", "#2f7a24"), "BURNED": ("#ff8a2a", "#a8321a"),
               "BERSERK": ("#ff4a4a", "#8a1024")}
    main, deep = colours[status]
    s = _icon("Icon.Status." + status)
    s.circle(0, -2, 98, 98, rgba("#000000", 0.45), outline=False, feather=4)
    s.circle(0, 0, 94, 94, radial(tint(main, 0.2), main, deep, at=[0, 0.5, 1]))
    if status == "POISONED":
        s.poly([(0, 36), (14, 10), (20, -6)] + arc_points(0, -10, 20, 20, 0, -180, 10)[1:-1] + [(-20, -6),
                                                                                               (-14, 10)],
               linear("#4a1a6a", "#9a4ad0", angle=90))
        for x, y, r in ((-6, -10, 10), (8, -2, 7), (2, 14, 5)):
            s.circle(x, y, r, r, rgba("#e8c8ff", 0.8), outline=False)
    elif status == "BURNED":
        _emblem(s, "FIRE", 0, 0, 0.8)
    else:  # the sign of anger: four arcs bowing toward the centre
        for k in range(4):
            a = 45 + 90 * k
            cx, cy = 27 * math.cos(math.radians(a)), 27 * math.sin(math.radians(a))
            s.poly(_arc_band(cx, cy, 22, 12, a + 180 - 58, a + 180 + 58, 8), "#ffffff", outline=(2.5, INK))
    s.circle(-18, 24, 34, 16, rgba("#ffffff", 0.3), outline=False, feather=4, rot=25)
    return s


# ---- items: flasks and bottles ----

def _flask(s, liquid, deep, shape="round", size=1.0):
    k = size
    if shape == "round":
        s.rounded(0, 30 * k, 22 * k, 20 * k, linear("#c8d4f0", "#ffffff", angle=0), 4)  # neck
        s.rounded(0, 42 * k, 28 * k, 10 * k, linear("#7a4a2a", "#b87a4a", angle=90), 3)  # cork
        s.circle(0, -8 * k, 70 * k, 68 * k, linear(rgba("#dfe8ff", 0.5), rgba("#ffffff", 0.6), angle=90))
        s.circle(0, -13 * k, 60 * k, 52 * k, linear(deep, liquid, tint(liquid, 0.3), angle=90), outline=False)
        s.rect(0, 12 * k, 58 * k, 6 * k, rgba(tint(liquid, 0.5), 0.8), outline=False)
    else:
        s.rounded(0, 34 * k, 20 * k, 18 * k, linear("#c8d4f0", "#ffffff", angle=0), 4)
        s.rounded(0, 44 * k, 26 * k, 10 * k, linear("#7a4a2a", "#b87a4a", angle=90), 3)
        s.rounded(0, -8 * k, 52 * k, 78 * k, linear(rgba("#dfe8ff", 0.5), rgba("#ffffff", 0.6), angle=90), 14)
        s.rounded(0, -14 * k, 44 * k, 62 * k, linear(deep, liquid, tint(liquid, 0.3), angle=90), 10,
                  outline=False)
    s.rounded(-16 * k, -4 * k, 8 * k, 30 * k, rgba("#ffffff", 0.7), 4, outline=False, rot=-15)
    s.circle(10 * k, -24 * k, 8 * k, 8 * k, rgba("#ffffff", 0.35), outline=False)


def item_icons():
    out = []
    s = _icon("potionIcon")
    _flask(s, "#ff4a5a", "#a0122a")
    out.append(s)
    s = _icon("hiPotionIcon")
    _flask(s, "#ff5ab0", "#a0125a", size=1.05)
    s.star(26, 26, 34, 34, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.6), angle=90), points=5, inner=0.48)
    s.star(-28, 34, 14, 14, rgba("#ffffff", 0.9), points=4, inner=0.25, outline=False)
    out.append(s)
    s = _icon("etherIcon")
    _flask(s, "#4c8fff", "#1a3a9a", shape="tall")
    s.star(0, -16, 22, 22, rgba("#dff0ff", 0.9), points=4, inner=0.3, outline=False)
    out.append(s)
    s = _icon("strengthTonicIcon")
    _flask(s, "#ff9a3c", "#a04a12", shape="tall")
    s.poly([(0, 2), (14, -14), (5, -14), (5, -30), (-5, -30), (-5, -14), (-14, -14)], "#ffffff",
           outline=(2.5, INK))
    out.append(s)
    s = _icon("guardTonicIcon")
    _flask(s, "#3fd0c0", "#146a70", shape="tall")
    s.poly([(-12, -2), (12, -2), (12, -16), (0, -30), (-12, -16)], linear("#cfe8ff", "#ffffff", angle=90),
           outline=(2.5, INK))
    out.append(s)
    return out


# ---- the HUD's signs ----

def _sword(s, x, y, angle, length, blade="#dfe8ff"):
    def at(d):
        return (x + d * math.cos(math.radians(angle)), y + d * math.sin(math.radians(angle)))
    rot = angle - 90
    bx, by = at(length * 0.18)
    s.rect(bx, by, length * 0.14, length * 0.66, linear("#8da2c8", blade, "#ffffff", angle=0), rot=rot)
    tx, ty = at(length * 0.57)
    s.triangle(tx, ty, length * 0.14, length * 0.14, linear("#8da2c8", "#ffffff", angle=0), rot=rot)
    gx, gy = at(-length * 0.16)
    s.rounded(gx, gy, length * 0.36, length * 0.08, linear(GOLD_DEEP, GOLD, angle=90), 3, rot=rot)
    hx, hy = at(-length * 0.28)
    s.rounded(hx, hy, length * 0.08, length * 0.2, linear("#4a2a1a", "#8a5a3a", angle=0), 3, rot=rot)
    px, py = at(-length * 0.4)
    s.circle(px, py, length * 0.1, length * 0.1, linear(GOLD_DEEP, GOLD, angle=90))


def _shield_shape(s, fill, rim, w=70, h=84, y=0):
    s.poly([(-w / 2, y + h * 0.42), (0, y + h / 2), (w / 2, y + h * 0.42), (w / 2, y - h * 0.05), (0, y - h / 2),
            (-w / 2, y - h * 0.05)], rim)
    iw, ih = w * 0.72, h * 0.72
    s.poly([(-iw / 2, y + ih * 0.42), (0, y + ih / 2), (iw / 2, y + ih * 0.42), (iw / 2, y - ih * 0.05),
            (0, y - ih / 2 - 2), (-iw / 2, y - ih * 0.05)], fill)


def hud_icons():
    out = []
    s = _icon("AttackIcon")
    _sword(s, -6, -6, 45, 110)
    _sword(s, 6, -6, 135, 110)
    out.append(s)
    s = _icon("ShieldIcon")
    _shield_shape(s, linear("#1f4fb8", "#4c8fff", "#9dc4ff", angle=90), linear(GOLD_DEEP, GOLD, angle=90), 78, 92)
    s.star(0, 4, 30, 30, "#ffffff", points=4, inner=0.35, outline=False)
    out.append(s)
    s = _icon("SpellIcon")
    s.circle(0, 0, 80, 80, radial(rgba("#e8d8ff", 0.9), rgba("#8b5cf6", 0.8), rgba("#35196e", 0.6)))
    s.star(0, 0, 66, 66, linear("#ffd56a", "#fff6d0", angle=90), points=4, inner=0.3)
    s.star(24, 26, 20, 20, "#ffffff", points=4, inner=0.3, outline=False)
    s.star(-26, -24, 14, 14, "#ffffff", points=4, inner=0.3, outline=False)
    out.append(s)
    s = _icon("ItemIcon")
    s.rounded(0, 36, 40, 18, rgba("#000000", 0), 9, outline=(6, "#5a3a26"))  # strap
    s.rounded(0, -8, 80, 70, linear("#5a3a26", "#8a5a3a", "#a8744a", angle=90), 18)  # pouch
    s.poly([(-40, 18), (40, 18), (34, -6), (0, -14), (-34, -6)], linear("#7a4e32", "#b8845a", angle=90))
    s.rounded(0, -10, 18, 20, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5), angle=90), 5)
    s.rounded(-20, 10, 24, 6, rgba("#ffffff", 0.3), 3, outline=False)
    out.append(s)
    s = _icon("PowerIcon")
    s.star(0, 0, 96, 96, linear("#c2261b", "#ff7a2a", "#ffd56a", angle=90), points=8, inner=0.5)
    s.star(0, 0, 50, 50, "#fff6d0", points=8, inner=0.5, outline=False)
    out.append(s)
    s = _icon("AttackSpellMark")
    _emblem(s, "ENERGY", 0, 0, 0.95)
    out.append(s)
    s = _icon("HealSpellMark")
    s.circle(0, 0, 88, 88, radial("#d8ffd8", "#5cde73", "#1f8a3a"))
    s.rounded(0, 0, 24, 62, "#ffffff", 6)
    s.rounded(0, 0, 62, 24, "#ffffff", 6, outline=False)
    s.rounded(0, 0, 18, 56, "#ffffff", 5, outline=False)
    out.append(s)
    return out


def tintable_icons():
    """Signs tinted by the HUD's colours: drawn in greys, the tint gives the hue."""
    out = []
    s = _icon("CrimsonGem")
    s.poly([(-40, 14), (-20, 36), (20, 36), (40, 14), (0, -42)], grey(0.55))
    s.poly([(-20, 36), (20, 36), (12, 14), (-12, 14)], grey(1.0), outline=False)
    s.poly([(-40, 14), (-12, 14), (0, -42)], grey(0.8), outline=False)
    s.poly([(40, 14), (12, 14), (0, -42)], grey(0.45), outline=False)
    s.poly([(-12, 14), (12, 14), (0, -42)], grey(0.7), outline=False)
    s.poly([(-40, 14), (-20, 36), (20, 36), (40, 14), (0, -42)], rgba("#ffffff", 0), outline=(LINE, INK))
    s.star(-16, 24, 16, 16, "#ffffff", points=4, inner=0.25, outline=False)
    out.append(s)
    s = _icon("ManaIcon")
    s.poly([(0, 44), (18, 14), (28, -8)] + arc_points(0, -12, 28, 28, 0, -180, 12)[1:-1] + [(-28, -8), (-18, 14)],
           linear(grey(0.45), grey(0.8), grey(1.0), angle=90))
    s.poly([(-14, -8), (-10, 8), (-2, 20), (-6, 2), (-6, -10)], "#ffffff", outline=False, opacity=0.8)
    out.append(s)
    s = _icon("StrengthIcon")
    s.poly([(-10, -22), (10, -22), (10, 24), (0, 44), (-10, 24)], linear(grey(0.6), grey(1.0), angle=0))
    s.rounded(0, -24, 50, 12, grey(0.75), 5)
    s.rounded(0, -38, 14, 20, grey(0.5), 5)
    s.circle(0, -48, 14, 14, grey(0.75))
    out.append(s)
    s = _icon("DefenceIcon")
    _shield_shape(s, linear(grey(0.55), grey(0.9), angle=90), grey(1.0), 72, 86)
    out.append(s)
    s = _icon("PierceMark")
    s.poly([(-40, -12), (10, -12), (10, -30), (42, 0), (10, 30), (10, 12), (-40, 12)],
           linear(grey(0.6), grey(1.0), angle=90), rot=35)
    out.append(s)
    return out


ELEMENTS = ["FIRE", "WATER", "ICE", "ENERGY", "NATURE", "LIGHT", "DARKNESS", "WIND"]
STATUSES = ["POISONED", "BURNED", "BERSERK"]


def sprites():
    return ([element_icon(e) for e in ELEMENTS] + [element_card(e) for e in ELEMENTS] +
            [status_icon(st) for st in STATUSES] + item_icons() + hud_icons() + tintable_icons())

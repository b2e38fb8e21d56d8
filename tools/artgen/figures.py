"""Battle figures: the player and the enemies, as parts that the unit templates place under "Figure".

Every part is drawn in world units around its own centre. Figures share one look: ink outlines, a light
gradient from above, a soft inner highlight and a shadow on the lower side.
"""

import glob
import json
import math
import os

import story

from art import (INK, NIGHT, CRIMSON, CRIMSON_DEEP, GOLD, GOLD_DEEP, CREAM, Sprite, arc_points, linear, medallion, mix, radial,
                 rgba, shade, tint)

LINE = 0.022  # ink width of every figure, in world units
UNITS = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Units")


def _part(figure, part, w, h, blend="normal"):
    return Sprite("%s.%s" % (figure, part), w, h, blend=blend, ink=LINE if blend == "normal" else 0.0)


def _shadow(figure, w, h):
    s = _part(figure, "Shadow", w, h)
    s.circle(0, 0, w, h, radial(rgba(INK, 0.55), rgba(INK, 0.3), rgba(INK, 0.0), at=[0, 0.55, 1]),
             outline=False)
    return s


def _lit(c, top=0.18, bottom=0.28):
    """The figures' body paint: lighter at the top, darker at the bottom."""
    return linear(shade(c, bottom), c, tint(c, top), angle=90)


def _along(x, y, angle, d):
    return (x + d * math.cos(math.radians(angle)), y + d * math.sin(math.radians(angle)))


def _standing_parts(figure):
    """The figure's parts as the battle stands them up: the "figure" section of its unit file."""
    for path in sorted(glob.glob(os.path.join(UNITS, "**", "*.json"), recursive=True)):
        with open(path) as f:
            look = json.load(f).get("figure", {})
        if look.get("art") == figure:
            return look["parts"]
    raise KeyError("no unit in content/Units stands up the figure " + figure)


def standing_figure(figure, sprites, leave=("Shadow", "CrimsonHead")):
    """The figure's layers as the battle stands it up, in world units from between its feet; its
    additive effects are left out, and the parts named in `leave`."""
    by_name = {s.name: s for s in sprites}
    whole = Sprite("whole", 1.0, 1.0)
    for part in _standing_parts(figure):
        sprite = by_name["%s.%s" % (figure, part["part"])]
        if part["part"] in leave or sprite.blend != "normal":
            continue
        scale = part["width"] / sprite.w
        assert abs(part["height"] / sprite.h - scale) < 1e-6, sprite.name
        whole.place(sprite.layers, part["x"], part["y"], scale)
    return whole.layers


def _portrait(figure, sprites, cx, cy, radius, backdrop):
    """The round portrait of the battle screen and the map: the standing figure itself, cut to the disc
    around (cx, cy), so it shows the face and shoulders the player sees in battle (its effects and what
    it holds out to the side would veil the face or stray into the disc)."""
    layers = standing_figure(figure, sprites, leave=("Shadow", "Staff", "Orb", "Spear"))
    return medallion("%s.Portrait" % figure, layers, cx, cy, radius, backdrop)


# Where each portrait looks: the centre and reach of its disc in the standing figure (world units), and
# the colour behind it.
PORTRAIT_VIEWS = {
    "EmberImp": (0.0, 1.2, 0.6, "#5a1a2a"),
    "ThornWitch": (0.0, 1.92, 0.56, "#1f4a2a"),
    "FrostSentinel": (0.0, 2.12, 0.5, "#1d3a66"),
    "StormGolem": (0.0, 2.08, 0.46, "#3a3560"),
    "ShadeWraith": (0.0, 1.96, 0.46, "#3a1f5a"),
    "TideSerpent": (-0.08, 1.98, 0.55, "#16506e"),
    "GaleHarpy": (0.0, 1.75, 0.5, "#1a5a5a"),
}


# The cast of the story keeps the face of its cutscenes: (character, centre and reach in the bust, colour).
STORY_VIEWS = {
    "Player": ("Rhea", 0.0, 225.0, 300.0, "#3a5f9e"),
    "HollowConductor": ("HollowConductor", 0.0, 235.0, 300.0, "#3a2f6a"),
}


def _with_portrait(figure, sprites):
    if figure in STORY_VIEWS:
        character, cx, cy, radius, backdrop = STORY_VIEWS[figure]
        return sprites + [story.medallion_of(character, "%s.Portrait" % figure, cx, cy, radius, backdrop)]
    return sprites + [_portrait(figure, sprites, *PORTRAIT_VIEWS[figure])]


# ---------------------------------------------------------------- player

SKIN = "#f1d2b0"
TUNIC = "#3a5f9e"
TRIM = "#d9c27a"
HAIR = "#6b3226"
LEATHER = "#6a4430"
STEEL = "#c9d6ee"
TROUSERS = "#2b3160"


def _player_head(crimson):
    s = _part("Player", "CrimsonHead" if crimson else "Head", 0.9, 0.9)
    hair = "#ff3b45" if crimson else HAIR
    hair_dark = "#9a0f2a" if crimson else shade(HAIR, 0.35)
    if crimson:  # the crimson state burns around the head
        s.circle(-0.02, 0.02, 0.88, 0.88, radial(rgba("#ff5a3c", 0.55), rgba(CRIMSON, 0.3), rgba(CRIMSON, 0)),
                 outline=False, feather=0.05)
    # ponytail streaming back (to the left: the player faces right)
    s.poly([(-0.12, 0.14), (-0.3, 0.18), (-0.42, 0.06), (-0.44, -0.12), (-0.36, -0.02), (-0.3, -0.2),
            (-0.22, -0.05), (-0.1, 0.0)], linear(hair_dark, hair, angle=0))
    s.rounded(-0.2, 0.1, 0.08, 0.1, linear(GOLD_DEEP, GOLD), 0.03, rot=20)
    # back of the hair
    s.circle(-0.02, 0.06, 0.52, 0.5, linear(hair_dark, hair, angle=70))
    # neck and face
    s.rounded(0.03, -0.26, 0.14, 0.14, linear(shade(SKIN, 0.3), SKIN), 0.05)
    s.circle(0.05, -0.04, 0.44, 0.46, linear(shade(SKIN, 0.12), SKIN, tint(SKIN, 0.25), angle=80))
    s.circle(-0.13, -0.05, 0.1, 0.13, linear(shade(SKIN, 0.2), SKIN))  # ear
    # cheek blush and eyes (three-quarter view toward the right)
    s.circle(0.17, -0.12, 0.09, 0.05, rgba("#ff8c8c", 0.45), outline=False, feather=0.02)
    iris = "#ffd34a" if crimson else "#3b6fd6"
    for ex, w in ((0.08, 0.075), (0.2, 0.065)):
        s.circle(ex, -0.03, w, 0.11, "#ffffff", outline=(0.012, INK))
        s.circle(ex + 0.01, -0.04, w * 0.62, 0.075, linear(shade(iris, 0.4), iris, angle=90), outline=False)
        s.circle(ex + 0.012, -0.015, w * 0.3, 0.028, "#ffffff", outline=False)
        s.rounded(ex, 0.035, w * 1.2, 0.018, INK, 0.009, rot=-8, outline=False)  # brow
    if crimson:
        for ex in (0.09, 0.21):
            s.circle(ex, -0.04, 0.1, 0.1, radial(rgba("#fff2a0", 0.8), rgba("#ff4030", 0)), outline=False)
    s.rounded(0.15, -0.18, 0.07, 0.016, shade(SKIN, 0.55), 0.008, rot=-6, outline=False)  # mouth
    # bangs: spikes over the forehead
    s.poly([(-0.22, 0.05), (-0.16, 0.26), (0.02, 0.3), (0.22, 0.22), (0.3, 0.06), (0.24, 0.08), (0.2, 0.0),
            (0.14, 0.08), (0.06, -0.01), (0.02, 0.09), (-0.06, 0.02), (-0.1, 0.1)],
           linear(hair_dark, hair, tint(hair, 0.25), angle=80))
    # headband with tails
    s.poly([(-0.19, 0.09), (0.28, 0.13), (0.27, 0.18), (-0.18, 0.15)], linear(shade(CRIMSON, 0.3), CRIMSON))
    s.poly([(-0.18, 0.12), (-0.36, 0.2), (-0.42, 0.14), (-0.3, 0.08)], linear(shade(CRIMSON, 0.4), CRIMSON))
    s.poly([(-0.19, 0.1), (-0.34, 0.02), (-0.38, -0.04), (-0.22, 0.04)], shade(CRIMSON, 0.25))
    s.diamond(0.05, 0.145, 0.05, 0.06, linear(GOLD_DEEP, tint(GOLD, 0.5)), outline=(0.01, INK))
    # a soft highlight on the hair
    s.circle(-0.02, 0.2, 0.2, 0.06, rgba("#ffffff", 0.25), outline=False, feather=0.03, rot=10)
    return s


def _player_body():
    s = _part("Player", "Body", 1.0, 1.0)
    # cape trailing behind
    s.poly([(-0.14, 0.38), (0.08, 0.36), (-0.1, 0.0), (-0.3, -0.4), (-0.46, -0.46), (-0.4, -0.2),
            (-0.3, 0.1)], linear(CRIMSON_DEEP, CRIMSON, tint(CRIMSON, 0.15), angle=60))
    s.poly([(-0.3, -0.4), (-0.46, -0.46), (-0.4, -0.2), (-0.34, -0.3)], shade(CRIMSON_DEEP, 0.3),
           outline=False)
    # skirt of the tunic
    s.poly([(-0.25, -0.12), (0.25, -0.12), (0.32, -0.4), (0.1, -0.44), (0.0, -0.38), (-0.12, -0.44),
            (-0.31, -0.4)], linear(shade(TUNIC, 0.45), shade(TUNIC, 0.1), angle=90))
    s.poly([(-0.31, -0.4), (-0.12, -0.44), (0.0, -0.38), (0.1, -0.44), (0.32, -0.4), (0.31, -0.36),
            (0.1, -0.4), (0.0, -0.34), (-0.12, -0.4), (-0.3, -0.36)], linear(GOLD_DEEP, TRIM), outline=False)
    # torso
    s.rounded(0.0, 0.06, 0.5, 0.56, _lit(TUNIC), 0.16)
    s.rounded(0.1, 0.02, 0.16, 0.4, rgba(shade(TUNIC, 0.5), 0.45), 0.08, outline=False, feather=0.04)
    s.rounded(-0.08, 0.16, 0.14, 0.24, rgba("#ffffff", 0.16), 0.07, outline=False, feather=0.03)
    # gold chest trim (a V from the collar)
    s.poly([(-0.16, 0.3), (-0.11, 0.32), (0.02, 0.06), (0.15, 0.32), (0.2, 0.3), (0.02, -0.02)],
           linear(GOLD_DEEP, TRIM, tint(TRIM, 0.4)))
    # belt and buckle
    s.rounded(0.0, -0.13, 0.54, 0.09, linear(shade(LEATHER, 0.4), LEATHER), 0.03)
    s.rounded(0.04, -0.13, 0.1, 0.1, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)), 0.025)
    s.rounded(0.04, -0.13, 0.04, 0.04, shade(LEATHER, 0.3), 0.01, outline=False)
    # scarf around the neck, its end flying back
    s.poly([(-0.12, 0.35), (-0.34, 0.42), (-0.46, 0.3), (-0.34, 0.3), (-0.16, 0.28)],
           linear(shade(CRIMSON, 0.35), CRIMSON, angle=0))
    s.rounded(0.0, 0.34, 0.38, 0.13, linear(shade(CRIMSON, 0.3), CRIMSON, tint(CRIMSON, 0.2)), 0.06)
    return s


def _player_arm(front):
    s = _part("Player", "ArmFront" if front else "ArmBack", 0.34, 0.7)
    k = 0.0 if front else 0.22  # the far arm sits in shadow
    sleeve, glove, skin, steel = (shade(c, k) for c in (TUNIC, LEATHER, SKIN, STEEL))
    tilt = 12 if front else -8
    s.rounded(0.0, 0.12, 0.17, 0.36, _lit(sleeve), 0.08, rot=tilt)
    bx, by = _along(0.0, 0.12, tilt - 90, 0.2)
    s.rounded(bx, by - 0.02, 0.16, 0.24, linear(shade(glove, 0.35), glove), 0.06, rot=tilt)
    s.rounded(bx, by + 0.08, 0.19, 0.06, linear(GOLD_DEEP, TRIM), 0.02, rot=tilt)
    hx, hy = _along(bx, by - 0.02, tilt - 90, 0.15)
    s.circle(hx, hy, 0.14, 0.13, linear(shade(skin, 0.25), skin))
    # pauldron
    s.circle(0.0, 0.25, 0.26, 0.2, linear(shade(steel, 0.45), steel, tint(steel, 0.5), angle=80))
    s.rounded(0.0, 0.2, 0.25, 0.04, linear(GOLD_DEEP, TRIM), 0.02, outline=False)
    s.circle(-0.04, 0.29, 0.08, 0.04, rgba("#ffffff", 0.5), outline=False, feather=0.01)
    return s


def _player_leg(front):
    s = _part("Player", "LegFront" if front else "LegBack", 0.36, 0.74)
    k = 0.0 if front else 0.22
    cloth, boot = shade(TROUSERS, k), shade(LEATHER, k)
    s.rounded(0.0, 0.12, 0.18, 0.44, _lit(cloth, 0.25), 0.08)
    # boot with a gold cuff, toe forward
    s.poly([(-0.09, 0.02), (0.08, 0.02), (0.09, -0.26), (0.17, -0.3), (0.17, -0.35), (-0.1, -0.35)],
           linear(shade(boot, 0.45), boot, tint(boot, 0.15), angle=90))
    s.rounded(0.0, 0.02, 0.21, 0.07, linear(GOLD_DEEP, TRIM), 0.02)
    s.rounded(0.03, -0.34, 0.27, 0.03, shade(boot, 0.6), 0.01, outline=False)
    return s


def _player_weapon():
    s = _part("Player", "Weapon", 1.6, 1.6)
    a = 62.0  # the blade's direction, counter-clockwise from +x
    rot = a - 90

    def at(d):
        return _along(0.0, 0.0, a, d)

    x, y = at(-0.15)
    s.circle(x, y, 0.09, 0.09, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)))  # pommel
    x, y = at(-0.04)
    s.rounded(x, y, 0.07, 0.2, linear(shade(LEATHER, 0.5), LEATHER), 0.03, rot=rot)  # grip
    # blade: steel with a bright edge and a fuller
    x, y = at(0.47)
    s.rect(x, y, 0.13, 0.7, linear("#7f93bd", STEEL, "#f4f8ff", angle=0), rot=rot)
    x, y = at(0.46)
    s.rect(x, y, 0.03, 0.6, rgba("#ffffff", 0.75), rot=rot, outline=False)
    x, y = at(0.87)
    s.triangle(x, y, 0.13, 0.1, linear("#7f93bd", "#f4f8ff", angle=0), rot=rot)
    # crossguard with a crimson gem
    x, y = at(0.1)
    s.rounded(x, y, 0.34, 0.07, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)), 0.03, rot=rot)
    s.diamond(x, y, 0.08, 0.1, linear(CRIMSON_DEEP, CRIMSON, "#ff9a9a"), rot=rot, outline=(0.01, INK))
    # a glint near the tip
    x, y = at(0.74)
    s.star(x, y, 0.12, 0.12, rgba("#ffffff", 0.85), points=4, inner=0.2, outline=False)
    return s


def player():
    head = _player_head(False)
    sprites = [_shadow("Player", 1.3, 0.3), _player_arm(False), _player_leg(False), _player_leg(True),
               _player_body(), head, _player_head(True), _player_weapon(), _player_arm(True)]
    return _with_portrait("Player", sprites)


# ---------------------------------------------------------------- enemies (they face left)

def _eye(s, x, y, w, h, colour, pupil=True, slit=False):
    """A glowing enemy eye."""
    s.circle(x, y, w * 2.2, h * 2.0, radial(rgba(colour, 0.5), rgba(colour, 0.0)), outline=False)
    s.circle(x, y, w, h, radial("#ffffff", colour, at=[0.1, 1.0]), outline=(LINE * 0.6, INK))
    if pupil:
        if slit:
            s.rounded(x - w * 0.1, y, w * 0.22, h * 0.8, INK, w * 0.1, outline=False)
        else:
            s.circle(x - w * 0.18, y - h * 0.05, w * 0.42, h * 0.5, INK, outline=False)
        s.circle(x - w * 0.3, y + h * 0.2, w * 0.22, h * 0.22, "#ffffff", outline=False)


# Ember Imp: a small hovering fire devil
IMP = "#e8542b"
IMP_BELLY = "#ffb547"
IMP_EYES = "#fff3b0"
HORN = "#3b2430"


def _imp_head_layers(s):
    # horns
    s.poly([(-0.2, 0.3), (-0.32, 0.52), (-0.2, 0.62), (-0.24, 0.48), (-0.1, 0.34)], linear(HORN, "#7a5060"))
    s.poly([(0.14, 0.32), (0.22, 0.56), (0.34, 0.6), (0.28, 0.46), (0.26, 0.3)], linear(HORN, "#7a5060"))
    # ears
    s.poly([(-0.36, 0.16), (-0.56, 0.3), (-0.4, 0.04)], linear(shade(IMP, 0.3), IMP))
    s.poly([(0.36, 0.16), (0.56, 0.32), (0.42, 0.04)], linear(shade(IMP, 0.4), shade(IMP, 0.1)))
    # round body-head
    s.circle(0.0, 0.0, 0.86, 0.84, radial(tint(IMP, 0.3), IMP, shade(IMP, 0.35), at=[0, 0.55, 1]))
    s.circle(-0.04, -0.16, 0.5, 0.4, linear(shade(IMP_BELLY, 0.15), IMP_BELLY, tint(IMP_BELLY, 0.4)),
             outline=False)
    s.circle(-0.14, 0.22, 0.22, 0.12, rgba("#ffffff", 0.3), outline=False, feather=0.03, rot=20)
    # eyes and a fanged grin
    _eye(s, -0.2, 0.06, 0.17, 0.2, "#ffd23a", slit=True)
    _eye(s, 0.08, 0.07, 0.15, 0.19, "#ffd23a", slit=True)
    s.poly([(-0.3, -0.12), (0.06, -0.14), (-0.02, -0.26), (-0.2, -0.27)], linear("#5a0f1a", "#2a0612"))
    s.triangle(-0.22, -0.16, 0.05, 0.07, "#ffffff", rot=180, outline=(LINE * 0.5, INK))
    s.triangle(-0.05, -0.17, 0.05, 0.07, "#ffffff", rot=180, outline=(LINE * 0.5, INK))


def ember_imp():
    f = "EmberImp"
    wings = _part(f, "Wings", 1.7, 1.0)
    for flip, k in ((1, 0.15), (-1, 0.35)):
        c = shade("#b3263a", k)
        pts = [(0.0, 0.05), (0.3, 0.38), (0.58, 0.44), (0.8, 0.3), (0.7, 0.1), (0.6, 0.14), (0.55, -0.06),
               (0.44, 0.0), (0.36, -0.2), (0.24, -0.08), (0.08, -0.18)]
        wings.poly([(x * flip + 0.0, y) for x, y in pts], linear(shade(c, 0.45), c, tint(c, 0.2), angle=90))
        for t in (0.35, 0.58):
            wings.rounded(flip * t, 0.14, 0.03, 0.5, shade(c, 0.5), 0.015, rot=-flip * (25 + t * 30),
                          outline=False)
    tail = _part(f, "Tail", 0.7, 0.7)
    pts = arc_points(0.0, 0.0, 0.25, 0.22, 200, 340, 8)
    for i in range(len(pts) - 1):
        (x0, y0), (x1, y1) = pts[i], pts[i + 1]
        tail.rounded((x0 + x1) / 2, (y0 + y1) / 2, 0.1, 0.09, linear(shade(IMP, 0.35), IMP), 0.04,
                     rot=math.degrees(math.atan2(y1 - y0, x1 - x0)), outline=False)
    tail.poly([(0.2, -0.12), (0.34, 0.12), (0.22, 0.08), (0.12, 0.16), (0.16, -0.02)],
              linear(HORN, "#7a5060"))
    body = _part(f, "Body", 1.1, 1.1)
    _imp_head_layers(body)
    # little legs tucked under
    body.rounded(-0.16, -0.42, 0.14, 0.16, linear(shade(IMP, 0.4), IMP), 0.06)
    body.rounded(0.14, -0.42, 0.14, 0.16, linear(shade(IMP, 0.5), shade(IMP, 0.15)), 0.06)
    claw = _part(f, "Claw", 0.4, 0.4)
    claw.circle(0.04, 0.0, 0.22, 0.2, linear(shade(IMP, 0.3), IMP, tint(IMP, 0.2)))
    for i, a in enumerate((150, 180, 210)):
        x, y = _along(0.0, 0.0, a, 0.13)
        claw.triangle(x, y, 0.06, 0.1, linear(HORN, "#8a6070"), rot=a - 90)
    flame = _part(f, "Flame", 0.8, 0.9, blend="add")
    flame.glow(0, -0.1, 0.8, 0.8, "#ff6a1a", 0.55)
    for x, y, w, h, c in ((0.0, 0.0, 0.4, 0.75, "#ff5a1a"), (-0.12, -0.08, 0.24, 0.46, "#ff8a2a"),
                          (0.12, -0.06, 0.22, 0.5, "#ff8a2a"), (0.0, -0.12, 0.22, 0.44, "#ffd56a"),
                          (0.0, -0.18, 0.1, 0.22, "#fff6d0")):
        flame.poly([(x, y + h / 2), (x + w / 2, y - h * 0.1), (x + w * 0.3, y - h / 2), (x - w * 0.3, y - h / 2),
                    (x - w / 2, y - h * 0.1)], radial(rgba(c, 0.95), rgba(c, 0.5), at=[0.3, 1.0]), feather=0.02)
    return _with_portrait(f, [_shadow(f, 1.1, 0.26), wings, tail, body, claw, flame])


# Thorn Witch: a forest witch with a thorned staff
ROBE = "#3f8f4a"
LEAF = "#a3d36b"
WITCH_SKIN = "#c9e6b0"
WITCH_HAIR = "#2a1f3a"
WOOD = "#6b4a2e"


def _witch_head_layers(s):
    s.poly([(-0.3, 0.2), (0.3, 0.2), (0.34, -0.3), (0.1, -0.16), (-0.12, -0.36), (-0.34, -0.2)],
           linear(shade(WITCH_HAIR, 0.3), WITCH_HAIR, tint(WITCH_HAIR, 0.2)))
    s.circle(0.0, 0.0, 0.46, 0.5, linear(shade(WITCH_SKIN, 0.25), WITCH_SKIN, tint(WITCH_SKIN, 0.3)))
    s.poly([(-0.26, 0.16), (0.26, 0.16), (0.2, 0.02), (0.08, 0.1), (-0.02, 0.0), (-0.14, 0.1), (-0.24, 0.0)],
           linear(WITCH_HAIR, tint(WITCH_HAIR, 0.25)))
    _eye(s, -0.12, -0.02, 0.1, 0.08, "#f7e26b", slit=True)
    _eye(s, 0.08, -0.02, 0.09, 0.08, "#f7e26b", slit=True)
    s.poly([(-0.1, -0.17), (0.06, -0.16), (-0.02, -0.2)], "#5a1a3a", outline=(LINE * 0.5, INK))
    s.circle(-0.16, -0.1, 0.08, 0.04, rgba("#7a4a8a", 0.5), outline=False, feather=0.02)


def _witch_hat_layers(s):
    s.circle(0.0, -0.3, 1.0, 0.22, linear(shade(ROBE, 0.55), shade(ROBE, 0.25), angle=90))
    s.poly([(-0.3, -0.28), (0.32, -0.28), (0.18, 0.04), (0.24, 0.22), (0.44, 0.34), (0.12, 0.3), (0.0, 0.12),
            (-0.14, -0.02)], linear(shade(ROBE, 0.5), ROBE, tint(ROBE, 0.12), angle=70))
    s.poly([(-0.28, -0.28), (0.3, -0.28), (0.26, -0.18), (-0.24, -0.18)], linear(WOOD, tint(WOOD, 0.3)),
           outline=False)
    for x in (-0.2, -0.04, 0.12, 0.24):
        s.triangle(x, -0.16, 0.05, 0.06, "#d7e8b0", outline=(LINE * 0.5, INK))
    s.circle(0.2, -0.22, 0.14, 0.14, radial("#ffe0f0", "#e85a9a"), outline=(LINE * 0.7, INK))
    s.circle(0.2, -0.22, 0.05, 0.05, "#ffd34a", outline=False)


def thorn_witch():
    f = "ThornWitch"
    staff = _part(f, "Staff", 0.5, 2.3)
    staff.rounded(0.0, -0.05, 0.09, 2.1, linear(shade(WOOD, 0.5), WOOD, tint(WOOD, 0.25), angle=0), 0.04)
    for y, side in ((0.5, 1), (0.1, -1), (-0.35, 1), (-0.7, -1)):
        staff.triangle(side * 0.07, y, 0.08, 0.12, "#d7e8b0", rot=-side * 70)
    staff.poly([(0.0, 0.98), (-0.2, 1.12), (-0.16, 0.9), (0.0, 0.86), (0.16, 0.9), (0.2, 1.12)],
               linear(shade(WOOD, 0.4), WOOD))
    robe = _part(f, "Robe", 1.3, 1.5)
    robe.poly([(-0.2, 0.62), (0.2, 0.62), (0.44, -0.3), (0.62, -0.72), (0.3, -0.64), (0.1, -0.74),
               (-0.12, -0.64), (-0.34, -0.74), (-0.62, -0.7), (-0.42, -0.3)],
              linear(shade(ROBE, 0.55), ROBE, tint(ROBE, 0.15), angle=90))
    robe.poly([(-0.62, -0.7), (-0.34, -0.74), (-0.12, -0.64), (0.1, -0.74), (0.3, -0.64), (0.62, -0.72),
               (0.56, -0.6), (0.3, -0.54), (0.1, -0.64), (-0.12, -0.54), (-0.34, -0.64), (-0.56, -0.6)],
              linear(shade(LEAF, 0.3), LEAF), outline=False)
    for x, y, r in ((-0.3, -0.45, 30), (0.0, -0.5, -20), (0.3, -0.42, 40), (-0.1, -0.2, 10), (0.2, 0.0, -30)):
        robe.poly([(x, y + 0.09), (x + 0.05, y), (x, y - 0.09), (x - 0.05, y)], linear(shade(LEAF, 0.3), LEAF),
                  rot=r)
    robe.rounded(0.0, 0.1, 0.5, 0.08, linear(WOOD, tint(WOOD, 0.3)), 0.03)
    robe.poly([(-0.22, 0.62), (0.22, 0.62), (0.16, 0.48), (0.0, 0.4), (-0.16, 0.48)],
              linear(shade(LEAF, 0.2), LEAF, tint(LEAF, 0.3)))
    robe.rounded(-0.1, 0.3, 0.12, 0.4, rgba("#ffffff", 0.1), 0.06, outline=False, feather=0.04)
    head = _part(f, "Head", 0.8, 0.8)
    _witch_head_layers(head)
    hat = _part(f, "Hat", 1.1, 1.0)
    _witch_hat_layers(hat)
    hand = _part(f, "Hand", 0.3, 0.3)
    hand.circle(0.0, 0.0, 0.2, 0.2, linear(shade(WITCH_SKIN, 0.3), WITCH_SKIN))
    hand.rounded(0.0, -0.02, 0.24, 0.07, linear(shade(ROBE, 0.4), ROBE), 0.03, rot=10)
    orb = _part(f, "Orb", 0.7, 0.7, blend="add")
    orb.glow(0, 0, 0.7, 0.7, "#6fff7a", 0.6)
    orb.circle(0, 0, 0.26, 0.26, radial("#f4ffd8", "#9af26a", rgba("#3fbf4a", 0.6), at=[0.0, 0.5, 1.0]))
    orb.star(0, 0, 0.5, 0.5, rgba("#e8ffc0", 0.35), points=4, inner=0.15)
    return _with_portrait(f, [_shadow(f, 1.3, 0.3), staff, robe, head, hat, hand, orb])


# Frost Sentinel: a knight of living ice with a tower shield and a spear
ICE = "#8fc9e8"
ICE_TRIM = "#e6f6ff"
ICE_DEEP = "#2b5d8a"
ARMOUR = "#5d7fb0"


def _ice_paint(c=ICE):
    return linear(shade(c, 0.45), c, tint(c, 0.55), angle=75)


def _sentinel_head_layers(s):
    # crystal crest
    for x, h, r in ((-0.12, 0.34, 18), (0.02, 0.46, 0), (0.16, 0.3, -20)):
        s.diamond(x, 0.36, 0.14, h, _ice_paint(ICE_TRIM), rot=r)
    s.rounded(0.0, 0.0, 0.56, 0.62, linear(shade(ARMOUR, 0.45), ARMOUR, tint(ARMOUR, 0.35), angle=80), 0.22)
    s.rounded(0.02, 0.18, 0.5, 0.1, linear(shade(ICE, 0.2), ICE_TRIM), 0.04)
    # visor slit with cold eyes
    s.rounded(-0.04, -0.02, 0.42, 0.14, linear(NIGHT_VISOR, "#1a2540"), 0.05)
    _eye(s, -0.14, -0.02, 0.08, 0.05, "#7fe8ff", pupil=False)
    _eye(s, 0.04, -0.02, 0.07, 0.05, "#7fe8ff", pupil=False)
    s.rounded(-0.04, -0.2, 0.08, 0.16, linear(shade(ARMOUR, 0.3), tint(ARMOUR, 0.2)), 0.03)
    s.circle(-0.12, 0.12, 0.14, 0.06, rgba("#ffffff", 0.35), outline=False, feather=0.02)


NIGHT_VISOR = "#0b0d22"


def frost_sentinel():
    f = "FrostSentinel"
    spear = _part(f, "Spear", 0.5, 2.8)
    spear.rounded(0.0, -0.15, 0.07, 2.4, linear(shade(ICE_DEEP, 0.3), ARMOUR, tint(ARMOUR, 0.3), angle=0), 0.03)
    spear.poly([(0.0, 1.38), (0.12, 1.0), (0.05, 0.92), (-0.05, 0.92), (-0.12, 1.0)], _ice_paint(ICE_TRIM))
    spear.poly([(-0.14, 0.94), (0.14, 0.94), (0.2, 0.86), (-0.2, 0.86)], linear(shade(ICE, 0.3), ICE))
    spear.rounded(0.0, 0.5, 0.11, 0.08, linear(shade(ICE, 0.3), ICE_TRIM), 0.03)
    legs = _part(f, "Legs", 0.9, 0.8)
    for x, k in ((0.18, 0.25), (-0.16, 0.0)):
        c = shade(ARMOUR, k)
        legs.rounded(x, 0.1, 0.26, 0.5, linear(shade(c, 0.4), c, tint(c, 0.2)), 0.08)
        legs.rounded(x, 0.02, 0.28, 0.12, _ice_paint(shade(ICE, k)), 0.05)
        legs.poly([(x - 0.2, -0.38), (x + 0.14, -0.38), (x + 0.14, -0.18), (x - 0.06, -0.16)],
                  linear(shade(c, 0.45), c))
    body = _part(f, "Body", 1.3, 1.2)
    # cape of frost behind the armour
    body.poly([(-0.3, 0.4), (0.34, 0.4), (0.5, -0.5), (0.2, -0.42), (0.0, -0.55), (-0.2, -0.42), (-0.46, -0.5)],
              linear(shade(ICE_DEEP, 0.5), ICE_DEEP, angle=90))
    body.rounded(0.0, 0.02, 0.72, 0.8, linear(shade(ARMOUR, 0.5), ARMOUR, tint(ARMOUR, 0.3), angle=80), 0.22)
    body.poly([(-0.28, 0.3), (0.28, 0.3), (0.2, -0.1), (0.0, -0.26), (-0.2, -0.1)], _ice_paint())
    body.poly([(-0.2, 0.26), (-0.06, 0.26), (-0.14, 0.0)], rgba("#ffffff", 0.45), outline=False)
    body.rounded(0.0, -0.3, 0.66, 0.1, linear(shade(ICE_DEEP, 0.2), ICE_DEEP), 0.04)
    body.diamond(0.0, -0.3, 0.12, 0.14, radial("#ffffff", "#7fe8ff"))
    # shoulder crystals
    for x, k in ((-0.38, 0.0), (0.38, 0.25)):
        body.circle(x, 0.3, 0.34, 0.28, linear(shade(ARMOUR, 0.45 + k), shade(ARMOUR, k), tint(ARMOUR, 0.3)))
        for dx, h, r in ((-0.08, 0.26, 25), (0.04, 0.34, 0), (0.14, 0.22, -25)):
            body.diamond(x + dx, 0.48, 0.1, h, _ice_paint(shade(ICE_TRIM, k)), rot=r)
    head = _part(f, "Head", 0.8, 0.85)
    _sentinel_head_layers(head)
    shield = _part(f, "Shield", 0.9, 1.2)
    shield.poly([(-0.38, 0.5), (0.38, 0.5), (0.4, 0.0), (0.0, -0.56), (-0.4, 0.0)],
                linear(shade(ARMOUR, 0.4), ARMOUR, tint(ARMOUR, 0.3), angle=70))
    shield.poly([(-0.3, 0.42), (0.3, 0.42), (0.32, 0.0), (0.0, -0.44), (-0.32, 0.0)], _ice_paint())
    shield.poly([(-0.26, 0.38), (-0.04, 0.38), (-0.24, 0.0)], rgba("#ffffff", 0.4), outline=False)
    shield.star(0.0, 0.02, 0.36, 0.36, linear(ICE_DEEP, "#7fe8ff"), points=6, inner=0.35)
    shield.circle(0.0, 0.02, 0.1, 0.1, radial("#ffffff", "#7fe8ff"), outline=(LINE * 0.6, INK))
    return _with_portrait(f, [_shadow(f, 1.5, 0.32), spear, legs, body, head, shield])


# Storm Golem: boulders bound by lightning
STONE = "#6b6f8a"
BOLT = "#f2e85a"
GOLEM_EYES = "#7ff3ff"


def _rock(s, x, y, w, h, k=0.0, rot=0.0):
    c = shade(STONE, k)
    s.poly([(x - w * 0.5, y - h * 0.2), (x - w * 0.3, y + h * 0.5), (x + w * 0.25, y + h * 0.48),
            (x + w * 0.5, y + h * 0.1), (x + w * 0.4, y - h * 0.5), (x - w * 0.3, y - h * 0.48)],
           linear(shade(c, 0.45), c, tint(c, 0.25), angle=80), rot=rot)
    s.poly([(x - w * 0.28, y + h * 0.4), (x + w * 0.18, y + h * 0.38), (x - w * 0.1, y + h * 0.15)],
           rgba("#ffffff", 0.14), outline=False, rot=rot)


def _crack(s, points, width=0.03):
    for i in range(len(points) - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        length = math.hypot(x1 - x0, y1 - y0)
        angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
        s.rounded((x0 + x1) / 2, (y0 + y1) / 2, length + width, width * 2.6, rgba(BOLT, 0.35), width * 1.3,
                  rot=angle, outline=False, feather=0.01)
        s.rounded((x0 + x1) / 2, (y0 + y1) / 2, length + width, width, "#fffbd0", width * 0.5, rot=angle,
                  outline=False)


def _golem_head_layers(s):
    _rock(s, 0.0, 0.0, 0.62, 0.5)
    s.rounded(-0.06, -0.02, 0.4, 0.1, "#1a1c30", 0.04, outline=False)
    _eye(s, -0.16, -0.02, 0.08, 0.06, GOLEM_EYES, pupil=False)
    _eye(s, 0.04, -0.02, 0.07, 0.06, GOLEM_EYES, pupil=False)
    _crack(s, [(0.1, 0.22), (0.16, 0.1), (0.12, 0.04)], 0.02)


def storm_golem():
    f = "StormGolem"
    arms = []
    for name, k, flip in (("ArmBack", 0.3, -1), ("ArmFront", 0.0, 1)):
        a = _part(f, name, 0.7, 1.2)
        _rock(a, 0.0, 0.32, 0.42, 0.46, k)
        _rock(a, 0.0, -0.06, 0.36, 0.4, k + 0.05)
        _rock(a, 0.0, -0.4, 0.6, 0.42, k)
        _crack(a, [(-0.1, 0.4), (0.04, 0.24), (-0.02, 0.1)])
        _crack(a, [(-0.2, -0.34), (-0.04, -0.44), (0.12, -0.32)])
        a.ring(0.0, 0.12, 0.56, 0.18, rgba(BOLT, 0.8), 0.03, outline=False)
        arms.append(a)
    legs = _part(f, "Legs", 1.2, 0.7)
    _rock(legs, 0.26, 0.0, 0.44, 0.64, 0.3)
    _rock(legs, -0.26, 0.0, 0.46, 0.66, 0.05)
    body = _part(f, "Body", 1.6, 1.4)
    _rock(body, 0.0, 0.02, 1.3, 1.2, 0.0)
    _rock(body, -0.42, 0.4, 0.5, 0.42, 0.08, rot=10)
    _rock(body, 0.44, 0.42, 0.5, 0.4, 0.2, rot=-10)
    body.circle(0.0, 0.0, 0.5, 0.5, radial("#2a2c4a", "#15162a"), outline=(LINE, INK))
    _crack(body, [(-0.5, -0.3), (-0.3, -0.2), (-0.24, 0.0)])
    _crack(body, [(0.24, -0.44), (0.3, -0.2), (0.5, -0.12)])
    _crack(body, [(0.1, 0.52), (0.16, 0.3), (0.08, 0.22)])
    core = _part(f, "Core", 0.7, 0.7, blend="add")
    core.glow(0, 0, 0.7, 0.7, "#ffd84a", 0.65)
    core.star(0, 0, 0.44, 0.44, radial("#ffffff", rgba(BOLT, 0.8), at=[0.1, 1.0]), points=8, inner=0.4)
    core.circle(0, 0, 0.2, 0.2, radial("#ffffff", "#fff3a0"))
    head = _part(f, "Head", 0.8, 0.7)
    _golem_head_layers(head)
    return _with_portrait(f, [_shadow(f, 1.8, 0.36), arms[0], legs, body, core, head, arms[1]])


# Shade Wraith: a hooded shadow with a ragged cloak
CLOAK = "#2a2140"
WRAITH_TRIM = "#7b5bd6"
WRAITH_EYES = "#ff5b8a"


def _wraith_hood_layers(s):
    s.poly([(0.0, 0.44), (0.3, 0.28), (0.38, -0.1), (0.3, -0.4), (-0.32, -0.4), (-0.4, -0.06), (-0.28, 0.24)],
           linear(shade(CLOAK, 0.4), CLOAK, tint(CLOAK, 0.2), angle=70))
    s.circle(-0.04, -0.08, 0.5, 0.5, radial("#000000", "#0b0816", rgba(CLOAK, 1.0), at=[0, 0.6, 1.0]),
             outline=False)
    _eye(s, -0.14, -0.06, 0.1, 0.06, WRAITH_EYES, pupil=False)
    _eye(s, 0.06, -0.06, 0.09, 0.06, WRAITH_EYES, pupil=False)
    s.poly([(0.0, 0.44), (0.3, 0.28), (0.36, 0.0), (0.24, 0.2)], rgba(WRAITH_TRIM, 0.5), outline=False)


def shade_wraith():
    f = "ShadeWraith"
    aura = _part(f, "Aura", 2.0, 2.4, blend="add")
    aura.glow(0, 0.1, 1.9, 2.3, "#6a3fd0", 0.45)
    for x, y, s_ in ((-0.5, 0.4, 0.5), (0.55, -0.1, 0.4), (-0.3, -0.6, 0.35), (0.4, 0.7, 0.3)):
        aura.glow(x, y, s_, s_, "#b08cff", 0.35)
    cloak = _part(f, "Cloak", 1.4, 1.8)
    pts = [(-0.3, 0.76), (0.3, 0.76), (0.46, 0.2), (0.6, -0.5), (0.5, -0.86), (0.34, -0.62), (0.22, -0.88),
           (0.06, -0.6), (-0.1, -0.9), (-0.24, -0.62), (-0.4, -0.86), (-0.52, -0.56), (-0.62, -0.2), (-0.46, 0.3)]
    cloak.poly(pts, linear(rgba(CLOAK, 0.2), shade(CLOAK, 0.2), CLOAK, tint(CLOAK, 0.15), angle=90,
                           at=[0.0, 0.25, 0.6, 1.0]))
    cloak.poly([(-0.1, 0.7), (0.1, 0.7), (0.06, -0.5), (-0.04, -0.56)], rgba("#000000", 0.35), outline=False,
               feather=0.03)
    for x0, x1 in ((-0.36, -0.2), (0.2, 0.34)):
        cloak.poly([(x0, 0.6), (x0 + 0.05, 0.6), (x1 + 0.04, -0.6), (x1, -0.6)], rgba(WRAITH_TRIM, 0.35),
                   outline=False)
    cloak.rounded(0.0, 0.62, 0.66, 0.12, linear(shade(WRAITH_TRIM, 0.4), WRAITH_TRIM), 0.05)
    cloak.diamond(0.0, 0.62, 0.14, 0.16, radial("#ffd0e0", WRAITH_EYES))
    hood = _part(f, "Hood", 0.9, 0.9)
    _wraith_hood_layers(hood)
    claws = _part(f, "Claws", 0.6, 0.6)
    claws.circle(0.04, 0.0, 0.22, 0.22, linear(shade(CLOAK, 0.3), tint(CLOAK, 0.15)))
    for a in (140, 170, 200, 230):
        x, y = _along(0.02, 0.0, a, 0.18)
        claws.triangle(x, y, 0.06, 0.22, linear("#3a2a5a", "#d8c8ff"), rot=a - 90)
    return _with_portrait(f, [_shadow(f, 1.2, 0.26), aura, cloak, hood, claws])


# Tide Serpent: a sea serpent rising from its own coils
SCALES = "#2f8fb0"
SERPENT_BELLY = "#bdeedc"
CORAL = "#ff7f6a"
FOAM = "#e8fbff"


def _serpent_head_layers(s):
    # crest fins fanning back from the brow
    for x, y, h, r in ((0.12, 0.3, 0.42, -35), (0.26, 0.26, 0.36, -55), (0.36, 0.16, 0.28, -75)):
        s.poly([(x - 0.06, y - h * 0.4), (x, y + h * 0.6), (x + 0.08, y - h * 0.3)],
               linear(shade(CORAL, 0.45), CORAL, tint(CORAL, 0.35), angle=90), rot=r * 0.3)
    # skull and snout, facing left
    s.poly([(-0.52, -0.04), (-0.44, 0.08), (-0.2, 0.16), (0.04, 0.24), (0.3, 0.2), (0.44, 0.02), (0.36, -0.16),
            (0.1, -0.2), (-0.3, -0.16), (-0.5, -0.12)],
           linear(shade(SCALES, 0.45), SCALES, tint(SCALES, 0.3), angle=80))
    # pale jaw
    s.poly([(-0.5, -0.1), (-0.3, -0.14), (0.1, -0.18), (0.3, -0.14), (0.2, -0.26), (-0.1, -0.28), (-0.4, -0.2)],
           linear(shade(SERPENT_BELLY, 0.3), SERPENT_BELLY))
    # fangs along the mouth line
    for x in (-0.42, -0.3, -0.18):
        s.triangle(x, -0.15, 0.05, 0.08, "#ffffff", rot=180, outline=(LINE * 0.5, INK))
    s.rounded(-0.16, -0.12, 0.62, 0.02, shade(SCALES, 0.7), 0.01, rot=-4, outline=False)
    # scale rows on the skull and a sheen
    for x, y in ((0.02, 0.06), (0.14, 0.1), (0.24, 0.02), (0.1, -0.04)):
        s.circle(x, y, 0.1, 0.07, rgba(shade(SCALES, 0.5), 0.6), outline=False)
    s.circle(-0.18, 0.12, 0.26, 0.05, rgba("#ffffff", 0.3), outline=False, feather=0.02, rot=10)
    _eye(s, -0.14, 0.06, 0.13, 0.1, "#ffe36a", slit=True)
    # barbel trailing from the snout
    s.rounded(-0.44, -0.2, 0.04, 0.2, linear(shade(CORAL, 0.3), CORAL), 0.02, rot=-20)


def _serpent_segment(s, points, width0, width1, belly_side):
    """A thick curve of scaled body through the points, tapering from width0 to width1."""
    left, right = [], []
    n = len(points)
    for i, (x, y) in enumerate(points):
        (xa, ya), (xb, yb) = points[max(i - 1, 0)], points[min(i + 1, n - 1)]
        dx, dy = xb - xa, yb - ya
        length = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / length, dx / length
        w = (width0 + (width1 - width0) * i / (n - 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    s.poly(left + right[::-1], linear(shade(SCALES, 0.5), SCALES, tint(SCALES, 0.2), angle=0))
    belly = left if belly_side > 0 else right
    inner = [((bx * 2 + px) / 3, (by * 2 + py) / 3) for (bx, by), (px, py) in zip(belly, points)]
    s.poly(belly + inner[::-1], linear(shade(SERPENT_BELLY, 0.35), SERPENT_BELLY), outline=False)
    for i in range(1, n - 1, 2):
        x, y = points[i]
        s.circle(x, y, 0.09, 0.06, rgba(shade(SCALES, 0.55), 0.55), outline=False)


def tide_serpent():
    f = "TideSerpent"
    neck = _part(f, "Neck", 0.9, 1.6)
    curve = [(0.12 * math.sin(math.pi * 1.3 * t) + 0.04, -0.76 + 1.42 * t) for t in [i / 10 for i in range(11)]]
    _serpent_segment(neck, curve, 0.58, 0.38, -1)
    for i, (x, y) in enumerate(curve[2:9]):  # dorsal spines along the back
        neck.triangle(x + 0.25, y, 0.09, 0.15, linear(shade(CORAL, 0.4), CORAL), rot=-80 + i * 4)
    neck.rounded(-0.04, 0.1, 0.06, 0.9, rgba("#ffffff", 0.16), 0.03, outline=False, feather=0.03)
    coils = _part(f, "Coils", 1.9, 1.0)
    for cx, cy, r, k in ((-0.52, -0.2, 0.32, 0.1), (0.56, -0.24, 0.26, 0.25)):
        arc = arc_points(cx, cy, r, r * 1.05, 175, 5, 10)
        _serpent_segment(coils, arc, 0.32, 0.28, 1)
    # the sea the serpent rises from: a band of water with foam on its rim
    coils.circle(0.0, -0.36, 1.9, 0.3, linear(shade("#1a4fb0", 0.3), "#3fa0ff", tint("#3fa0ff", 0.3), angle=90))
    for x, w in ((-0.7, 0.34), (-0.3, 0.26), (0.12, 0.38), (0.56, 0.3), (0.82, 0.16)):
        coils.circle(x, -0.24, w, 0.08, linear(tint(FOAM, 0.0), "#ffffff"), outline=(LINE * 0.6, INK))
    coils.circle(-0.2, -0.4, 0.9, 0.05, rgba("#ffffff", 0.3), outline=False, feather=0.02)
    head = _part(f, "Head", 1.1, 0.8)
    _serpent_head_layers(head)
    spray = _part(f, "Spray", 1.9, 0.9, blend="add")
    spray.glow(0, -0.1, 1.9, 0.7, "#3fa0ff", 0.35)
    for x, y, r in ((-0.7, 0.1, 0.1), (-0.45, 0.3, 0.07), (0.3, 0.2, 0.08), (0.62, 0.05, 0.1), (0.05, 0.36, 0.06)):
        spray.circle(x, y, r, r * 1.3, radial("#ffffff", rgba("#b8e4ff", 0.6), at=[0.2, 1.0]))
    return _with_portrait(f, [_shadow(f, 1.7, 0.34), neck, coils, head, spray])


# Gale Harpy: a winged huntress of the high winds
PLUME = "#5fcfb0"
PLUME_DEEP = "#1f6f78"
HARPY_SKIN = "#d9c8e8"
TALON = "#ffc74c"


def _feather(s, x, y, angle, length, width, paint):
    """A pointed feather from its quill at (x, y) toward angle (degrees)."""
    ux, uy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    nx, ny = -uy, ux
    shape = ((-0.5, 0.0), (-0.5, 0.45), (-0.3, 0.85), (0.0, 1.0), (0.3, 0.85), (0.5, 0.45), (0.5, 0.0))
    s.poly([(x + ux * t * length + nx * w * width, y + uy * t * length + ny * w * width) for w, t in shape], paint)


def _wing_layers(s, flip, k):
    """A spread wing rooted low near the body, its long feathers reaching up and outward (flip -1 mirrors)."""
    c, deep = shade(PLUME, k), shade(PLUME_DEEP, k)
    for i in range(7):  # long flight feathers, outermost first
        a = 30 + i * 11
        length = 0.78 - abs(i - 1) * 0.05
        bx, by = _along(-0.3, -0.3, 25, 0.15 + (6 - i) * 0.07)
        ang = a if flip > 0 else 180 - a
        _feather(s, flip * bx, by, ang, length, 0.17, linear(shade(deep, 0.3), deep, c, angle=90))
    s.poly([(flip * -0.34, -0.4), (flip * -0.1, 0.0), (flip * 0.3, 0.16), (flip * 0.46, 0.02), (flip * 0.2, -0.24)],
           linear(shade(c, 0.3), c, tint(c, 0.3), angle=80))
    for i in range(4):  # covert feathers over the wing's arm
        bx, by = _along(-0.26, -0.32, 28, 0.14 + i * 0.14)
        ang = 35 + i * 8 if flip > 0 else 180 - (35 + i * 8)
        _feather(s, flip * bx, by, ang, 0.26, 0.13, linear(c, tint(c, 0.35), angle=90))


def _harpy_head_layers(s):
    # wild crest of feathers swept back (to the right)
    for x, y, h, r in ((0.2, 0.2, 0.5, -60), (0.12, 0.28, 0.5, -40), (0.0, 0.3, 0.44, -20), (0.26, 0.06, 0.4, -80)):
        s.rounded(x, y, 0.12, h, linear(PLUME_DEEP, PLUME, tint(PLUME, 0.3)), 0.06, rot=r)
    s.circle(0.02, 0.0, 0.44, 0.48, linear(shade(HARPY_SKIN, 0.3), HARPY_SKIN, tint(HARPY_SKIN, 0.3), angle=80))
    # feathered bangs and a hooked, beak-like nose
    s.poly([(-0.22, 0.12), (-0.06, 0.26), (0.2, 0.22), (0.26, 0.08), (0.12, 0.14), (0.02, 0.06), (-0.1, 0.12)],
           linear(PLUME_DEEP, PLUME))
    s.poly([(-0.2, -0.02), (-0.28, -0.1), (-0.18, -0.12)], linear(GOLD_DEEP, TALON), outline=(LINE * 0.5, INK))
    _eye(s, -0.1, 0.0, 0.1, 0.08, "#ff5a3c", slit=True)
    _eye(s, 0.08, 0.01, 0.09, 0.08, "#ff5a3c", slit=True)
    s.rounded(-0.08, -0.18, 0.1, 0.02, shade(HARPY_SKIN, 0.6), 0.01, rot=8, outline=False)
    s.circle(0.18, -0.1, 0.08, 0.04, rgba("#ff8ca0", 0.45), outline=False, feather=0.02)


def gale_harpy():
    f = "GaleHarpy"
    wing_back = _part(f, "WingBack", 1.4, 1.3)
    _wing_layers(wing_back, 1, 0.3)
    wing_front = _part(f, "WingFront", 1.4, 1.3)
    _wing_layers(wing_front, -1, 0.0)
    legs = _part(f, "Legs", 0.8, 0.7)
    for x, k in ((0.14, 0.3), (-0.12, 0.0)):
        legs.rounded(x, 0.14, 0.2, 0.3, linear(shade(PLUME_DEEP, 0.3 + k), shade(PLUME, k)), 0.08)
        legs.rounded(x, -0.08, 0.07, 0.24, linear(shade(TALON, 0.5 + k), shade(TALON, k)), 0.03)
        for a in (200, 240, 280):
            tx, ty = _along(x, -0.2, a, 0.08)
            legs.triangle(tx, ty, 0.05, 0.12, linear(INK, shade(TALON, 0.2)), rot=a - 270)
    body = _part(f, "Body", 0.9, 1.0)
    body.poly([(-0.2, 0.36), (0.22, 0.36), (0.3, -0.1), (0.2, -0.44), (0.0, -0.36), (-0.2, -0.44), (-0.3, -0.1)],
              linear(shade(PLUME_DEEP, 0.3), PLUME_DEEP, PLUME, angle=90))
    for row in range(3):  # overlapping breast feathers
        for col in range(3 - row % 2):
            x = -0.14 + col * 0.14 + (row % 2) * 0.07
            body.circle(x, 0.16 - row * 0.16, 0.16, 0.14, linear(shade(PLUME, 0.2), tint(PLUME, 0.3)),
                        outline=(LINE * 0.6, INK))
    body.rounded(0.0, 0.38, 0.3, 0.12, linear(shade(HARPY_SKIN, 0.3), HARPY_SKIN), 0.05)
    body.diamond(0.0, 0.3, 0.1, 0.12, radial("#ffffff", "#9ef0d0"), outline=(LINE * 0.6, INK))
    head = _part(f, "Head", 0.8, 0.8)
    _harpy_head_layers(head)
    gust = _part(f, "Gust", 2.0, 1.6, blend="add")
    gust.glow(0, 0, 1.8, 1.4, "#9ef0d0", 0.3)
    for cx, cy, r, a0, a1 in ((-0.3, 0.1, 0.6, 100, 250), (0.35, -0.2, 0.5, -60, 90), (0.0, 0.45, 0.35, 20, 160)):
        pts = arc_points(cx, cy, r, r * 0.55, a0, a1, 8)
        for i in range(len(pts) - 1):
            (x0, y0), (x1, y1) = pts[i], pts[i + 1]
            gust.rounded((x0 + x1) / 2, (y0 + y1) / 2, math.hypot(x1 - x0, y1 - y0) + 0.03, 0.035,
                         rgba("#f0fff8", 0.25 + 0.06 * i), 0.017,
                         rot=math.degrees(math.atan2(y1 - y0, x1 - x0)), outline=False)
    return _with_portrait(f, [_shadow(f, 1.2, 0.26), wing_back, legs, body, head, wing_front, gust])


# Hollow Conductor: a gaunt maestro in a porcelain mask who would silence every song
COAT = "#1c1830"
IVORY = "#f3ecdc"
VOID = "#0a0714"
HALO = "#fff1b0"


def _conductor_head_layers(s):
    # a crown of three tuning-fork tines
    for x, h in ((-0.14, 0.22), (0.0, 0.3), (0.14, 0.22)):
        s.rounded(x - 0.03, 0.36 + h / 2, 0.03, h, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)), 0.015)
        s.rounded(x + 0.03, 0.36 + h / 2, 0.03, h, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)), 0.015)
        s.rounded(x, 0.36, 0.1, 0.04, linear(GOLD_DEEP, GOLD), 0.02)
    s.rounded(0.0, 0.33, 0.46, 0.07, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.4)), 0.03)
    # dark hair behind the mask
    s.poly([(-0.26, 0.3), (0.26, 0.3), (0.32, -0.1), (0.24, -0.34), (0.0, -0.2), (-0.24, -0.34), (-0.32, -0.1)],
           linear(VOID, COAT, tint(COAT, 0.2), angle=80))
    # the porcelain mask: an oval with a cracked cheek
    s.circle(-0.02, 0.02, 0.44, 0.56, linear(shade(IVORY, 0.25), IVORY, "#ffffff", angle=80))
    s.poly([(0.1, -0.04), (0.14, -0.12), (0.1, -0.16), (0.16, -0.24)], VOID, outline=(LINE * 0.5, VOID))
    # hollow eyes with a cold light at their depth
    for ex in (-0.12, 0.08):
        s.poly([(ex - 0.08, 0.06), (ex + 0.08, 0.08), (ex + 0.06, -0.02), (ex - 0.06, -0.03)], VOID,
               outline=(LINE * 0.6, INK))
        s.circle(ex, 0.02, 0.05, 0.04, radial("#ffffff", rgba(HALO, 0.0)), outline=False)
    # painted tear lines and a thin, downturned mouth
    s.rounded(-0.12, -0.1, 0.02, 0.1, rgba("#3a2f6a", 0.8), 0.01, outline=False)
    s.rounded(0.08, -0.1, 0.02, 0.1, rgba("#3a2f6a", 0.8), 0.01, outline=False)
    s.poly([(-0.1, -0.2), (0.06, -0.2), (0.04, -0.22), (-0.08, -0.22)], "#3a2f6a", outline=False)
    s.circle(-0.1, 0.18, 0.16, 0.06, rgba("#ffffff", 0.5), outline=False, feather=0.02)


def hollow_conductor():
    f = "HollowConductor"
    halo = _part(f, "Halo", 1.7, 1.7, blend="add")
    halo.glow(0, 0, 1.7, 1.7, "#ffe9a0", 0.55)
    halo.star(0, 0, 1.5, 1.5, rgba("#fff8d8", 0.35), points=12, inner=0.3)
    for r, a in ((1.1, 0.5), (0.98, 0.3), (0.86, 0.22)):  # staff lines circling the head
        halo.ring(0, 0, r, r, rgba("#ffffff", a), 0.012)
    coat = _part(f, "Coat", 1.3, 1.9)
    # swallow tails flaring out behind
    coat.poly([(0.0, 0.2), (0.5, -0.4), (0.62, -0.92), (0.36, -0.74), (0.2, -0.9), (0.1, -0.4)],
              linear(VOID, COAT, angle=90))
    coat.poly([(0.0, 0.2), (-0.46, -0.44), (-0.6, -0.9), (-0.34, -0.76), (-0.2, -0.9), (-0.1, -0.4)],
              linear(VOID, shade(COAT, 0.2), angle=90))
    # gaunt legs and the coat's body
    for x, k in ((0.1, 0.3), (-0.1, 0.0)):
        coat.rounded(x, -0.62, 0.12, 0.62, linear(VOID, shade(COAT, k)), 0.05)
        coat.poly([(x - 0.1, -0.94), (x + 0.06, -0.94), (x + 0.06, -0.88), (x - 0.04, -0.86)], VOID)
    coat.poly([(-0.26, 0.7), (0.26, 0.7), (0.3, 0.0), (0.22, -0.34), (-0.22, -0.34), (-0.3, 0.0)],
              linear(shade(COAT, 0.3), COAT, tint(COAT, 0.22), angle=90))
    # ivory waistcoat, cravat and gold buttons
    coat.poly([(-0.1, 0.62), (0.1, 0.62), (0.14, -0.1), (0.0, -0.26), (-0.14, -0.1)],
              linear(shade(IVORY, 0.3), IVORY))
    for y in (0.3, 0.12, -0.06):
        coat.circle(0.0, y, 0.06, 0.06, radial("#ffffff", GOLD, GOLD_DEEP, at=[0, 0.5, 1]), outline=(LINE * 0.5, INK))
    coat.poly([(-0.14, 0.7), (0.14, 0.7), (0.04, 0.5), (0.0, 0.4), (-0.04, 0.5)], "#ffffff")
    coat.poly([(-0.26, 0.7), (-0.12, 0.66), (-0.1, 0.2), (-0.22, 0.3)], linear(VIOLET_LAPEL, "#6a5ad0"))
    coat.poly([(0.26, 0.7), (0.12, 0.66), (0.1, 0.2), (0.22, 0.3)], linear(VIOLET_LAPEL, "#6a5ad0"))
    # shoulders with gold epaulettes
    for x, k in ((-0.3, 0.0), (0.3, 0.3)):
        coat.circle(x, 0.62, 0.26, 0.18, linear(shade(COAT, 0.3 + k), shade(COAT, k), tint(COAT, 0.25)))
        coat.rounded(x, 0.58, 0.24, 0.05, linear(GOLD_DEEP, GOLD), 0.02, outline=False)
    head = _part(f, "Head", 0.75, 0.95)
    _conductor_head_layers(head)
    hand = _part(f, "Hand", 0.34, 0.34)
    hand.rounded(0.08, 0.0, 0.2, 0.12, linear(shade(COAT, 0.3), COAT), 0.05)
    hand.circle(-0.04, 0.0, 0.16, 0.15, linear(shade(IVORY, 0.3), "#ffffff"))
    baton = _part(f, "Baton", 1.0, 1.0)
    a = 125.0
    x, y = _along(0.0, 0.0, a, 0.02)
    baton.rounded(x, y, 0.06, 0.14, linear(shade(IVORY, 0.4), IVORY), 0.03, rot=a - 90)
    x, y = _along(0.0, 0.0, a, 0.3)
    baton.rect(x, y, 0.03, 0.48, linear(shade(IVORY, 0.2), "#ffffff", angle=0), rot=a - 90)
    x, y = _along(0.0, 0.0, a, 0.56)
    baton.circle(x, y, 0.34, 0.34, radial(rgba("#ffffff", 0.95), rgba(HALO, 0.5), rgba(HALO, 0.0)),
                 outline=False)
    baton.star(x, y, 0.26, 0.26, rgba("#ffffff", 0.9), points=4, inner=0.2, outline=False)
    return _with_portrait(f, [_shadow(f, 1.2, 0.28), halo, coat, head, hand, baton])


VIOLET_LAPEL = "#2a2260"


ENEMIES = {"EmberImp": ember_imp, "ThornWitch": thorn_witch, "FrostSentinel": frost_sentinel,
           "StormGolem": storm_golem, "ShadeWraith": shade_wraith, "TideSerpent": tide_serpent,
           "GaleHarpy": gale_harpy, "HollowConductor": hollow_conductor}

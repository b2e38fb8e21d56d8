"""The story's art, in canvas pixels: the cast's cutscene portraits (one per character and expression),
the full-screen scene pictures, and the dialogue box's pieces.

A portrait is a front-facing bust, 900 x 1000, its face in the upper half so the dialogue box below
covers no more than the shoulders. Every character shares one face: the expression is drawn by the
same eyes, brows and mouth, so all seven read the same way on every member of the cast.
"""

import math

from art import (CREAM, CRIMSON, CRIMSON_DEEP, GOLD, GOLD_DEEP, INK, Sprite, arc_points, linear, medallion, radial,
                 rgba, shade, tint)
from ui import _plate, grey

W, H = 900, 1000
LINE = 7  # ink width of portraits
EMOTIONS = ("NEUTRAL", "HAPPY", "ANNOYED", "ANGRY", "CONFUSED", "SAD", "DETERMINED")

# Where the face sits in the portrait: centre, half width and half height of the face oval.
FACE_X, FACE_Y = 0, 190
FACE_W, FACE_H = 300, 350
EYE_Y = 200
EYE_DX = 72
MOUTH_Y = 78


def _stroke(s, points, width, colour):
    """A line through points, as rounded segments."""
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        s.rounded((x0 + x1) / 2, (y0 + y1) / 2, length + width, width, colour, width / 2,
                  rot=math.degrees(math.atan2(y1 - y0, x1 - x0)), outline=False)


def _lit(c, top=0.2, bottom=0.3):
    return linear(shade(c, bottom), c, tint(c, top), angle=90)


class Look:
    """What makes one character's face: skin, eyes, and whether the face is a mask."""

    def __init__(self, skin, iris, lash=INK, mask=False, glow=None, blush=0.35):
        self.skin = skin
        self.iris = iris
        self.lash = lash
        self.mask = mask
        self.glow = glow or iris
        self.blush = blush


# ---------------------------------------------------------------- the shared face

def _brows(s, look, emotion):
    """Each brow as (inner height, outer height) above the eye line, mirrored for the left eye."""
    shapes = {"NEUTRAL": (62, 66), "HAPPY": (76, 70), "ANNOYED": (50, 58), "ANGRY": (34, 78),
              "SAD": (84, 54), "DETERMINED": (44, 70)}
    colour = shade(look.lash, 0.1) if not look.mask else rgba("#3a2f6a", 0.9)
    for side in (-1, 1):
        inner, outer = shapes.get(emotion, (62, 66))
        if emotion == "CONFUSED":  # one brow up, one down
            inner, outer = (86, 80) if side > 0 else (48, 54)
        x0, x1 = side * (EYE_DX - 34), side * (EYE_DX + 40)
        mid = (inner + outer) / 2 + 8
        _stroke(s, [(x0, EYE_Y + inner), ((x0 + x1) / 2, EYE_Y + mid), (x1, EYE_Y + outer)], 15, colour)


def _open_eye(s, look, x, side, lid, look_dir=0.0, small=False, lid_tilt=0.0):
    """An eye open below a lid line at `lid` (0: fully open, 1: shut), tilted toward the nose by lid_tilt."""
    w, h = (58, 58) if small else (66, 78)
    y = EYE_Y
    s.circle(x, y, w, h, "#ffffff", outline=(4, INK))
    ix = x + look_dir * 12
    iris = 0.62 if small else 0.74
    s.circle(ix, y - 4, w * iris, h * iris, linear(shade(look.iris, 0.5), look.iris, tint(look.iris, 0.35), angle=90),
             outline=False)
    s.circle(ix, y - 6, w * 0.32, h * 0.32, shade(look.iris, 0.75), outline=False)
    s.circle(ix - 10, y + 12, 16, 18, "#ffffff", outline=False)
    s.circle(ix + 10, y - 16, 7, 7, rgba("#ffffff", 0.8), outline=False)
    top = y + h / 2 + 6
    edge = y + h / 2 - lid * h
    inner_x, outer_x = x - side * (w / 2 + 8), x + side * (w / 2 + 8)
    inner_y, outer_y = edge - lid_tilt * 18, edge + lid_tilt * 10
    if lid > 0:
        s.poly([(inner_x, top + 10), (outer_x, top + 10), (outer_x, outer_y), (inner_x, inner_y)],
               look.skin, outline=False)
    _stroke(s, [(inner_x + side * 6, inner_y), (x, (inner_y + outer_y) / 2 + (6 if lid == 0 else 2)),
                (outer_x, outer_y)], 10, look.lash)


def _mask_eye(s, look, x, side, shape):
    """A hollow eye of the mask: a dark cut in the porcelain with a light at its depth."""
    y = EYE_Y
    void = "#0a0714"
    cuts = {
        "open": [(-40, 22), (40, 28), (34, -22), (-34, -26)],
        "smile": [(-40, -6), (0, 26), (40, -6), (30, -14), (0, 8), (-30, -14)],
        "narrow": [(-40, 10), (40, 30), (36, 6), (-34, -6)],
        "slit": [(-42, 22), (42, -4), (36, -16), (-38, 6)],
        "wide": [(-44, 34), (44, 40), (40, -30), (-40, -34)],
        "sad": [(-40, 38), (40, 10), (34, -22), (-34, -24)],
    }
    pts = [(x + side * px, y + py) for px, py in cuts[shape]]
    s.poly(pts, void, outline=(5, INK))
    if shape != "smile":
        s.circle(x + side * 4, y + 2, 34, 26, radial("#ffffff", rgba(look.glow, 0.7), rgba(look.glow, 0)),
                 outline=False)


def _eyes(s, look, emotion):
    for side in (-1, 1):
        x = side * EYE_DX
        if look.mask:
            shape = {"NEUTRAL": "open", "HAPPY": "smile", "ANNOYED": "narrow", "ANGRY": "slit",
                     "CONFUSED": "wide" if side > 0 else "narrow", "SAD": "sad", "DETERMINED": "slit"}[emotion]
            _mask_eye(s, look, x, side, shape)
            continue
        if emotion == "HAPPY":  # shut in a smile
            pts = arc_points(x, EYE_Y - 14, 36, 30, 160, 20, 6)
            _stroke(s, pts, 12, look.lash)
        elif emotion == "ANNOYED":
            _open_eye(s, look, x, side, 0.5, look_dir=-side * 0.0 + 0.8)
        elif emotion == "ANGRY":
            _open_eye(s, look, x, side, 0.42, small=True, lid_tilt=1.3)
        elif emotion == "CONFUSED":
            _open_eye(s, look, x, side, 0.0 if side > 0 else 0.35, look_dir=0.6)
        elif emotion == "SAD":
            _open_eye(s, look, x, side, 0.22, look_dir=0.0, lid_tilt=-1.0)
            s.circle(x - 2, EYE_Y - 34, 44, 10, rgba("#ffffff", 0.55), outline=False, feather=3)  # wet rim
        elif emotion == "DETERMINED":
            _open_eye(s, look, x, side, 0.26, lid_tilt=0.7)
            s.star(x - 8, EYE_Y + 6, 26, 26, "#ffffff", points=4, inner=0.25, outline=False)
        else:
            _open_eye(s, look, x, side, 0.08)


def _mouth(s, look, emotion):
    y = MOUTH_Y
    lips = shade(look.skin, 0.55) if not look.mask else "#3a2f6a"
    if emotion == "HAPPY":
        pts = arc_points(0, y + 20, 58, 48, 180, 360, 10)
        s.poly(pts, "#7a1f2e", outline=(5, INK))
        s.circle(0, y - 14, 50, 20, "#ff8a8a", outline=False)
        s.rounded(0, y + 14, 100, 12, "#ffffff", 6, outline=False)
    elif emotion == "ANNOYED":
        _stroke(s, [(-34, y + 6), (6, y), (34, y - 8)], 9, lips)
    elif emotion == "ANGRY":
        s.rounded(0, y, 96, 42, "#ffffff", 14, outline=(5, INK))
        _stroke(s, [(-40, y), (40, y)], 4, rgba(INK, 0.7))
        for tx in (-20, 0, 20):
            _stroke(s, [(tx, y - 16), (tx, y + 16)], 3, rgba(INK, 0.5))
    elif emotion == "CONFUSED":
        _stroke(s, [(-34, y - 4), (-16, y + 6), (2, y - 4), (20, y + 6), (36, y - 2)], 8, lips)
    elif emotion == "SAD":
        _stroke(s, arc_points(0, y - 20, 40, 24, 30, 150, 6), 9, lips)
    elif emotion == "DETERMINED":
        _stroke(s, [(-36, y + 2), (0, y - 4), (30, y + 2), (42, y + 12)], 10, lips)
    else:
        _stroke(s, arc_points(0, y + 18, 34, 18, 240, 300, 4), 9, lips)


def _extras(s, look, emotion):
    """Blush, tears, a cross vein, a sweat drop: the small signs that make an expression read at once."""
    blush = {"HAPPY": 0.6, "ANNOYED": 0.2, "ANGRY": 0.45, "SAD": 0.25}.get(emotion, look.blush * 0.6)
    if not look.mask:
        for side in (-1, 1):
            s.circle(side * 96, EYE_Y - 62, 70, 30, rgba("#ff6f7a", blush), outline=False, feather=12)
    if emotion == "ANGRY":
        vx, vy = 112, EYE_Y + 118
        for rot in (0, 90):
            for d in (-1, 1):
                s.rounded(vx + d * 14 * (rot == 0), vy + d * 14 * (rot == 90), 12, 40, CRIMSON, 6, rot=rot + 35,
                          outline=(3, CRIMSON_DEEP))
        if look.mask:
            s.circle(0, EYE_Y, 300, 140, radial(rgba("#ff4a3a", 0.35), rgba("#ff4a3a", 0)), outline=False)
    if emotion == "SAD":
        x = -EYE_DX - 6
        s.poly([(x, EYE_Y - 40), (x + 16, EYE_Y - 80), (x + 8, EYE_Y - 100), (x - 8, EYE_Y - 100),
                (x - 16, EYE_Y - 80)], linear("#7fc8ff", "#e0f4ff", angle=90), outline=(3, "#3a6fb0"))
    if emotion in ("ANNOYED", "CONFUSED"):
        x, y = 150, EYE_Y + 90
        s.poly([(x, y + 40), (x + 20, y), (x + 14, y - 16), (x - 14, y - 16), (x - 20, y)],
               linear("#8fd0ff", "#f0faff", angle=90), outline=(3, "#3a6fb0"))
    if emotion == "DETERMINED":
        s.star(150, EYE_Y + 140, 46, 46, rgba(GOLD, 0.95), points=4, inner=0.25, outline=False)


def _face(s, look, emotion):
    _brows(s, look, emotion)
    _eyes(s, look, emotion)
    if not look.mask:
        s.rounded(4, 138, 16, 26, shade(look.skin, 0.22), 8, outline=False)  # nose
    _mouth(s, look, emotion)
    _extras(s, look, emotion)


def _head(s, skin, ears=True, neck=None):
    """Neck, ears and the face oval in the skin colour, lit from above."""
    neck = neck or skin
    s.rounded(0, 10, 120, 150, linear(shade(neck, 0.35), shade(neck, 0.12), angle=90), 50)
    if ears:
        for side in (-1, 1):
            s.circle(side * 150, 170, 58, 84, linear(shade(skin, 0.25), skin))
    s.circle(FACE_X, FACE_Y, FACE_W, FACE_H, linear(shade(skin, 0.15), skin, tint(skin, 0.25), angle=80))
    s.circle(-70, 280, 120, 60, rgba("#ffffff", 0.18), outline=False, feather=20, rot=15)


def _shoulders(s, colour, w=760, top=-160):
    """The bust's shoulders and chest, cut by the portrait's lower edge."""
    s.poly([(-w / 2, -H / 2 - 110), (w / 2, -H / 2 - 110), (w / 2 - 30, top - 90), (w / 2 - 150, top),
            (-w / 2 + 150, top), (-w / 2 + 30, top - 90)], _lit(colour, 0.15, 0.4))


def _raise(s, mark, dy):
    """Moves the layers added since mark up by dy."""
    for layer in s.layers[mark:]:
        layer["y"] += dy


def _bust(name, emotion, look, back, front, body):
    """One portrait: layers behind the head (back), the body, the head with its face, layers in front."""
    s = Sprite("Portrait.%s.%s" % (name, emotion), W, H, ink=LINE)
    back(s)
    mark = s.mark()
    body(s)
    _raise(s, mark, 100)  # bodies are drawn with their neckline at y = -160
    _head(s, look.skin, ears=not look.mask, neck=COAT if look.mask else None)
    front(s, emotion)
    _face(s, look, emotion)
    return s


# ---------------------------------------------------------------- Rhea, the hero

RHEA = Look(skin="#f1d2b0", iris="#3b6fd6")
RHEA_HAIR = "#8a3a26"
RHEA_TUNIC = "#3a5f9e"
TRIM = "#d9c27a"
STEEL = "#c9d6ee"


def _rhea_back(s):
    # the ponytail swinging out to the left, behind her head
    s.poly([(-120, 320), (-260, 340), (-360, 220), (-390, 40), (-340, -60), (-320, 60), (-260, 120),
            (-250, 0), (-200, 120), (-130, 200)], linear(shade(RHEA_HAIR, 0.45), RHEA_HAIR, angle=0))
    s.circle(0, 230, 390, 400, linear(shade(RHEA_HAIR, 0.4), RHEA_HAIR, tint(RHEA_HAIR, 0.1), angle=80))


def _rhea_body(s):
    _shoulders(s, RHEA_TUNIC)
    s.poly([(-130, -160), (0, -330), (130, -160), (90, -150), (0, -270), (-90, -150)],
           linear(GOLD_DEEP, TRIM, tint(TRIM, 0.4)))
    for side in (-1, 1):  # steel pauldrons
        s.circle(side * 290, -230, 200, 150, linear(shade(STEEL, 0.5), STEEL, tint(STEEL, 0.5), angle=80))
        s.rounded(side * 290, -270, 180, 20, linear(GOLD_DEEP, TRIM), 10, outline=False)
        s.circle(side * 270, -190, 70, 30, rgba("#ffffff", 0.5), outline=False, feather=8)
    # the crimson scarf around her neck
    s.rounded(0, -120, 300, 90, linear(shade(CRIMSON, 0.35), CRIMSON, tint(CRIMSON, 0.2)), 40)
    s.poly([(60, -130), (160, -250), (120, -330), (40, -200)], linear(CRIMSON_DEEP, CRIMSON, angle=0))


def _rhea_front(s, emotion):
    hair = RHEA_HAIR
    for side in (-1, 1):  # side locks framing the face
        s.poly([(side * 140, 330), (side * 180, 220), (side * 176, 60), (side * 146, 110), (side * 126, 240)],
               linear(shade(hair, 0.35), hair, angle=90))
    # the fringe: spikes falling over the forehead
    s.poly([(-176, 330), (-120, 400), (0, 420), (120, 400), (176, 330), (160, 250), (120, 300), (92, 236),
            (50, 298), (8, 244), (-36, 300), (-78, 240), (-112, 296), (-150, 256)],
           linear(shade(hair, 0.3), hair, tint(hair, 0.25), angle=80))
    s.circle(-50, 380, 110, 26, rgba("#ffffff", 0.22), outline=False, feather=10, rot=8)
    # the crimson headband with a gold stone, tails flying out behind
    s.poly([(-170, 372), (170, 372), (160, 404), (-160, 404)], linear(shade(CRIMSON, 0.3), CRIMSON))
    s.poly([(-166, 388), (-260, 430), (-290, 380), (-166, 374)], linear(CRIMSON_DEEP, CRIMSON, angle=0))
    s.poly([(-166, 380), (-250, 330), (-230, 300), (-160, 370)], shade(CRIMSON, 0.25))
    s.diamond(0, 388, 40, 46, linear(GOLD_DEEP, tint(GOLD, 0.5)), outline=(4, INK))


# ---------------------------------------------------------------- Tamsin, keeper of the bell tower

TAMSIN = Look(skin="#e8c4a2", iris="#5a8a6a", lash="#4a3a3a", blush=0.25)
TAMSIN_HAIR = "#d8dce8"
SHAWL = "#3f7a52"
ROBE = "#6a4a7a"


def _tamsin_back(s):
    s.circle(0, 420, 200, 150, linear(shade(TAMSIN_HAIR, 0.3), TAMSIN_HAIR, tint(TAMSIN_HAIR, 0.4)))  # bun
    s.rounded(0, 360, 190, 30, linear(GOLD_DEEP, GOLD), 12)  # the bun's gold pin
    s.circle(0, 220, 380, 380, linear(shade(TAMSIN_HAIR, 0.35), TAMSIN_HAIR, angle=80))


def _tamsin_body(s):
    _shoulders(s, ROBE, w=720, top=-170)
    # the forest-green shawl crossing the chest
    s.poly([(-360, -500), (-320, -200), (-140, -140), (60, -360), (20, -500)], _lit(SHAWL, 0.2, 0.4))
    s.poly([(360, -500), (320, -200), (140, -140), (-40, -380), (0, -500)], _lit(shade(SHAWL, 0.1), 0.2, 0.4))
    for x, y in ((-240, -300), (-120, -420), (230, -330), (120, -440)):
        s.diamond(x, y, 30, 30, rgba(tint(SHAWL, 0.5), 0.7), outline=False)
    # the tower's little bell on a cord
    _stroke(s, [(-70, -150), (0, -250), (70, -150)], 6, shade(GOLD_DEEP, 0.4))
    s.poly([(-34, -250), (34, -250), (44, -320), (-44, -320)], linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)))
    s.circle(0, -250, 68, 40, linear(GOLD_DEEP, GOLD))
    s.circle(0, -334, 22, 22, shade(GOLD_DEEP, 0.3))


def _tamsin_front(s, emotion):
    hair = TAMSIN_HAIR
    # hair swept back from the forehead, with a silver fringe at the sides
    s.poly([(-160, 260), (-110, 370), (0, 400), (110, 370), (160, 260), (120, 320), (40, 350), (-40, 350),
            (-120, 320)], linear(shade(hair, 0.25), hair, tint(hair, 0.5), angle=80))
    for side in (-1, 1):
        s.poly([(side * 148, 300), (side * 172, 180), (side * 160, 90), (side * 136, 150)],
               linear(shade(hair, 0.3), hair))
        # laugh lines and the crease of her years
        _stroke(s, [(side * 118, 130), (side * 126, 100)], 5, rgba(shade(TAMSIN.skin, 0.5), 0.6))
    # round gold spectacles
    for side in (-1, 1):
        s.ring(side * EYE_DX, EYE_Y, 108, 108, rgba(GOLD, 1.0), 8, outline=(3, INK))
        s.circle(side * EYE_DX - 20, EYE_Y + 24, 30, 16, rgba("#ffffff", 0.35), outline=False, rot=30)
    _stroke(s, [(-20, EYE_Y + 6), (20, EYE_Y + 6)], 7, GOLD_DEEP)


# ---------------------------------------------------------------- Kestrel, scout of the dune caravans

KESTREL = Look(skin="#8a5a3c", iris="#e0a030", lash="#1a1010", blush=0.2)
HOOD = "#d9b27a"
SCARF = "#2e9a88"


def _kestrel_back(s):
    s.poly([(-280, 120), (-250, 400), (-80, 490), (80, 490), (250, 400), (280, 120), (300, -120), (-300, -120)],
           linear(shade(HOOD, 0.5), shade(HOOD, 0.1), HOOD, angle=90))
    s.circle(0, 230, 360, 380, linear("#1a1212", "#2a2020", angle=80))  # short dark hair


def _kestrel_body(s):
    _shoulders(s, shade(HOOD, 0.15), w=780, top=-150)
    # the teal scarf wound high around the neck, its end over the shoulder
    s.rounded(0, -110, 380, 130, linear(shade(SCARF, 0.4), SCARF, tint(SCARF, 0.25)), 56)
    for y in (-80, -130):
        _stroke(s, [(-170, y), (170, y + 10)], 6, rgba(shade(SCARF, 0.5), 0.6))
    s.poly([(-120, -160), (-220, -300), (-200, -460), (-120, -330)], linear(shade(SCARF, 0.45), SCARF))
    # a brass compass on a strap
    _stroke(s, [(260, -180), (-120, -500)], 20, shade("#6a4430", 0.2))
    s.circle(120, -380, 90, 90, radial(tint(GOLD, 0.5), GOLD, GOLD_DEEP, at=[0, 0.6, 1]))
    s.star(120, -380, 56, 56, "#8c1230", points=4, inner=0.25, outline=False)


def _kestrel_front(s, emotion):
    # the hood's rim framing the face, and sand goggles pushed up on it
    s.poly([(-230, 160), (-200, 380), (-60, 440), (60, 440), (200, 380), (230, 160), (180, 300), (60, 360),
            (-60, 360), (-180, 300)], linear(shade(HOOD, 0.3), HOOD, tint(HOOD, 0.3), angle=80))
    s.poly([(-120, 330), (-60, 360), (0, 330), (60, 362), (120, 330), (60, 300), (0, 310), (-60, 300)],
           "#2a2020")
    for side in (-1, 1):
        s.circle(side * 76, 400, 104, 80, linear("#3a6f8a", "#9fd8ff", angle=80), outline=(8, "#6a4430"))
        s.circle(side * 76 - 18, 414, 30, 18, rgba("#ffffff", 0.6), outline=False)
    s.rounded(0, 400, 48, 24, "#6a4430", 10)
    s.circle(162, 112, 26, 26, linear(GOLD_DEEP, GOLD), outline=(4, INK))  # an earring


# ---------------------------------------------------------------- the Hollow Conductor

CONDUCTOR = Look(skin="#f3ecdc", iris="#fff1b0", mask=True, glow="#fff1b0")
COAT = "#1c1830"
VOID = "#0a0714"
LAPEL = "#2a2260"


def _conductor_back(s):
    # kept inside the portrait's box: a cut edge would show against the background
    s.circle(0, 230, 700, 540, radial(rgba("#ffe9a0", 0.35), rgba("#ffe9a0", 0.1), rgba("#ffe9a0", 0),
                                      at=[0, 0.5, 1]), outline=False)
    for r, a in ((540, 0.45), (480, 0.3), (420, 0.22)):  # staff lines circling his head
        s.ring(0, 230, r, r, rgba("#ffffff", a), 5, outline=False)
    s.poly([(-170, 360), (170, 360), (210, 140), (180, -20), (0, 40), (-180, -20), (-210, 140)],
           linear(VOID, COAT, tint(COAT, 0.2), angle=80))


def _conductor_body(s):
    _shoulders(s, COAT, w=820, top=-150)
    for side in (-1, 1):
        s.poly([(side * 60, -150), (side * 200, -170), (side * 230, -500), (side * 90, -500)],
               linear(LAPEL, "#6a5ad0", angle=90))
        s.rounded(side * 330, -200, 220, 40, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.4)), 16)
        for k in range(4):  # the epaulettes' fringe
            s.rounded(side * (260 + k * 40), -250, 16, 70, linear(GOLD_DEEP, GOLD), 8, outline=False)
    s.poly([(-60, -150), (60, -150), (40, -420), (0, -470), (-40, -420)], linear(shade(CREAM, 0.3), CREAM))
    s.poly([(-90, -130), (90, -130), (30, -230), (0, -280), (-30, -230)], "#ffffff")
    s.circle(0, -330, 40, 40, radial("#ffffff", GOLD, GOLD_DEEP, at=[0, 0.5, 1]), outline=(4, INK))


def _conductor_front(s, emotion):
    # a crown of tuning-fork tines above the mask
    for x, h in ((-110, 70), (0, 96), (110, 70)):
        for dx in (-20, 20):
            s.rounded(x + dx, 384 + h / 2, 18, h, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5)), 9)
        s.rounded(x, 384, 64, 24, linear(GOLD_DEEP, GOLD), 11)
    s.rounded(0, 366, 320, 40, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.4)), 18)
    # the porcelain's crack down one cheek, and the painted tear lines
    crack = "#ff6a4a" if emotion == "ANGRY" else VOID
    _stroke(s, [(96, 150), (120, 110), (104, 80), (128, 30)], 7, crack)
    for side in (-1, 1):
        _stroke(s, [(side * EYE_DX, EYE_Y - 50), (side * EYE_DX, EYE_Y - 100)], 8, rgba("#3a2f6a", 0.8))
    if emotion == "SAD":
        for side in (-1, 1):
            s.circle(side * EYE_DX, EYE_Y - 110, 20, 30, radial("#ffffff", rgba("#fff1b0", 0.3)), outline=False)
    s.circle(-80, 330, 150, 50, rgba("#ffffff", 0.45), outline=False, feather=16)


CAST = {
    "Rhea": (RHEA, _rhea_back, _rhea_front, _rhea_body),
    "Tamsin": (TAMSIN, _tamsin_back, _tamsin_front, _tamsin_body),
    "Kestrel": (KESTREL, _kestrel_back, _kestrel_front, _kestrel_body),
    "HollowConductor": (CONDUCTOR, _conductor_back, _conductor_front, _conductor_body),
}


def medallion_of(name, sprite_name, cx, cy, radius, backdrop):
    """The character's round portrait for the battle screen and the map: the neutral bust, its outlines
    thickened to read at the size of a thumb."""
    look, back, front, body = CAST[name]
    bust = _bust(name, "NEUTRAL", look, back, front, body)
    return medallion(sprite_name, bust.layers, cx, cy, radius, backdrop, ink=2.0)


def portraits(name):
    look, back, front, body = CAST[name]
    return [_bust(name, emotion, look, back, front, body) for emotion in EMOTIONS]


# ---------------------------------------------------------------- scene pictures (1080 x 1920)

SW, SH = 1080, 1920


def _notes_ribbon(s, points, colour):
    """A curling staff of five lines along points, with notes riding on it."""
    for k in range(5):
        offset = (k - 2) * 18
        _stroke(s, [(x, y + offset) for x, y in points], 4, rgba(colour, 0.55))
    for i, (x, y) in enumerate(points[1:-1:2]):
        dy = ((i * 37) % 5 - 2) * 18
        s.circle(x, y + dy, 40, 30, colour, rot=20, outline=(4, INK))
        s.rounded(x + 18, y + dy + 50, 8, 100, colour, 4, outline=False)


def _figure(s, figure, feet, scale, flip=False, holding=(0.0, 0.0)):
    """Stands the battle figure in the picture, its feet at `feet`, `scale` pixels to the world unit;
    returns where the point `holding` of the figure (the tip of what it holds) lands."""
    import figures  # the figures' module draws its portraits from this one's busts

    sprites = figures.player() if figure == "Player" else figures.ENEMIES[figure]()
    s.place(figures.standing_figure(figure, sprites), feet[0], feet[1], scale, flip=flip)
    return (feet[0] + (-1 if flip else 1) * holding[0] * scale, feet[1] + holding[1] * scale)


def silent_dawn():
    """The prologue: a masked figure draws the Refrain out of Willowmere's sky above the bell tower."""
    s = Sprite("Cutscene.Scene.SilentDawn", SW, SH)
    s.rect(0, 0, SW, SH, linear("#ff9a5c", "#c2567a", "#4a3f8f", "#161a3a", angle=90, at=[0, 0.3, 0.62, 1]),
           outline=False)
    s.circle(0, -80, 900, 500, radial(rgba("#ffd98a", 0.7), rgba("#ff9a5c", 0.25), rgba("#ff9a5c", 0)),
             outline=False)
    for x, y, r in ((-420, 820, 4), (380, 700, 5), (-200, 600, 3), (250, 880, 3), (460, 420, 4)):
        s.circle(x, y, r * 2, r * 2, rgba("#ffffff", 0.8), outline=False)
    # rolling hills of the vale
    s.poly([(-560, -300), (-300, -120), (-60, -200), (200, -90), (560, -240), (560, -980), (-560, -980)],
           linear("#1a2a48", "#3a4f7a", angle=90), outline=False)
    s.poly([(-560, -460), (-200, -320), (160, -420), (560, -330), (560, -980), (-560, -980)],
           linear("#0e1626", "#22345a", angle=90), outline=False)
    # roofs of the village around the tower
    for x, y, w in ((-380, -420, 170), (-210, -470, 150), (230, -450, 180), (400, -400, 150), (-60, -520, 130)):
        s.rect(x, y - 60, w, 120, "#141a30", outline=False)
        s.triangle(x, y + 40, w + 40, 90, "#1e2440", outline=False)
        s.rect(x - w * 0.2, y - 50, 26, 34, rgba("#ffc74c", 0.85), outline=False)
    # the bell tower, its bell silent
    s.rect(0, -240, 150, 560, linear("#141a30", "#2a3050", angle=0), outline=False)
    s.rect(0, 80, 190, 150, "#1a2040", outline=False)
    s.triangle(0, 210, 230, 150, "#222848", outline=False)
    s.poly([(-40, 120), (40, 120), (56, 40), (-56, 40)], linear(GOLD_DEEP, GOLD), outline=(4, INK))
    # the Hollow Conductor himself above the roof, turned to the sky, the song unspooling into his baton
    s.circle(40, 560, 420, 420, radial(rgba("#fff1b0", 0.55), rgba("#fff1b0", 0.15), rgba("#fff1b0", 0)),
             outline=False)
    feet, scale = (40, 250), 200
    tip = _figure(s, "HollowConductor", feet, scale, flip=True, holding=(-1.041, 2.179))
    s.star(tip[0], tip[1], 70, 70, rgba("#ffffff", 0.9), points=4, inner=0.2, outline=False)
    ribbon = [(0, 160), (-140, 260), (-260, 420), (-200, 540), (-60, 560), (150, 600), (190, 620), tip]  # under his mask
    _notes_ribbon(s, ribbon, GOLD)
    # morning mist
    s.rect(0, -560, SW, 300, linear(rgba("#c8d4ff", 0), rgba("#c8d4ff", 0.22), rgba("#c8d4ff", 0), angle=90),
           outline=False)
    return s


def refrain_restored():
    """The ending: dawn breaks over Glasspeak Heights and the Refrain comes home; a cracked mask lies in the snow."""
    s = Sprite("Cutscene.Scene.RefrainRestored", SW, SH)
    s.rect(0, 0, SW, SH, linear("#ffe0a0", "#ffb070", "#8fa8e8", "#3a4f9a", angle=90, at=[0, 0.35, 0.7, 1]),
           outline=False)
    sun_y = 330
    for a in range(0, 360, 30):  # the sun's rays
        x, y = 520 * math.cos(math.radians(a)), sun_y + 520 * math.sin(math.radians(a))
        _stroke(s, [(0, sun_y), (x, y)], 30, rgba("#fff6d0", 0.22))
    s.circle(0, sun_y, 560, 560, radial("#fffbe8", rgba("#ffe9a0", 0.8), rgba("#ffe9a0", 0), at=[0, 0.35, 1]),
             outline=False)
    s.circle(0, sun_y, 190, 190, radial("#ffffff", "#fff3c0", at=[0.4, 1]), outline=False)
    # snowy peaks, far and near
    s.poly([(-560, -40), (-360, 260), (-200, 80), (0, 320), (180, 60), (360, 280), (560, 20), (560, -980),
            (-560, -980)], linear("#6a7fc0", "#b8c8f0", angle=90), outline=False)
    for x, y in ((-360, 260), (0, 320), (360, 280)):
        s.poly([(x, y), (x + 70, y - 90), (x + 30, y - 70), (x, y - 110), (x - 40, y - 70), (x - 70, y - 90)],
               "#f6f8ff", outline=False)
    s.poly([(-560, -420), (-200, -260), (120, -380), (560, -240), (560, -980), (-560, -980)],
           linear("#c8d4f0", "#f6f8ff", angle=90), outline=False)
    # Rhea on the ridge as she fights, her blade held up to the dawn
    hx, hy = -160, -250
    s.circle(hx, hy - 6, 260, 50, rgba("#6a7fc0", 0.45), outline=False, feather=16)  # her shadow on the snow
    tip = _figure(s, "Player", (hx, hy), 190, holding=(0.762, 1.562))
    s.star(tip[0], tip[1], 110, 110, rgba("#ffffff", 0.95), points=4, inner=0.18, outline=False)
    # the song coming home across the sky
    _notes_ribbon(s, [(560, 700), (360, 620), (160, 520), tip], GOLD)
    _notes_ribbon(s, [(-560, 760), (-380, 700), (-150, 560), (20, 380), tip], "#9fe8ff")  # clear of her face
    # the cracked mask left in the snow
    mx, my = 300, -330
    s.circle(mx, my - 60, 260, 60, rgba("#8fa8e8", 0.45), outline=False, feather=20)
    s.circle(mx, my, 130, 160, linear(shade("#f3ecdc", 0.2), "#f3ecdc", "#ffffff", angle=80), rot=-20,
             outline=(6, INK))
    for ex, ey in ((-28, 16), (30, 28)):
        s.poly([(mx + ex - 22, my + ey + 9), (mx + ex + 22, my + ey + 13), (mx + ex + 18, my + ey - 10),
                (mx + ex - 18, my + ey - 13)], "#0a0714", outline=(4, INK))
    _stroke(s, [(mx + 8, my + 70), (mx - 8, my + 28), (mx + 14, my - 8), (mx - 4, my - 70)], 7, "#0a0714")
    for x, y in ((-420, 600), (-120, 760), (300, 820), (470, 520), (-480, 200), (420, -60), (-300, -120)):
        s.star(x, y, 30, 30, rgba("#ffffff", 0.8), points=4, inner=0.3, outline=False)
    return s


# ---------------------------------------------------------------- the dialogue box's pieces

def speech_bubble():
    """The dialogue box for spoken lines: a plate with a tail rising toward the speaker."""
    s = _plate("Cutscene.SpeechBubble", 1040, 500, 48, rim=0.012)
    s.poly([(-70, 236), (70, 236), (0, 290)], linear(grey(0.56), grey(0.62), angle=90), outline=(6, "#ffffff"))
    s.rect(0, 232, 150, 14, grey(0.56), outline=False)
    return s


def thought_bubble():
    """The dialogue box for thoughts: a cloud with small puffs trailing up to the thinker."""
    s = Sprite("Cutscene.ThoughtBubble", 1040, 500)
    body = linear(grey(0.36), grey(0.56), angle=90)
    s.rounded(0, -12, 1000, 420, rgba("#000000", 0.45), 150, feather=22)
    # puffs along the rim, each outlined; the body then covers their inner halves, leaving a scalloped edge
    for k in range(7):
        x = -420 + 140 * k
        for y in (150, -150):
            s.circle(x, y, 170, 150, body, outline=(7, "#ffffff"))
    for x in (-470, 470):
        s.circle(x, 0, 130, 240, body, outline=(7, "#ffffff"))
    s.rounded(0, 0, 960, 330, body, 140, outline=False)
    for x, y, r in ((300, 232, 30), (344, 240, 18)):
        s.circle(x, y, r, r, grey(0.56), outline=(5, "#ffffff"))
    return s


def continue_indicator():
    s = Sprite("Cutscene.Continue", 64, 64, ink=4)
    s.poly([(-26, 14), (26, 14), (0, -22)], linear(GOLD_DEEP, GOLD, tint(GOLD, 0.5), angle=90))
    return s


def exclamation():
    s = Sprite("Cutscene.Exclamation", 170, 210, ink=6)
    s.star(0, 0, 170, 200, linear("#ff9a3c", "#ffd34a", angle=90), points=10, inner=0.7)
    s.rounded(0, 24, 34, 100, CRIMSON, 16, outline=(5, INK))
    s.circle(0, -54, 34, 34, CRIMSON, outline=(5, INK))
    return s


def question_mark():
    s = Sprite("Cutscene.QuestionMark", 170, 210, ink=6)
    s.circle(0, 0, 160, 196, linear("#3f8fc9", "#9fe8ff", angle=90))
    hook = arc_points(0, 32, 36, 36, 160, -90, 8) + [(0, -20)]
    _stroke(s, hook, 26, INK)
    _stroke(s, hook, 16, "#ffffff")
    s.circle(0, -58, 30, 30, "#ffffff", outline=(5, INK))
    return s


def sprites():
    return [silent_dawn(), refrain_restored(), speech_bubble(), thought_bubble(), continue_indicator(),
            exclamation(), question_mark()]


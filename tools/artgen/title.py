"""The title and credits screens, in canvas pixels: the night stage behind the title, the game's emblem,
the ribbon under the name, the two lights of the reveal and the settings window's controls.

The emblem is a drum seen from the front, its skin a moonlit disc with a golden eighth note struck
across it and two gold wings around it: the game's beat, and the journey it sets out on.
"""

import math
import random

from art import (AMBER, CREAM, GOLD, GOLD_DEEP, INDIGO, INDIGO_MID, INK, MOON, NIGHT, PALE, VIOLET, WHITE,
                 Sprite, linear, mix, radial, rgba, shade, tint)

W, H = 1080, 1920


def sky():
    s = Sprite("TitleSky", W, H)
    s.rect(0, 0, W, H, linear(shade(NIGHT, 0.4), NIGHT, INDIGO, INDIGO_MID, VIOLET, angle=-90,
                              at=[0, 0.25, 0.5, 0.72, 0.9]), outline=False)
    rng = random.Random(7)
    for _ in range(150):
        x, y = rng.uniform(-W / 2, W / 2), rng.uniform(-200, H / 2)
        r = rng.choice((3, 3, 4, 5, 7))
        if r > 6:
            s.star(x, y, r * 4, r * 4, rgba("#e8eeff", 0.8), points=4, inner=0.22, outline=False)
        s.circle(x, y, r, r, rgba("#f4f6ff", rng.uniform(0.35, 0.9)), outline=False, feather=1)
    # the moon high in the corner, clear of the emblem and the title once they rise, and the haze it lights
    mx, my, mr = -370, 800, 150
    s.circle(mx, my, 900, 900, radial(rgba(MOON, 0.22), rgba(MOON, 0.06), rgba(MOON, 0)), outline=False)
    s.circle(mx, my, mr, mr, linear("#c9d4ff", "#f6f3ff", angle=60), outline=False)
    for dx, dy, k in ((-26, 18, 0.3), (31, -22, 0.2), (4, -44, 0.16)):
        s.circle(mx + dx, my + dy, mr * k, mr * k, rgba("#aab6e8", 0.45), outline=False, feather=2)
    # mountains, far to near
    for y, height, colour, steps, seed in ((-260, 380, mix(VIOLET, INDIGO, 0.5), 9, 3),
                                           (-420, 300, mix(INDIGO, NIGHT, 0.3), 11, 5),
                                           (-600, 240, shade(NIGHT, 0.2), 13, 9)):
        r = random.Random(seed)
        pts = [(-W / 2 - 20, y - 700)]
        for i in range(steps + 1):
            x = -W / 2 - 20 + (W + 40) * i / steps
            peak = height * (0.55 + 0.45 * r.random()) if i % 2 else height * r.uniform(0.1, 0.4)
            pts.append((x + r.uniform(-25, 25), y + peak))
        pts.append((W / 2 + 20, y - 700))
        s.poly(pts, colour, outline=False)
    # mist over the valley and the dark foreground the menu sits on
    s.rect(0, -380, W, 260, linear(rgba(PALE, 0), rgba(PALE, 0.12), rgba(PALE, 0), angle=90), outline=False,
           feather=30)
    s.rect(0, -760, W, 400, linear(rgba(NIGHT, 0.95), rgba(NIGHT, 0.0), angle=90), outline=False)
    return s


def emblem():
    s = Sprite("TitleEmblem", 900, 620)
    # wings: three golden feathers on each side, swept up
    for side in (-1, 1):
        for k, (length, lift, width) in enumerate(((330, 70, 78), (290, 10, 70), (240, -45, 62))):
            x0 = side * 150
            pts = [(x0, 40 + lift * 0.3 - k * 40), (x0 + side * length, 120 + lift - k * 30),
                   (x0 + side * (length - 40), 120 + lift - k * 30 - width), (x0, -10 - k * 40)]
            s.poly(pts, linear(tint(GOLD, 0.35), GOLD, GOLD_DEEP, angle=-90), outline=(7, INK))
            s.poly([(x0 + side * 20, 30 + lift * 0.3 - k * 40), (x0 + side * (length - 30), 112 + lift - k * 30),
                    (x0 + side * (length - 60), 104 + lift - k * 30 - width * 0.3)],
                   rgba(WHITE, 0.35), outline=False)
    # the drum: rim, skin and tension studs
    s.circle(0, 0, 430, 430, rgba(INK, 0.6), outline=False, feather=18)
    s.circle(0, 8, 400, 400, linear(GOLD_DEEP, tint(GOLD, 0.2), GOLD, angle=-60), outline=(8, INK))
    s.circle(0, 8, 330, 330, radial(tint(INDIGO_MID, 0.25), INDIGO, NIGHT, at=[0, 0.6, 1]), outline=(6, INK))
    s.ring(0, 8, 300, 300, rgba(MOON, 0.35), 4, outline=False)
    for i in range(10):
        a = math.tau * i / 10 + math.pi / 10
        s.circle(182 * math.cos(a), 8 + 182 * math.sin(a), 24, 24, linear(CREAM, GOLD, angle=-90),
                 outline=(4, INK))
    # the eighth note struck across the skin
    s.glow(0, 8, 300, 300, GOLD, strength=0.35)
    s.poly([(28, -40), (50, -40), (50, 150), (28, 150)], linear(CREAM, GOLD, angle=-90), outline=(6, INK))
    s.poly([(50, 150), (50, 110), (120, 60), (130, 20), (150, 70), (110, 110)],
           linear(CREAM, GOLD, angle=-90), outline=(6, INK))
    s.circle(-8, -60, 110, 82, linear(CREAM, GOLD, GOLD_DEEP, angle=-90), rot=-24, outline=(6, INK))
    s.circle(-24, -46, 36, 18, rgba(WHITE, 0.7), rot=-24, outline=False)
    # a sparkle on the rim
    s.star(-120, 150, 70, 70, rgba(WHITE, 0.95), points=4, inner=0.18, outline=False)
    s.glow(-120, 150, 90, 90, WHITE, strength=0.5)
    return s


def ribbon():
    s = Sprite("TitleRibbon", 820, 130)
    for side in (-1, 1):
        s.poly([(side * 330, 30), (side * 410, 30), (side * 380, -10), (side * 410, -50), (side * 330, -50)],
               shade(AMBER, 0.45), outline=(5, INK))
    s.poly([(-360, 50), (360, 50), (340, -30), (-340, -30)], linear(tint(AMBER, 0.15), shade(AMBER, 0.2),
                                                                     angle=-90), outline=(6, INK))
    s.rect(0, 36, 680, 6, rgba(WHITE, 0.35), outline=False)
    return s


def spotlight():
    # a cone from above the screen's top, opening over the title
    s = Sprite("TitleSpotLight", 1080, 1500, blend="add")
    s.poly([(-90, 750), (90, 750), (520, -750), (-520, -750)],
           linear(rgba("#fff4d8", 0.0), rgba("#fff4d8", 0.18), rgba("#fff4d8", 0.42), angle=90,
                  at=[0, 0.55, 1]), outline=False, feather=40)
    s.poly([(-40, 750), (40, 750), (260, -750), (-260, -750)],
           linear(rgba(WHITE, 0.0), rgba(WHITE, 0.22), angle=90), outline=False, feather=30)
    return s


def halo():
    # the warm light the emblem is lit with: soft rays around a glow
    s = Sprite("TitleHalo", 1100, 1100, blend="add")
    s.star(0, 0, 1100, 1100, radial(rgba(AMBER, 0.35), rgba(AMBER, 0.12), rgba(AMBER, 0.0)), points=16,
           inner=0.35, outline=False)
    s.glow(0, 0, 800, 800, GOLD, strength=0.45, core="#fff2c0")
    return s


def stage_floor():
    # the lit ground under the menu
    s = Sprite("TitleFloor", 1080, 500, blend="add")
    s.circle(0, 60, 1000, 320, radial(rgba(GOLD, 0.3), rgba(AMBER, 0.1), rgba(AMBER, 0)), outline=False)
    return s


def step_button():
    # the round minus and plus keys of the settings window
    s = Sprite("RoundKey", 140, 140)
    s.circle(0, -5, 136, 132, rgba(INK, 0.5), outline=False, feather=6)
    s.circle(0, 2, 128, 128, linear(mix(WHITE, "#7f7f7f", 0.5), mix(WHITE, "#7f7f7f", 0.1), angle=90),
             outline=(5, WHITE))
    s.circle(0, 26, 90, 50, linear(rgba(WHITE, 0.0), rgba(WHITE, 0.45), angle=90), outline=False, feather=4)
    return s


def sprites():
    return [sky(), emblem(), ribbon(), spotlight(), halo(), stage_floor(), step_button()]

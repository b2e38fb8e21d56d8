"""The rhythm stage: the tap note, its two closing indicators, the stage's backdrop, the rage meter's
glow and the judgement plates. The rhythm stage tints these, so they are drawn in white and greys with
the figures' ink outline; the tint gives the hue.
"""

from art import INK, Sprite, linear, radial, rgba
from ui import grey

WHITE = "#ffffff"


def note():
    """The note (world units, 1 x 1): a glowing gem-disc with a ring that reads at every size."""
    s = Sprite("NoteCircle", 1.0, 1.0)
    s.circle(0, 0, 1.0, 1.0, radial(rgba(WHITE, 0.0), rgba(WHITE, 0.0), rgba(WHITE, 0.45), rgba(WHITE, 0.0),
                                     at=[0, 0.62, 0.78, 1]))
    s.circle(0, -0.02, 0.78, 0.78, rgba("#000000", 0.4), feather=0.04)
    s.circle(0, 0, 0.76, 0.76, radial(WHITE, grey(0.92), grey(0.72), at=[0, 0.6, 1]), outline=(0.045, INK))
    s.ring(0, 0, 0.6, 0.6, linear(grey(0.6), WHITE, angle=90), 0.05, outline=(0.02, rgba(INK, 0.8)))
    s.circle(0, 0, 0.42, 0.42, radial(WHITE, grey(0.8)), outline=False)
    s.star(0, 0, 0.34, 0.34, WHITE, points=4, inner=0.36, outline=(0.02, rgba(INK, 0.6)))
    s.circle(-0.13, 0.18, 0.3, 0.14, rgba(WHITE, 0.75), feather=0.04, rot=20)
    return s


def indicator():
    """The left indicator (0.16 x 0.95): a bracket opening toward the note; the right one is its mirror."""
    s = Sprite("NoteIndicator", 0.16, 0.95)
    s.poly([(-0.07, 0.46), (0.07, 0.3), (0.03, 0.27), (-0.01, 0.3), (-0.01, -0.3), (0.03, -0.27), (0.07, -0.3),
            (-0.07, -0.46)], rgba(WHITE, 0.35), feather=0.03)
    s.poly([(-0.06, 0.44), (0.06, 0.3), (0.03, 0.28), (-0.02, 0.32), (-0.02, -0.32), (0.03, -0.28), (0.06, -0.3),
            (-0.06, -0.44)], linear(grey(0.7), WHITE, angle=0), outline=(0.014, INK))
    return s


def stage_backdrop():
    s = Sprite("StageBackdrop", 5.6, 4.4)
    s.rounded(0, 0, 5.6, 4.4, WHITE, 0.6, feather=0.25)
    s.rounded(0, 0, 5.2, 4.0, rgba(WHITE, 0), 0.5, outline=(0.02, rgba(WHITE, 0.0)))
    return s


def rage_glow():
    s = Sprite("RageGlow", 620, 76, blend="add")
    s.rounded(0, 0, 620, 76, radial(rgba(WHITE, 0.8), rgba(WHITE, 0.3), rgba(WHITE, 0)), 38, feather=14)
    return s


def labels():
    """Plates behind the judgement words, finished in their own colours (gold, sky, grey-red)."""
    out = []
    for name, colours, rim in (("Label.Perfect", ("#ff8c12", "#ffd24a", "#fff3a8"), "#7a3400"),
                               ("Label.Great", ("#1673c9", "#3cb4f0", "#9ef0ff"), "#0a2f5c"),
                               ("Label.Miss", ("#5a2a36", "#9a4a5a", "#d07a88"), "#2a1018")):
        s = Sprite(name, 420, 140)
        s.rounded(0, -6, 410, 124, rgba("#000000", 0.45), 62, feather=10)
        s.rounded(0, 2, 404, 120, linear(*colours, angle=90), 60, outline=(7, rim))
        s.rounded(0, 28, 360, 42, linear(rgba(WHITE, 0.05), rgba(WHITE, 0.45), angle=90), 21, feather=3)
        if name == "Label.Perfect":
            for x, y, k in ((-178, 44, 46), (184, -40, 34), (150, 52, 22)):
                s.star(x, y, k, k, "#fffbe0", points=4, inner=0.3, outline=(2, rim))
        out.append(s)
    return out


def sprites():
    return [note(), indicator(), stage_backdrop(), rage_glow()] + labels()

"""The rhythm stage: the tap note, its two closing indicators, the stage's backdrop, the rage meter's
glow and the judgement plates. The rhythm stage tints these, so they are drawn in white and greys with
the figures' ink outline; the tint gives the hue.
"""

from art import INK, Sprite, linear, radial, rgba
from ui import grey

WHITE = "#ffffff"


def note():
    """The note (world units, 1 x 1): a glowing disc with a ring and a beamed pair of notes in the middle."""
    s = Sprite("NoteCircle", 1.0, 1.0)
    s.circle(0, 0, 1.0, 1.0, radial(rgba(WHITE, 0.55), rgba(WHITE, 0.3), rgba(WHITE, 0.0), at=[0, 0.7, 1]))
    s.circle(0, -0.02, 0.8, 0.8, rgba("#000000", 0.45), feather=0.04)
    s.circle(0, 0, 0.78, 0.78, radial(WHITE, grey(0.9), grey(0.7), at=[0, 0.55, 1]), outline=(0.045, INK))
    s.ring(0, 0, 0.62, 0.62, linear(grey(0.55), WHITE, angle=90), 0.045, outline=(0.018, rgba(INK, 0.7)))
    # two beamed eighth notes
    ink = (0.022, INK)
    for x in (-0.1, 0.1):
        s.circle(x - 0.045, -0.1, 0.13, 0.1, WHITE, rot=20, outline=ink)
        s.rounded(x + 0.012, 0.02, 0.04, 0.26, WHITE, 0.02, outline=ink)
    s.poly([(-0.108, 0.13), (0.132, 0.17), (0.132, 0.1), (-0.108, 0.06)], WHITE, outline=ink)
    s.circle(-0.14, 0.2, 0.26, 0.12, rgba(WHITE, 0.7), feather=0.04, rot=20)
    return s


def indicator():
    """The left indicator (0.16 x 0.95): a bracket opening toward the note; the right one is its mirror."""
    s = Sprite("NoteIndicator", 0.16, 0.95)
    bracket = [(-0.07, 0.45), (0.07, 0.34), (0.07, 0.26), (0.0, 0.31), (0.0, -0.31), (0.07, -0.26),
               (0.07, -0.34), (-0.07, -0.45)]
    s.poly(bracket, rgba(WHITE, 0.45), feather=0.04)
    s.poly(bracket, linear(grey(0.75), WHITE, angle=0), outline=(0.016, INK))
    s.rounded(-0.035, 0.0, 0.02, 0.6, rgba(WHITE, 0.9), 0.01)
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

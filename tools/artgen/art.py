"""Authoring helpers for the game's procedural art.

A sprite is drawn in its own units (world units for figures and effects, canvas pixels for the screen)
with its centre at (0, 0) and y up; `Sprite.json()` turns every layer into the fractions of the sprite's
box that content/Art files hold. Layers keep absolute geometry until then, so a group of layers can be
reused in another sprite at another place and scale (a figure's head in its portrait).
"""

import copy
import math

# ---- palette: one style for the whole game ----
INK = "#14122a"          # outlines of figures and icons
NIGHT = "#0b0d22"
INDIGO = "#161a3a"
INDIGO_MID = "#262d63"
VIOLET = "#4a3f8f"
MOON = "#9db8ff"
PALE = "#dfe8ff"
GOLD = "#ffc74c"
GOLD_DEEP = "#d98a1f"
AMBER = "#ff9a3c"
CREAM = "#f5f2e6"
CRIMSON = "#e0313a"
CRIMSON_DEEP = "#8c1230"
MANA = "#4c8fff"
MANA_DEEP = "#1f4fb8"
HP = "#5cde73"
WHITE = "#ffffff"

ELEMENT_COLOURS = {
    "FIRE": ("#ff7a2a", "#c2261b", "#ffd56a"),
    "WATER": ("#3fa0ff", "#1a4fb0", "#b8e4ff"),
    "ICE": ("#9fe8ff", "#3f8fc9", "#f2fdff"),
    "ENERGY": ("#ffe04a", "#d08a12", "#fffbd0"),
    "NATURE": ("#6fcf5a", "#2a7a3a", "#d8ffb0"),
    "LIGHT": ("#fff1b0", "#e0a93a", "#ffffff"),
    "DARKNESS": ("#8b5cf6", "#35196e", "#e0ccff"),
    "WIND": ("#9ef0d0", "#2e9a88", "#f0fff8"),
}


def rgba(hex_colour, alpha):
    """A colour with its alpha replaced: rgba("#ff0000", 0.5) -> "#ff000080"."""
    return hex_colour[:7] + "%02x" % max(0, min(255, round(alpha * 255)))


def mix(a, b, t):
    """The colour t of the way from a to b (hex strings, alpha kept from a when present)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    out = "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))
    return out + (a[7:9] if len(a) == 9 else "")


def shade(c, t):
    """Darker toward the ink colour by t (0..1)."""
    return mix(c, INK, t)


def tint(c, t):
    """Lighter toward white by t (0..1)."""
    return mix(c, WHITE, t)


def linear(*colours, angle=90, at=None):
    paint = {"linear": list(colours), "angle": angle}
    if at is not None:
        paint["at"] = list(at)
    return paint


def radial(*colours, at=None):
    paint = {"radial": list(colours)}
    if at is not None:
        paint["at"] = list(at)
    return paint


class Sprite:
    """Layers in the sprite's own units; `w` x `h` is its box."""

    def __init__(self, name, w, h, blend="normal", ink=0.0):
        self.name = name
        self.w = float(w)
        self.h = float(h)
        self.blend = blend
        self.ink = ink  # default outline width, in the sprite's units (0: no outline)
        self.layers = []

    # -- shapes; every one returns the layer so callers can adjust it --
    def _add(self, shape, x, y, w, h, fill, rot=0.0, outline=None, feather=0.0, opacity=1.0, **extra):
        layer = {"shape": shape, "x": x, "y": y, "w": w, "h": h, "fill": fill, "rot": rot,
                 "feather": feather, "opacity": opacity}
        if outline is None and self.ink > 0:
            outline = (self.ink, INK)
        if outline:
            layer["outline"] = outline
        layer.update(extra)
        self.layers.append(layer)
        return layer

    def rect(self, x, y, w, h, fill, **kw):
        return self._add("rect", x, y, w, h, fill, **kw)

    def rounded(self, x, y, w, h, fill, radius, **kw):
        return self._add("rounded", x, y, w, h, fill, radius=radius, **kw)

    def circle(self, x, y, w, h, fill, **kw):
        return self._add("circle", x, y, w, h, fill, **kw)

    def ring(self, x, y, w, h, fill, thickness, **kw):
        return self._add("ring", x, y, w, h, fill, thickness=thickness, **kw)

    def triangle(self, x, y, w, h, fill, **kw):
        return self._add("triangle", x, y, w, h, fill, **kw)

    def diamond(self, x, y, w, h, fill, **kw):
        return self._add("diamond", x, y, w, h, fill, **kw)

    def star(self, x, y, w, h, fill, points=5, inner=0.45, **kw):
        return self._add("star", x, y, w, h, fill, points=points, inner=inner, **kw)

    def poly(self, points, fill, **kw):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        w, h = max(x1 - x0, 1e-4), max(y1 - y0, 1e-4)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        verts = [((px - cx) / w, (py - cy) / h) for px, py in points]
        area = sum(verts[i][0] * verts[i - 1][1] - verts[i - 1][0] * verts[i][1] for i in range(len(verts)))
        if area > 0:  # clockwise as given: the format wants counter-clockwise
            verts.reverse()
        return self._add("polygon", cx, cy, w, h, fill, verts=verts, **kw)

    def glow(self, x, y, w, h, colour, strength=1.0, core=None):
        """A soft radial light: colour fading to nothing at the edge."""
        stops = [rgba(core or colour, strength), rgba(colour, strength * 0.45), rgba(colour, 0.0)]
        return self._add("circle", x, y, w, h, radial(*stops, at=[0.0, 0.45, 1.0]), outline=False)

    # -- reuse --
    def mark(self):
        return len(self.layers)

    def since(self, mark):
        return copy.deepcopy(self.layers[mark:])

    def place(self, layers, dx=0.0, dy=0.0, scale=1.0, flip=False):
        """Adds copies of layers moved by (dx, dy) after scaling about the origin (flip mirrors x)."""
        for layer in copy.deepcopy(layers):
            sx = -scale if flip else scale
            layer["x"] = layer["x"] * sx + dx
            layer["y"] = layer["y"] * scale + dy
            layer["w"] *= scale
            layer["h"] *= scale
            if "radius" in layer:
                layer["radius"] *= scale
            if "thickness" in layer:
                layer["thickness"] *= scale
            if layer.get("outline"):
                width, colour = layer["outline"]
                layer["outline"] = (width * scale, colour)
            layer["feather"] *= scale
            if flip:
                layer["rot"] = -layer["rot"]
                if "verts" in layer:
                    verts = [(-vx, vy) for vx, vy in layer["verts"]]
                    verts.reverse()
                    layer["verts"] = verts
                layer["fill"] = _flip_paint(layer["fill"])
            self.layers.append(layer)

    def json(self):
        unit = min(self.w, self.h)
        layers = []
        for layer in self.layers:
            out = {"shape": layer["shape"]}
            size = [_r(layer["w"] / self.w), _r(layer["h"] / self.h)]
            if size != [1, 1]:
                out["size"] = size
            offset = [_r(layer["x"] / self.w), _r(layer["y"] / self.h)]
            if offset != [0, 0]:
                out["offset"] = offset
            if layer["rot"]:
                out["rotation"] = _r(layer["rot"])
            out["fill"] = layer["fill"]
            if layer.get("outline"):
                width, colour = layer["outline"]
                out["outline"] = {"width": _r(width / unit), "color": colour}
            if "radius" in layer:
                out["cornerRadius"] = _r(layer["radius"] / unit)
            if "thickness" in layer:
                out["thickness"] = _r(layer["thickness"] / unit)
            if "points" in layer:
                out["points"] = layer["points"]
                out["innerRadius"] = _r(layer["inner"])
            if "verts" in layer:
                out["vertices"] = [[_r(vx), _r(vy)] for vx, vy in layer["verts"]]
            if layer["feather"]:
                out["feather"] = _r(layer["feather"] / unit)
            if layer["opacity"] != 1.0:
                out["opacity"] = _r(layer["opacity"])
            layers.append(out)
        sprite = {}
        if self.blend != "normal":
            sprite["blend"] = self.blend
        sprite["layers"] = layers
        return sprite


def _flip_paint(paint):
    if isinstance(paint, dict) and "linear" in paint:
        paint = dict(paint)
        paint["angle"] = 180 - paint.get("angle", 90)
    return paint


def _r(v):
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def arc_points(cx, cy, rx, ry, a0, a1, steps):
    """Points along an elliptical arc, angles in degrees counter-clockwise from +x."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]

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


# ---- cutting layers to a disc (portrait medallions) ----

def _edge(layer, steps=40):
    """The layer's edge as points in the sprite's units, its rotation applied; None for a ring."""
    shape, w, h = layer["shape"], layer["w"], layer["h"]
    if shape == "ring":
        return None
    if shape == "rect":
        pts = [(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)]
    elif shape == "triangle":
        pts = [(-0.5, -0.5), (0.5, -0.5), (0.0, 0.5)]
    elif shape == "diamond":
        pts = [(0.0, -0.5), (0.5, 0.0), (0.0, 0.5), (-0.5, 0.0)]
    elif shape == "star":
        n = layer["points"]
        pts = [((0.5 if i % 2 == 0 else 0.5 * layer["inner"]) * math.cos(math.radians(90 + 180 * i / n)),
                (0.5 if i % 2 == 0 else 0.5 * layer["inner"]) * math.sin(math.radians(90 + 180 * i / n)))
               for i in range(2 * n)]
    elif shape == "polygon":
        pts = list(layer["verts"])
    elif shape == "circle":
        pts = [(0.5 * math.cos(2 * math.pi * i / steps), 0.5 * math.sin(2 * math.pi * i / steps))
               for i in range(steps)]
    else:  # rounded: corner arcs of the (clamped) radius, as fractions of the box
        r = min(layer["radius"], w / 2, h / 2)
        pts = []
        for cx, cy, a0 in ((0.5 * w - r, 0.5 * h - r, 0), (-0.5 * w + r, 0.5 * h - r, 90),
                           (-0.5 * w + r, -0.5 * h + r, 180), (0.5 * w - r, -0.5 * h + r, 270)):
            for i in range(7):
                a = math.radians(a0 + 90 * i / 6)
                pts.append(((cx + r * math.cos(a)) / w, (cy + r * math.sin(a)) / h))
    c, s = math.cos(math.radians(layer["rot"])), math.sin(math.radians(layer["rot"]))
    return [(layer["x"] + px * w * c - py * h * s, layer["y"] + px * w * s + py * h * c) for px, py in pts]


def _inside_disc(points, cx, cy, r):
    return all(math.hypot(x - cx, y - cy) <= r for x, y in points)


def _clip(points, cx, cy, r, steps=96):
    """Sutherland-Hodgman: the polygon cut by the disc (a fine regular polygon, counter-clockwise)."""
    disc = [(cx + r * math.cos(2 * math.pi * i / steps), cy + r * math.sin(2 * math.pi * i / steps))
            for i in range(steps)]
    out = list(points)
    for (ax, ay), (bx, by) in zip(disc, disc[1:] + disc[:1]):
        if not out:
            break

        def side(p):
            return (bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)

        cut, prev = [], out[-1]
        for cur in out:
            if side(cur) >= 0:
                if side(prev) < 0:
                    cut.append(_cross(prev, cur, side))
                cut.append(cur)
            elif side(prev) >= 0:
                cut.append(_cross(prev, cur, side))
            prev = cur
        out = cut
    return out


def _cross(p, q, side):
    sp, sq = side(p), side(q)
    t = sp / (sp - sq)
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def _rgba_of(colour):
    return [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)] + [int(colour[7:9], 16) / 255 if len(colour) == 9
                                                                   else 1.0]


def _hex_of(c):
    return "#" + "".join("%02x" % max(0, min(255, round(v * 255))) for v in c)


def _colour_at(paint, t):
    colours = [_rgba_of(c) for c in paint["linear"]]
    at = paint.get("at") or [i / (len(colours) - 1) for i in range(len(colours))]
    if t <= at[0]:
        return colours[0]
    for i in range(1, len(at)):
        if t <= at[i]:
            span = at[i] - at[i - 1]
            k = 0.0 if span <= 0 else (t - at[i - 1]) / span
            return [a + (b - a) * k for a, b in zip(colours[i - 1], colours[i])]
    return colours[-1]


def _gradient(paint, cx, cy, w, h, rot):
    """A linear paint over a box as t(P) = g . P + t0, in the sprite's units."""
    a = math.radians(paint.get("angle", 90))
    dx, dy = math.cos(a), math.sin(a)
    k = 0.5 / (0.5 * (abs(dx) + abs(dy)))
    gx, gy = k * dx / w, k * dy / h  # along the box's own axes
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    g = (gx * c - gy * s, gx * s + gy * c)
    return g, 0.5 - g[0] * cx - g[1] * cy


def _refit(paint, old, new):
    """The same linear paint, as it falls on the new box (unrotated) that a cut layer now has."""
    if not isinstance(paint, dict) or "linear" not in paint:
        return paint  # solid; a radial paint keeps its look closely enough in the little that is cut
    g, t0 = _gradient(paint, *old)
    length = math.hypot(*g)
    if length < 1e-9:
        return paint
    cx, cy, w, h = new
    angle = math.degrees(math.atan2(g[1] * h, g[0] * w))
    g2, t2 = _gradient({"angle": angle}, cx, cy, w, h, 0.0)
    alpha = math.hypot(*g2) / length
    beta = t2 - alpha * t0  # t_new = alpha * t_old + beta
    old_at = paint.get("at") or [i / (len(paint["linear"]) - 1) for i in range(len(paint["linear"]))]
    stops = [(0.0, _colour_at(paint, (0.0 - beta) / alpha))]
    stops += [(alpha * s + beta, _rgba_of(c)) for s, c in zip(old_at, paint["linear"]) if 0 < alpha * s + beta < 1]
    stops.append((1.0, _colour_at(paint, (1.0 - beta) / alpha)))
    return {"linear": [_hex_of(c) for _, c in stops], "angle": _r(angle), "at": [_r(t) for t, _ in stops]}


def clip_to_disc(layers, cx, cy, r):
    """The layers cut to the disc: inside ones kept as they are, crossing ones cut along its edge with their
    linear paint held in place, outside ones (and rings that cross it) left out."""
    out = []
    for layer in layers:
        edge = _edge(layer)
        if edge is None:
            ring = [(layer["x"] + layer["w"] / 2 * sx, layer["y"] + layer["h"] / 2 * sy)
                    for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if _inside_disc(ring, cx, cy, r):
                out.append(layer)
            continue
        if _inside_disc(edge, cx, cy, r):
            out.append(layer)
            continue
        if sum((b[0] - a[0]) * (b[1] + a[1]) for a, b in zip(edge, edge[1:] + edge[:1])) > 0:
            edge.reverse()  # counter-clockwise, as the cut wants
        cut = _clip(edge, cx, cy, r)
        if len(cut) < 3:
            continue
        xs, ys = [p[0] for p in cut], [p[1] for p in cut]
        w, h = max(max(xs) - min(xs), 1e-4), max(max(ys) - min(ys), 1e-4)
        ncx, ncy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
        piece = dict(layer)
        for key in ("radius", "thickness", "points", "inner"):
            piece.pop(key, None)
        piece.update(shape="polygon", x=ncx, y=ncy, w=w, h=h, rot=0.0,
                     verts=[((px - ncx) / w, (py - ncy) / h) for px, py in cut],
                     fill=_refit(layer["fill"], (layer["x"], layer["y"], layer["w"], layer["h"], layer["rot"]),
                                 (ncx, ncy, w, h)))
        out.append(piece)
    return out


def medallion(name, layers, cx, cy, radius, backdrop, ink=1.0):
    """A round portrait, 1 x 1: the layers around (cx, cy) out to `radius` fill a disc in the backdrop
    colour, cut along its edge and framed by a gold rim; `ink` thickens their outlines for small sizes."""
    s = Sprite(name, 1.0, 1.0)
    s.circle(0, -0.012, 0.98, 0.98, rgba(INK, 0.55), outline=False, feather=0.03)
    s.circle(0, 0, 0.92, 0.92, radial(tint(backdrop, 0.3), backdrop, shade(backdrop, 0.55), at=[0, 0.5, 1]),
             outline=False)
    inner = 0.44
    k = inner / radius
    mark = s.mark()
    s.place(layers, -cx * k, -cy * k, k)
    for layer in s.layers[mark:]:
        if layer.get("outline"):
            width, colour = layer["outline"]
            layer["outline"] = (width * ink, colour)
    s.layers[mark:] = clip_to_disc(s.layers[mark:], 0, 0, inner)
    s.circle(0, 0, 0.88, 0.88, radial(rgba(INK, 0), rgba(INK, 0), rgba(INK, 0.45), at=[0, 0.78, 1]), outline=False)
    s.ring(0, 0, 0.96, 0.96, linear(GOLD_DEEP, GOLD, tint(GOLD, 0.55), angle=100), 0.065, outline=(0.012, INK))
    s.circle(-0.17, 0.34, 0.28, 0.07, rgba(WHITE, 0.55), outline=False, feather=0.02, rot=28)
    return s

#pragma once

#include "engine/art/ArtSprite.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Log;
class Resources;

// Every sprite described in content/Art, by name, plus the built-in shapes.
//
// A file of content/Art (any depth) holds {"sprites": {"<name>": <sprite>, ...}}. Names are global
// across the folder and written in full: a figure's parts are named "<Figure>.<Part>" ("EnemySlime.Body"),
// a lone sprite by itself ("Note", "Panel"). A sprite is
//   {"blend": "normal" | "add", "layers": [<layer>, ...]}            (layers painted back to front)
// and a layer is
//   {"shape": "rect" | "rounded" | "circle" | "ring" | "triangle" | "diamond" | "star" | "polygon",
//    "size": [w, h],            fractions of the widget's box, default [1, 1]
//    "offset": [x, y],          fractions of the box from its centre, y up, default [0, 0]
//    "rotation": degrees,       counter-clockwise
//    "fill": <paint>,           default white
//    "outline": {"width": w, "color": <colour>},   inside the edge
//    "cornerRadius": r,         rounded, default 0.15 (at least half the shorter side: a pill)
//    "thickness": t,            ring, default 0.12
//    "points": n, "innerRadius": f,                star, default 5 and 0.45
//    "vertices": [[x, y], ...], polygon, fractions of the layer's box, counter-clockwise
//    "feather": f,              extra edge softness, default 0
//    "opacity": o}              0..1
// Lengths (cornerRadius, thickness, outline width, feather) are fractions of the box's shorter side.
// A paint is a colour, {"linear": [<colour>, ...], "angle": degrees, "at": [t, ...]} (angle 90 runs
// bottom to top; "at" places the colours, evenly spread when left out) or {"radial": [<centre colour>,
// ..., <edge colour>], "at": [...]}. A colour is "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a]
// from 0 to 1. The widget's colour tints the whole sprite; layers are clipped to the widget's box.
//
// The built-in shapes "rect", "rounded", "circle", "ring", "triangle", "diamond" and "star" are plain
// white layers, coloured by the widget.
class ArtLibrary {
public:
    ArtLibrary() = default;
    // Reads content/Art through the resources; a broken sprite is reported (file and field) and left out.
    ArtLibrary(Resources& resources, Log& log);

    // A built-in shape or a content sprite; nullptr for anything else.
    const ArtSprite* find(std::string_view name) const;
    // For drawing: an unknown name is reported once and yields nullptr.
    const ArtSprite* lookup(std::string_view name, Log& log);
    size_t contentSpriteCount() const { return sprites_.size(); }

private:
    void readFile(Resources& resources, Log& log, const std::string& resourcePath);

    std::map<std::string, ArtSprite, std::less<>> sprites_;
    std::map<std::string, std::string, std::less<>> origin_; // sprite name -> file
    std::set<std::string, std::less<>> reported_;
};

} // namespace engine

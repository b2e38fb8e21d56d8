#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ArtLibrary;
class Engine;
class Log;

// Turns the engine's widgets into a frame's draw list: world widgets through the camera, then the
// canvases, letterboxed into the output. A widget whose size is steady gets a picture of exactly its
// size, one that is being animated reuses pictures at sizes a few percent apart; a widget whose colour
// is steady gets its colour painted in, one whose colour is changing is tinted as it is copied.
class DrawListBuilder {
public:
    // maxPicture: the largest side of a picture the backend can keep.
    DrawListBuilder(ArtLibrary& art, Log& log, int maxPicture = 4096);

    const DrawList& build(const Engine& engine, int outputWidth, int outputHeight);

private:
    struct Steadiness {
        bool size = true;
        bool colour = true;
    };
    struct Seen {
        uint64_t size = 0;
        uint32_t colour = 0;
    };

    void addSprite(const Sprite& sprite, const Quad& quad, Image::FillMethod method, float amount);
    void addText(const Text& text, const Quad& box, float pixelsPerUnit);
    // Leaves out what an opaque rectangle over the whole canvas hides.
    void dropCovered();
    // Finds the leading commands that are the same as in the frames before, for the backdrop layer.
    void settleBackdrop();
    // Whether the widget is drawn at the same size and in the same colour as last frame (a widget drawn
    // for the first time is taken to be steady).
    Steadiness steadiness(const Widget& widget, float a, float b, uint32_t colour);

    ArtLibrary& art_;
    Log& log_;
    int maxPicture_;
    DrawList list_;
    // The last frame's commands and their picture keys; the backdrop layer's commands when composed.
    struct Drawn {
        DrawCommand command;
        std::string key;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    std::vector<Drawn> last_, layer_;
    int longerFor_ = 0; // frames in a row in which more leading commands than the layer's stood still
    std::unordered_map<const Widget*, Seen> lastSeen_, seen_;
};

} // namespace engine

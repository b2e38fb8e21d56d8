#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ArtLibrary;
class Engine;
class Log;

// Turns the engine's widgets into a frame's draw list: world widgets through the camera, then the
// canvases, letterboxed into the output. A widget at rest gets a picture of exactly its size with its
// colour painted in. One that grows or shrinks keeps one picture, at its own size (as if neither it nor
// its parents were scaled) or the largest it has been, and is scaled as it is copied; one whose colour is
// changing is tinted as it is copied.
class DrawListBuilder {
public:
    // maxPicture: the largest side of a picture the backend can keep.
    DrawListBuilder(ArtLibrary& art, Log& log, int maxPicture = 4096);

    const DrawList& build(const Engine& engine, int outputWidth, int outputHeight);

private:
    // The size of a widget's picture: sprites width and height, texts the font's pixels.
    struct Sizing {
        float a = 0, b = 0;
        bool exact = true;        // its size now: drawn one pixel for one
        bool steadyColour = true; // its colour painted in
    };
    struct Seen {
        uint64_t size = 0;
        uint32_t colour = 0;
        int sizeRest = 0, colourRest = 0; // frames in a row unchanged
        float ownA = 0, ownB = 0;
    };

    void addSprite(const Sprite& sprite, const Quad& quad, Vec2 worldScale, Image::FillMethod method,
                   float amount);
    void addText(const Text& text, const Quad& box, float pixelsPerUnit, Vec2 worldScale);
    // Leaves out what an opaque rectangle over the whole canvas hides.
    void dropCovered();
    // Finds the leading commands that are the same as in the frames before, for the backdrop layer.
    void settleBackdrop();
    // How the widget's picture is sized and coloured, from its size now (a, b), its own size (as if
    // neither it nor its parents were scaled) and how it was drawn in the frames before. A widget drawn for
    // the first time is taken to be at rest, unless one like it has been shown larger.
    Sizing sizing(const Widget& widget, std::string_view shows, Vec2 now, Vec2 own, uint32_t colour);
    // What a widget is, the same for each object a template makes: what it shows and its object's and
    // its parent's names.
    static uint64_t identity(const Widget& widget, std::string_view shows);

    ArtLibrary& art_;
    Log& log_;
    int maxPicture_;
    DrawList list_;
    // The last frame's commands and their picture keys; the backdrop layer's commands when composed.
    // Two draw the same when all but their pictures' places in the frame's list match: the key names
    // the picture, and a new picture earlier in the list moves the others along.
    struct Drawn {
        DrawCommand command;
        std::string key;
        friend bool operator==(const Drawn& a, const Drawn& b) {
            if (a.key != b.key)
                return false;
            DrawCommand placed = a.command;
            placed.picture = b.command.picture;
            return a.key == b.key && (a.command.picture < 0) == (b.command.picture < 0) &&
                   placed == b.command;
        }
    };
    std::vector<Drawn> last_, layer_;
    std::vector<int> stillFor_; // frames each of the last frame's commands had stood unchanged
    int longerFor_ = 0;         // frames in a row in which more leading commands than the layer's stood still
    std::unordered_map<const Widget*, Seen> lastSeen_, seen_;
    // What is remembered of the widgets shown with one identity.
    struct Remembered {
        float a = 0, b = 0;               // the largest it has been
        float pictureA = 0, pictureB = 0; // its picture's size while in motion
        bool colourChanging = false;      // when last shown
        uint64_t frame = 0;               // last shown
    };
    std::unordered_map<uint64_t, Remembered> remembered_; // by identity
    uint64_t frame_ = 0;
};

} // namespace engine

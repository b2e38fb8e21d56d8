#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpreadPainter.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class ArtLibrary;
class Engine;
class GlyphFaces;
class Log;

// Draws each frame's draw list with WebGL (GLES2 through emscripten) onto the page's canvas: every
// picture becomes a texture the first time its key is seen (a big sprite from a stand-in at first,
// painted over several frames), and the commands are drawn in order as batches of tinted triangles,
// alpha or additive.
class WebGlRenderer {
public:
    // Needs a current WebGL context; texts are painted in `fonts`, which must outlive the renderer.
    WebGlRenderer(ArtLibrary& art, Log& log, GlyphFaces& fonts);
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;
    ~WebGlRenderer();

    void draw(const Engine& engine, int outputWidth, int outputHeight);

private:
    struct Texture {
        uint32_t id = 0;
        int width = 0, height = 0;
        size_t bytes = 0;
        uint64_t usedInFrame = 0;
    };
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };

    const Texture* texture(const PictureSpec& spec);
    void drop(const std::string& key);
    // Gives the texture the pixels (its old ones let go).
    void replace(Texture& texture, const Pixmap& pixels);
    void evictOverBudget();
    void addQuad(const DrawCommand& command, const Texture* texture);
    void addFan(const DrawCommand& command, const Texture* texture);
    // Starts a new batch when the texture or the blending changes.
    void use(uint32_t textureId, DrawCommand::Blend blend);
    void flush();

    GlyphFaces& fonts_;
    DrawListBuilder builder_;
    SpreadPainter spread_{ScreenPainting::Stand::StretchedWhenDrawn};
    uint32_t program_ = 0;
    uint32_t buffer_ = 0;
    uint32_t white_ = 0; // a 1 x 1 white texture, for plain rectangles
    int positionAt_ = -1, uvAt_ = -1, colourAt_ = -1, scaleAt_ = -1;
    std::unordered_map<std::string, Texture> textures_;
    size_t textureBytes_ = 0;
    uint64_t frame_ = 0;
    std::vector<Vertex> batch_;
    uint32_t batchTexture_ = 0;
    DrawCommand::Blend batchBlend_ = DrawCommand::Blend::Alpha;
};

} // namespace engine

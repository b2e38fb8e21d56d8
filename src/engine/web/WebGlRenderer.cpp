/*
 * Draws the engine's draw list with one shader program and one vertex buffer. For each command
 * draw() finds or uploads its texture, then addQuad() or addFan() appends triangles to batch_;
 * use() flushes the batch whenever texture or blend changes, so commands keep their order while
 * neighbours share a draw call. Textures are kept by picture key with the frame they were last
 * drawn in, and once the frame is flushed the oldest are dropped if the total is over budget. A
 * texture may be deleted or replaced only when no pending batch still needs it.
 */
#include "engine/web/WebGlRenderer.h"

#include "engine/Log.h"
#include "engine/art/Pixmap.h"

#include <GLES2/gl2.h>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

// Pictures kept on the GPU; beyond this the least recently drawn go first.
constexpr size_t kTextureBudget = 192u * 1024 * 1024;

// Positions arrive in output pixels with y pointing down. With scale = 2 / size, an output 800
// wide maps x 0 to -1 and x 800 to 1; y is subtracted from 1 because clip space points up.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
uniform vec2 scale;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    vUv = uv;
    vColour = colour;
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
}
)";

// The tint multiplies the texel, so a solid shape is simply a white texel times its colour.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vColour;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vColour;
}
)";

GLuint compile(GLenum kind, const char* source, Log& log) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log.error(std::string("WebGL: a shader did not compile: ") + text);
    }
    return shader;
}

// Leaves the new texture bound, in place of whatever was bound before.
GLuint upload(const Pixmap& pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
    // no mipmaps, so the wrap and filter settings belong together.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    return id;
}

// The limit handed to the draw list builder: the device's own maximum, but at most 4096. The
// preset value stands if the query writes nothing.
int maxTextureSide() {
    GLint side = 4096;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    return std::min(4096, static_cast<int>(side));
}

} // namespace

// A GL context must be current before this runs, as it creates the program, the buffer and a
// texture at once.
WebGlRenderer::WebGlRenderer(ArtLibrary& art, Log& log, GlyphFaces& fonts)
    : fonts_(fonts), builder_(art, log, maxTextureSide()) {
    program_ = glCreateProgram();
    glAttachShader(program_, compile(GL_VERTEX_SHADER, kVertexShader, log));
    glAttachShader(program_, compile(GL_FRAGMENT_SHADER, kFragmentShader, log));
    glLinkProgram(program_);
    glUseProgram(program_);
    positionAt_ = glGetAttribLocation(program_, "position");
    uvAt_ = glGetAttribLocation(program_, "uv");
    colourAt_ = glGetAttribLocation(program_, "colour");
    scaleAt_ = glGetUniformLocation(program_, "scale");
    // The sampler reads texture unit 0, the unit flush() activates.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);
    glGenBuffers(1, &buffer_);

    // One opaque white pixel stands in for commands without a picture, so they need no second
    // shader; whatever uv they carry reads white.
    Pixmap white(1, 1);
    std::fill(white.rgba.begin(), white.rgba.end(), uint8_t{255});
    white_ = upload(white);
    // Without a depth test the order of drawing alone decides what covers what, and without
    // culling a triangle's winding does not matter.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
}

WebGlRenderer::~WebGlRenderer() {
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
}

void WebGlRenderer::draw(const Engine& engine, int outputWidth, int outputHeight) {
    const DrawList& list = builder_.build(engine, outputWidth, outputHeight);
    spread_.startFrame();
    // Advanced before any texture is looked up, so that a stamp equal to frame_ means drawn in
    // this frame.
    ++frame_;
    glViewport(0, 0, outputWidth, outputHeight);
    // The scissor limits glClear too. It is off here so that the area outside the list's clip also
    // turns black, and on again before the widgets are drawn.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // GL counts the scissor from the bottom edge: in an output 1080 high, a clip at y 100 with
    // height 800 starts at 180.
    glScissor(list.clip.x, outputHeight - list.clip.y - list.clip.height, list.clip.width, list.clip.height);
    glUseProgram(program_);
    glUniform2f(scaleAt_, 2.0f / static_cast<float>(outputWidth), 2.0f / static_cast<float>(outputHeight));

    for (const DrawCommand& command : list.commands) {
        const Texture* t = nullptr;
        if (command.picture >= 0) {
            t = texture(list.pictures[static_cast<size_t>(command.picture)]);
            if (!t)
                continue;
        }
        // A radial fill at its full amount is the whole quad, so only a partial one needs the fan.
        if (command.fillMethod == Image::FillMethod::Radial && command.fillAmount < 1.0f)
            addFan(command, t);
        else
            addQuad(command, t);
    }
    // Must come before the calls below: they delete and replace textures that the last batch may
    // still refer to.
    flush();
    // A finished picture takes over the entry under its key, so later frames find it by the same
    // lookup; the key must still be in textures_ then.
    spread_.paintOn({.drawn =
                         [this](const std::string& key) {
                             const auto it = textures_.find(key);
                             return it != textures_.end() && it->second.usedInFrame == frame_;
                         },
                     .finished = [this](const std::string& key, Pixmap pixels,
                                        double) { replace(textures_.at(key), pixels); },
                     .letGo = [this](const std::string& key) { drop(key); }});
    evictOverBudget();
}

// The key must be in textures_. The byte count is lowered before the entry that holds it is
// erased.
void WebGlRenderer::drop(const std::string& key) {
    const auto it = textures_.find(key);
    glDeleteTextures(1, &it->second.id);
    textureBytes_ -= it->second.bytes;
    textures_.erase(it);
}

// Also fills a brand-new entry: its id 0 is ignored by glDeleteTextures and its 0 bytes leave the
// total as it was.
void WebGlRenderer::replace(Texture& t, const Pixmap& pixels) {
    glDeleteTextures(1, &t.id);
    textureBytes_ -= t.bytes;
    t.id = upload(pixels);
    t.width = pixels.width;
    t.height = pixels.height;
    t.bytes = pixels.rgba.size();
    textureBytes_ += t.bytes;
}

// Gives the texture for a picture, painting and uploading it when its key is not held. An empty
// picture gives null and is not remembered, so the next command with that key paints it again.
const WebGlRenderer::Texture* WebGlRenderer::texture(const PictureSpec& spec) {
    auto it = textures_.find(spec.key);
    if (it == textures_.end()) {
        const Pixmap pixels =
            spread_.paint(spec, [this](const PictureSpec& s) { return paintPicture(s, fonts_); });
        if (pixels.width <= 0 || pixels.height <= 0)
            return nullptr;
        flush(); // uploading rebinds the texture unit
        it = textures_.emplace(spec.key, Texture{}).first;
        replace(it->second, pixels);
        batchTexture_ = 0;
    }
    // Stamped on every use, not just on upload: the stamp shields the texture from this frame's
    // eviction and gives its age in later ones.
    it->second.usedInFrame = frame_;
    return &it->second;
}

// Textures drawn in this frame are not candidates, so the total can stay above the budget when one
// frame alone needs more.
void WebGlRenderer::evictOverBudget() {
    if (textureBytes_ <= kTextureBudget)
        return;
    // Keys are copied out first because drop() erases from the map that is being walked here. The
    // pairs sort by frame, then by key.
    std::vector<std::pair<uint64_t, std::string>> byAge;
    for (const auto& [key, t] : textures_)
        if (t.usedInFrame != frame_)
            byAge.emplace_back(t.usedInFrame, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [frame, key] : byAge) {
        // Checked before each drop, so no more goes than needed: at 210 MB, dropping an oldest
        // texture of 30 MB leaves 180 MB and the loop ends.
        if (textureBytes_ <= kTextureBudget)
            break;
        drop(key);
    }
}

// Call this before appending vertices: it draws what is pending under the old texture or blend,
// then sets the state for what follows. An empty batch just takes the new state.
void WebGlRenderer::use(uint32_t textureId, DrawCommand::Blend blend) {
    if (textureId == batchTexture_ && blend == batchBlend_ && !batch_.empty())
        return;
    flush();
    batchTexture_ = textureId;
    batchBlend_ = blend;
}

void WebGlRenderer::addQuad(const DrawCommand& command, const Texture* t) {
    const int pw = t ? t->width : 0, ph = t ? t->height : 0;
    const Quad quad = t ? placePicture(command, pw, ph) : command.quad;
    const Crop crop = fillCrop(command, quad, pw, ph);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (t && !crop.whole) {
        // The crop is in picture pixels and uv runs from 0 to 1: in a picture 200 wide, sx 50 and
        // sw 100 give u0 0.25 and u1 0.75.
        u0 = static_cast<float>(crop.sx) / static_cast<float>(pw);
        v0 = static_cast<float>(crop.sy) / static_cast<float>(ph);
        u1 = static_cast<float>(crop.sx + crop.sw) / static_cast<float>(pw);
        v1 = static_cast<float>(crop.sy + crop.sh) / static_cast<float>(ph);
    }
    // Swapping after the crop mirrors the same part of the picture; the corners stay where they
    // are.
    if (quad.flipX)
        std::swap(u0, u1);
    if (quad.flipY)
        std::swap(v0, v1);
    Vec2 corners[4]; // bottom left, bottom right, top right, top left
    quadCorners(quad, crop.x0, crop.y0, crop.x1, crop.y1, corners);
    const Tint c = command.tint;
    // The bottom corners take v1 and the top ones v0, as the first row uploaded lies at v 0.
    const Vertex v[4] = {{corners[0].x, corners[0].y, u0, v1, c.r, c.g, c.b, c.a},
                         {corners[1].x, corners[1].y, u1, v1, c.r, c.g, c.b, c.a},
                         {corners[2].x, corners[2].y, u1, v0, c.r, c.g, c.b, c.a},
                         {corners[3].x, corners[3].y, u0, v0, c.r, c.g, c.b, c.a}};
    use(t ? t->id : white_, command.blend);
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from bottom left to top right.
    batch_.insert(batch_.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void WebGlRenderer::addFan(const DrawCommand& command, const Texture* t) {
    const Quad quad = t ? placePicture(command, t->width, t->height) : command.quad;
    const std::vector<FanVertex> fan = radialFan(quad, command.fillAmount);
    const Tint c = command.tint;
    use(t ? t->id : white_, command.blend);
    // The fan is unrolled into separate triangles around its first point, so it can share a batch
    // with quads: 5 points give 3 triangles, or 9 vertices. Fewer than 3 points add nothing.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        for (const FanVertex* f : {&fan[0], &fan[i], &fan[i + 1]})
            batch_.push_back({f->x, f->y, f->u, f->v, c.r, c.g, c.b, c.a});
}

void WebGlRenderer::flush() {
    if (batch_.empty())
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    // Straight alpha, as the desktop renderer blends: the output keeps covering alpha.
    if (batchBlend_ == DrawCommand::Blend::Add)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Attribute pointers refer to the buffer bound when they are set, so it is bound before them.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(static_cast<GLuint>(positionAt_));
    glVertexAttribPointer(static_cast<GLuint>(positionAt_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAt_));
    glVertexAttribPointer(static_cast<GLuint>(uvAt_), 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(static_cast<GLuint>(colourAt_));
    // Colours are stored as bytes and normalized on the way in: 255 reaches the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(colourAt_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    // Emptying the batch makes a second flush() return at once, so callers may flush whenever in
    // doubt.
    batch_.clear();
}

} // namespace engine

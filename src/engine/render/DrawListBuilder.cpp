#include "engine/render/DrawListBuilder.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/art/ArtLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace engine {

namespace {

// Picture sizes for animated widgets: steps of about 4.4 %, so a growing note reuses a few dozen
// pictures instead of painting a new one every frame.
int bucket(float pixels) {
    if (pixels <= 16.0f)
        return std::max(1, static_cast<int>(std::ceil(pixels)));
    const float step = std::ceil(std::log2(pixels) * 16.0f - 1e-4f) / 16.0f;
    return static_cast<int>(std::ceil(std::exp2(step) - 1e-3f));
}

int exact(float pixels) {
    return std::max(1, static_cast<int>(std::lround(pixels)));
}

// A length as it would be if neither the widget's object nor its parents were scaled.
float unscaled(float length, float worldScale) {
    const float s = std::fabs(worldScale);
    return s > 1e-3f ? length / s : length;
}

// What a text widget shows, as far as its picture's size goes (a sprite's is its art's name).
constexpr std::string_view kTextShows = "\x01text";

std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", static_cast<double>(v));
    return buffer;
}

} // namespace

DrawListBuilder::DrawListBuilder(ArtLibrary& art, Log& log, int maxPicture)
    : art_(art), log_(log), maxPicture_(maxPicture) {}

uint64_t DrawListBuilder::identity(const Widget& widget, std::string_view shows) {
    const GameObject& object = widget.gameObject();
    const GameObject* parent = object.parent();
    uint64_t id = std::hash<std::string_view>{}(shows);
    for (const std::string_view part :
         {std::string_view(object.name()), parent ? std::string_view(parent->name()) : std::string_view()})
        id = id * 0x100000001b3ull + std::hash<std::string_view>{}(part);
    return id;
}

DrawListBuilder::Sizing DrawListBuilder::sizing(const Widget& widget, std::string_view shows, Vec2 now,
                                                Vec2 own, uint32_t colour) {
    // A widget counts as at rest after this many frames unchanged, so one that pauses for a frame
    // in the middle of an animation is not painted anew.
    constexpr int kRest = 8;
    Seen seen{(static_cast<uint64_t>(std::lround(now.x * 4.0f)) << 32) ^
                  static_cast<uint64_t>(std::lround(now.y * 4.0f) & 0xffffffff),
              colour,
              kRest,
              kRest,
              own.x,
              own.y};
    // The largest it has been when last shown: a banner that grows again each turn reuses the picture
    // of its full size instead of painting one at each size on the way. It is remembered for what the
    // widget is, not where it lives: each turn's banner is a new object, and a removed widget's
    // address may be taken by another.
    Remembered& largest = remembered_[identity(widget, shows)];
    Vec2 lastOwn = own;
    if (const auto it = lastSeen_.find(&widget); it != lastSeen_.end()) {
        const Seen& last = it->second;
        lastOwn = {last.ownA, last.ownB};
        seen.sizeRest = last.size == seen.size ? std::min(last.sizeRest + 1, kRest) : 0;
        seen.colourRest = last.colour == seen.colour ? std::min(last.colourRest + 1, kRest) : 0;
    } else {
        // A new one that has been shown larger before is on its way there: drawn from that picture,
        // not from one of its first size.
        if (now.x < largest.a * 0.999f || now.y < largest.b * 0.999f)
            seen.sizeRest = 0;
        // One like it was fading when last shown (a judgement popping in and out): tinted as it is
        // copied from the start, instead of painting its first frame's colour in.
        if (largest.colourChanging)
            seen.colourRest = 0;
    }
    largest.a = std::max(largest.a, now.x);
    largest.b = std::max(largest.b, now.y);
    largest.colourChanging = seen.colourRest < kRest;
    largest.frame = frame_;
    seen_[&widget] = seen;
    Sizing sizing{now.x, now.y, seen.sizeRest >= kRest, seen.colourRest >= kRest};
    if (!sizing.exact) {
        // One picture for the whole animation: its own size while that holds still and it has been no
        // larger (it grows into place or shrinks away), else the largest it has been, in steps of a few
        // percent so that slow growth does not paint it again and again.
        const auto same = [](float x, float y) { return std::fabs(x - y) <= 0.001f * std::max(x, y); };
        const bool ownHolds = same(own.x, lastOwn.x) && same(own.y, lastOwn.y) &&
                              largest.a <= own.x * 1.001f && largest.b <= own.y * 1.001f;
        if (ownHolds)
            return {own.x, own.y, false, sizing.steadyColour};
        // A side that outgrows its picture gets one with room to grow on, so a widget growing for the
        // first time is painted every few steps instead of at each one.
        constexpr float kRoomToGrow = 1.25f;
        const auto side = [&](float want, float& picture) {
            if (want > picture)
                picture = static_cast<float>(bucket(picture > 0.0f ? want * kRoomToGrow : want));
            return picture;
        };
        sizing.a = side(std::max(largest.a, own.x), largest.pictureA);
        sizing.b = side(std::max(largest.b, own.y), largest.pictureB);
    }
    return sizing;
}

const DrawList& DrawListBuilder::build(const Engine& engine, int outputWidth, int outputHeight) {
    list_.clear();
    list_.width = outputWidth;
    list_.height = outputHeight;

    Camera camera;
    camera.setScreenSize(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    const Camera::Viewport view = camera.viewport();
    const float scale = view.width / Camera::kCanvasWidth;
    list_.clip = {static_cast<int>(std::lround(view.x)),
                  static_cast<int>(std::lround(static_cast<float>(outputHeight) - view.y - view.height)),
                  static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};

    const float reach = std::hypot(static_cast<float>(outputWidth), static_cast<float>(outputHeight));
    for (const Engine::DrawItem& item : engine.drawList()) {
        const Widget& widget = *item.widget;
        if (widget.color.a <= 0.0f)
            continue;
        const GameObject& object = widget.gameObject();
        const float unit = item.screenSpace ? 1.0f : Camera::kPixelsPerUnit;
        const Vec2 centre = object.worldPosition() * unit;
        const Vec2 objectScale = object.worldScale();
        Quad quad;
        quad.cx = view.x + (centre.x + Camera::kCanvasWidth * 0.5f) * scale;
        quad.cy =
            static_cast<float>(outputHeight) - (view.y + (centre.y + Camera::kCanvasHeight * 0.5f) * scale);
        quad.width = std::fabs(widget.size.x * objectScale.x) * unit * scale;
        quad.height = std::fabs(widget.size.y * objectScale.y) * unit * scale;
        quad.rotation = object.worldRotation();
        quad.flipX = objectScale.x < 0.0f;
        quad.flipY = objectScale.y < 0.0f;
        if (quad.width < 0.25f || quad.height < 0.25f)
            continue;
        const float radius = 0.5f * std::hypot(quad.width, quad.height);
        if (quad.cx + radius < 0 || quad.cy + radius < 0 || quad.cx - radius > reach ||
            quad.cy - radius > reach)
            continue;

        if (const auto* text = dynamic_cast<const Text*>(&widget)) {
            addText(*text, quad, std::fabs(objectScale.y) * unit * scale, objectScale);
        } else if (const auto* image = dynamic_cast<const Image*>(&widget)) {
            quad.flipX = quad.flipX != image->flipX;
            addSprite(*image, quad, objectScale, image->fillMethod, clamp01(image->fillAmount));
        } else if (const auto* sprite = dynamic_cast<const Sprite*>(&widget)) {
            quad.flipX = quad.flipX != sprite->flipX;
            addSprite(*sprite, quad, objectScale, Image::FillMethod::Horizontal, 1.0f);
        }
    }

    lastSeen_.swap(seen_);
    seen_.clear();
    // What has not been shown for a minute is forgotten.
    constexpr uint64_t kForgetFrames = 3600;
    if (++frame_ % 600 == 0)
        std::erase_if(remembered_,
                      [&](const auto& entry) { return entry.second.frame + kForgetFrames < frame_; });
    dropCovered();
    settleBackdrop();
    return list_;
}

void DrawListBuilder::dropCovered() {
    // An opaque rectangle over the whole canvas (a fade at its darkest) hides everything behind it.
    const auto covers = [&](const DrawCommand& c) {
        const Quad& q = c.quad;
        return c.picture < 0 && c.tint.a == 255 && c.fillAmount >= 1.0f && q.upright() &&
               q.cx - q.width * 0.5f <= static_cast<float>(list_.clip.x) &&
               q.cy - q.height * 0.5f <= static_cast<float>(list_.clip.y) &&
               q.cx + q.width * 0.5f >= static_cast<float>(list_.clip.x + list_.clip.width) &&
               q.cy + q.height * 0.5f >= static_cast<float>(list_.clip.y + list_.clip.height);
    };
    const auto last = std::find_if(list_.commands.rbegin(), list_.commands.rend(), covers);
    if (last != list_.commands.rend())
        list_.commands.erase(list_.commands.begin(), std::prev(last.base()));
}

namespace {

// The part of the output a command may touch. A text's picture may run past its box: it may touch
// anything.
struct Bounds {
    float x0, y0, x1, y1;
    bool overlaps(const Bounds& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Bounds boundsOf(const DrawCommand& command) {
    if (command.isText)
        return {-1e30f, -1e30f, 1e30f, 1e30f};
    const Quad& q = command.quad;
    const float hw = q.upright() ? q.width * 0.5f : 0.5f * std::hypot(q.width, q.height);
    const float hh = q.upright() ? q.height * 0.5f : hw;
    return {q.cx - hw, q.cy - hh, q.cx + hw, q.cy + hh};
}

} // namespace

void DrawListBuilder::settleBackdrop() {
    // A layer pays off from two commands on; it grows only once the longer run has stood still for a
    // while, so scenery that changes now and then is not composed again and again.
    constexpr size_t kWorthALayer = 2;
    constexpr int kSettleFrames = 10;
    // A command counts as scenery after half a second unchanged: one that changes every so often would
    // break the layer each time.
    constexpr int kSceneryFrames = 30;
    std::vector<Drawn> now;
    now.reserve(list_.commands.size());
    for (const DrawCommand& command : list_.commands)
        now.push_back({command, command.picture < 0
                                    ? std::string()
                                    : list_.pictures[static_cast<size_t>(command.picture)].key});

    // Drawn first: the layer's commands, in the layer's order, as long as they stand unchanged and touch
    // nothing drawn before them that is not in the layer (or comes later in it); then the rest of the
    // scenery, in its own order: the commands that have stood still and touch nothing drawn before them
    // that is not scenery. Either way the pixels are the same, so a figure that moves in front of the
    // background (or comes to rest and moves again) does not keep the scenery behind it out of the layer.
    constexpr size_t kNotHeld = std::numeric_limits<size_t>::max();
    struct Before {
        Bounds bounds;
        size_t inLayer; // its place in the layer, kNotHeld if it is not held there
    };
    std::vector<Before> before;
    std::vector<Bounds> restBounds;
    std::vector<size_t> heldAt(layer_.size(), kNotHeld); // which of this frame's commands each one is
    std::vector<size_t> scenery, rest;
    std::vector<int> stillFor(now.size(), 0);
    for (size_t i = 0; i < now.size(); ++i) {
        const Bounds bounds = boundsOf(now[i].command);
        if (i < last_.size() && now[i] == last_[i])
            stillFor[i] = stillFor_[i] + 1;
        size_t at = 0;
        while (at < layer_.size() && (heldAt[at] != kNotHeld || !(now[i] == layer_[at])))
            ++at;
        if (at < layer_.size() && std::none_of(before.begin(), before.end(), [&](const Before& b) {
                return b.inLayer > at && b.bounds.overlaps(bounds);
            })) {
            heldAt[at] = i;
            before.push_back({bounds, at});
            continue;
        }
        before.push_back({bounds, kNotHeld});
        if (stillFor[i] >= kSceneryFrames &&
            std::none_of(restBounds.begin(), restBounds.end(),
                         [&](const Bounds& b) { return b.overlaps(bounds); })) {
            scenery.push_back(i);
        } else {
            rest.push_back(i);
            restBounds.push_back(bounds);
        }
    }
    std::vector<size_t> order;
    std::vector<Drawn> held;
    for (size_t at = 0; at < layer_.size(); ++at)
        if (heldAt[at] != kNotHeld) {
            order.push_back(heldAt[at]);
            held.push_back(layer_[at]);
        }
    order.insert(order.end(), scenery.begin(), scenery.end());
    const size_t still = order.size();
    order.insert(order.end(), rest.begin(), rest.end());
    std::vector<Drawn> drawn;
    drawn.reserve(now.size());
    for (size_t i : order)
        drawn.push_back(now[i]);
    for (size_t i = 0; i < order.size(); ++i)
        list_.commands[i] = now[order[i]].command;

    if (held.size() < layer_.size()) {
        // Part of the layer changed: what still holds of it stays a layer, composed again once, rather
        // than drawn in every frame until a new layer settles.
        layer_ = held.size() >= kWorthALayer ? std::move(held) : std::vector<Drawn>();
        if (!layer_.empty())
            ++list_.backdropVersion;
        longerFor_ = 0;
    }
    longerFor_ = still > layer_.size() ? longerFor_ + 1 : 0;
    // Composing the layer costs about a screenful of drawing, and copying it one more pass: small
    // pieces (a figure at rest for a moment, a status panel) are cheaper drawn over it each frame.
    float joining = 0.0f;
    for (size_t i = layer_.size(); i < still; ++i)
        joining += drawn[i].command.quad.width * drawn[i].command.quad.height;
    const float worthJoining = 0.25f * static_cast<float>(list_.width) * static_cast<float>(list_.height);
    if (longerFor_ >= kSettleFrames && still >= kWorthALayer && joining >= worthJoining) {
        layer_.assign(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(still));
        longerFor_ = 0;
        ++list_.backdropVersion;
    }
    list_.backdrop = static_cast<int>(layer_.size());
    last_ = std::move(now);
    stillFor_ = std::move(stillFor);
}

void DrawListBuilder::addSprite(const Sprite& sprite, const Quad& quad, Vec2 worldScale,
                                Image::FillMethod method, float amount) {
    if (amount <= 0.0f)
        return;
    const Tint tint = Tint::of(sprite.color);
    if (tint.a == 0)
        return;
    DrawCommand command;
    command.quad = quad;
    command.fillMethod = method;
    command.fillAmount = amount;
    if (sprite.image.empty() || sprite.image == "rect") {
        command.tint = tint;
        list_.commands.push_back(command);
        return;
    }
    const ArtSprite* art = art_.lookup(sprite.image, log_);
    if (!art)
        art = art_.find("rounded");
    const Sizing sized =
        sizing(sprite, art->name, {quad.width, quad.height},
               {unscaled(quad.width, worldScale.x), unscaled(quad.height, worldScale.y)}, tint.packed());
    PictureSpec spec;
    spec.sprite = art;
    spec.width = std::min(exact(sized.a), maxPicture_);
    spec.height = std::min(exact(sized.b), maxPicture_);
    spec.key = "art:" + art->name + "@" + std::to_string(spec.width) + "x" + std::to_string(spec.height);
    if (sized.steadyColour) {
        spec.key += "#" + std::to_string(tint.packed());
        spec.baked = tint;
    } else {
        command.tint = tint;
    }
    command.picture = static_cast<int>(list_.pictures.size());
    command.blend = art->additive ? DrawCommand::Blend::Add : DrawCommand::Blend::Alpha;
    list_.pictures.push_back(std::move(spec));
    list_.commands.push_back(command);
}

void DrawListBuilder::addText(const Text& text, const Quad& box, float pixelsPerUnit, Vec2 worldScale) {
    if (text.text.empty())
        return;
    const float pixels = text.fontSize * pixelsPerUnit;
    if (pixels < 1.0f)
        return;
    const Tint colour = Tint::of(text.color);
    if (colour.a == 0)
        return;
    const Sizing sized =
        sizing(text, kTextShows, {pixels, box.width},
               {unscaled(pixels, worldScale.y), unscaled(box.width, worldScale.x)}, colour.a);
    const int size = std::min(exact(sized.a), 1024);
    const float toRaster = static_cast<float>(size) / pixels;

    // The colours are painted in; the widget's own alpha is painted in too unless it is fading.
    PictureSpec spec;
    spec.kind = PictureSpec::Kind::Text;
    spec.runs = text.runs();
    for (Text::Run& run : spec.runs)
        if (run.color == text.color)
            run.color.a = 1.0f;
    TextStyle& style = spec.style;
    style.pixelSize = size;
    // Laid out in the text's own space, in ems of its font: a box stretched by its parents does not
    // wrap it anew (a banner text that stretches keeps one picture).
    style.wrapWidth = std::round(text.size.x * static_cast<float>(size) / text.fontSize);
    style.align = text.align;
    style.outlineColor = text.outlineColor;
    style.outlineOffset = text.outlineDistance * (pixelsPerUnit * toRaster);

    spec.key = "text:" + text.text + '\x1f' + std::to_string(size) + ' ' + number(style.wrapWidth) + ' ' +
               std::to_string(static_cast<int>(text.align)) + ' ' + (text.bold ? 'b' : 'r');
    for (float v : {text.color.r, text.color.g, text.color.b, text.outlineColor.r, text.outlineColor.g,
                    text.outlineColor.b, text.outlineColor.a, std::round(style.outlineOffset.x),
                    std::round(style.outlineOffset.y)})
        spec.key += ' ' + number(v);

    DrawCommand command;
    command.quad = box;
    command.isText = true;
    command.text = {text.align, sized.exact ? 1.0f : 1.0f / toRaster, textPadding(style.outlineOffset)};
    if (sized.steadyColour) {
        spec.key += " a" + std::to_string(colour.a);
        spec.baked = Tint{255, 255, 255, colour.a};
    } else {
        command.tint = Tint{255, 255, 255, colour.a};
    }
    command.picture = static_cast<int>(list_.pictures.size());
    list_.pictures.push_back(std::move(spec));
    list_.commands.push_back(command);
}

} // namespace engine

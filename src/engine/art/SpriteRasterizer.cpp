#include "engine/art/SpriteRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace engine {

namespace {

// Rotation by a fixed angle, its sine and cosine worked out once.
struct Rotation {
    float c = 1.0f, s = 0.0f;
    explicit Rotation(float degrees)
        : c(std::cos(degrees * kRadiansPerDegree)), s(std::sin(degrees * kRadiansPerDegree)) {}
    Vec2 operator()(Vec2 p) const { return {p.x * c - p.y * s, p.x * s + p.y * c}; }
};

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float boxDistance(Vec2 p, Vec2 half, float radius) {
    const Vec2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Close to the true distance near the edge, which is all anti-aliasing needs.
float ellipseDistance(Vec2 p, Vec2 radii) {
    const Vec2 scaled{p.x / radii.x, p.y / radii.y};
    const float k0 = scaled.length();
    const float k1 = Vec2{p.x / (radii.x * radii.x), p.y / (radii.y * radii.y)}.length();
    if (k1 <= 1e-6f)
        return -std::min(radii.x, radii.y);
    return k0 * (k0 - 1.0f) / k1;
}

float polygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float along = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-12f), 0.0f, 1.0f);
        const Vec2 b = w - e * along;
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

// The outline of a polygonal shape, in layer fractions.
std::vector<Vec2> outlineOf(const ArtLayer& layer) {
    switch (layer.shape) {
    case ArtLayer::Shape::Triangle:
        return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
    case ArtLayer::Shape::Diamond:
        return {{0.0f, -0.5f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {-0.5f, 0.0f}};
    case ArtLayer::Shape::Star: {
        std::vector<Vec2> v;
        const int points = std::max(layer.points, 3);
        for (int i = 0; i < points * 2; ++i) {
            const float r = (i % 2 == 0) ? 0.5f : 0.5f * layer.innerRadius;
            const float a = 90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(points);
            v.push_back({r * std::cos(a * kRadiansPerDegree), r * std::sin(a * kRadiansPerDegree)});
        }
        return v;
    }
    case ArtLayer::Shape::Polygon:
        return layer.vertices;
    default:
        return {};
    }
}

struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiply(Color c, float coverage) {
    const float a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
}

// One layer, in pixel units of the picture.
class LayerPainter {
public:
    LayerPainter(const ArtLayer& layer, int width, int height)
        : layer_(layer), fill_(layer.fill), unrotate_(-layer.rotation) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float unit = std::min(w, h);
        centre_ = {layer.offset.x * w, layer.offset.y * h};
        half_ = {std::max(std::fabs(layer.size.x) * w * 0.5f, 1e-3f),
                 std::max(std::fabs(layer.size.y) * h * 0.5f, 1e-3f)};
        radius_ = std::min(layer.cornerRadius * unit, std::min(half_.x, half_.y));
        thickness_ = layer.thickness * unit;
        outline_ = layer.outlineWidth * unit;
        ramp_ = 1.0f + layer.feather * unit;
        for (Vec2 v : outlineOf(layer))
            polygon_.push_back(v * (half_ * 2.0f));
    }

    // The pixels the layer can touch: its rotated box and one pixel more.
    void bounds(int width, int height, int& x0, int& y0, int& x1, int& y1) const {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec2 p = centre_ + (corner * half_).rotated(layer_.rotation);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const float w = static_cast<float>(width) * 0.5f;
        const float h = static_cast<float>(height) * 0.5f;
        x0 = std::clamp(static_cast<int>(std::floor(minX + w)) - 1, 0, width);
        x1 = std::clamp(static_cast<int>(std::ceil(maxX + w)) + 1, 0, width);
        y0 = std::clamp(static_cast<int>(std::floor(h - maxY)) - 1, 0, height);
        y1 = std::clamp(static_cast<int>(std::ceil(h - minY)) + 1, 0, height);
    }

    // p: pixel centre relative to the picture's centre, y up.
    // Nothing when the pixel is well outside the shape and something is already painted under it.
    bool paint(Vec2 p, bool bare, Premultiplied& out, Color& under) const {
        const Vec2 local = unrotate_(p - centre_);
        const float d = distance(local);
        if (d >= 0.5f && !bare)
            return false;
        const Color fill = fill_.at({local.x / (half_.x * 2.0f), local.y / (half_.y * 2.0f)});
        under = fill;
        out = shade(d, fill);
        return true;
    }

private:
    Premultiplied shade(float d, Color fill) const {
        const float edge = coverage(d) * layer_.opacity;
        if (outline_ <= 0.0f)
            return premultiply(fill, edge);
        const float inner = coverage(d + outline_) * layer_.opacity;
        const Premultiplied f = premultiply(fill, inner);
        const Premultiplied o = premultiply(layer_.outlineColor, std::max(edge - inner, 0.0f));
        return {f.r + o.r, f.g + o.g, f.b + o.b, f.a + o.a};
    }

    float coverage(float d) const { return std::clamp((0.5f - d) / ramp_, 0.0f, 1.0f); }

    float distance(Vec2 p) const {
        switch (layer_.shape) {
        case ArtLayer::Shape::Rect:
            return boxDistance(p, half_, 0.0f);
        case ArtLayer::Shape::Rounded:
            return boxDistance(p, half_, radius_);
        case ArtLayer::Shape::Circle:
            return ellipseDistance(p, half_);
        case ArtLayer::Shape::Ring: {
            const float outer = ellipseDistance(p, half_);
            return std::max(outer, -(outer + thickness_));
        }
        default:
            return polygon_.size() >= 3 ? polygonDistance(p, polygon_) : 1e9f;
        }
    }

    const ArtLayer& layer_;
    Paint::Sampler fill_;
    Rotation unrotate_;
    Vec2 centre_, half_;
    float radius_, thickness_, outline_, ramp_;
    std::vector<Vec2> polygon_;
};

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Pixmap rasterizeSprite(const ArtSprite& sprite, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<LayerPainter> painters;
    painters.reserve(sprite.layers.size());
    std::vector<std::array<int, 4>> bounds;
    for (const ArtLayer& layer : sprite.layers) {
        painters.emplace_back(layer, width, height);
        std::array<int, 4> b{};
        painters.back().bounds(width, height, b[0], b[1], b[2], b[3]);
        bounds.push_back(b);
    }
    const float halfW = static_cast<float>(width) * 0.5f;
    const float halfH = static_cast<float>(height) * 0.5f;
    Pixmap out(width, height);

    // Painted a band of rows at a time, so the full-precision working buffers stay small however big
    // the picture (a background) is; every `step`-th band from `first`.
    constexpr int kBandRows = 32;
    const int bandCount = (height + kBandRows - 1) / kBandRows;
    auto paintBands = [&](int first, int step) {
        std::vector<Premultiplied> canvas;
        std::vector<Color> under;
        for (int band = first; band < bandCount; band += step) {
            const int top = band * kBandRows;
            const int bottom = std::min(height, top + kBandRows);
            const size_t count = static_cast<size_t>(bottom - top) * static_cast<size_t>(width);
            canvas.assign(count, Premultiplied{});
            under.assign(count, Color{1, 1, 1, 0});
            for (size_t l = 0; l < painters.size(); ++l) {
                const auto [x0, y0, x1, y1] = bounds[l];
                for (int y = std::max(y0, top); y < std::min(y1, bottom); ++y) {
                    const float py = halfH - (static_cast<float>(y) + 0.5f);
                    for (int x = x0; x < x1; ++x) {
                        const size_t i = static_cast<size_t>(y - top) * width + x;
                        Premultiplied& dst = canvas[i];
                        Premultiplied src;
                        Color layerColour;
                        if (!painters[l].paint({static_cast<float>(x) + 0.5f - halfW, py}, dst.a <= 0.0f, src,
                                               layerColour))
                            continue;
                        const float keep = 1.0f - src.a;
                        dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep,
                               src.a + dst.a * keep};
                        if (dst.a <= 0.0f)
                            under[i] = layerColour;
                    }
                }
            }
            uint8_t* row = &out.rgba[static_cast<size_t>(top) * width * 4];
            for (size_t i = 0; i < count; ++i) {
                const Premultiplied& p = canvas[i];
                uint8_t* px = row + i * 4;
                const bool covered = p.a > 1e-6f;
                px[0] = toByte(covered ? p.r / p.a : under[i].r);
                px[1] = toByte(covered ? p.g / p.a : under[i].g);
                px[2] = toByte(covered ? p.b / p.a : under[i].b);
                px[3] = toByte(p.a);
            }
        }
    };
    // Big pictures are shared out between threads, band by band.
    const size_t work = static_cast<size_t>(width) * static_cast<size_t>(height) * painters.size();
    const int threads = static_cast<int>(std::clamp<size_t>(
        work / 400000, 1, std::min<size_t>(bandCount, std::max(1u, std::thread::hardware_concurrency()))));
    if (threads == 1) {
        paintBands(0, 1);
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(paintBands, t, threads);
        for (auto& t : pool)
            t.join();
    }
    return out;
}

} // namespace engine

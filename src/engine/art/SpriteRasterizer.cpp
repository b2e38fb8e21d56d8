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

// Paints src over dst.
void over(Premultiplied& dst, const Premultiplied& src) {
    const float keep = 1.0f - src.a;
    dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
}

// A band of rows being painted: the colour so far, and for each pixel nothing has covered yet the last
// layer that reached it, whose colour it keeps.
struct Band {
    static constexpr uint16_t kNoLayer = 0xffff;
    int top = 0, width = 0;
    std::vector<Premultiplied> canvas;
    std::vector<uint16_t> owner;

    void reset(int bandTop, int rows, int bandWidth) {
        top = bandTop;
        width = bandWidth;
        const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(bandWidth);
        canvas.assign(count, Premultiplied{});
        owner.assign(count, kNoLayer);
    }
    size_t at(int x, int y) const { return static_cast<size_t>(y - top) * static_cast<size_t>(width) + x; }
};

// One layer, in pixel units of the picture.
class LayerPainter {
public:
    LayerPainter(const ArtLayer& layer, int width, int height, uint16_t index)
        : layer_(layer), fill_(layer.fill), index_(index), unrotate_(-layer.rotation) {
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float unit = std::min(w, h);
        halfPicture_ = {w * 0.5f, h * 0.5f};
        centre_ = {layer.offset.x * w, layer.offset.y * h};
        half_ = {std::max(std::fabs(layer.size.x) * w * 0.5f, 1e-3f),
                 std::max(std::fabs(layer.size.y) * h * 0.5f, 1e-3f)};
        toFraction_ = {1.0f / (half_.x * 2.0f), 1.0f / (half_.y * 2.0f)};
        radius_ = std::min(layer.cornerRadius * unit, std::min(half_.x, half_.y));
        thickness_ = layer.thickness * unit;
        outline_ = std::max(layer.outlineWidth * unit, 0.0f);
        ramp_ = 1.0f + layer.feather * unit;
        // Deeper than this every pixel is wholly inside the fill (outline included).
        solidBelow_ = 0.5f - ramp_ - outline_;
        for (Vec2 v : outlineOf(layer))
            polygon_.push_back(v * (half_ * 2.0f));
        const bool solid = layer.fill.uniform();
        if (solid)
            solidInside_ = premultiply(layer.fill.stops.front().color, layer.opacity);
        solid_ = solid;
        bounds(width, height);
    }

    // Paints the layer's part of one row of the band. Runs of pixels wholly outside the layer or wholly
    // inside its fill are found from the shape and painted without working out each pixel's edge.
    void paintRow(Band& band, int y) const {
        if (y < y0_ || y >= y1_)
            return;
        Row row;
        row.step = unrotate_({1.0f, 0.0f});
        row.first = unrotate_(Vec2{static_cast<float>(x0_) + 0.5f - halfPicture_.x,
                                   halfPicture_.y - (static_cast<float>(y) + 0.5f)} -
                              centre_);
        if (elliptic()) {
            // |local / radii|^2 along the row is a quadratic in the pixel's step t.
            const Vec2 s = row.step / half_, f = row.first / half_;
            row.qa = dot(s, s);
            row.qb = 2.0f * dot(f, s);
            row.qc = dot(f, f);
        }
        Premultiplied* canvas = &band.canvas[band.at(0, y)];
        uint16_t* owner = &band.owner[band.at(0, y)];
        for (int x = x0_; x < x1_;) {
            const Vec2 local = row.first + row.step * static_cast<float>(x - x0_);
            const float d = distance(local);
            const Run run = runFrom(row, x, d);
            const int end = std::min(x1_, std::max(run.end, x + 1));
            if (run.kind == Run::Outside) {
                for (; x < end; ++x)
                    claim(canvas[x], owner[x]);
            } else if (run.kind == Run::Solid) {
                paintInside(canvas, owner, x, end, local, row.step);
                x = end;
            } else {
                over(canvas[x], shade(d, fill_.at(local * toFraction_)));
                claim(canvas[x], owner[x]);
                ++x;
            }
        }
    }

    // The colour a pixel no layer covered keeps: this layer's there.
    Color fillAt(int x, int y) const {
        const Vec2 p{static_cast<float>(x) + 0.5f - halfPicture_.x,
                     halfPicture_.y - (static_cast<float>(y) + 0.5f)};
        return fill_.at(unrotate_(p - centre_) * toFraction_);
    }

private:
    struct Row {
        Vec2 first, step;             // local position of the first pixel, and from one pixel to the next
        float qa = 0, qb = 0, qc = 0; // ellipses: |local / radii|^2 = qa t^2 + qb t + qc at step t
    };
    struct Run {
        enum Kind { Edge, Outside, Solid } kind = Edge;
        int end = 0; // the first pixel after the run
    };

    bool elliptic() const {
        return layer_.shape == ArtLayer::Shape::Circle || layer_.shape == ArtLayer::Shape::Ring;
    }

    // What the pixels from x on are, and how far that holds. An exact distance changes by at most one
    // pixel a pixel, so a pixel at distance d says as much about its neighbours up to d away.
    Run runFrom(const Row& row, int x, float d) const {
        if (elliptic())
            return ellipseRunFrom(row, x);
        constexpr float kMargin = 1e-3f;
        if (d >= 0.5f)
            return {Run::Outside, x + 1 + static_cast<int>(std::max(d - 0.5f - kMargin, 0.0f))};
        if (d <= solidBelow_)
            return {Run::Solid, x + 1 + static_cast<int>(std::max(solidBelow_ - d - kMargin, 0.0f))};
        return {Run::Edge, x + 1};
    }

    // The ellipse's distance is an estimate, between (k - 1) times its shorter and its longer radius,
    // k = |local / radii|; so bounds on k, solved along the row, give the runs exactly.
    Run ellipseRunFrom(const Row& row, int x) const {
        const float rMin = std::min(half_.x, half_.y), rMax = std::max(half_.x, half_.y);
        // k at most this: the estimate is at most v. At least kAbove(v): at least v.
        const auto kBelow = [&](float v) { return 1.0f + v / (v >= 0.0f ? rMax : rMin); };
        const auto kAbove = [&](float v) { return 1.0f + v / (v >= 0.0f ? rMin : rMax); };
        const float t = static_cast<float>(x - x0_);
        const float q = (row.qa * t + row.qb) * t + row.qc;
        // The steps where the row enters and leaves the ellipse scaled by k (none: it misses).
        const auto crossings = [&](float k, float& enter, float& leave) {
            const float c = row.qc - k * k;
            const float disc = row.qb * row.qb - 4.0f * row.qa * c;
            if (k <= 0.0f || disc < 0.0f || row.qa <= 0.0f)
                return false;
            const float root = std::sqrt(disc);
            enter = (-row.qb - root) / (2.0f * row.qa);
            leave = (-row.qb + root) / (2.0f * row.qa);
            return true;
        };
        // The first pixel past step `at` (rounded down, so no pixel beyond the bound is taken in).
        const auto pixelAfter = [&](float at) {
            return x0_ + static_cast<int>(std::floor(std::min(at, 1e8f))) + 1;
        };
        const auto inside = [&](float k) { return k > 0.0f && q <= k * k * (1.0f - 1e-5f); };
        const auto beyond = [&](float k) { return k <= 0.0f || q >= k * k * (1.0f + 1e-5f); };
        // Until the row next comes within k (the end of the row when it never does again).
        const auto untilWithin = [&](float k) {
            float enter = 0, leave = 0;
            if (!crossings(k, enter, leave) || enter < t)
                return enter < t && leave > t ? x + 1 : x1_;
            return pixelAfter(enter) - 1 > x ? pixelAfter(enter) - 1 : x + 1;
        };
        const auto untilBeyond = [&](float k) {
            float enter = 0, leave = 0;
            if (!crossings(k, enter, leave))
                return x + 1;
            return std::max(pixelAfter(leave) - 1, x + 1);
        };

        const float outsideAt = kAbove(0.5f);
        const bool ring = layer_.shape == ArtLayer::Shape::Ring;
        const float holeAt = ring ? kBelow(-thickness_ - 0.5f) : 0.0f; // within it: the ring's hole
        if (beyond(outsideAt))
            return {Run::Outside, untilWithin(outsideAt)};
        if (ring && inside(holeAt))
            return {Run::Outside, untilBeyond(holeAt)};
        const float solidTo = kBelow(solidBelow_);
        const float solidFrom = ring ? kAbove(-thickness_ - solidBelow_) : 0.0f;
        if (inside(solidTo) && (!ring || beyond(solidFrom)))
            return {Run::Solid, std::min(untilBeyond(solidTo), ring ? untilWithin(solidFrom) : x1_)};
        return {Run::Edge, x + 1};
    }

    void claim(const Premultiplied& colour, uint16_t& owner) const {
        if (colour.a <= 0.0f)
            owner = index_;
    }

    // Pixels wholly inside: coverage is the layer's opacity.
    void paintInside(Premultiplied* canvas, uint16_t* owner, int x, int end, Vec2 local, Vec2 step) const {
        if (!solid_) {
            for (int i = x; i < end; ++i, local += step) {
                over(canvas[i], premultiply(fill_.at(local * toFraction_), layer_.opacity));
                claim(canvas[i], owner[i]);
            }
            return;
        }
        if (solidInside_.a >= 1.0f) {
            std::fill(canvas + x, canvas + end, solidInside_);
            return;
        }
        for (int i = x; i < end; ++i) {
            over(canvas[i], solidInside_);
            claim(canvas[i], owner[i]);
        }
    }

    // The pixels the layer can touch: its rotated box and one pixel more.
    void bounds(int width, int height) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
            const Vec2 p = centre_ + (corner * half_).rotated(layer_.rotation);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        x0_ = std::clamp(static_cast<int>(std::floor(minX + halfPicture_.x)) - 1, 0, width);
        x1_ = std::clamp(static_cast<int>(std::ceil(maxX + halfPicture_.x)) + 1, 0, width);
        y0_ = std::clamp(static_cast<int>(std::floor(halfPicture_.y - maxY)) - 1, 0, height);
        y1_ = std::clamp(static_cast<int>(std::ceil(halfPicture_.y - minY)) + 1, 0, height);
    }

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
    uint16_t index_;
    Rotation unrotate_;
    Vec2 halfPicture_, centre_, half_, toFraction_;
    float radius_, thickness_, outline_, ramp_, solidBelow_;
    bool solid_ = false;
    Premultiplied solidInside_;
    std::vector<Vec2> polygon_;
    int x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
};

uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The rows a band holds: the full-precision working buffers stay small however big the picture (a
// background) is.
constexpr int kBandRows = 8;

} // namespace

// Every layer, set up for the picture's size, and the bands painted into it one by one.
struct SpritePainting::Work {
    std::vector<LayerPainter> painters;
    Pixmap out;
    int bandCount = 0;
    Band ownBand; // for a painting done one band at a time on the caller's thread

    Work(const ArtSprite& sprite, int width, int height) : out(width, height) {
        const size_t layers = std::min<size_t>(sprite.layers.size(), Band::kNoLayer);
        painters.reserve(layers);
        for (size_t l = 0; l < layers; ++l)
            painters.emplace_back(sprite.layers[l], width, height, static_cast<uint16_t>(l));
        bandCount = (height + kBandRows - 1) / kBandRows;
    }

    void paint(int b, Band& band) {
        const int width = out.width;
        const int top = b * kBandRows;
        const int bottom = std::min(out.height, top + kBandRows);
        band.reset(top, bottom - top, width);
        for (const LayerPainter& painter : painters)
            for (int y = top; y < bottom; ++y)
                painter.paintRow(band, y);
        uint8_t* px = &out.rgba[static_cast<size_t>(top) * width * 4];
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < width; ++x, px += 4) {
                const size_t i = band.at(x, y);
                const Premultiplied& p = band.canvas[i];
                if (p.a > 1e-6f) {
                    const float k = 1.0f / p.a;
                    px[0] = toByte(p.r * k);
                    px[1] = toByte(p.g * k);
                    px[2] = toByte(p.b * k);
                } else {
                    const Color under = band.owner[i] == Band::kNoLayer
                                            ? Color{1, 1, 1, 0}
                                            : painters[band.owner[i]].fillAt(x, y);
                    px[0] = toByte(under.r);
                    px[1] = toByte(under.g);
                    px[2] = toByte(under.b);
                }
                px[3] = toByte(p.a);
            }
    }
};

SpritePainting::SpritePainting(const ArtSprite& sprite, int width, int height)
    : work_(std::make_unique<Work>(sprite, std::max(width, 1), std::max(height, 1))) {}

SpritePainting::SpritePainting(SpritePainting&&) noexcept = default;
SpritePainting& SpritePainting::operator=(SpritePainting&&) noexcept = default;
SpritePainting::~SpritePainting() = default;

bool SpritePainting::finished() const {
    return next_ >= work_->bandCount;
}

void SpritePainting::paintBand() {
    if (!finished())
        work_->paint(next_++, work_->ownBand);
}

Pixmap SpritePainting::take() {
    return std::move(work_->out);
}

Pixmap rasterizeSprite(const ArtSprite& sprite, int width, int height) {
    SpritePainting::Work work(sprite, std::max(width, 1), std::max(height, 1));
    // Every `step`-th band from `first`.
    auto paintBands = [&](int first, int step) {
        Band band;
        for (int b = first; b < work.bandCount; b += step)
            work.paint(b, band);
    };
    // Big pictures are shared out between threads, band by band.
    const size_t effort =
        static_cast<size_t>(work.out.width) * static_cast<size_t>(work.out.height) * work.painters.size();
    const int threads = static_cast<int>(std::clamp<size_t>(
        effort / 400000, 1,
        std::min<size_t>(work.bandCount, std::max(1u, std::thread::hardware_concurrency()))));
    if (threads == 1) {
        paintBands(0, 1);
    } else {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back(paintBands, t, threads);
        for (auto& t : pool)
            t.join();
    }
    return std::move(work.out);
}

} // namespace engine

#include "engine/render/SoftCompositor.h"

#include "engine/Math.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr uint32_t kBlack = 0xff000000u;
constexpr uint32_t kRedBlue = 0x00ff00ffu;

// x / 255, rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return a << 24 | div255(r * a) << 16 | div255(g * a) << 8 | div255(b * a);
}

// What a colour- and alpha-multiplied copy multiplies each premultiplied channel by.
struct Multiplier {
    uint32_t a, r, g, b;
    static Multiplier of(Tint t) { return {t.a, div255(t.r * t.a), div255(t.g * t.a), div255(t.b * t.a)}; }
};

inline uint32_t modulated(uint32_t p, const Multiplier& m) {
    return div255((p >> 24) * m.a) << 24 | div255((p >> 16 & 0xff) * m.r) << 16 |
           div255((p >> 8 & 0xff) * m.g) << 8 | div255((p & 0xff) * m.b);
}

// Premultiplied source over destination.
inline uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t rest = 255 - (s >> 24);
    uint32_t rb = (d & kRedBlue) * rest + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;
    uint32_t ag = ((d >> 8) & kRedBlue) * rest + 0x00800080u;
    ag = (ag + ((ag >> 8) & kRedBlue)) & ~kRedBlue;
    return s + rb + ag;
}

inline uint32_t added(uint32_t s, uint32_t d) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= std::min(255u, (s >> shift & 0xff) + (d >> shift & 0xff)) << shift;
    return out;
}

// a + (b - a) * f / 256, on all four channels.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & kRedBlue) * g + (b & kRedBlue) * f) >> 8) & kRedBlue;
    const uint32_t ag = (((a >> 8) & kRedBlue) * g + ((b >> 8) & kRedBlue) * f) & ~kRedBlue;
    return rb | ag;
}

#if defined(__SSE2__)

// x / 255 rounded, as (x + 128) * 257 / 65536.
inline __m128i div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

void overRow(uint32_t* d, const uint32_t* s, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i a = _mm_and_si128(src, alphas);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xffff)
            continue; // nothing shows
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alphas)) == 0xffff) {
            _mm_storeu_si128(at, src); // covers what was there
            continue;
        }
        const __m128i dst = _mm_loadu_si128(at);
        __m128i a16 = _mm_srli_epi32(src, 24);
        a16 = _mm_or_si128(a16, _mm_slli_epi32(a16, 16));
        const __m128i restLow = _mm_sub_epi16(full, _mm_unpacklo_epi32(a16, a16));
        const __m128i restHigh = _mm_sub_epi16(full, _mm_unpackhi_epi32(a16, a16));
        const __m128i low = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), restLow));
        const __m128i high = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), restHigh));
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(low, high), src));
    }
    for (; i < n; ++i)
        d[i] = over(s[i], d[i]);
}

// One colour over a row (a fade, a translucent rectangle): its alpha is the same for every pixel.
void overColourRow(uint32_t* d, uint32_t c, int n) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set1_epi32(static_cast<int>(c));
    const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - (c >> 24)));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        const __m128i dst = _mm_loadu_si128(at);
        const __m128i low = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), rest));
        const __m128i high = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), rest));
        _mm_storeu_si128(at, _mm_add_epi8(_mm_packus_epi16(low, high), colour));
    }
    for (; i < n; ++i)
        d[i] = over(c, d[i]);
}

void addRow(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i* at = reinterpret_cast<__m128i*>(d + i);
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), src));
    }
    for (; i < n; ++i)
        d[i] = added(s[i], d[i]);
}

void modulateRow(uint32_t* out, const uint32_t* s, int n, const Multiplier& m) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i k = _mm_set_epi16(static_cast<short>(m.a), static_cast<short>(m.r), static_cast<short>(m.g),
                                    static_cast<short>(m.b), static_cast<short>(m.a), static_cast<short>(m.r),
                                    static_cast<short>(m.g), static_cast<short>(m.b));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i low = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(src, zero), k));
        const __m128i high = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(src, zero), k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
    for (; i < n; ++i)
        out[i] = modulated(s[i], m);
}

#else

void overRow(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = over(s[i], d[i]);
}

void overColourRow(uint32_t* d, uint32_t c, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = over(c, d[i]);
}

void addRow(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i)
        d[i] = added(s[i], d[i]);
}

void modulateRow(uint32_t* out, const uint32_t* s, int n, const Multiplier& m) {
    for (int i = 0; i < n; ++i)
        out[i] = modulated(s[i], m);
}

#endif

// The part of the output a command may touch.
struct Target {
    uint32_t* pixels;
    int width;
    int left, top, right, bottom;  // the clip, right and bottom excluded
    SoftCompositor::Span* written; // per row, what was written there; nullptr: not kept

    uint32_t* at(int x, int y, int n) {
        if (written) {
            SoftCompositor::Span& span = written[y];
            span.from = std::min(span.from, x);
            span.to = std::max(span.to, x + n);
        }
        return pixels + static_cast<size_t>(y) * width + x;
    }
};

// The range of t where lo <= a * t + b < hi, narrowed into [from, to).
void narrow(float a, float b, float lo, float hi, float& from, float& to) {
    if (std::fabs(a) < 1e-6f) {
        if (b < lo || b >= hi)
            to = from;
        return;
    }
    float t0 = (lo - b) / a, t1 = (hi - b) / a;
    if (t0 > t1)
        std::swap(t0, t1);
    from = std::max(from, t0);
    to = std::min(to, t1);
}

// The first pixel whose centre is at or past x, kept within [lo, hi].
int firstPixel(float x, int lo, int hi) {
    if (std::isnan(x))
        return lo;
    return static_cast<int>(std::ceil(std::clamp(x - 0.5f, static_cast<float>(lo), static_cast<float>(hi))));
}

// The texels a row of samples reads: [x0, x1) x [y0, y1) of the picture; samples past its edges repeat
// the edge texels.
struct Texels {
    const SoftPicture& picture;
    int x0, y0, x1, y1;

    const uint32_t* row(int y) const {
        return picture.pixels.data() + static_cast<size_t>(y) * picture.width;
    }
};

// Texture coordinates in 16.16 fixed point, 64 bits wide so no picture scale can overflow them.
using Fixed = int64_t;

Fixed fixed(float f) {
    return static_cast<Fixed>(std::llround(std::clamp(f, -1e9f, 1e9f) * 65536.0f));
}

int texel(Fixed f, int lo, int hi) {
    return static_cast<int>(std::clamp<Fixed>(f >> 16, lo, hi));
}

uint32_t fraction(Fixed f) {
    return static_cast<uint32_t>((f >> 8) & 0xff);
}

// The four texels around a sample at (u, v), and how far it lies towards the right and lower ones.
struct Around {
    uint32_t topLeft, topRight, bottomLeft, bottomRight;
    uint32_t fu, fv;

    static Around at(const Texels& t, Fixed u, Fixed v) {
        const int ua = texel(u, t.x0, t.x1 - 1), ub = texel(u + 65536, t.x0, t.x1 - 1);
        const uint32_t* top = t.row(texel(v, t.y0, t.y1 - 1));
        const uint32_t* bottom = t.row(texel(v + 65536, t.y0, t.y1 - 1));
        return {top[ua], top[ub], bottom[ua], bottom[ub], fraction(u), fraction(v)};
    }
    bool clear() const { return (topLeft | topRight | bottomLeft | bottomRight) == 0; }
    uint32_t blended() const {
        return lerp(lerp(topLeft, topRight, fu), lerp(bottomLeft, bottomRight, fu), fv);
    }
};

#if defined(__SSE2__)

// x + (y - x) * w / 256 on each 16-bit channel, as lerp() does it.
inline __m128i lerp16(__m128i x, __m128i y, __m128i w) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), w);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, rest), _mm_mullo_epi16(y, w)), 8);
}

// Two pixels' channels, widened to 16 bits.
inline __m128i widened(uint32_t first, uint32_t second) {
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(first)),
                                                _mm_cvtsi32_si128(static_cast<int>(second))),
                             _mm_setzero_si128());
}

// Two weights, each over its pixel's four channels.
inline __m128i pairOfWeights(uint32_t first, uint32_t second) {
    return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(first)),
                              _mm_set1_epi16(static_cast<short>(second)));
}

#endif

// Bilinear samples along a line through the picture, from (u, v) in texel-centre coordinates by
// (du, dv) a pixel.
void sampleRow(const Texels& t, Fixed u, Fixed v, Fixed du, Fixed dv, int n, uint32_t* out) {
    int i = 0;
#if defined(__SSE2__)
    // Two samples at a time: the texels are read one by one, the weighing is done side by side.
    for (; i + 2 <= n; i += 2, u += 2 * du, v += 2 * dv) {
        const Around p = Around::at(t, u, v), q = Around::at(t, u + du, v + dv);
        if (p.clear() && q.clear()) {
            out[i] = out[i + 1] = 0;
            continue;
        }
        const __m128i wu = pairOfWeights(p.fu, q.fu);
        const __m128i top = lerp16(widened(p.topLeft, q.topLeft), widened(p.topRight, q.topRight), wu);
        const __m128i bottom =
            lerp16(widened(p.bottomLeft, q.bottomLeft), widened(p.bottomRight, q.bottomRight), wu);
        const __m128i pixels = lerp16(top, bottom, pairOfWeights(p.fv, q.fv));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(pixels, pixels));
    }
#endif
    for (; i < n; ++i, u += du, v += dv) {
        const Around p = Around::at(t, u, v);
        out[i] = p.clear() ? 0 : p.blended();
    }
}

// An upright copy samples every row at the same texels with the same weights: they are worked out
// once per command (`columns`, `weights`), and each row of the picture it falls between is blended
// with the next once per texel (`texels`).
void buildColumns(SoftCompositor::Scratch& s, Fixed u, Fixed du, int n, int x0, int x1, int& from, int& to) {
    s.columns.resize(static_cast<size_t>(n));
    s.weights.resize(static_cast<size_t>(n));
    from = x1 - 1;
    to = x0;
    for (int i = 0; i < n; ++i, u += du) {
        int k = texel(u, x0, x1 - 1);
        uint32_t w = fraction(u);
        if (u >> 16 < x0 || k == x1 - 1)
            w = 0; // past an edge: the edge texel alone
        s.columns[static_cast<size_t>(i)] = k;
        s.weights[static_cast<size_t>(i)] = static_cast<uint16_t>(w);
        from = std::min(from, k);
        to = std::max(to, w != 0 ? k + 1 : k);
    }
}

// texels[x] = top[x] blended with bottom[x] by f / 256, for x in [from, to], and texels[to + 1] =
// texels[to], so each pixel can read its pair of texels without a check.
void blendRows(const uint32_t* top, const uint32_t* bottom, uint32_t f, int from, int to, uint32_t* texels) {
    int x = from;
    if (f == 0) {
        std::memcpy(texels + from, top + from, static_cast<size_t>(to - from + 1) * sizeof(uint32_t));
        x = to + 1;
    }
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i w = _mm_set1_epi16(static_cast<short>(f));
    for (; x + 4 <= to + 1; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        const __m128i low = lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), w);
        const __m128i high = lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), w);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(texels + x), _mm_packus_epi16(low, high));
    }
#endif
    for (; x <= to; ++x)
        texels[x] = lerp(top[x], bottom[x], f);
    texels[to + 1] = texels[to];
}

// out[i] = texels[columns[i]] blended with the next texel by weights[i] / 256.
void sampleColumns(const uint32_t* texels, const SoftCompositor::Scratch& s, int n, uint32_t* out) {
    const int* columns = s.columns.data();
    const uint16_t* weights = s.weights.data();
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Pixels k and k + 1, each weight spread over its pixel's channels, as 16-bit channels.
    const auto pair = [&](int k, __m128i w) {
        const __m128i p0 =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + columns[k])), zero);
        const __m128i p1 = _mm_unpacklo_epi8(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texels + columns[k + 1])), zero);
        return lerp16(_mm_unpacklo_epi64(p0, p1), _mm_unpackhi_epi64(p0, p1), w);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights + i));
        const __m128i doubled = _mm_unpacklo_epi16(w, w);
        const __m128i first = pair(i, _mm_unpacklo_epi32(doubled, doubled));
        const __m128i second = pair(i + 2, _mm_unpackhi_epi32(doubled, doubled));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
    }
#endif
    for (; i < n; ++i)
        out[i] = lerp(texels[columns[i]], texels[columns[i] + 1], weights[i]);
}

enum class Mode { Copy, Over, Add };

struct Painting {
    const SoftPicture* picture = nullptr; // nullptr: a rectangle of `colour`
    uint32_t colour = 0;                  // premultiplied
    bool tinted = false;
    Multiplier multiplier{};
    Mode mode = Mode::Over;
    float radialEnd = -1; // degrees clockwise from the top; below 0: no radial cut
};

// Writes n source pixels (`source`, or the rectangle's colour) onto the output at `d`; `row` is
// scratch room for n pixels, and may already hold the source.
void writeRow(const Painting& p, uint32_t* d, const uint32_t* source, uint32_t* row, int n) {
    if (!p.picture) {
        if (p.mode == Mode::Copy) {
            std::fill_n(d, n, p.colour);
            return;
        }
        if (p.mode == Mode::Over && p.radialEnd < 0.0f) {
            overColourRow(d, p.colour, n);
            return;
        }
        source = row; // the colour, whole or cut by a radial fill
    } else if (p.tinted) {
        modulateRow(row, source, n, p.multiplier);
        source = row;
    }
    switch (p.mode) {
    case Mode::Copy:
        std::memcpy(d, source, static_cast<size_t>(n) * sizeof(uint32_t));
        break;
    case Mode::Over:
        overRow(d, source, n);
        break;
    case Mode::Add:
        addRow(d, source, n);
        break;
    }
}

// Upright copies land on whole pixels, left and top edges truncated and sizes too, as the desktop
// renderer places them: a scaled picture keeps a steady size and position. Within a pixel of its own
// size a picture is shown at its own size, sharp.
void landOnWholePixels(Crop& crop, const Quad& quad, bool picture) {
    const auto truncated = [](float f) {
        return static_cast<float>(static_cast<int>(std::clamp(f, -1e6f, 1e6f)));
    };
    const float left = truncated(quad.cx + crop.x0), top = truncated(quad.cy - crop.y1);
    float w = truncated(crop.x1 - crop.x0), h = truncated(crop.y1 - crop.y0);
    if (picture && std::fabs(crop.x1 - crop.x0 - crop.sw) < 1.0f &&
        std::fabs(crop.y1 - crop.y0 - crop.sh) < 1.0f) {
        w = static_cast<float>(crop.sw);
        h = static_cast<float>(crop.sh);
    }
    crop.x0 = left - quad.cx;
    crop.x1 = crop.x0 + w;
    crop.y1 = quad.cy - top;
    crop.y0 = crop.y1 - h;
}

// Clears the pixels of a row that a radial fill has not swept yet (clockwise from the top, `end`
// degrees): the row starts at local (lx, ly) and steps (cos, -sin) a pixel.
void cutToSweep(uint32_t* row, int n, float lx, float ly, float cosR, float sinR, float end) {
    for (int i = 0; i < n; ++i) {
        const float x = lx + static_cast<float>(i) * cosR, y = ly - static_cast<float>(i) * sinR;
        float angle = std::atan2(x, y) / kRadiansPerDegree;
        if (angle < 0.0f)
            angle += 360.0f;
        if (angle >= end)
            row[i] = 0;
    }
}

void drawCommand(Target& target, const DrawCommand& command, const SoftPicture* picture,
                 SoftCompositor::Scratch& scratch) {
    std::vector<uint32_t>& row = scratch.row;
    const Tint tint = command.tint;
    if (tint.a == 0)
        return; // nothing shows, blended or added
    const int pw = picture ? picture->width : 0;
    const int ph = picture ? picture->height : 0;
    const Quad quad = placePicture(command, pw, ph);
    if (!std::isfinite(quad.cx) || !std::isfinite(quad.cy) || !std::isfinite(quad.width) ||
        !std::isfinite(quad.height) || !std::isfinite(quad.rotation))
        return;
    const bool radial = command.fillMethod == Image::FillMethod::Radial && command.fillAmount < 1.0f;
    if (radial && command.fillAmount <= 0.0f)
        return;
    Crop crop = fillCrop(command, quad, pw, ph); // a radial fill keeps the whole picture, cut later
    const bool upright = quad.upright();
    if (upright)
        landOnWholePixels(crop, quad, picture != nullptr);
    if (!(crop.x1 > crop.x0 && crop.y1 > crop.y0))
        return;

    Painting p;
    p.picture = picture;
    p.radialEnd = radial ? 360.0f * command.fillAmount : -1.0f;
    const bool additive = command.blend == DrawCommand::Blend::Add;
    if (picture) {
        p.tinted = !tint.white();
        p.multiplier = Multiplier::of(tint);
    } else {
        p.colour = premultiplied(tint.r, tint.g, tint.b, tint.a);
    }
    const bool opaque = tint.a == 255 && (!picture || picture->opaque);
    p.mode = additive ? Mode::Add : (opaque && !radial ? Mode::Copy : Mode::Over);

    if (static_cast<int>(row.size()) < target.width)
        row.resize(static_cast<size_t>(target.width));
    if (!picture && additive)
        std::fill_n(row.data(), target.width, p.colour); // only an added rectangle reads its colour as a row

    const float cropW = crop.x1 - crop.x0, cropH = crop.y1 - crop.y0;
    // A picture shown upright at its own size: rows of the picture go straight onto the output.
    if (picture && upright && !quad.flipX && !quad.flipY && !radial && std::fabs(cropW - crop.sw) < 1e-3f &&
        std::fabs(cropH - crop.sh) < 1e-3f) {
        const int ox = static_cast<int>(std::ceil(quad.cx + crop.x0 - 0.5f));
        const int oy = static_cast<int>(std::ceil(quad.cy - crop.y1 - 0.5f));
        const int x0 = std::max(target.left, ox), x1 = std::min(target.right, ox + crop.sw);
        const int y0 = std::max(target.top, oy), y1 = std::min(target.bottom, oy + crop.sh);
        for (int y = y0; y < y1 && x0 < x1; ++y) {
            const uint32_t* source = picture->pixels.data() +
                                     static_cast<size_t>(crop.sy + y - oy) * static_cast<size_t>(pw) +
                                     (crop.sx + x0 - ox);
            writeRow(p, target.at(x0, y, x1 - x0), source, row.data(), x1 - x0);
        }
        return;
    }

    // Anything else: each output pixel whose centre falls inside the (rotated) rectangle, sampled
    // bilinearly where the picture lands.
    const float radians = quad.rotation * kRadiansPerDegree;
    const float cosR = upright ? 1.0f : std::cos(radians);
    const float sinR = upright ? 0.0f : std::sin(radians);
    Vec2 corners[4];
    quadCorners(quad, crop.x0, crop.y0, crop.x1, crop.y1, corners);
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int y0 = firstPixel(minY, target.top, target.bottom);
    const int y1 = firstPixel(maxY, target.top, target.bottom);
    const float ku = picture ? static_cast<float>(crop.sw) / cropW : 0.0f;
    const float kv = picture ? static_cast<float>(crop.sh) / cropH : 0.0f;
    const float signU = quad.flipX ? -1.0f : 1.0f, signV = quad.flipY ? -1.0f : 1.0f;
    int firstTexel = 0, lastTexel = -1; // the texels an upright copy reads along its rows, once worked out
    for (int y = y0; y < y1; ++y) {
        // Local coordinates (from the quad's centre, y up, unrotated) of a pixel centre on this row:
        // lx = t cos + dy sin, ly = -t sin + dy cos, with t its x from the quad's centre.
        const float dy = quad.cy - (static_cast<float>(y) + 0.5f);
        float from = -1e9f, to = 1e9f;
        narrow(cosR, dy * sinR, crop.x0, crop.x1, from, to);
        narrow(-sinR, dy * cosR, crop.y0, crop.y1, from, to);
        if (!(to > from))
            continue;
        const int x0 = firstPixel(quad.cx + from, target.left, target.right);
        const int x1 = firstPixel(quad.cx + to, target.left, target.right);
        const int n = x1 - x0;
        if (n <= 0)
            continue;
        const float t = static_cast<float>(x0) + 0.5f - quad.cx;
        const float lx = t * cosR + dy * sinR, ly = -t * sinR + dy * cosR;
        if (picture) {
            const float u =
                static_cast<float>(crop.sx) - 0.5f +
                (quad.flipX ? static_cast<float>(crop.sw) - ku * (lx - crop.x0) : ku * (lx - crop.x0));
            const float v =
                static_cast<float>(crop.sy) - 0.5f +
                (quad.flipY ? static_cast<float>(crop.sh) - kv * (crop.y1 - ly) : kv * (crop.y1 - ly));
            const Texels texels{*picture, crop.sx, crop.sy, crop.sx + crop.sw, crop.sy + crop.sh};
            if (upright) {
                if (lastTexel < firstTexel) {
                    buildColumns(scratch, fixed(u), fixed(signU * ku), n, texels.x0, texels.x1, firstTexel,
                                 lastTexel);
                    scratch.texels.resize(static_cast<size_t>(picture->width) + 1);
                }
                const Fixed fv = fixed(v);
                blendRows(texels.row(texel(fv, texels.y0, texels.y1 - 1)),
                          texels.row(texel(fv + 65536, texels.y0, texels.y1 - 1)), fraction(fv), firstTexel,
                          lastTexel, scratch.texels.data());
                sampleColumns(scratch.texels.data(), scratch, n, row.data());
            } else
                sampleRow(texels, fixed(u), fixed(v), fixed(signU * ku * cosR), fixed(signV * kv * sinR), n,
                          row.data());
        }
        if (p.radialEnd >= 0.0f) {
            if (!picture)
                std::fill_n(row.data(), n, p.colour); // cut anew on every row
            cutToSweep(row.data(), n, lx, ly, cosR, sinR, p.radialEnd);
        }
        writeRow(p, target.at(x0, y, n), row.data(), row.data(), n);
    }
}

} // namespace

SoftPicture SoftPicture::of(Pixmap&& painted) {
    SoftPicture picture;
    if (painted.width <= 0 || painted.height <= 0)
        return picture;
    picture.width = painted.width;
    picture.height = painted.height;
    picture.pixels = painted.rgba.release(); // no second picture's worth of room beside the painted one
    bool opaque = true;
    for (uint32_t& p : picture.pixels) {
        const auto* from = reinterpret_cast<const uint8_t*>(&p);
        const uint32_t r = from[0], g = from[1], b = from[2], a = from[3];
        // Most pixels are fully covered or empty: those need no multiplying.
        p = a == 255 ? kBlack | r << 16 | g << 8 | b : (a == 0 ? 0u : premultiplied(r, g, b, a));
        opaque = opaque && a == 255;
    }
    picture.opaque = opaque;
    return picture;
}

SoftCompositor::SoftCompositor(Painter paint, size_t budgetBytes, PictureCache<SoftPicture>::Clock clock)
    : paint_(std::move(paint)), pictures_(budgetBytes, clock),
      spread_(ScreenPainting::Stand::StretchedOnce, std::move(clock)) {}

void SoftCompositor::draw(const DrawList& list) {
    if (painting_ == Painting::Spread)
        spread_.startFrame();
    if (list.width != width_ || list.height != height_) {
        width_ = std::max(0, list.width);
        height_ = std::max(0, list.height);
        output_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), kBlack);
        layer_.clear();
        layer_.shrink_to_fit();
        layerValid_ = false;
        overLayer_ = false;
        written_.assign(static_cast<size_t>(height_), Span{});
    }
    size_t first = 0;
    if (list.backdrop > 0) {
        first = std::min(static_cast<size_t>(list.backdrop), list.commands.size());
        if (!layerValid_ || layerVersion_ != list.backdropVersion) {
            layer_.assign(output_.size(), kBlack);
            drawCommands(list, 0, first, layer_, false);
            layerVersion_ = list.backdropVersion;
            layerValid_ = true;
            overLayer_ = false;
        }
        // The layer is opaque and as big as the output: copying it stands for the clear and the
        // scenery. Where the output already holds it, only what the last frame drew over it is copied.
        for (int y = 0; y < height_; ++y) {
            Span& span = written_[static_cast<size_t>(y)];
            const int from = overLayer_ ? span.from : 0, to = overLayer_ ? span.to : width_;
            if (from < to) {
                const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_);
                std::copy(layer_.begin() + at + from, layer_.begin() + at + to, output_.begin() + at + from);
            }
            span = Span{};
        }
        overLayer_ = true;
        // Its pictures stay kept while it stands, so composing it again paints nothing.
        for (size_t i = 0; i < first; ++i)
            if (const int picture = list.commands[i].picture; picture >= 0)
                pictures_.touch(list.pictures[static_cast<size_t>(picture)].key);
    } else {
        std::fill(output_.begin(), output_.end(), kBlack);
        overLayer_ = false;
    }
    drawCommands(list, first, list.commands.size(), output_, overLayer_);
    paintOn(list);
    pictures_.endFrame();
}

SoftPicture SoftCompositor::paint(const PictureSpec& spec) {
    if (painting_ == Painting::Whole)
        return SoftPicture::of(paint_(spec));
    SoftPicture first = SoftPicture::of(spread_.paint(spec, paint_));
    // A big stand-in is stretched once, into a picture of its full size: stretched at every frame (a
    // portrait, half the screen), it would leave the frames no time to finish it.
    constexpr int kStretchedOnce = 512 * 512;
    if (spec.width * spec.height >= kStretchedOnce && spread_.finishing(spec.key))
        return stretched(first, spec.width, spec.height);
    return first;
}

SoftPicture SoftCompositor::stretched(const SoftPicture& picture, int width, int height) {
    SoftPicture out;
    out.width = width;
    out.height = height;
    out.opaque = picture.opaque;
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
    Target target{out.pixels.data(), width, 0, 0, width, height, nullptr};
    DrawCommand copy;
    copy.quad = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f,
                 static_cast<float>(width), static_cast<float>(height)};
    drawCommand(target, copy, &picture, scratch_); // over nothing: the picture's own pixels, scaled
    return out;
}

void SoftCompositor::paintOn(const DrawList& list) {
    spread_.paintOn({.drawn = [this](const std::string& key) { return pictures_.usedThisFrame(key); },
                     .finished =
                         [&](const std::string& key, Pixmap picture, double paintMs) {
                             pictures_.replace(key, SoftPicture::of(std::move(picture)), paintMs);
                             // Composed from the stand-in: composed again from the whole picture.
                             if (list.backdropShows(key))
                                 layerValid_ = false;
                         },
                     .letGo = [this](const std::string& key) { pictures_.erase(key); }});
}

void SoftCompositor::drawCommands(const DrawList& list, size_t from, size_t to, std::vector<uint32_t>& into,
                                  bool keepWritten) {
    Target target{into.data(),
                  width_,
                  std::max(0, list.clip.x),
                  std::max(0, list.clip.y),
                  std::min(width_, list.clip.x + list.clip.width),
                  std::min(height_, list.clip.y + list.clip.height),
                  keepWritten ? written_.data() : nullptr};
    if (target.left >= target.right || target.top >= target.bottom)
        return;
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& command = list.commands[i];
        const SoftPicture* picture = nullptr;
        if (command.picture >= 0) {
            const PictureSpec& spec = list.pictures[static_cast<size_t>(command.picture)];
            picture = pictures_.get(spec.key, [&] { return paint(spec); });
            if (!picture)
                continue;
        }
        drawCommand(target, command, picture, scratch_);
    }
}

} // namespace engine

/*
 * Turns rich-text runs into one straight-alpha picture. The runs are cut into words, spaces and
 * breaks, measured and gathered into lines; the widest line then sets the picture's size. Each
 * line is regrouped into stretches of one run, which are blended onto a premultiplied float
 * canvas, outline first, and the canvas is converted to bytes at the end. Measuring and rendering
 * pick the face by the same rule, so positions match the glyphs drawn.
 */
#include "engine/render/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

struct Piece {
    std::string text;
    size_t run = 0;
    enum class Kind { Word, Space, Break } kind = Kind::Word;
    int width = 0;
};

// Neighbouring pieces of one run on one line, rendered with a single call; x is its left edge on
// the canvas, padding included.
struct Segment {
    std::string text;
    size_t run = 0;
    int x = 0;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

// Pieces never cross a run, so each has one font and colour. "a  b\n" gives the word "a", a space
// piece of two, the word "b" and a break. Comparing bytes is enough: in UTF-8 no part of a longer
// character equals a space or a newline. Widths stay 0 until paintText measures them.
std::vector<Piece> cut(const std::vector<Text::Run>& runs) {
    std::vector<Piece> pieces;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                pieces.push_back({"", r, Piece::Kind::Break, 0});
                ++i;
                continue;
            }
            const bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space)
                ++j;
            pieces.push_back({s.substr(i, j - i), r, space ? Piece::Kind::Space : Piece::Kind::Word, 0});
            i = j;
        }
    }
    return pieces;
}

// Takes the spaces' width off too, so they don't shift centred or right-aligned lines.
void trimTrailingSpace(Line& line) {
    while (!line.pieces.empty() && line.pieces.back().kind == Piece::Kind::Space) {
        line.width -= line.pieces.back().width;
        line.pieces.pop_back();
    }
}

// Adds coverage painted in one colour onto a premultiplied picture.
void composite(std::vector<float>& canvas, int width, int height, const Coverage& glyphs, int left, int top,
               Color colour) {
    for (int y = 0; y < glyphs.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= height)
            continue;
        const uint8_t* row = &glyphs.alpha[static_cast<size_t>(y) * glyphs.width];
        for (int x = 0; x < glyphs.width; ++x) {
            const int tx = left + x;
            const uint32_t coverage = row[x];
            if (tx < 0 || tx >= width || coverage == 0)
                continue;
            // Source-over on premultiplied values: coverage 128 of an opaque colour gives a of
            // about 0.5, so half the colour is added and half of what lay there stays.
            const float a = colour.a * static_cast<float>(coverage) / 255.0f;
            float* p = &canvas[(static_cast<size_t>(ty) * width + tx) * 4];
            const float keep = 1.0f - a;
            p[0] = colour.r * a + p[0] * keep;
            p[1] = colour.g * a + p[1] * keep;
            p[2] = colour.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

} // namespace

PaintedText paintText(GlyphFaces& faces, const std::vector<Text::Run>& runs, const TextStyle& style) {
    PaintedText result;
    GlyphFace* regular = faces.face(style.pixelSize, false);
    if (!regular || runs.empty())
        return result;
    // Falls back to the regular face when there is no bold one, so the result is never null here.
    auto fontOf = [&](size_t run) {
        GlyphFace* f = runs[run].bold ? faces.face(style.pixelSize, true) : regular;
        return f ? f : regular;
    };
    auto measure = [&](const std::string& s, size_t run) { return fontOf(run)->width(s); };

    // Greedy word wrap: a word that does not fit starts a new line; a longer word than the box overflows.
    std::vector<Line> lines(1);
    for (Piece& piece : cut(runs)) {
        if (piece.kind == Piece::Kind::Break) {
            trimTrailingSpace(lines.back());
            lines.emplace_back();
            continue;
        }
        piece.width = measure(piece.text, piece.run);
        Line& line = lines.back();
        // Only words wrap, and never on an empty line, which would leave a blank one. With
        // wrapWidth 100, a line of 70 ending in a space of 10 and a word of 40 make 110: the space
        // is trimmed, leaving 60, and the word moves down. Exactly 100 still fits.
        if (piece.kind == Piece::Kind::Word && style.wrapWidth > 0.0f && !line.pieces.empty() &&
            static_cast<float>(line.width + piece.width) > style.wrapWidth) {
            trimTrailingSpace(line);
            lines.emplace_back();
        }
        // Fetched again: emplace_back may have moved the lines, leaving the reference above
        // dangling.
        lines.back().width += piece.width;
        lines.back().pieces.push_back(std::move(piece));
    }
    trimTrailingSpace(lines.back());

    int widest = 0;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    const int lineSkip = regular->lineSkip();
    const Vec2 offset{std::round(style.outlineOffset.x), std::round(style.outlineOffset.y)};
    result.padding = textPadding(offset);
    const int width = widest + result.padding * 2;
    const int height = lineSkip * static_cast<int>(lines.size()) + result.padding * 2;
    if (widest == 0)
        return result;
    std::vector<float> canvas(static_cast<size_t>(width) * height * 4, 0.0f);

    // Runs of one colour in a line are drawn together, so the font's kerning applies inside them.
    std::vector<std::pair<std::vector<Segment>, int>> placed;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Alignment is within the widest line, not wrapWidth.
        int x = result.padding;
        if (style.align == Text::Align::Center)
            x += (widest - line.width) / 2;
        else if (style.align == Text::Align::Right)
            x += widest - line.width;
        std::vector<Segment> segments;
        for (const Piece& piece : line.pieces) {
            if (segments.empty() || segments.back().run != piece.run)
                segments.push_back({"", piece.run, x});
            segments.back().text += piece.text;
            x += piece.width;
        }
        placed.emplace_back(std::move(segments), result.padding + static_cast<int>(l) * lineSkip);
    }

    const bool outlined = offset.x != 0.0f || offset.y != 0.0f;
    // The outline of every line goes down before any fill, so no outline covers neighbouring text.
    // Without an offset the first pass is skipped.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        for (const auto& [segments, top] : placed) {
            for (const Segment& segment : segments) {
                const Coverage glyphs = fontOf(segment.run)->render(segment.text);
                if (glyphs.alpha.empty())
                    continue;
                if (pass == 0) {
                    const int ox = static_cast<int>(offset.x), oy = static_cast<int>(offset.y);
                    for (const auto& [dx, dy] : {std::pair{ox, oy}, {ox, -oy}, {-ox, oy}, {-ox, -oy}})
                        composite(canvas, width, height, glyphs, segment.x + dx, top - dy,
                                  style.outlineColor);
                } else {
                    composite(canvas, width, height, glyphs, segment.x, top, runs[segment.run].color);
                }
            }
        }
    }

    const Color base = runs.front().color;
    result.pixels = Pixmap(width, height);
    for (size_t i = 0; i < canvas.size() / 4; ++i) {
        const float* p = &canvas[i * 4];
        uint8_t* out = &result.pixels.rgba[i * 4];
        // Undoes the premultiplication without dividing by zero. Uncovered pixels take the first
        // run's colour at alpha 0, so filtering that mixes neighbours doesn't pull in black.
        const bool covered = p[3] > 1e-6f;
        const float r = covered ? p[0] / p[3] : base.r;
        const float g = covered ? p[1] / p[3] : base.g;
        const float b = covered ? p[2] / p[3] : base.b;
        out[0] = static_cast<uint8_t>(std::lround(clamp01(r) * 255.0f));
        out[1] = static_cast<uint8_t>(std::lround(clamp01(g) * 255.0f));
        out[2] = static_cast<uint8_t>(std::lround(clamp01(b) * 255.0f));
        out[3] = static_cast<uint8_t>(std::lround(clamp01(p[3]) * 255.0f));
    }
    return result;
}

} // namespace engine

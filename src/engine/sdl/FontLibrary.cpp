#include "engine/sdl/FontLibrary.h"

#include "engine/Log.h"
#include "engine/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine {

namespace {

// FreeType's 26.6 fixed point to whole pixels.
int floorPixels(FT_Pos v) {
    return static_cast<int>(v >> 6);
}
int ceilPixels(FT_Pos v) {
    return static_cast<int>((v + 63) >> 6);
}

// The font file is read piece by piece as FreeType asks: it keeps in memory only the tables it uses,
// where a mapped file keeps every page around each glyph it reads resident, twice the room.
unsigned long readFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    const bool placed = std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
    if (count == 0)
        return placed ? 0 : 1; // a seek alone: anything but 0 is an error
    return placed ? std::fread(buffer, 1, count, file) : 0;
}

void closeFont(FT_Stream stream) {
    std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
    stream->descriptor.pointer = nullptr;
}

} // namespace

class FontLibrary::Weight {
public:
    explicit Weight(Log& log) : log_(log) {}
    ~Weight() {
        if (face_)
            FT_Done_Face(face_); // closes the file too
    }
    Weight(const Weight&) = delete;
    Weight& operator=(const Weight&) = delete;

    // Opens the face in the font file at path: 0, or FreeType's error.
    FT_Error open(FT_Library library, const std::filesystem::path& path) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            return FT_Err_Cannot_Open_Resource;
        std::fseek(file, 0, SEEK_END);
        stream_.size = static_cast<unsigned long>(std::max(0L, std::ftell(file)));
        stream_.descriptor.pointer = file;
        stream_.read = readFont;
        stream_.close = closeFont; // FreeType closes it, also when the face cannot be opened
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream_;
        return FT_Open_Face(library, &args, 0, &face_);
    }

    FT_Face at(int pixelSize) {
        if (pixelSize != size_) {
            if (FT_Set_Char_Size(face_, 0, static_cast<FT_F26Dot6>(pixelSize) * 64, 0, 0) == 0) {
                size_ = pixelSize;
            } else if (!reported_) {
                reported_ = true;
                log_.error("text drawn at the wrong size: the font cannot be set to " +
                           std::to_string(pixelSize) + " pixels");
            }
        }
        return face_;
    }

private:
    FT_StreamRec stream_{};
    FT_Face face_ = nullptr;
    int size_ = 0; // none yet
    Log& log_;
    bool reported_ = false;
};

namespace {

// One glyph of a line, where the pen put it, with its coverage when it is to be painted.
struct PlacedGlyph {
    int left = 0, top = 0, width = 0, rows = 0;
    std::vector<uint8_t> alpha;
};

// A line of text set on one baseline with the font's hinted advances: the glyphs and the box they
// and the pen's travel fill, the line's full height at least.
struct SetLine {
    std::vector<PlacedGlyph> glyphs;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

SetLine setLine(FT_Face face, const std::string& utf8, bool withCoverage) {
    const FT_Fixed scale = face->size->metrics.y_scale;
    const int ascent = ceilPixels(FT_MulFix(face->ascender, scale));
    const int height = ceilPixels(FT_MulFix(face->ascender - face->descender, scale));
    SetLine line;
    FT_Pos pen = 0;
    for (const int c : codePoints(utf8)) {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        // Loading a glyph gives its box already: only a line that is painted renders its glyphs.
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            (withCoverage && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0))
            continue;
        const FT_GlyphSlot slot = face->glyph;
        PlacedGlyph g;
        g.left = floorPixels(pen) + slot->bitmap_left;
        g.top = ascent - slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        line.minX = std::min(line.minX, g.left);
        line.maxX = std::max(line.maxX, g.left + g.width);
        line.minY = std::min(line.minY, g.top);
        line.maxY = std::max(line.maxY, g.top + g.rows);
        if (withCoverage) {
            g.alpha.resize(static_cast<size_t>(g.width) * g.rows);
            for (int y = 0; y < g.rows; ++y)
                std::copy_n(slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch, g.width,
                            g.alpha.begin() + static_cast<ptrdiff_t>(y) * g.width);
            line.glyphs.push_back(std::move(g));
        }
        pen += slot->advance.x;
    }
    line.maxX = std::max(line.maxX, floorPixels(pen)); // a line of spaces is as wide as they are
    line.maxY = std::max(line.maxY, height);
    return line;
}

class FreeTypeFace : public GlyphFace {
public:
    FreeTypeFace(FontLibrary::Weight& weight, int pixelSize) : weight_(weight), size_(pixelSize) {}

    int width(const std::string& utf8) override {
        const SetLine line = setLine(face(), utf8, false);
        return line.maxX - line.minX;
    }
    int lineSkip() override {
        const FT_Face f = face();
        return ceilPixels(FT_MulFix(f->height, f->size->metrics.y_scale));
    }
    Coverage render(const std::string& utf8) override {
        const SetLine line = setLine(face(), utf8, true);
        Coverage c;
        if (line.maxX <= line.minX)
            return c;
        c.width = line.maxX - line.minX;
        c.height = line.maxY - line.minY;
        c.alpha.assign(static_cast<size_t>(c.width) * c.height, 0);
        // Glyphs that overlap (a tight pair, an accent) keep both their edges.
        for (const PlacedGlyph& g : line.glyphs)
            for (int y = 0; y < g.rows; ++y) {
                uint8_t* row = c.alpha.data() + static_cast<ptrdiff_t>(g.top - line.minY + y) * c.width;
                for (int x = 0; x < g.width; ++x)
                    row[g.left - line.minX + x] |= g.alpha[static_cast<size_t>(y) * g.width + x];
            }
        return c;
    }

private:
    FT_Face face() { return weight_.at(size_); }

    FontLibrary::Weight& weight_;
    int size_;
};

} // namespace

FontLibrary::FontLibrary(Log& log, std::filesystem::path folder) : log_(log), folder_(std::move(folder)) {
    if (const FT_Error error = FT_Init_FreeType(&library_); error != 0) {
        library_ = nullptr;
        log_.error("text is not drawn: FreeType did not start (error " + std::to_string(error) + ")");
    }
}

FontLibrary::~FontLibrary() {
    faces_.clear();
    weights_.clear();
    if (library_)
        FT_Done_FreeType(library_);
}

FontLibrary::Weight* FontLibrary::weight(bool bold) {
    if (auto it = weights_.find(bold); it != weights_.end())
        return it->second.get();
    const auto file = folder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    auto opened = std::make_unique<Weight>(log_);
    const FT_Error error = opened->open(library_, file);
    if (error != 0 && !reported_) {
        reported_ = true;
        log_.error("text is not drawn: cannot open the font \"" + file.string() + "\" (error " +
                   std::to_string(error) + ")");
    }
    auto& slot = weights_[bold];
    if (error == 0)
        slot = std::move(opened);
    return slot.get();
}

GlyphFace* FontLibrary::face(int pixelSize, bool bold) {
    if (!library_)
        return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = faces_.find(key); it != faces_.end())
        return it->second.get();
    Weight* w = weight(bold);
    if (!w)
        return nullptr;
    auto& slot = faces_[key];
    slot = std::make_unique<FreeTypeFace>(*w, pixelSize);
    return slot.get();
}

} // namespace engine

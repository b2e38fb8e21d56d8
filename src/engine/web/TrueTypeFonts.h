#pragma once

#include "engine/render/TextPainter.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Log;

// The game's typeface (DejaVu Sans, shipped with the page's data) at any pixel size, regular and
// bold, through stb_truetype: sized by the em as the desktop's fonts are, so texts take the same room.
class TrueTypeFonts : public GlyphFaces {
public:
    TrueTypeFonts(Log& log, const std::filesystem::path& folder);
    ~TrueTypeFonts() override;

    GlyphFace* face(int pixelSize, bool bold) override;

    struct File; // a font file read into memory

private:
    std::unique_ptr<File> regular_, bold_;
    std::map<std::pair<int, bool>, std::unique_ptr<GlyphFace>> faces_;
};

} // namespace engine

#pragma once

#include "engine/render/TextPainter.h"

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

struct FT_LibraryRec_;

namespace engine {

class Log;

// The game's typeface (DejaVu Sans from fonts-dejavu-core) at any pixel size, regular and bold,
// through FreeType, hinted. Each weight is opened once and set to the size asked for as it is used: texts are
// painted seldom (their pictures are kept), and a font opened at every size the game shows held
// megabytes of tables that are the same at every size.
class FontLibrary : public GlyphFaces {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(Log& log, std::filesystem::path folder = kDefaultFolder);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() override;

    // nullptr when the font file cannot be opened (reported once).
    GlyphFace* face(int pixelSize, bool bold) override;

    // One opened weight of the typeface, at the size it was last set to.
    class Weight;

private:
    Weight* weight(bool bold);

    Log& log_;
    std::filesystem::path folder_;
    FT_LibraryRec_* library_ = nullptr; // null when FreeType did not start
    bool reported_ = false;
    std::map<bool, std::unique_ptr<Weight>> weights_; // bold -> weight; null when it cannot be opened
    std::map<std::pair<int, bool>, std::unique_ptr<GlyphFace>> faces_;
};

} // namespace engine

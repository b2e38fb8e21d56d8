#pragma once

#include <filesystem>
#include <map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Log;

// The game's typeface (DejaVu Sans from fonts-dejavu-core) at any pixel size, regular and bold.
class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(Log& log, std::filesystem::path folder = kDefaultFolder);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // nullptr when the font file cannot be opened (reported once).
    TTF_Font* font(int pixelSize, bool bold);

private:
    Log& log_;
    std::filesystem::path folder_;
    bool ready_ = false;
    bool reported_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

} // namespace engine

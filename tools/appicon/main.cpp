// Paints the home-screen icon at the sizes asked for: a note of the rhythm stage holding the crimson
// gem, on the night sky of the battle, as square PNG files.
//
//   downbeat-appicon CONTENT_DIR OUT_DIR SIZE...   writes OUT_DIR/icon-SIZE.png
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/art/ArtLibrary.h"
#include "engine/art/Pixmap.h"
#include "engine/render/DrawList.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

engine::Pixmap paint(engine::ArtLibrary& art, engine::Log& log, const char* name, int size) {
    engine::PictureSpec spec;
    spec.sprite = art.lookup(name, log);
    spec.width = spec.height = size;
    return spec.sprite ? engine::paintSprite(spec) : engine::Pixmap();
}

// Straight-alpha "over", with the picture centred.
void over(engine::Pixmap& under, const engine::Pixmap& top) {
    const int dx = (under.width - top.width) / 2, dy = (under.height - top.height) / 2;
    for (int y = 0; y < top.height; ++y)
        for (int x = 0; x < top.width; ++x) {
            const uint8_t* s = top.pixel(x, y);
            uint8_t* d = &under.rgba[(static_cast<size_t>(y + dy) * under.width + (x + dx)) * 4];
            const float a = s[3] / 255.0f;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1.0f - a)));
            d[3] = 255;
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: downbeat-appicon CONTENT_DIR OUT_DIR SIZE...\n";
        return 2;
    }
    engine::Log log;
    log.setEcho(true);
    engine::Resources resources(log, argv[1]);
    engine::ArtLibrary art(resources, log);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 2048) {
            std::cerr << "downbeat-appicon: '" << argv[i] << "' is not a size from 16 to 2048\n";
            return 2;
        }
        // The night sky: deep violet at the top to near black, as behind the battle.
        engine::Pixmap icon(size, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float t = static_cast<float>(y) / static_cast<float>(size);
                uint8_t* p = &icon.rgba[(static_cast<size_t>(y) * size + x) * 4];
                p[0] = static_cast<uint8_t>(59 - 48 * t);
                p[1] = static_cast<uint8_t>(29 - 23 * t);
                p[2] = static_cast<uint8_t>(94 - 74 * t);
                p[3] = 255;
            }
        const engine::Pixmap note = paint(art, log, "NoteCircle", size * 3 / 4);
        engine::Pixmap gem = paint(art, log, "CrimsonGem", size * 2 / 5);
        engine::bakeTint(gem, engine::Tint{235, 48, 78, 255}); // the gem is tinted crimson in the game too
        if (note.width == 0 || gem.width == 0) {
            std::cerr << "downbeat-appicon: the art for the icon is missing\n";
            return 1;
        }
        over(icon, note);
        over(icon, gem);
        const std::string file = std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png";
        if (!stbi_write_png(file.c_str(), size, size, 4, icon.rgba.data(), size * 4)) {
            std::cerr << "downbeat-appicon: cannot write " << file << '\n';
            return 1;
        }
    }
    return 0;
}

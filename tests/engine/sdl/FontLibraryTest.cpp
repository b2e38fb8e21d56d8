#include "engine/sdl/FontLibrary.h"

#include "ScratchDir.h"
#include "engine/Log.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Measured {
    int width = 0;
    int lineSkip = 0;
    int renderedWidth = 0;
    int renderedHeight = 0;
    bool operator==(const Measured&) const = default;
};

Measured measure(engine::GlyphFace& face, const std::string& words) {
    const engine::Coverage glyphs = face.render(words);
    return {face.width(words), face.lineSkip(), glyphs.width, glyphs.height};
}

// One opened font serves every size: faces of several sizes used in turn must each measure and draw
// as a font opened at that size alone does.
TEST(FontLibrary, FacesOfOneWeightKeepTheirOwnSizeWhenUsedInTurn) {
    engine::Log log;
    const std::string words = "Crimson Pulse 128";
    const struct {
        int size;
        bool bold;
    } faces[] = {{24, false}, {96, false}, {24, true}, {40, false}, {96, true}, {24, false}};

    std::vector<Measured> alone;
    for (const auto& f : faces) {
        engine::FontLibrary fresh(log);
        engine::GlyphFace* face = fresh.face(f.size, f.bold);
        ASSERT_NE(face, nullptr);
        alone.push_back(measure(*face, words));
    }

    engine::FontLibrary shared(log);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(faces); ++i) {
            SCOPED_TRACE(testing::Message()
                         << faces[i].size << (faces[i].bold ? " bold" : "") << ", round " << round);
            engine::GlyphFace* face = shared.face(faces[i].size, faces[i].bold);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(measure(*face, words), alone[i]);
        }
    EXPECT_LT(alone[0].width, alone[1].width);
    EXPECT_NE(alone[0], alone[2]) << "bold is its own weight";
}

// A line's picture is as wide as the line measures, whatever its ends do: a glyph reaching left of
// the pen, trailing spaces, a character the typeface lacks, broken UTF-8.
TEST(FontLibrary, LinePicturesAreAsWideAsTheirMeasure) {
    engine::Log log;
    engine::FontLibrary fonts(log);
    const struct {
        const char* text;
        bool inked;
    } lines[] = {
        {"Crimson Pulse", true},      {"jolt", true},   {"ends in spaces   ", true},    {"   ", false},
        {"\u00c0\u00c9\u00ce", true}, {"\u65e5", true}, {"bad \xff\xfe end \xc3", true}};
    for (const bool bold : {false, true})
        for (const auto& line : lines) {
            SCOPED_TRACE(testing::Message() << '"' << line.text << '"' << (bold ? " bold" : ""));
            engine::GlyphFace* face = fonts.face(40, bold);
            ASSERT_NE(face, nullptr);
            const engine::Coverage glyphs = face->render(line.text);
            EXPECT_EQ(glyphs.width, face->width(line.text));
            EXPECT_GE(glyphs.height, 40);
            ASSERT_EQ(glyphs.alpha.size(), static_cast<size_t>(glyphs.width) * glyphs.height);
            const bool inked =
                std::any_of(glyphs.alpha.begin(), glyphs.alpha.end(), [](uint8_t a) { return a; });
            EXPECT_EQ(inked, line.inked);
        }
    EXPECT_LT(fonts.face(40, false)->width("Crimson"), fonts.face(40, false)->width("Crimson Pulse"));
    const engine::Coverage none = fonts.face(40, false)->render("");
    EXPECT_EQ(none.width, 0);
    EXPECT_TRUE(none.alpha.empty());
}

// A font that cannot be had, missing or not a font at all, is reported once and draws nothing.
TEST(FontLibrary, UnusableFontIsReportedOnceAndDrawsNothing) {
    ScratchDir damaged;
    damaged.write("DejaVuSans.ttf", "not a font");
    damaged.write("DejaVuSans-Bold.ttf", "");
    for (const std::filesystem::path& folder :
         {std::filesystem::path("/nonexistent-font-folder"), damaged.path()}) {
        SCOPED_TRACE(folder.string());
        engine::Log log;
        engine::FontLibrary fonts(log, folder);
        EXPECT_EQ(fonts.face(24, false), nullptr);
        EXPECT_EQ(fonts.face(32, true), nullptr);
        EXPECT_EQ(fonts.face(24, false), nullptr);
        int errors = 0;
        for (const auto& entry : log.entries())
            errors += entry.message.find("cannot open the font") != std::string::npos;
        EXPECT_EQ(errors, 1);
    }
}

} // namespace

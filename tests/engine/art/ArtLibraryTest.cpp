/*
 * Writes small JSON art files into a scratch folder, loads them as a library, and compares the
 * sprites found and the messages logged with what the files deserve. A broken sprite must cost
 * only itself, so the tests look at its neighbours as well as at its message. Messages are matched
 * by file, sprite and field path. The last test loads the game's own art instead and accepts no
 * message at all.
 */
#include "engine/art/ArtLibrary.h"

#include "ScratchDir.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::ArtLayer;
using engine::ArtLibrary;
using engine::Paint;

// Declared in the order of need: resources is built from the log and the scratch folder's path, so
// both must stand before it. A test writes its files first and then calls load, which builds a new
// library from what is there. Messages from loading and from later lookups gather in the one log.
struct ArtFolder {
    ScratchDir root{"downbeat-art"};
    engine::Log log;
    engine::Resources resources{log, root.path()};

    // Made even for a test that writes no file, so that such a test loads from an empty folder and
    // not from a missing one.
    ArtFolder() { std::filesystem::create_directories(root / "Art"); }
    void write(const std::string& file, const std::string& text) const { root.write("Art/" + file, text); }
    ArtLibrary load() { return ArtLibrary(resources, log); }
};

TEST(ArtLibrary, ReadsLayersPaintsAndBlend) {
    ArtFolder folder;
    // The fill gives one colour as hex text and the other as four numbers from 0 to 1, to cover
    // both spellings in one gradient, and "at" moves the stops from the ends to 0.2 and 0.9. The
    // second layer leaves out most fields, so it also shows that they are optional.
    folder.write("Figures/Slime.json", R"({"sprites": {"EnemySlime.Body": {"blend": "add", "layers": [
        {"shape": "rounded", "size": [0.8, 0.5], "offset": [0, -0.2], "rotation": 10, "cornerRadius": 1,
         "fill": {"linear": ["#ff0000", [0, 0, 1, 0.5]], "angle": 0, "at": [0.2, 0.9]},
         "outline": {"width": 0.05, "color": "#00ff0080"}, "feather": 0.1, "opacity": 0.5},
        {"shape": "polygon", "vertices": [[0, 0.5], [-0.5, -0.5], [0.5, -0.5]], "fill": {"radial": ["#ffffff", "#000000"]}}
    ]}}})");
    const auto library = folder.load();
    const engine::ArtSprite* body = library.find("EnemySlime.Body");
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->additive);
    ASSERT_EQ(body->layers.size(), 2u);
    const ArtLayer& first = body->layers[0];
    EXPECT_EQ(first.shape, ArtLayer::Shape::Rounded);
    EXPECT_EQ(first.size, (engine::Vec2{0.8f, 0.5f}));
    EXPECT_EQ(first.offset, (engine::Vec2{0.0f, -0.2f}));
    EXPECT_FLOAT_EQ(first.rotation, 10.0f);
    EXPECT_EQ(first.fill.kind, Paint::Kind::Linear);
    EXPECT_FLOAT_EQ(first.fill.angle, 0.0f);
    ASSERT_EQ(first.fill.stops.size(), 2u);
    EXPECT_FLOAT_EQ(first.fill.stops[0].at, 0.2f);
    EXPECT_EQ(first.fill.stops[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(first.fill.stops[1].color, (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(first.outlineWidth, 0.05f);
    // Hex 80 is 128 of 255, about 0.50196. A plain 0.5 would miss the tolerance of 1e-6.
    EXPECT_NEAR(first.outlineColor.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(first.feather, 0.1f);
    EXPECT_FLOAT_EQ(first.opacity, 0.5f);
    EXPECT_EQ(body->layers[1].shape, ArtLayer::Shape::Polygon);
    EXPECT_EQ(body->layers[1].vertices.size(), 3u);
    EXPECT_EQ(body->layers[1].fill.kind, Paint::Kind::Radial);
    // Warnings land in the same log, so this also proves that no field above was taken for an
    // unknown one.
    EXPECT_TRUE(folder.log.entries().empty());
}

// Each broken sprite is reported with its file and field and left out; its neighbours still load.
TEST(ArtLibrary, BrokenSpritesAreReportedByFieldAndLeftOut) {
    // The field text is only the start of the message that follows "sprites.Bad.", which leaves
    // the rest of the wording free to change.
    struct Case {
        const char* sprite;
        const char* field;
    };
    // The star counts probe the range from both sides: 2 is too few, 2000000000 still fits an int
    // but is far too many, and 18446744073709551615 is the largest unsigned 64-bit number, which
    // would turn into -1 if it were narrowed before the check. An empty "radial" beside "linear"
    // still counts as a second gradient.
    const Case cases[] = {
        {R"({"layers": [{"shape": "sqare"}]})", "layers[0].shape: unknown shape \"sqare\""},
        {R"({"layers": [{"size": [1, 1]}]})", "layers[0].shape: missing"},
        {R"({"layers": []})", "layers: must be a list of at least one layer"},
        {R"({"blend": "multiply", "layers": [{"shape": "rect"}]})", "blend: must be"},
        {R"({"layers": [{"shape": "rect", "fill": "#12345"}]})", "layers[0].fill: colour \"#12345\""},
        {R"({"layers": [{"shape": "rect", "fill": [1, 0]}]})", "layers[0].fill: must be a colour"},
        {R"({"layers": [{"shape": "rect", "fill": {"linear": ["#ffffff"]}}]})",
         "layers[0].fill.linear: must list"},
        {R"({"layers": [{"shape": "rect", "fill": {"linear": ["#ffffff", "#000000"], "at": [0.8, 0.2]}}]})",
         "layers[0].fill.at: places must rise"},
        {R"({"layers": [{"shape": "rect", "fill": {"linear": ["#ffffff", "#000000"], "radial": []}}]})",
         "layers[0].fill: a gradient has one of"},
        {R"({"layers": [{"shape": "polygon", "vertices": [[0, 0], [1, 1]]}]})",
         "layers[0].vertices: a polygon needs"},
        {R"({"layers": [{"shape": "star", "points": 2}]})", "layers[0].points: must be a whole number"},
        {R"({"layers": [{"shape": "star", "points": 2000000000}]})",
         "layers[0].points: must be a whole number"},
        {R"({"layers": [{"shape": "star", "points": 18446744073709551615}]})",
         "layers[0].points: must be a whole number"},
        {R"({"layers": [{"shape": "rect", "size": [1]}]})", "layers[0].size: must be two numbers"},
        {R"({"layers": [{"shape": "rect", "outline": {"color": "#ffffff"}}]})", "layers[0].outline: must be"},
        {R"({"layers": [{"shape": "rect", "rotation": "left"}]})", "layers[0].rotation: must be a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        ArtFolder folder;
        // Good and Bad share one file, so a loader that gave up on the whole file would lose Good
        // too. The two closing braces end "sprites" and the file's outer object.
        folder.write("UI.json",
                     std::string(R"({"sprites": {"Good": {"layers": [{"shape": "circle"}]}, "Bad": )") +
                         c.sprite + "}}");
        const auto library = folder.load();
        EXPECT_NE(library.find("Good"), nullptr);
        EXPECT_EQ(library.find("Bad"), nullptr);
        EXPECT_TRUE(folder.log.contains(std::string("Art/UI.json: sprites.Bad.") + c.field))
            << folder.log.entries().back().message;
    }
}

TEST(ArtLibrary, FilesAndNamesThatCannotBeUsed) {
    ArtFolder folder;
    folder.write("A.json", R"({"sprites": {"Shared": {"layers": [{"shape": "circle"}]},
                              "circle": {"layers": [{"shape": "rect"}]}}})");
    // The same name with another shape, so that the shape found later tells which file won.
    folder.write("B.json", R"({"sprites": {"Shared": {"layers": [{"shape": "rect"}]}}})");
    folder.write("C.json", R"({"sprite": {}})");
    folder.write("D.json", R"({"sprites": {"Typo": {"layers": [{"shape": "rect", "colour": "#ffffff"}]}}})");
    // Cut off after the colon, so there is no sprite to name and the message can only give the
    // file.
    folder.write("E.json", R"({"sprites": )");
    auto library = folder.load();
    // The first file (by name) keeps a shared name.
    ASSERT_NE(library.find("Shared"), nullptr);
    EXPECT_EQ(library.find("Shared")->layers[0].shape, ArtLayer::Shape::Circle);
    EXPECT_TRUE(folder.log.contains("Art/B.json: sprites.Shared: already described in Art/A.json"));
    // Built-in shapes keep their names.
    EXPECT_TRUE(folder.log.contains("Art/A.json: sprites.circle: the name of a built-in shape"));
    // A.json describes "circle" as a rect, so finding a circle here shows that the built-in shape
    // was not replaced.
    EXPECT_EQ(library.find("circle")->layers[0].shape, ArtLayer::Shape::Circle);
    EXPECT_TRUE(folder.log.contains("Art/C.json: sprites: missing"));
    // An unknown field is a warning: the sprite is still drawn.
    EXPECT_NE(library.find("Typo"), nullptr);
    EXPECT_TRUE(folder.log.contains("Art/D.json: sprites.Typo.layers[0].colour: unknown field"));
    EXPECT_TRUE(folder.log.contains("malformed JSON in \"Art/E.json\""));
}

TEST(ArtLibrary, AnUnknownNameIsReportedOnce) {
    ArtFolder folder;
    auto library = folder.load();
    // No art file was written, so "star" can only come from the built-in shapes.
    EXPECT_NE(library.lookup("star", folder.log), nullptr);
    EXPECT_EQ(library.lookup("EnemyGhost.Body", folder.log), nullptr);
    EXPECT_EQ(library.lookup("EnemyGhost.Body", folder.log), nullptr);
    // Counts the entries of both failed lookups together: the second must return null without
    // logging again, and the successful lookup of "star" must have logged nothing.
    EXPECT_EQ(folder.log.entries().size(), 1u);
    EXPECT_TRUE(folder.log.contains("unknown sprite \"EnemyGhost.Body\""));
}

TEST(ArtLibrary, TheGamesArtLoadsCleanly) {
    engine::Log log;
    engine::Resources resources(log, DOWNBEAT_CONTENT_DIR);
    const ArtLibrary library(resources, log);
    // Reports each entry as a failure of its own, so one run lists every problem in the art
    // instead of stopping at the first.
    for (const auto& entry : log.entries())
        ADD_FAILURE() << entry.message;
    for (const char* name : {"NoteCircle", "NoteIndicator", "Label.Perfect", "Label.Great", "Label.Miss",
                             "Button", "Panel", "BarBack", "BarFill", "forestBackground"})
        EXPECT_NE(library.find(name), nullptr) << name;
}

} // namespace

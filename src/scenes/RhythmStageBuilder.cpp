/*
 * Builds the rhythm part of a battle and the music and sound managers, then wires the components
 * together. The stage is built in a fixed order: tuning, templates, pool, display, screen
 * elements, and last the controls with the spawner and scoring, which take pointers to what was
 * built before them. Templates are functions registered by name, and the pool and the notes refer
 * to them by that same name. Running the stage is left to the components; the code here creates,
 * configures and connects them, and returns the pointers that the battle scene needs.
 */
#include "scenes/RhythmStageBuilder.h"

#include "battle/RhythmScoring.h"
#include "battle/RhythmTransitionManager.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "rhythm/EnemyRageFill.h"
#include "rhythm/FloatingShards.h"
#include "rhythm/MusicManagerScript.h"
#include "rhythm/NoteGenerator.h"
#include "rhythm/NoteHandler.h"
#include "rhythm/PowerCounter.h"
#include "rhythm/RageEnergy.h"
#include "rhythm/RageEnergyDestroy.h"
#include "rhythm/RhythmPlayText.h"
#include "rhythm/RingPulse.h"
#include "rhythm/SoundManagerScript.h"
#include "rhythm/StartNoteHint.h"
#include "rhythm/TapFeedback.h"
#include "rhythm/TimedDestroy.h"
#include "scenes/RhythmStageTuning.h"
#include "scenes/UiBuilder.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// These strings tie the stage together. The same name registers a template, tags the objects of
// the pooled kinds, fills the pool's item list and tells a note which effects to use, so use the
// constant everywhere instead of typing the text again.
constexpr const char* kPerfectText = "Perfect Text";
constexpr const char* kGreatText = "Great Text";
constexpr const char* kMissText = "Miss Text";
constexpr const char* kMusicFX = "Music FX";
constexpr const char* kHitFX = "Hit FX";
constexpr const char* kPerfectHitFX = "Perfect Hit FX";
constexpr const char* kChargeFX = "Charge FX";
constexpr const char* kMissParticle = "Miss Particle";

constexpr Color kNoteColour{0.98f, 0.86f, 0.42f, 1.0f};
constexpr Color kIndicatorColour{1.0f, 0.97f, 0.88f, 0.95f};
// One colour per judgement, shared by its label, its burst and, for perfect and great, its ring,
// so that a change here keeps them matching. The perfect gold also serves as the accent colour of
// several screen texts.
constexpr Color kPerfectColour{1.0f, 0.84f, 0.25f, 1.0f};
constexpr Color kGreatColour{0.45f, 0.86f, 1.0f, 1.0f};
constexpr Color kMissColour{0.93f, 0.3f, 0.32f, 1.0f};
constexpr Color kTextColour{0.96f, 0.95f, 0.9f, 1.0f};
// Plates take their tint as the colour of their rim (the art's plates are drawn in greys under a white
// rim); these match the battle screen's.
constexpr Color kPanelColour{0.33f, 0.38f, 0.72f, 0.94f};
constexpr Color kBarBackColour{0.29f, 0.32f, 0.56f, 0.9f};
constexpr Color kRageColour{0.9f, 0.18f, 0.2f, 1.0f};

engine::Sprite& sprite(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 position,
                       Vec2 size, const std::string& image, Color colour) {
    return scenes::UiBuilder(e).sprite(name, parent, position, size, image, colour);
}

// The stage's texts are outlined in proportion to their size, so they read over the battlefield.
engine::Text& text(engine::Engine& e, const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                   const std::string& words, float fontSize, Color colour) {
    engine::Text& t = scenes::UiBuilder(e).text(name, parent, position, size, words, fontSize, colour);
    // A fixed outline would not suit both scales used here: a judgement label of size 0.42 gets an
    // outline of about 0.025, the combo count of size 64 gets 3.84.
    t.outlineDistance = {fontSize * 0.06f, -fontSize * 0.06f};
    return t;
}

// A flash that goes away by itself: once (made for one hit) or each time it is shown (pooled).
GameObject& effect(engine::Engine& e, GameObject* parent, const std::string& name, const std::string& image,
                   float size, Color colour, float seconds, bool pooled) {
    GameObject& o = sprite(e, name, parent, {}, {size, size}, image, colour).gameObject();
    auto& timer = o.addComponent<TimedDestroy>();
    timer.destroyTime = seconds;
    timer.toggleInactivate = pooled;
    return o;
}

// Registers a builder function for each object that is made during play. The functions run later,
// after this call has returned, so they capture the tuning and their table row by value; a
// captured reference would dangle. The rows hold plain character pointers, which is fine because
// those point at literals and constants that last for the whole run.
void registerTemplates(engine::Engine& e, const RhythmStageTuning& tuning) {
    e.registerTemplate(
        NoteGenerator::kNoteTag, [tuning](engine::Engine& en, GameObject* parent) -> GameObject& {
            GameObject& root = en.createObject(NoteGenerator::kNoteTag, parent);
            root.setTag(NoteGenerator::kNoteTag);
            root.addComponent<engine::HitArea>().radius = tuning.noteHitRadius;
            auto& note = root.addComponent<NoteHandler>();
            // The picture is one unit square here. The tuned note size travels separately, as
            // origScale below, while the tappable circle on the root has its own radius, so the
            // two can be tuned independently.
            note.noteGO =
                &sprite(en, "Note", &root, {}, {1.0f, 1.0f}, "NoteCircle", kNoteColour).gameObject();
            const Vec2 bar{0.16f, 0.95f};
            // The two bars start mirrored around the note, at minus and plus indicatorStart. The
            // handler gets one target, given for the positive side.
            note.indicatorLeft = &sprite(en, "Indicator Left", &root, {-tuning.indicatorStart, 0.0f}, bar,
                                         "NoteIndicator", kIndicatorColour)
                                      .gameObject();
            engine::Sprite& right = sprite(en, "Indicator Right", &root, {tuning.indicatorStart, 0.0f}, bar,
                                           "NoteIndicator", kIndicatorColour);
            // Both bars use the same picture, so the right one is flipped to mirror the left.
            right.flipX = true;
            note.indicatorRight = &right.gameObject();
            note.targetPos = {tuning.indicatorTarget, 0.0f};
            note.origScale = {tuning.noteSize, tuning.noteSize};
            // These are template names, not objects. The four effects are registered further down
            // in this function, and the names must match for a note to find them.
            note.missParticle = kMissParticle;
            note.hitFX = kHitFX;
            note.perfectHitFX = kPerfectHitFX;
            note.chargeFX = kChargeFX;
            return root;
        });
    struct Label {
        const char* tag;
        const char* words;
        Color colour;
    };
    // The three labels differ in tag, words and colour alone, so they share one builder. To add a
    // judgement, add its row here, its name to the replaces list and an entry to the pool's items.
    for (const Label& label :
         {Label{kPerfectText, "PERFECT", kPerfectColour}, Label{kGreatText, "GREAT", kGreatColour},
          Label{kMissText, "MISS", kMissColour}})
        e.registerTemplate(label.tag, [label, tuning](engine::Engine& en, GameObject* parent) -> GameObject& {
            engine::Text& t =
                text(en, label.tag, parent, {}, {2.3f, 0.55f}, label.words, 0.42f, label.colour);
            t.bold = true;
            GameObject& o = t.gameObject();
            o.setTag(label.tag);
            auto& rise = o.addComponent<RhythmPlayText>();
            rise.upSpeed = tuning.labelUpSpeed;
            rise.fadeSpeed = tuning.labelFadeSpeed;
            // The list is the same for all three labels and includes the label's own name.
            rise.replaces = {kPerfectText, kGreatText, kMissText};
            return o;
        });
    e.registerTemplate(kMusicFX, [](engine::Engine& en, GameObject* parent) -> GameObject& {
        // Above the player's figure, where a chaining move's music rises.
        GameObject& o = effect(en, parent, kMusicFX, "MusicNotes", 1.4f, kPerfectColour, 1.0f, true);
        // The templates that the stage's pool lists (notes, labels and this one) tag their objects
        // with their own name. The one-shot flashes and rings below are neither tagged nor pooled.
        o.setTag(kMusicFX);
        o.setLocalPosition({-1.4f, 1.9f});
        return o;
    });
    struct Flash {
        const char* name;
        const char* image;
        float size;
        Color colour;
        float seconds;
    };
    // A perfect hit gets a larger burst that stays a little longer than a great one: 1.25 units
    // for 0.35 seconds against 1.0 for 0.3.
    for (const Flash& f : {Flash{kHitFX, "HitBurst", 1.0f, kGreatColour, 0.3f},
                           Flash{kPerfectHitFX, "PerfectBurst", 1.25f, kPerfectColour, 0.35f},
                           Flash{kChargeFX, "ChargeGlow", 1.2f, {1.0f, 0.55f, 0.35f, 0.9f}, 0.4f},
                           Flash{kMissParticle, "MissPuff", 1.1f, kMissColour, 0.45f}})
        e.registerTemplate(f.name, [f](engine::Engine& en, GameObject* parent) -> GameObject& {
            // Made for a single hit, so the timer is not set to the pooled mode.
            return effect(en, parent, f.name, f.image, f.size, f.colour, f.seconds, false);
        });
    // The ring at a tapped note: gold and wider for a perfect, blue for a great.
    struct Ring {
        const char* name;
        Color colour;
        float toScale;
    };
    for (const Ring& r : {Ring{TapFeedback::kPerfectRing, kPerfectColour, 1.45f},
                          Ring{TapFeedback::kGreatRing, kGreatColour, 1.2f}})
        e.registerTemplate(r.name, [r, tuning](engine::Engine& en, GameObject* parent) -> GameObject& {
            // The ring's base size is the tuned note size, so it follows the notes when they are
            // resized.
            GameObject& o = effect(en, parent, r.name, "ring", tuning.noteSize, r.colour, 0.3f, false);
            auto& pulse = o.addComponent<RingPulse>();
            pulse.fromScale = 0.8f;
            pulse.toScale = r.toScale;
            // Equal to the lifetime given to effect() above. Change both together, or the ring
            // goes before its pulse ends or lingers after it.
            pulse.seconds = 0.3f;
            return o;
        });
}

// The enemy's rage meter: its fill, the full-rage glow and the sparks.
void buildRageMeter(engine::Engine& e, GameObject* canvas) {
    GameObject& meter = e.createObject("Rage Meter", canvas);
    // Between the turn counter and the crimson gauge, right under the enemy's panel.
    meter.setLocalPosition({40.0f, 700.0f});
    // The parts of the meter are laid out from this one size: the back is 4 units larger on each
    // side (448 by 34) and the glow reaches 30 units past the ends and 25 above and below (500 by
    // 76).
    const Vec2 size{440.0f, 26.0f};
    sprite(e, "Back", &meter, {}, {size.x + 8.0f, size.y + 8.0f}, "BarBack", kBarBackColour);
    GameObject& glow = sprite(e, "Full Rage", &meter, {}, {size.x + 60.0f, size.y + 50.0f}, "RageGlow",
                              {1.0f, 0.3f, 0.2f, 0.8f})
                           .gameObject();
    GameObject& fill = e.createObject("Fill", &meter);
    auto& image = fill.addComponent<engine::Image>();
    image.size = size;
    image.image = "BarFill";
    image.color = kRageColour;
    // The bar begins empty.
    image.fillAmount = 0.0f;
    // The fill component switches between bar and glow by pointer, so the glow has to be created
    // before this line.
    fill.addComponent<EnemyRageFill>().fullRageParticle = &glow;
    // The label's centre is at -220 - 60 = -280. With a width of 110 it ends at -225, just left of
    // the back's edge at -224; a wider label or a larger offset inside the back would overlap the
    // bar.
    text(e, "Label", &meter, {-size.x / 2.0f - 60.0f, 0.0f}, {110.0f, 40.0f}, "RAGE", 32.0f, kRageColour)
        .bold = true;

    GameObject& sparks = e.createObject("Sparks", &meter);
    auto& energy = sparks.addComponent<RageEnergy>();
    constexpr int kSparks = 6;
    for (int i = 0; i < kSparks; ++i) {
        // Divides the bar into six equal slots and puts a spark in the middle of each. For a width
        // of 440 the first is at -220 + 440 * 0.5 / 6, about -183, and the last at about 183. The
        // next line alternates them above and below the bar.
        const float x = -size.x / 2.0f + size.x * (static_cast<float>(i) + 0.5f) / kSparks;
        const float y = i % 2 == 0 ? 22.0f : -20.0f;
        GameObject& spark = sprite(e, "Spark " + std::to_string(i), &sparks, {x, y}, {38.0f, 38.0f},
                                   "RageSpark", {1.0f, 0.62f, 0.3f, 1.0f})
                                .gameObject();
        spark.addComponent<RageEnergyDestroy>();
        // Sparks start hidden, and RageEnergy receives them in order from left to right.
        spark.setActive(false);
        energy.rageEnergySpties.push_back(&spark);
    }
}

// Shards drifting at the screen's edges, clear of the notes and behind the rest of the screen.
void buildShards(engine::Engine& e, GameObject* canvas) {
    GameObject& shards = e.createObject("Shards", canvas);
    const Vec2 places[] = {{-470.0f, 420.0f}, {455.0f, 360.0f},   {-480.0f, -40.0f},
                           {470.0f, 40.0f},   {-455.0f, -560.0f}, {465.0f, -610.0f}};
    for (size_t i = 0; i < std::size(places); ++i) {
        // The widths repeat in threes, 26, 34 and 42, and the height is 1.6 times the width, so
        // the third shard measures 42 by 67.2. With the rotation growing by 37 per shard, from 0
        // to 185, the six do not look like copies.
        const float side = 26.0f + 8.0f * static_cast<float>(i % 3);
        auto& picture = sprite(e, "Shard " + std::to_string(i), &shards, places[i], {side, side * 1.6f},
                               "Shard", {0.75f, 0.82f, 1.0f, 0.35f});
        picture.sortingOverride = -1; // behind the panels and menus they drift past
        GameObject& shard = picture.gameObject();
        shard.setLocalRotation(static_cast<float>(i) * 37.0f);
        shard.addComponent<FloatingShards>();
    }
}

// An empty path means that the song has no such file. A path whose text cannot be found gives the
// same empty result, and nothing is logged here, so callers cannot tell the two cases apart.
std::optional<TextAsset> textAsset(engine::Engine& engine, const std::string& path) {
    if (path.empty())
        return std::nullopt;
    const std::string* text = engine.resources().text(path);
    if (!text)
        return std::nullopt;
    return TextAsset{path, *text};
}
} // namespace

// Takes the songs from the content's song list and leaves the building to the overload below.
engine::GameObject& buildMusicManager(engine::Engine& engine, const MusicManagerSettings& settings) {
    return buildMusicManager(engine, SongListReader::read(engine.resources(), engine.log()), settings);
}

// Builds the manager from a list the caller supplies, without reading the song list file. Children
// and song entries are created in the order of that list.
engine::GameObject& buildMusicManager(engine::Engine& engine,
                                      const std::vector<SongListReader::Song>& songList,
                                      const MusicManagerSettings& settings) {
    engine::GameObject& root = engine.createObject(MusicManagerScript::kObjectName);
    // Configured before it is created, also when built outside a scene load.
    root.setActive(false);
    std::vector<MusicManagerScript::AllSongs> songs;
    for (const SongListReader::Song& s : songList) {
        // The number of songs added so far is the index of the one being added, so the first child
        // is "Song 0".
        engine::GameObject& holder = engine.createObject("Song " + std::to_string(songs.size()), &root);
        auto& track = holder.addComponent<engine::AudioSource>();
        // A song without a clip still gets its child, its source and its entry, which keeps the
        // indexes in step with the given list.
        if (!s.clip.empty())
            track.clip = engine.audio().clip(s.clip);
        track.loop = s.loop;
        track.setVolume(s.volume);
        // This reference is valid until the vector grows again, so the entry is filled completely
        // within this pass. The track pointer stored in it refers to the component, not to the
        // vector, and survives the later move.
        MusicManagerScript::AllSongs& song = songs.emplace_back();
        song.soundTrack = &track;
        song.songName = s.songName;
        song.artist = s.artist;
        song.noteSpeed = s.noteSpeed;
        song.hitTimeStampTextFile = textAsset(engine, s.hitTimeStampTextFile);
        // The time stamps are made to the listed length and set to zero, while the text with the
        // actual data goes along beside them. The count must not be negative, because the cast
        // would turn it into an enormous size.
        song.hitTimeStamp.assign(static_cast<size_t>(s.hitTimeStampCount), 0.0f);
        song.secondHitTimeStampTextFile = textAsset(engine, s.secondHitTimeStampTextFile);
        song.secondHitTimeStamp.assign(static_cast<size_t>(s.secondHitTimeStampCount), 0.0f);
    }
    auto& manager = root.addComponent<MusicManagerScript>();
    // The local list is empty after this and must not be used again.
    manager.songList = std::move(songs);
    manager.currentSong = settings.currentSong;
    manager.musicTrigger = settings.musicTrigger;
    // Comes last on purpose: the song list, the current song and the trigger have to be set before
    // the manager can start.
    root.setActive(true);
    return root;
}

engine::GameObject& buildSoundManager(engine::Engine& engine, engine::GameObject* parent) {
    engine::GameObject& object = engine.createObject("SoundManager", parent);
    // Effects play through once and end by themselves.
    object.addComponent<engine::AudioSource>().loop = false;
    object.addComponent<SoundManagerScript>();
    return object;
}

RhythmStage buildRhythmStage(engine::Engine& engine, const RhythmStageParts& parts) {
    const RhythmStageTuning tuning = RhythmStageTuning::load(engine);
    // Has to come before the pool is set up, because the pool's items refer to these templates by
    // name.
    registerTemplates(engine, tuning);
    RhythmStage stage;

    // The pool first, so that it hands out copies from the stage's first frame.
    GameObject* poolObject = parts.poolObject ? parts.poolObject : &engine.createObject("Object Pool");
    stage.pool = &poolObject->addComponent<RhythmObjectPooling>();
    // Both names in an entry are the same because each of these templates tags its objects with
    // its own name. The number of copies comes from the tuning.
    stage.pool->itemsToPool = {
        {NoteGenerator::kNoteTag, NoteGenerator::kNoteTag, tuning.pooledNotes, true},
        {kPerfectText, kPerfectText, tuning.pooledLabels, true},
        {kGreatText, kGreatText, tuning.pooledLabels, true},
        {kMissText, kMissText, tuning.pooledLabels, true},
        {kMusicFX, kMusicFX, tuning.pooledMusicFX, true},
    };
    stage.pool->itemsToPool.insert(stage.pool->itemsToPool.end(), parts.extraPoolItems.begin(),
                                   parts.extraPoolItems.end());

    // The stage display: a soft backdrop behind the area where notes appear, and the point above it
    // where the judgement labels rise from.
    GameObject& display = engine.createObject("Rhythm Stage");
    // The backdrop covers the spawn range plus one hit radius on every side, so a note at the very
    // edge still lies on it with its whole tappable circle. For example, a range from -2 to 2 with
    // a radius of 0.5 gives a centre of 0 and a width of 5.
    const Vec2 areaCentre{(NoteGenerator::kSpawnMinX + NoteGenerator::kSpawnMaxX) / 2.0f,
                          (NoteGenerator::kSpawnMinY + NoteGenerator::kSpawnMaxY) / 2.0f};
    const Vec2 areaSize{NoteGenerator::kSpawnMaxX - NoteGenerator::kSpawnMinX + 2.0f * tuning.noteHitRadius,
                        NoteGenerator::kSpawnMaxY - NoteGenerator::kSpawnMinY + 2.0f * tuning.noteHitRadius};
    sprite(engine, "Stage Backdrop", &display, areaCentre, areaSize, "StageBackdrop",
           {0.05f, 0.04f, 0.12f, 0.45f});
    GameObject& textPoint = engine.createObject("Game Text Point", &display);
    // One unit above the top of the spawn range, so the labels follow if that range is changed.
    textPoint.setLocalPosition({0.0f, NoteGenerator::kSpawnMaxY + 1.0f});
    display.setActive(false);
    stage.rhythmStageObject = &display;

    // Created without a parent instead of under the display: the critical sequence hides the
    // display, and a child would vanish with it. The pooled mode of the timer lets this single
    // object be shown again and again.
    GameObject& critical = effect(engine, nullptr, "Critical FX", "CriticalFlash", 4.5f,
                                  {1.0f, 0.86f, 0.4f, 0.9f}, tuning.criticalSeconds, true);
    critical.setActive(false);

    GameObject* canvas = parts.canvas;
    if (!canvas)
        engine.log().error("buildRhythmStage: no canvas; the combo count, credits and meters are left out");

    // These stay null when there is no canvas and are handed on below as they are, so the spawner,
    // the hint and the scoring must accept null for them.
    GameObject* combo = nullptr;
    GameObject* startHint = nullptr;
    engine::Text* comboCount = nullptr;
    GameObject* credits = nullptr;
    engine::Text* songTitle = nullptr;
    engine::Text* songArtist = nullptr;
    if (canvas) {
        combo = &engine.createObject("Combo Count", canvas);
        // Under the notes, where the player's eyes are, in the room the player's panel leaves while a
        // move is played; clear of the judgement labels and of the texts over the figures.
        combo->setLocalPosition({0.0f, -760.0f});
        text(engine, "Title", combo, {0.0f, 46.0f}, {200.0f, 44.0f}, "COMBO", 34.0f, kPerfectColour).bold =
            true;
        comboCount =
            &text(engine, "Count", combo, {0.0f, -20.0f}, {200.0f, 84.0f}, "x 0", 64.0f, kTextColour);
        comboCount->bold = true;
        combo->setActive(false);

        // The title and artist texts are created empty, and the spawner gets pointers to them for
        // the song being played.
        credits =
            &sprite(engine, "Song Credits", canvas, {0.0f, 540.0f}, {760.0f, 170.0f}, "Panel", kPanelColour)
                 .gameObject();
        text(engine, "Header", credits, {0.0f, 52.0f}, {700.0f, 36.0f}, "NOW PLAYING", 32.0f,
             {0.68f, 0.7f, 0.8f, 1.0f});
        songTitle =
            &text(engine, "Song Title", credits, {0.0f, 2.0f}, {700.0f, 64.0f}, "", 54.0f, kTextColour);
        songTitle->bold = true;
        songArtist =
            &text(engine, "Artist", credits, {0.0f, -52.0f}, {700.0f, 40.0f}, "", 32.0f, kPerfectColour);
        auto& timer = credits->addComponent<TimedDestroy>();
        timer.destroyTime = tuning.creditsSeconds;
        // Hides the panel after its time instead of removing it, so the pointers held by the
        // spawner stay usable for the next song.
        timer.toggleInactivate = true;
        credits->setActive(false);

        text(engine, "Power Counter", canvas, {400.0f, 615.0f}, {200.0f, 40.0f}, "+0", 32.0f, kPerfectColour)
            .gameObject()
            .addComponent<PowerCounter>();
        buildRageMeter(engine, canvas);
        buildShards(engine, canvas);

        engine::Text& tapToStart =
            text(engine, "Start Hint", canvas, {}, {520.0f, 60.0f}, "TAP TO START", 44.0f, kPerfectColour);
        tapToStart.bold = true;
        startHint = &tapToStart.gameObject();
        // What comes after the first tap, for whoever has not played a stage before.
        text(engine, "Then", startHint, {0.0f, -54.0f}, {520.0f, 44.0f}, "then tap each note on the beat",
             32.0f, kTextColour);
        // The second line is a child of the first, so this hides both, and showing the hint brings
        // both back.
        startHint->setActive(false);
    }

    GameObject& controls = engine.createObject("Rhythm Controls");
    GameObject& spawnerObject = engine.createObject(NoteGenerator::kObjectName, &controls);
    // References to this and the following components are kept in pointers while more components
    // are added to the same object, so the wiring relies on components staying where they are.
    auto& spawner = spawnerObject.addComponent<NoteGenerator>();
    auto& hint = spawnerObject.addComponent<StartNoteHint>();
    hint.spawner = &spawner;
    hint.hint = startHint;
    // The timing values go straight to the spawner, while the sizes and indicator positions have
    // already gone into the note template. Both come from the same loaded tuning.
    spawner.missTime = tuning.missTime;
    spawner.perfectTimeRange = tuning.perfectTimeRange;
    spawner.switchSceneDelay = tuning.switchSceneDelay;
    spawner.comboCountUI = combo;
    spawner.songCredits = credits;
    spawner.songTitle = songTitle;
    spawner.songArtist = songArtist;
    spawner.rhythmStageObject = &display;
    spawner.criticalFX = &critical;
    spawner.missParticle = kMissParticle;
    auto& scoring = spawnerObject.addComponent<RhythmScoring>();
    scoring.spawner = &spawner;
    scoring.pool = stage.pool;
    scoring.successTextPos = &textPoint;
    scoring.comboCountUI = combo;
    scoring.comboCountText = comboCount;
    // Passed on as a pointer, so the battle object's units must outlive the scoring.
    scoring.units = parts.units;
    // The spawner and the scoring point at each other. They sit on the same object, so they go
    // away together; replacing either one means setting both links again.
    spawner.listener = &scoring;
    // Hiding the parent also takes the spawner, the hint and the scoring out of play until the
    // stage is opened.
    controls.setActive(false);
    stage.rhythmGameControllers = &controls;
    stage.noteGenerator = &spawner;
    // The hand-off sits on the battle's object, so hiding the controls does not switch it off.
    // Without a battle object, the scoring's battle link keeps its default.
    if (parts.battleObject) {
        auto& handOff = parts.battleObject->addComponent<RhythmTransitionManager>();
        handOff.noteGenerator = &spawner;
        scoring.battle = &handOff;
    }
    return stage;
}

} // namespace game

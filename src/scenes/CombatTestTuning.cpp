/*
 * Builds the battle scene's settings by laying the content file's values over the defaults already
 * in the struct. The callback given to readTuningFile fills a local object by reference, and load
 * then returns it. Each object in the file is read field by field, and the check for unread fields
 * comes last, once every known name has been asked for.
 */
#include "scenes/CombatTestTuning.h"

#include "scenes/TuningFile.h"

namespace scenes {

namespace {

using game::RecordReader;

void readPalette(RecordReader& r, const RecordReader::Object& o, CombatTestTuning::Palette& p) {
    r.read(o, "panel", p.panel);
    r.read(o, "window", p.window);
    r.read(o, "button", p.button);
    r.read(o, "buttonDanger", p.buttonDanger);
    r.read(o, "text", p.text);
    r.read(o, "textDim", p.textDim);
    r.read(o, "accent", p.accent);
    r.read(o, "barBack", p.barBack);
    r.read(o, "mana", p.mana);
    r.read(o, "exp", p.exp);
    r.read(o, "crimson", p.crimson);
    r.read(o, "shield", p.shield);
    r.read(o, "warning", p.warning);
    r.warnUnread(o);
}

} // namespace

CombatTestTuning CombatTestTuning::load(engine::Engine& engine) {
    CombatTestTuning tuning;
    readTuningFile(engine, kPath, [&](RecordReader& r, const RecordReader::Object& root) {
        r.read(root, "playerTemplate", tuning.playerTemplate);
        r.read(root, "defaultEncounter", tuning.defaultEncounter);
        r.read(root, "crimsonDropTime", tuning.crimsonDropTime);
        r.read(root, "levelRaiseStatCount", tuning.levelRaiseStatCount);
        r.require(root, "levelRaiseStatCount", tuning.levelRaiseStatCount >= 0, "must not be negative");
        r.read(root, "customTransitionTime", tuning.customTransitionTime);
        r.require(root, "customTransitionTime", tuning.customTransitionTime >= 0.0f, "must not be negative");
        r.read(root, "highHpColor", tuning.highHpColor);
        r.read(root, "lowHpColor", tuning.lowHpColor);

        // Read into a copy that starts as the defaults: an absent field still has three names and
        // passes, while a list of two is reported and leaves the defaults in place.
        std::vector<std::string> icons = tuning.statusIcons;
        r.read(root, "statusIcons", icons);
        if (icons.size() == 3)
            tuning.statusIcons = icons;
        else
            r.fail(root, "statusIcons", "must name three sprites: poisoned, burned, berserk");
        // Refill the shared buffer first. Otherwise a file without elementIcons would leave the
        // three status names here and fail the count of eight.
        icons = tuning.elementIcons;
        r.read(root, "elementIcons", icons);
        if (icons.size() == 8)
            tuning.elementIcons = icons;
        else
            r.fail(root, "elementIcons", "must name eight sprites, one per element icon index");

        if (const auto palette = r.child(root, "palette"))
            readPalette(r, *palette, tuning.palette);

        // Without an effects list the loop runs zero times and effects stays empty, as it has no
        // defaults.
        for (const RecordReader::Object& o :
             r.objects(root, "effects").value_or(std::vector<RecordReader::Object>{})) {
            // A fresh object per entry, so an omitted size falls back to 1.5 and not to the
            // previous entry's value.
            Effect effect;
            r.read(o, "name", effect.name);
            r.read(o, "sprite", effect.sprite);
            r.read(o, "size", effect.size);
            r.require(o, "size", effect.size > 0.0f, "must be above 0");
            r.read(o, "colour", effect.colour);
            r.read(o, "seconds", effect.seconds);
            r.require(o, "seconds", effect.seconds > 0.0f, "must be above 0");
            r.warnUnread(o);
            tuning.effects.push_back(std::move(effect));
        }
        r.warnUnread(root);
    });
    return tuning;
}

} // namespace scenes

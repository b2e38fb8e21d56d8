/*
 * Fills a CutsceneTuning from its content file. The record starts with the defaults from the
 * header, and each read overwrites one field; the duration checks come straight after their reads,
 * because they test the value just stored.
 */
#include "scenes/CutsceneTuning.h"

#include "scenes/TuningFile.h"

namespace scenes {

CutsceneTuning CutsceneTuning::load(engine::Engine& engine) {
    CutsceneTuning tuning;
    readTuningFile(engine, kPath, [&](game::RecordReader& r, const game::RecordReader::Object& root) {
        r.read(root, "defaultCutscene", tuning.defaultCutscene);
        r.read(root, "cutsceneBackground", tuning.cutsceneBackground);
        r.read(root, "speechBubble", tuning.speechBubble);
        r.read(root, "thoughtBubble", tuning.thoughtBubble);
        r.read(root, "textScrollDuration", tuning.textScrollDuration);
        r.require(root, "textScrollDuration", tuning.textScrollDuration >= 0.0f, "must not be negative");
        r.read(root, "cgFadeDuration", tuning.cgFadeDuration);
        r.require(root, "cgFadeDuration", tuning.cgFadeDuration >= 0.0f, "must not be negative");
        r.read(root, "cgColor", tuning.cgColor);
        r.read(root, "cgColorTransparent", tuning.cgColorTransparent);
        r.read(root, "customTransitionTime", tuning.customTransitionTime);
        r.require(root, "customTransitionTime", tuning.customTransitionTime >= 0.0f, "must not be negative");
        r.read(root, "boxColour", tuning.boxColour);
        r.read(root, "nameplateColour", tuning.nameplateColour);
        r.read(root, "textColour", tuning.textColour);
        r.read(root, "nameColour", tuning.nameColour);
        // Has to stay last: a field counts as read only once its own read has run, so an earlier
        // call would also report good fields.
        r.warnUnread(root);
    });
    // If the callback does not run, the defaults are returned unchanged.
    return tuning;
}

} // namespace scenes

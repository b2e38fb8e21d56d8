/*
 * Loads the stage's settings from the tuning file on top of the defaults that a new
 * RhythmStageTuning holds. Range errors are reported through the reader and the setting goes back
 * to its earlier value, so one bad entry does not spoil the rest.
 */
#include "scenes/RhythmStageTuning.h"

#include "scenes/TuningFile.h"

namespace game {

RhythmStageTuning RhythmStageTuning::load(engine::Engine& engine) {
    RhythmStageTuning tuning;
    scenes::readTuningFile(engine, kPath, [&](RecordReader& r, const RecordReader::Object& root) {
        const auto positive = [&](const char* key, float& value) {
            const float before = value;
            r.read(root, key, value);
            // The negated test also refuses NaN, which value <= 0 would let through. A noteSize of
            // 0 is reported and the default returns.
            if (!(value > 0.0f)) {
                r.fail(root, key, "must be above 0");
                value = before;
            }
        };
        // Unlike the check above, this one accepts 0.
        const auto count = [&](const char* key, int& value) {
            const int before = value;
            r.read(root, key, value);
            if (value < 0) {
                r.fail(root, key, "must not be negative");
                value = before;
            }
        };
        positive("missTime", tuning.missTime);
        positive("perfectTimeRange", tuning.perfectTimeRange);
        r.read(root, "switchSceneDelay", tuning.switchSceneDelay);
        if (tuning.switchSceneDelay < 0.0f) {
            r.fail(root, "switchSceneDelay", "must not be negative");
            // Zero is a valid delay, so positive() does not fit here; a fresh object supplies the
            // default.
            tuning.switchSceneDelay = RhythmStageTuning{}.switchSceneDelay;
        }
        positive("noteSize", tuning.noteSize);
        positive("noteHitRadius", tuning.noteHitRadius);
        positive("indicatorStart", tuning.indicatorStart);
        positive("indicatorTarget", tuning.indicatorTarget);
        r.read(root, "labelUpSpeed", tuning.labelUpSpeed);
        positive("labelFadeSpeed", tuning.labelFadeSpeed);
        count("pooledNotes", tuning.pooledNotes);
        count("pooledLabels", tuning.pooledLabels);
        count("pooledMusicFX", tuning.pooledMusicFX);
        positive("creditsSeconds", tuning.creditsSeconds);
        positive("criticalSeconds", tuning.criticalSeconds);
        // Must follow the reads, or keys still to be read would be reported as unknown.
        r.warnUnread(root);
    });
    return tuning;
}

} // namespace game

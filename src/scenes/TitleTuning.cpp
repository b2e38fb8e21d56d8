/*
 * Reads the title and credits values from their tuning file into a struct that starts out with its
 * defaults.
 */
#include "scenes/TitleTuning.h"

#include "scenes/TuningFile.h"

namespace scenes {

TitleTuning TitleTuning::load(engine::Engine& engine) {
    TitleTuning tuning;
    readTuningFile(engine, kPath, [&](game::RecordReader& r, const game::RecordReader::Object& root) {
        r.read(root, "customTransitionTime", tuning.customTransitionTime);
        r.read(root, "playerTemplate", tuning.playerTemplate);
        r.read(root, "creditSpeed", tuning.creditSpeed);
        r.read(root, "creditsText", tuning.creditsText);
        // Last, so that the fields read above count as read.
        r.warnUnread(root);
    });
    return tuning;
}

} // namespace scenes

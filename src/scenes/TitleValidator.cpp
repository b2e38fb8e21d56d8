// The content validator's check of the title and credits screens (content/Title).
#include "engine/Engine.h"
#include "scenes/ContentValidator.h"
#include "scenes/TitleTuning.h"

namespace game {

void ContentValidator::checkTitle(const Files& files) {
    const std::string tuningFile = std::string(scenes::TitleTuning::kPath) + ".json";
    if (!engine_->resources().exists(tuningFile))
        return; // reported by the list of files the game needs
    const scenes::TitleTuning tuning = scenes::TitleTuning::load(*engine_);
    if (!engine_->resources().exists(tuning.creditsText))
        problem(tuningFile + ": field \"creditsText\" names \"" + tuning.creditsText +
                "\", which does not exist");
    for (const std::string& path : files)
        if (path != tuningFile && path != tuning.creditsText)
            problem(path + ": not read by the title or credits screen; the folder holds " + tuningFile +
                    " and the credits text it names");
}

} // namespace game

/*
 * Samples tracks, loads controllers and finds parameters and states by name. load() fetches the
 * parsed JSON, fromJson() gives it to a fresh reader, and the result is a shared const controller,
 * or null when the document is absent or rejected.
 */
#include "engine/AnimatorController.h"

#include "engine/AnimatorControllerReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>

namespace engine {

std::array<float, 4> AnimatorController::Track::sample(float time) const {
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The time now lies strictly between the first and the last key, so next is neither begin()
    // nor end(). upper_bound gives a.time <= time < b.time, so the divisor is above 0 even where
    // two keys share a time. With 0 at 0 s and -80 at 0.4 s, a time of 0.1 s gives f = 0.25 and
    // the value -20.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float f = (time - a.time) / (b.time - a.time);
    std::array<float, 4> value;
    for (size_t i = 0; i < value.size(); ++i)
        value[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return value;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(Resources& resources, Log& log,
                                                                   std::string_view path) {
    std::string file(path);
    if (!file.ends_with(".json"))
        file += ".json";
    const nlohmann::json* document = resources.json(path);
    // path goes to the resources as it was given; file, with its extension, serves only the
    // messages and the controller's own name.
    auto controller = document ? fromJson(*document, file, log) : nullptr;
    if (!controller)
        log.error("animator controller not loaded: \"" + file + "\"");
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& document,
                                                                       const std::string& file, Log& log) {
    return AnimatorControllerReader(file, log).read(document);
}

std::optional<size_t> AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name)
            return i;
    return std::nullopt;
}

std::optional<size_t> AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return i;
    return std::nullopt;
}

} // namespace engine

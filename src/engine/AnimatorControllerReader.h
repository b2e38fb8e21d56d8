/*
 * Declares a parser for a single document. read() runs the section readers, these fetch their
 * values through the field helpers, and problems found in a field go to fail(). Paths are passed
 * down from node to node, so a message can name the full place of a nested field. What has been
 * read so far collects in controller_, where later sections look up names.
 */
#pragma once

#include "engine/AnimatorController.h"

#include <initializer_list>
#include <nlohmann/json.hpp>

namespace engine {

// Turns a controller document into an AnimatorController. Every problem is logged with the file and
// the field path ("Animations/Player.json: field "states[2].clip" ..."); one problem rejects the file.
class AnimatorControllerReader {
public:
    // The log is held by reference and must outlive the reader.
    AnimatorControllerReader(std::string file, Log& log);
    std::shared_ptr<const AnimatorController> read(const nlohmann::json& document);

private:
    using json = nlohmann::json;

    void readParameters(const json& root);
    void readClips(const json& root);
    void readClip(const json& node, const std::string& path);
    void readTrack(const json& node, const std::string& path, AnimatorController::Clip& clip);
    void readKeyValue(const json& key, const std::string& path, AnimatorController::Property property,
                      AnimatorController::Key& out);
    void readEvent(const json& node, const std::string& path, AnimatorController::Clip& clip);
    void readStates(const json& root);
    void readEntry(const json& root);
    void readTransitions(const json& root);
    void readCondition(const json& node, const std::string& path, AnimatorController::Transition& out);

    // Field access; a missing required field or a wrong type is reported.
    const json* object(const json& node, const std::string& path);
    const json* array(const json& parent, const std::string& path, std::string_view key, bool required);
    std::optional<std::string> text(const json& parent, const std::string& path, std::string_view key);
    std::optional<float> number(const json& parent, const std::string& path, std::string_view key);
    // Meant for optional fields: an absent one gives the fallback without a report.
    bool flag(const json& parent, const std::string& path, std::string_view key, bool fallback);
    std::optional<size_t> stateNamed(const json& parent, const std::string& path, std::string_view key);
    void warnUnknown(const json& node, const std::string& path,
                     std::initializer_list<std::string_view> known);

    // path is the field's full path within the document; the file's name is put in front here.
    void fail(const std::string& path, std::string_view problem);
    static std::string join(const std::string& path, std::string_view key);
    static std::string item(const std::string& path, size_t index);

    std::string file_;
    Log& log_;
    // Goes from true to false at the first failed field and stays there.
    bool ok_ = true;
    // Filled step by step through friend access to its private lists; a successful read() moves it
    // out.
    AnimatorController controller_;
};

} // namespace engine

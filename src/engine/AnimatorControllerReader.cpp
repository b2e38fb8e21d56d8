/*
 * Checks a controller document section by section and builds the controller from it, turning clip,
 * state and parameter names into indices. The order of the sections is fixed, because later ones
 * look names up in what earlier ones stored: states need the clips, the entry and the transitions
 * need the states, conditions need the parameters. A problem inside a section is logged and clears
 * ok_, but reading goes on, so one run can report several problems. The controller is handed out
 * only if ok_ is still true at the end, so defaults left behind by a failed field do not reach the
 * caller.
 */
#include "engine/AnimatorControllerReader.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

using Controller = AnimatorController;

namespace {
// Stands for any state in "from". readStates() refuses it as a state name, so the two cannot be
// confused.
constexpr std::string_view kAnyState = "*";

std::optional<Controller::Property> propertyNamed(std::string_view name) {
    if (name == "position")
        return Controller::Property::Position;
    if (name == "scale")
        return Controller::Property::Scale;
    if (name == "rotation")
        return Controller::Property::Rotation;
    if (name == "color")
        return Controller::Property::Color;
    return std::nullopt;
}

// Refuses values that are not numbers and numbers too large for a float: 1e39 fits a double but
// turns into infinity here. Callers can compare the result without having to think of NaN or
// infinity.
std::optional<float> finiteFloat(const nlohmann::json& value) {
    if (!value.is_number())
        return std::nullopt;
    const auto f = static_cast<float>(value.get<double>());
    return std::isfinite(f) ? std::optional<float>(f) : std::nullopt;
}
} // namespace

AnimatorControllerReader::AnimatorControllerReader(std::string file, Log& log)
    : file_(std::move(file)), log_(log) {
    // Copied from file_, because the parameter has already been moved from.
    controller_.file_ = file_;
}

// A reader is good for one document: success moves the controller out, and ok_ is not set back to
// true after a failure.
std::shared_ptr<const AnimatorController> AnimatorControllerReader::read(const json& document) {
    if (!document.is_object()) {
        log_.error(file_ + ": the file must hold one JSON object");
        return nullptr;
    }
    warnUnknown(document, "", {"parameters", "clips", "states", "entry", "transitions"});
    readParameters(document);
    readClips(document);
    readStates(document);
    readEntry(document);
    readTransitions(document);
    if (!ok_)
        return nullptr;
    return std::make_shared<const AnimatorController>(std::move(controller_));
}

void AnimatorControllerReader::readParameters(const json& root) {
    const json* list = array(root, "", "parameters", false);
    if (!list)
        return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = item("parameters", i);
        const json* node = object((*list)[i], path);
        if (!node)
            continue;
        warnUnknown(*node, path, {"name", "type", "default"});
        Controller::Parameter parameter;
        if (auto name = text(*node, path, "name")) {
            if (controller_.parameterIndex(*name))
                fail(join(path, "name"), "repeats the parameter \"" + *name + "\"");
            parameter.name = *name;
        }
        // The type is read before the default, since a trigger may not have one. An unknown type
        // leaves Bool in place, so a default beside it is still checked to be true or false.
        if (auto type = text(*node, path, "type")) {
            if (*type == "bool")
                parameter.type = Controller::ParameterType::Bool;
            else if (*type == "trigger")
                parameter.type = Controller::ParameterType::Trigger;
            else
                fail(join(path, "type"), "must be \"bool\" or \"trigger\"");
        }
        // Presence alone counts here: even "default": false is refused on a trigger.
        if (node->contains("default")) {
            if (parameter.type == Controller::ParameterType::Trigger)
                fail(join(path, "default"), "is for bools only; a trigger starts unset");
            else
                parameter.defaultValue = flag(*node, path, "default", false);
        }
        // Stored even after a failure. The document is rejected by then anyway, and conditions
        // that name this parameter can still find it.
        controller_.parameters_.push_back(std::move(parameter));
    }
}

void AnimatorControllerReader::readClips(const json& root) {
    const json* list = array(root, "", "clips", true);
    if (!list)
        return;
    if (list->empty())
        fail("clips", "needs at least one clip");
    for (size_t i = 0; i < list->size(); ++i)
        if (const json* node = object((*list)[i], item("clips", i)))
            readClip(*node, item("clips", i));
}

// The duration is read before the tracks and events because their times are checked against
// clip.duration. If it is missing or not above 0, the default of 1 second stays in place for those
// checks, so a key at 1.5 s would then be reported too.
void AnimatorControllerReader::readClip(const json& node, const std::string& path) {
    warnUnknown(node, path, {"name", "duration", "loop", "tracks", "events"});
    Controller::Clip clip;
    if (auto name = text(node, path, "name")) {
        // The clip is added at the end of this method, so the search cannot match the clip itself.
        if (std::any_of(controller_.clips_.begin(), controller_.clips_.end(),
                        [&](const Controller::Clip& c) { return c.name == *name; }))
            fail(join(path, "name"), "repeats the clip \"" + *name + "\"");
        clip.name = *name;
    }
    if (auto duration = number(node, path, "duration")) {
        if (*duration > 0.0f)
            clip.duration = *duration;
        else
            fail(join(path, "duration"), "must be above 0 seconds");
    }
    clip.loop = flag(node, path, "loop", false);
    if (const json* tracks = array(node, path, "tracks", false))
        for (size_t i = 0; i < tracks->size(); ++i)
            if (const json* track = object((*tracks)[i], item(join(path, "tracks"), i)))
                readTrack(*track, item(join(path, "tracks"), i), clip);
    // Unlike keys, events may be written in any order. The stable sort below keeps the written
    // order for equal times, so of two events at 0.3 s the one listed first stays first.
    if (const json* events = array(node, path, "events", false))
        for (size_t i = 0; i < events->size(); ++i)
            if (const json* event = object((*events)[i], item(join(path, "events"), i)))
                readEvent(*event, item(join(path, "events"), i), clip);
    // Events fire in time order whatever order they were written in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Controller::Event& a, const Controller::Event& b) { return a.time < b.time; });
    controller_.clips_.push_back(std::move(clip));
}

// The property is read before the keys, since it decides what shape a key's value must have. If it
// is unknown, Position stays set and the values are checked as [x, y].
void AnimatorControllerReader::readTrack(const json& node, const std::string& path, Controller::Clip& clip) {
    warnUnknown(node, path, {"target", "property", "keys"});
    Controller::Track track;
    // text() reports an absent field as an error, so an optional text field is looked for first.
    if (node.contains("target"))
        track.target = text(node, path, "target").value_or("");
    if (auto property = text(node, path, "property")) {
        if (auto p = propertyNamed(*property))
            track.property = *p;
        else
            fail(join(path, "property"), "must be \"position\", \"scale\", \"rotation\" or \"color\"");
    }
    const json* keys = array(node, path, "keys", true);
    if (!keys)
        return;
    // Track::sample() reads the first and the last key without a test, so an empty list must not
    // get through.
    if (keys->empty())
        fail(join(path, "keys"), "needs at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string keyPath = item(join(path, "keys"), i);
        const json* keyNode = object((*keys)[i], keyPath);
        if (!keyNode)
            continue;
        warnUnknown(*keyNode, keyPath, {"time", "value"});
        Controller::Key key;
        if (auto time = number(*keyNode, keyPath, "time")) {
            // The time is kept even when it fails a check, so the next key is compared with this
            // one as written: of 0.2, 0.1, 0.15 only 0.1 is reported. Equal times pass, which is
            // what makes a jump possible.
            key.time = *time;
            if (*time < 0.0f || *time > clip.duration)
                fail(join(keyPath, "time"), "must lie within the clip (0 to its duration)");
            else if (!track.keys.empty() && *time < track.keys.back().time)
                fail(join(keyPath, "time"), "must not come before the previous key");
        }
        readKeyValue(*keyNode, keyPath, track.property, key);
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

// Fills the components that the property uses and leaves the others at 0. A rotation is a bare
// number that goes into value[0]; the list [90] is refused.
void AnimatorControllerReader::readKeyValue(const json& key, const std::string& path,
                                            Controller::Property property, Controller::Key& out) {
    const auto it = key.find("value");
    if (it == key.end()) {
        fail(join(path, "value"), "is missing");
        return;
    }
    const std::string where = join(path, "value");
    if (property == Controller::Property::Rotation) {
        if (auto degrees = finiteFloat(*it))
            out.value[0] = *degrees;
        else
            fail(where, "must be a number of degrees");
        return;
    }
    const bool colour = property == Controller::Property::Color;
    const size_t count = colour ? 4 : 2;
    const char* shape = colour ? "must be [r, g, b, a], each from 0 to 1" : "must be [x, y]";
    if (!it->is_array() || it->size() != count) {
        fail(where, shape);
        return;
    }
    // Stops at the first bad component, so the colour [2, 2, 0, 1] gives one message and not two.
    // Only colours have a range; negative positions and scales pass.
    for (size_t i = 0; i < count; ++i) {
        const auto v = finiteFloat((*it)[i]);
        if (!v || (colour && (*v < 0.0f || *v > 1.0f))) {
            fail(where, shape);
            return;
        }
        out.value[i] = *v;
    }
}

void AnimatorControllerReader::readEvent(const json& node, const std::string& path, Controller::Clip& clip) {
    warnUnknown(node, path, {"time", "operation", "argument"});
    Controller::Event event;
    if (auto time = number(node, path, "time")) {
        event.time = *time;
        if (*time < 0.0f || *time > clip.duration)
            fail(join(path, "time"), "must lie within the clip (0 to its duration)");
    }
    if (auto operation = text(node, path, "operation")) {
        if (operation->empty())
            fail(join(path, "operation"), "must name an operation");
        event.operation = *operation;
    }
    if (node.contains("argument"))
        event.argument = text(node, path, "argument").value_or("");
    clip.events.push_back(std::move(event));
}

// Relies on readClips() having finished: a state holds its clip's index in clips_, and that index
// stays right only while the list is not reordered or shortened.
void AnimatorControllerReader::readStates(const json& root) {
    const json* list = array(root, "", "states", true);
    if (!list)
        return;
    if (list->empty())
        fail("states", "needs at least one state");
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = item("states", i);
        const json* node = object((*list)[i], path);
        if (!node)
            continue;
        warnUnknown(*node, path, {"name", "clip", "speed"});
        Controller::State state;
        if (auto name = text(*node, path, "name")) {
            if (name->empty() || *name == kAnyState)
                fail(join(path, "name"), "must be a name other than \"\" and \"*\"");
            else if (controller_.stateIndex(*name))
                fail(join(path, "name"), "repeats the state \"" + *name + "\"");
            state.name = *name;
        }
        if (auto clip = text(*node, path, "clip")) {
            const auto& clips = controller_.clips_;
            // A match in third place gives index 2. A failed lookup leaves the index at 0, which
            // need not exist when the clip list is empty, but the document is then rejected.
            const auto found = std::find_if(clips.begin(), clips.end(),
                                            [&](const Controller::Clip& c) { return c.name == *clip; });
            if (found == clips.end())
                fail(join(path, "clip"), "names no clip \"" + *clip + "\"");
            else
                state.clip = static_cast<size_t>(found - clips.begin());
        }
        // A speed of 0 is accepted and kept; it is not the same as leaving the field out, which
        // gives 1.
        if (node->contains("speed"))
            if (auto speed = number(*node, path, "speed")) {
                if (*speed >= 0.0f)
                    state.speed = *speed;
                else
                    fail(join(path, "speed"), "must not be negative");
            }
        controller_.states_.push_back(std::move(state));
    }
}

// The field is required, since stateNamed() reports it when absent. Before readStates() has run,
// no name would be found.
void AnimatorControllerReader::readEntry(const json& root) {
    if (auto entry = stateNamed(root, "", "entry"))
        controller_.entry_ = *entry;
}

void AnimatorControllerReader::readTransitions(const json& root) {
    const json* list = array(root, "", "transitions", false);
    if (!list)
        return;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string path = item("transitions", i);
        const json* node = object((*list)[i], path);
        if (!node)
            continue;
        warnUnknown(*node, path, {"from", "to", "conditions", "atEnd", "reenter"});
        Controller::Transition transition;
        // "from" is looked up directly so that "*" can be told from a state's name. An absent
        // field, or one that is not text, does not equal "*" and falls through to stateNamed(),
        // which reports it.
        const auto fromField = node->find("from");
        const bool fromAny = fromField != node->end() && *fromField == kAnyState;
        // An empty from means any state, and it is also what a failed lookup leaves. The two
        // cannot be mixed up later, because the failure has already rejected the document.
        if (!fromAny)
            transition.from = stateNamed(*node, path, "from");
        if (auto to = stateNamed(*node, path, "to"))
            transition.to = *to;
        // A condition whose parameter cannot be resolved is not added, so the test for an empty
        // list further down may report the same transition again.
        if (const json* conditions = array(*node, path, "conditions", false))
            for (size_t c = 0; c < conditions->size(); ++c)
                if (const json* condition = object((*conditions)[c], item(join(path, "conditions"), c)))
                    readCondition(*condition, item(join(path, "conditions"), c), transition);
        transition.atEnd = flag(*node, path, "atEnd", false);
        // On a transition from a named state the field is refused whatever it holds, even false.
        if (node->contains("reenter")) {
            if (fromAny)
                transition.reenter = flag(*node, path, "reenter", false);
            else
                fail(join(path, "reenter"), "is for transitions from \"*\" only");
        }
        // Without either it would fire on every frame it is tried.
        if (transition.conditions.empty() && !transition.atEnd)
            fail(join(path, "conditions"), "are needed unless \"atEnd\" is true");
        controller_.transitions_.push_back(std::move(transition));
    }
}

// Needs the parameters to be read already, because a condition stores the parameter's index.
void AnimatorControllerReader::readCondition(const json& node, const std::string& path,
                                             Controller::Transition& out) {
    const bool isBool = node.contains("bool");
    const bool isTrigger = node.contains("trigger");
    // Equal flags mean that both fields are present or neither is; in both cases the kind of
    // condition is undecided.
    if (isBool == isTrigger) {
        fail(path, "must hold either \"bool\" (with \"equals\") or \"trigger\"");
        return;
    }
    warnUnknown(node, path, {"bool", "equals", "trigger"});
    const std::string_view key = isBool ? "bool" : "trigger";
    const auto name = text(node, path, key);
    if (!name)
        return;
    const auto index = controller_.parameterIndex(*name);
    const auto wanted = isBool ? Controller::ParameterType::Bool : Controller::ParameterType::Trigger;
    // The parameter must exist and be of the kind the field asks for: if "Attack" is declared as a
    // bool, {"trigger": "Attack"} fails just like an unknown name.
    if (!index || controller_.parameters_[*index].type != wanted) {
        fail(join(path, key), "names no " + std::string(key) + " parameter \"" + *name + "\"");
        return;
    }
    // A trigger keeps equals at true. For a bool it has to be written out, as there is no default
    // to fall back on.
    Controller::Condition condition{*index, true};
    if (isBool) {
        if (node.contains("equals"))
            condition.equals = flag(node, path, "equals", true);
        else
            fail(join(path, "equals"), "is missing");
    }
    out.conditions.push_back(condition);
}

// ---- field access ----

const nlohmann::json* AnimatorControllerReader::object(const json& node, const std::string& path) {
    // The pointer refers into the document, as the one from array() does, so it is valid only as
    // long as the document lives.
    if (node.is_object())
        return &node;
    fail(path, "must be an object");
    return nullptr;
}

// required decides only about an absent field. One of the wrong type, null included, is reported
// even when the list is optional.
const nlohmann::json* AnimatorControllerReader::array(const json& parent, const std::string& path,
                                                      std::string_view key, bool required) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
        if (required)
            fail(join(path, key), "is missing");
        return nullptr;
    }
    if (!it->is_array()) {
        fail(join(path, key), "must be a list");
        return nullptr;
    }
    return &*it;
}

// Empty text is a valid result; a caller that needs a real name has to test for it.
std::optional<std::string> AnimatorControllerReader::text(const json& parent, const std::string& path,
                                                          std::string_view key) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
        fail(join(path, key), "is missing");
        return std::nullopt;
    }
    if (!it->is_string()) {
        fail(join(path, key), "must be text");
        return std::nullopt;
    }
    return it->get<std::string>();
}

std::optional<float> AnimatorControllerReader::number(const json& parent, const std::string& path,
                                                      std::string_view key) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
        fail(join(path, key), "is missing");
        return std::nullopt;
    }
    auto value = finiteFloat(*it);
    // A number too large for a float ends here as well and gets the same message.
    if (!value)
        fail(join(path, key), "must be a number");
    return value;
}

// The fallback is also returned after a wrong type, so reading can go on with a usable value. The
// numbers 0 and 1 do not pass for false and true.
bool AnimatorControllerReader::flag(const json& parent, const std::string& path, std::string_view key,
                                    bool fallback) {
    const auto it = parent.find(key);
    if (it == parent.end())
        return fallback;
    if (it->is_boolean())
        return it->get<bool>();
    fail(join(path, key), "must be true or false");
    return fallback;
}

// Finds only states that are already stored. When the result is empty the problem has been logged,
// so callers add no message of their own.
std::optional<size_t> AnimatorControllerReader::stateNamed(const json& parent, const std::string& path,
                                                           std::string_view key) {
    const auto name = text(parent, path, key);
    if (!name)
        return std::nullopt;
    auto index = controller_.stateIndex(*name);
    if (!index)
        fail(join(path, key), "names no state \"" + *name + "\"");
    return index;
}

// Unknown fields leave ok_ alone, so a misspelt optional field still loads, with its default:
// "lop": true gives a warning and a clip that does not loop.
void AnimatorControllerReader::warnUnknown(const json& node, const std::string& path,
                                           std::initializer_list<std::string_view> known) {
    for (const auto& entry : node.items())
        if (std::find(known.begin(), known.end(), entry.key()) == known.end())
            log_.warning(file_ + ": unknown field \"" + join(path, entry.key()) + "\" ignored");
}

// This is the one place that clears ok_. A new check that should reject the document must come
// through here; writing to log_ alone would let it load.
void AnimatorControllerReader::fail(const std::string& path, std::string_view problem) {
    ok_ = false;
    log_.error(file_ + ": field \"" + path + "\" " + std::string(problem));
}

// Top-level fields have an empty path and get no dot: "" and "entry" give "entry", "clips[0]" and
// "loop" give "clips[0].loop".
std::string AnimatorControllerReader::join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Counts from 0, so the third state appears as "states[2]".
std::string AnimatorControllerReader::item(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

} // namespace engine

#pragma once

// An animator controller: the parameters, clips, states and transitions that an Animator plays.
// Authored as JSON under content/ (for instance content/Animations/Player.json):
//
// {
//   "parameters": [                                 // names are unique
//     {"name": "Attack", "type": "bool", "default": false},   // "default" may be left out: false
//     {"name": "Execute", "type": "trigger"}
//   ],
//   "clips": [
//     {"name": "Swing", "duration": 0.6, "loop": false,      // seconds, above 0; "loop" default false
//      "tracks": [                                           // optional
//        // target: child path from the animated object ("Head", "Body/Arm"); left out: the object
//        // itself. property: "position" and "scale" take [x, y] (local), "rotation" a number
//        // (degrees, counter-clockwise), "color" [r, g, b, a] from 0 to 1, applied to the
//        // Widget (Sprite, Text, ...) on the target.
//        {"target": "Body/Arm", "property": "rotation",
//         "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": -80}]}
//      ],
//      // Keys are in time order within 0..duration; values between keys are linear, before the first
//      // key and after the last the nearest key holds. Two keys at one time make a jump.
//      "events": [                                           // optional
//        // Calls the operation that components of the animated object registered under that name,
//        // with the argument ("" when left out). Once per pass of the clip.
//        {"time": 0.3, "operation": "DoDamage"},
//        {"time": 0.0, "operation": "soundFX", "argument": "movement1"}
//      ]},
//     {"name": "Breathe", "duration": 1.2, "loop": true, "tracks": [...]},
//     {"name": "Fall", "duration": 0.8, "tracks": [...]}
//   ],
//   "states": [                                     // "speed" default 1, not negative
//     {"name": "Idle", "clip": "Breathe"},
//     {"name": "Swing", "clip": "Swing", "speed": 1.5},
//     {"name": "Dead", "clip": "Fall"}
//   ],
//   "entry": "Idle",                                // the state the animator starts in
//   "transitions": [                                // tried in order, at most one per frame
//     // "from" a state, or "*" for any state (tried before the current state's own transitions; an
//     // any-state transition into the current state fires only with "reenter": true, which restarts
//     // it). Every condition must hold: {"bool": name, "equals": true|false} or {"trigger": name};
//     // firing consumes the transition's triggers. "atEnd": true waits for the clip's end (for a
//     // looping clip: the end of a pass). A transition needs a condition or "atEnd".
//     {"from": "Idle", "to": "Swing", "conditions": [{"trigger": "Execute"}]},
//     {"from": "Swing", "to": "Idle", "atEnd": true},
//     {"from": "*", "to": "Dead", "conditions": [{"bool": "Dead", "equals": true}]}
//   ]
// }
//
// A file that breaks any of these rules is reported with its name and the field, and is not loaded.

#include "engine/Math.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Resources;

class AnimatorController {
public:
    enum class ParameterType { Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        bool defaultValue = false;
    };

    enum class Property { Position, Scale, Rotation, Color };
    struct Key {
        float time = 0.0f;
        std::array<float, 4> value{}; // position/scale use two, rotation one, colour four
    };
    struct Track {
        std::string target; // child path; empty: the animated object
        Property property = Property::Position;
        std::vector<Key> keys;
        // The value at a time of the clip.
        std::array<float, 4> sample(float time) const;
    };
    struct Event {
        float time = 0.0f;
        std::string operation;
        std::string argument;
    };
    struct Clip {
        std::string name;
        float duration = 1.0f;
        bool loop = false;
        std::vector<Track> tracks;
        std::vector<Event> events; // in time order
    };
    struct State {
        std::string name;
        size_t clip = 0;
        float speed = 1.0f;
    };
    struct Condition {
        size_t parameter = 0;
        bool equals = true; // bools only
    };
    struct Transition {
        std::optional<size_t> from; // none: any state
        size_t to = 0;
        std::vector<Condition> conditions;
        bool atEnd = false;
        bool reenter = false;
    };

    // Loads "Animations/Figure" (".json" may be left off). Nothing when the file is missing or broken;
    // the log then names the file and the field.
    static std::shared_ptr<const AnimatorController> load(Resources& resources, Log& log,
                                                          std::string_view path);
    // The same from a parsed document; file names it in diagnostics.
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& document,
                                                              const std::string& file, Log& log);

    const std::string& file() const { return file_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Clip>& clips() const { return clips_; }
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    size_t entryState() const { return entry_; }

    std::optional<size_t> parameterIndex(std::string_view name) const;
    std::optional<size_t> stateIndex(std::string_view name) const;
    const Clip& clipOf(size_t state) const { return clips_[states_[state].clip]; }

private:
    friend class AnimatorControllerReader;

    std::string file_;
    std::vector<Parameter> parameters_;
    std::vector<Clip> clips_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    size_t entry_ = 0;
};

} // namespace engine

#pragma once

namespace engine {

// The game derives its process-wide values from this; the engine only owns and hands them out.
struct ProcessStateBase {
    virtual ~ProcessStateBase() = default;
};

} // namespace engine

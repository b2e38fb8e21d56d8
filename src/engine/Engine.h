#pragma once

#include "engine/ProcessStateBase.h"

#include <memory>

namespace engine {

class Engine {
public:
    explicit Engine(std::unique_ptr<ProcessStateBase> state) : state_(std::move(state)) {}
    ProcessStateBase& processState() { return *state_; }

private:
    std::unique_ptr<ProcessStateBase> state_;
};

} // namespace engine

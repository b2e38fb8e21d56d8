#pragma once

#include "engine/GameObject.h"

#include <memory>

namespace engine {

// A component of another object, held without owning it: it reads as null once that object has been
// removed, instead of pointing at freed memory.
template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* component) : component_(component) {
        if (component)
            lifetime_ = component->gameObject().lifetime();
    }

    T* get() const { return lifetime_.expired() ? nullptr : component_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* component_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

} // namespace engine

#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// A scene object: name, tag, own active flag, parent and ordered children, a 2D placement, and
// components. It is active in the scene when it and every ancestor are active.
class Widget;

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return *engine_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    // Order of making: an earlier object has a smaller number.
    uint64_t sequence() const { return sequence_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    // keepWorldPlacement keeps where the object is on screen; otherwise its local placement is kept.
    void setParent(GameObject* parent, bool keepWorldPlacement = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* findChild(std::string_view name) const;
    GameObject* root();

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) { localPosition_ = p; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }
    float localRotation() const { return localRotation_; } // degrees, counter-clockwise
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 worldPosition() const;
    void setWorldPosition(Vec2 p);
    Vec2 worldScale() const;
    float worldRotation() const;
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;

    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    // Depth first from this object; inactive objects only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The widgets among its components, in order (drawing walks these every frame).
    const std::vector<Widget*>& widgets() const { return widgets_; }

    // Removed at the end of the frame, with its children.
    void destroy();
    bool destroyed() const { return destroyed_; }
    // Survives scene loads (roots only; a child goes with its root).
    void keepAcrossScenes();
    // Expires when the object is removed, so a holder can tell that it is gone (see ObjectRef).
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

private:
    friend class Engine;
    void attachComponent(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);

    Engine* engine_;
    uint64_t sequence_ = 0;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool keep_ = false;
    bool awake_ = false; // onCreate has run for its components
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec2 localPosition_{};
    Vec2 localScale_{1.0f, 1.0f};
    float localRotation_ = 0.0f;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Widget*> widgets_;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attachComponent(std::move(component));
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()))
            found.push_back(t);
    return found;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* t = getComponent<T>())
        return t;
    for (GameObject* c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive))
            return t;
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace engine

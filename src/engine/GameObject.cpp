/*
 * Keeps the scene tree consistent: activity flows down from parent to child, while world placement
 * is composed up the parent chain. Only local placement is stored, so each world query walks to
 * the root and reflects a moved ancestor at once. Renames, activity changes, new components and
 * removal requests are passed to the engine, which does its own bookkeeping for them.
 */
#include "engine/GameObject.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
Vec2 rotate(Vec2 p, float degrees) {
    if (degrees == 0.0f)
        return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
// A zero scale has no inverse, so 0 stands in for the quotient and no infinity or NaN enters a
// placement.
float safeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
} // namespace

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    engine_->relist(*this, [&] { name_ = std::move(name); });
}

void GameObject::setTag(std::string tag) {
    engine_->relist(*this, [&] { tag_ = std::move(tag); });
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Stops where the effective state is unchanged, since descendants depend on nothing else above
// them. Activating a parent thus leaves the subtree of a child whose own flag is off untouched.
void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_)
        return;
    // Stored before the engine is told, so a nested setActive from a hook compares against the new
    // state.
    activeInHierarchy_ = now;
    engine_->activationChanged(*this, now);
    // A hook may have changed this object's flag again; children follow what holds now.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_)
        return;
    // Starting at the new parent itself also rejects parenting an object to itself. A cycle would
    // make root() and the recursive transforms endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) {
            engine_->log().error("cannot parent \"" + name_ + "\" under its own child");
            return;
        }
    // Read before unlinking, because these are computed through the old parent.
    const Vec2 worldPos = worldPosition();
    const Vec2 worldScl = worldScale();
    const float worldRot = worldRotation();
    if (parent_)
        std::erase(parent_->children_, this);
    parent_ = parent;
    ++engine_->treeVersion_;
    if (parent_)
        parent_->children_.push_back(this);
    if (keepWorldPlacement) {
        const Vec2 parentScale = parent_ ? parent_->worldScale() : Vec2{1, 1};
        // A world rotation of 90 under a parent at 30 becomes 60 locally; a world scale of 2 under
        // a parent scale of 4 becomes 0.5.
        localRotation_ = worldRot - (parent_ ? parent_->worldRotation() : 0.0f);
        localScale_ = {safeDivide(worldScl.x, parentScale.x), safeDivide(worldScl.y, parentScale.y)};
        setWorldPosition(worldPos);
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// Scales, rotates, then moves, and repeats in each ancestor. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) becomes (5, 2).
Vec2 GameObject::transformPoint(Vec2 local) const {
    const Vec2 inParent = localPosition_ + rotate(localScale_ * local, localRotation_);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Undoes the outermost ancestor first, then move, rotation and scale in reverse: (5, 2) goes back
// through (0, 2) and (2, 0) to (1, 0).
Vec2 GameObject::inverseTransformPoint(Vec2 world) const {
    const Vec2 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec2 unrotated = rotate(inParent - localPosition_, -localRotation_);
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y)};
}

Vec2 GameObject::worldPosition() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void GameObject::setWorldPosition(Vec2 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Vec2 GameObject::worldScale() const {
    return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

float GameObject::worldRotation() const {
    return parent_ ? parent_->worldRotation() + localRotation_ : localRotation_;
}

void GameObject::attachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.object_ = this;
    components_.push_back(std::move(component));
    if (auto* widget = dynamic_cast<Widget*>(&ref))
        widgets_.push_back(widget);
    // Comes last, so code run from here already finds the owner set and the component listed.
    engine_->componentAdded(*this, ref);
}

void GameObject::destroy() {
    engine_->requestDestroy(*this);
}

void GameObject::keepAcrossScenes() {
    root()->keep_ = true;
}

} // namespace engine

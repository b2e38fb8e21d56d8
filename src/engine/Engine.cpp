/*
 * Runs the game's object tree and its frame. Hooks come in stages: onCreate and onEnable once the
 * tree under construction is complete, onStart at the beginning of a later step, then the updates.
 * step() takes a frame from input through presses, updates, routines and animators to removals and
 * scene changes. Destroying an object or queueing a load only leaves a mark that endOfFrame acts
 * on, so pointers stay valid while hooks run. Widgets are pressed by walking the draw list
 * backwards, so what is drawn last is hit first.
 */
#include "engine/Engine.h"

#include "engine/Animator.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace engine {

// Sound starts on the headless backend, so step() has clocks to advance before a real one is set.
Engine::Engine(std::unique_ptr<ProcessStateBase> state, EngineConfig config)
    : state_(std::move(state)), random_(config.seed), resources_(log_, config.contentRoot),
      storage_(log_, config.dataDir.value_or(Storage::defaultDataDir())),
      audio_(log_, resources_, std::make_unique<HeadlessAudio>()) {}

Engine::~Engine() {
    // Routines hold pointers into components; end them before the objects go.
    routines_.clear();
    index_.clear();
    ticking_.clear();
    objects_.clear();
}

// ---- objects and lifecycle ----

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    ++treeVersion_;
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // Objects and components draw from one counter, so sequence numbers also order components
    // against each other across objects.
    ref.sequence_ = ++made_;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (ref.activeInHierarchy_)
        index_.add(ref);
    objects_.push_back(std::move(object));
    // During construction the object only queues, and endConstruction wakes it. Outside
    // construction, an inactive object stays unawakened until activationChanged first turns it on.
    if (constructionDepth_ > 0)
        pendingAwake_.push_back(&ref);
    else if (ref.activeInHierarchy_)
        ref.awake_ = true; // its components are created one by one as they are added
    return ref;
}

void Engine::componentAdded(GameObject& object, Component& component) {
    ++treeVersion_;
    component.sequence_ = ++made_;
    if (auto* animator = dynamic_cast<Animator*>(&component))
        animators_.push_back(animator);
    if (constructionDepth_ > 0 || !object.awake_ || !object.activeInHierarchy_) {
        // An object that is already awake was not queued by createObject for this construction, so
        // it is queued here. Being listed twice does no harm, since awaken skips components
        // already created.
        if (object.awake_ && constructionDepth_ > 0)
            pendingAwake_.push_back(&object);
        return;
    }
    // Marked before the hook, so a hook that wakes or reactivates the object cannot create this
    // component twice.
    component.created_ = true;
    component.onCreate();
    // Tested again because onCreate may have disabled the component or deactivated its object.
    if (component.enabled_ && object.activeInHierarchy_) {
        component.onEnable();
        queueStart(component);
    }
}

void Engine::awaken(GameObject& object) {
    object.awake_ = true;
    // Goes by index because a hook may add components to this object. awake_ is already set, so
    // outside construction componentAdded creates those at once and this loop skips them.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.created_)
            continue;
        c.created_ = true;
        c.onCreate();
        if (c.enabled_ && object.activeInHierarchy_ && !object.destroyed_) {
            c.onEnable();
            queueStart(c);
        }
    }
}

void Engine::endConstruction() {
    // Constructions nest, as when a scene builder instantiates templates; only the outermost end
    // wakes the objects.
    if (--constructionDepth_ > 0)
        return;
    // Every object of the tree exists before the first onCreate runs.
    std::vector<GameObject*> created;
    // Swapped out first, because an onCreate may build further trees, which fill and empty
    // pendingAwake_ themselves.
    created.swap(pendingAwake_);
    for (GameObject* o : created)
        if (o->activeInHierarchy_ && !o->destroyed_)
            awaken(*o);
}

// The object leaves the index before the change and returns after it, so removal works with its
// old values and insertion with its new ones. An object that is not listed is simply changed.
void Engine::relist(GameObject& object, const std::function<void()>& change) {
    const bool listed = object.activeInHierarchy_ && !object.destroyed_;
    if (listed)
        index_.remove(object);
    change();
    if (listed)
        index_.add(object);
}

// The index is updated before any hook runs, so a lookup made in onEnable or onDisable already
// reflects the new state. The first activation goes through awaken; later ones enable the
// components again and create those added while the object was inactive.
void Engine::activationChanged(GameObject& object, bool nowActive) {
    ++treeVersion_;
    if (nowActive && !object.destroyed_)
        index_.add(object);
    else
        index_.remove(object);
    if (nowActive) {
        if (constructionDepth_ > 0 && !object.awake_)
            return; // created with the rest of its tree
        if (!object.awake_) {
            awaken(object);
            return;
        }
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (!c.created_) {
                c.created_ = true;
                c.onCreate();
            }
            if (c.enabled_ && object.activeInHierarchy_) {
                c.onEnable();
                queueStart(c);
            }
        }
        return;
    }
    if (object.awake_)
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (c.created_ && c.enabled_)
                c.onDisable();
        }
    // Stopped after the onDisable hooks, so routines started by this object's components are still
    // there when those hooks run.
    routines_.stopOwnedByObject(&object);
}

void Engine::enableComponent(Component& component) {
    ++treeVersion_;
    GameObject& o = *component.object_;
    // Nothing is lost by returning: awaken and activationChanged read enabled_ and call onEnable
    // when the object's turn comes.
    if (!o.awake_ || !o.activeInHierarchy_ || !component.created_)
        return;
    component.onEnable();
    queueStart(component);
}

void Engine::disableComponent(Component& component) {
    ++treeVersion_;
    GameObject& o = *component.object_;
    if (o.awake_ && o.activeInHierarchy_ && component.created_)
        component.onDisable();
}

void Engine::queueStart(Component& component) {
    // started_ is never reset here, so onStart runs once however often the component is enabled.
    // startQueued_ keeps a component toggled several times before the next frame from being queued
    // twice.
    if (component.started_ || component.startQueued_)
        return;
    component.startQueued_ = true;
    pendingStarts_.push_back(&component);
}

// Marks the object and its descendants and takes them out of lookups at once. Their hooks and
// deletion wait for removeDestroyed, so code holding a pointer during the frame can go on using it
// and check destroyed_.
void Engine::requestDestroy(GameObject& object) {
    if (object.destroyed_)
        return;
    object.destroyed_ = true;
    anyDestroyed_ = true;
    ++treeVersion_;
    index_.remove(object);
    for (GameObject* c : object.children_)
        requestDestroy(*c);
}

void Engine::removeDestroyed() {
    if (!anyDestroyed_)
        return;
    // Cleared before the hooks, so a removal requested by one of them sets it again for the next
    // pass.
    anyDestroyed_ = false;
    ++treeVersion_;
    std::vector<GameObject*> doomed;
    for (auto& o : objects_)
        if (o->destroyed_)
            doomed.push_back(o.get());
    // The hooks of the whole batch run before anything is deleted, so an onDestroy can still reach
    // other objects of the batch. Objects that never woke have no created components and get no
    // hooks.
    for (GameObject* o : doomed) {
        if (!o->awake_)
            continue;
        for (auto& c : o->components_)
            if (c->created_ && c->enabled_ && o->activeInHierarchy_)
                c->onDisable();
        for (auto& c : o->components_)
            if (c->created_)
                c->onDestroy();
        routines_.stopOwnedByObject(o);
    }
    for (GameObject* o : doomed) {
        if (o->parent_ && !o->parent_->destroyed_)
            std::erase(o->parent_->children_, o);
        for (auto& c : o->components_) {
            // pendingStarts_ and animators_ hold plain pointers, which must go before the
            // components they point to.
            std::erase(pendingStarts_, c.get());
            std::erase(animators_, c.get());
        }
    }
    std::erase_if(ticking_, [](const Component* c) { return c->object_->destroyed_; });
    // Hooks above may have asked for more removals; those go at the next end of frame.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
    });
}

GameObject* Engine::find(std::string_view name) const {
    return index_.firstNamed(name);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    return index_.firstTagged(tag);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    return index_.tagged(tag);
}

// ---- templates ----

void Engine::registerTemplate(std::string name, TemplateFactory factory) {
    // A name registered again replaces its factory in place, so instantiate finds one entry per
    // name.
    for (auto& [n, f] : templates_)
        if (n == name) {
            f = std::move(factory);
            return;
        }
    templates_.emplace_back(std::move(name), std::move(factory));
}

bool Engine::hasTemplate(std::string_view name) const {
    return std::any_of(templates_.begin(), templates_.end(), [&](auto& t) { return t.first == name; });
}

GameObject* Engine::instantiate(std::string_view templateName, GameObject* parent) {
    for (auto& [name, factory] : templates_) {
        if (name != templateName)
            continue;
        // The factory runs inside a construction, so no onCreate sees a half-built tree. When the
        // outermost construction ends here, the returned root has already had its onCreate and
        // onEnable hooks if it is active.
        beginConstruction();
        GameObject& root = factory(*this, parent);
        endConstruction();
        return &root;
    }
    log_.error("unknown template: \"" + std::string(templateName) + "\"");
    return nullptr;
}

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // The position in this list is the build index, so the order of registration matters; for a
    // repeated name, sceneIndex returns the first.
    scenes_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> Engine::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name)
            return static_cast<int>(i);
    return std::nullopt;
}

void Engine::requestLoad(std::optional<int> index, std::string_view what, bool async) {
    if (!index || *index < 0 || *index >= sceneCount()) {
        log_.error("unknown scene: " + std::string(what));
        return;
    }
    // Asynchronous: never at the end of the frame that asked, at the earliest at the end of the next.
    const uint64_t askingFrame = inFrame_ ? time_.frameCount() : time_.frameCount() + 1;
    // One request is held at a time and the last one wins. A plain load gets 0 and happens at the
    // next end of frame. An asynchronous one asked during frame 10 waits for frame 11; asked after
    // frame 10 has ended, it counts as asked in 11 and waits for 12.
    pendingLoad_ = PendingLoad{*index, async ? askingFrame + 1 : 0};
}

void Engine::loadScene(std::string_view name) {
    requestLoad(sceneIndex(name), "\"" + std::string(name) + "\"", false);
}
void Engine::loadScene(int buildIndex) {
    requestLoad(buildIndex, "index " + std::to_string(buildIndex), false);
}
void Engine::loadSceneAsync(std::string_view name) {
    requestLoad(sceneIndex(name), "\"" + std::string(name) + "\"", true);
}
void Engine::loadSceneAsync(int buildIndex) {
    requestLoad(buildIndex, "index " + std::to_string(buildIndex), true);
}

// Loads within the call and leaves a queued request pending. Objects are deleted before it
// returns, so it must not be called from a hook of an object that the load removes.
void Engine::loadSceneNow(std::string_view name) {
    if (auto index = sceneIndex(name))
        performLoad(*index);
    else
        log_.error("unknown scene: \"" + std::string(name) + "\"");
}

void Engine::performLoad(int index) {
    // Only roots are tested for keep_, and requestDestroy marks whole subtrees, so a kept object
    // survives only if no ancestor is removed.
    for (auto& o : objects_)
        if (!o->parent_ && !o->keep_)
            requestDestroy(*o);
    removeDestroyed();
    // Set after the old scene's hooks and before the builder, so onDestroy still sees the old name
    // and the new objects see theirs.
    activeScene_ = scenes_[static_cast<size_t>(index)].name;
    // The builder may be replaced while it runs (a scene that registers scenes); run a copy.
    const SceneBuilder builder = scenes_[static_cast<size_t>(index)].builder;
    beginConstruction();
    builder(*this);
    endConstruction();
}

// ---- frame ----

void Engine::step(float dt) {
    InputSnapshot snapshot;
    if (platform_)
        platform_->pollInput(snapshot);
    input_.setSnapshot(std::move(snapshot));
    holdStill(pausedByCall_ || (platform_ && platform_->suspended()));
    // While held still, input is polled and the picture drawn, but the clock, the hooks and the
    // press routing do not move.
    if (heldStill_) {
        if (platform_)
            platform_->render(*this);
        return;
    }
    // Whatever the pause lasted, the game goes on from where it stood.
    time_.advance(resuming_ ? 0.0f : dt);
    resuming_ = false;
    // Song positions move with the game clock, so a position read in this frame is the position at
    // this frame's time, the same time that input timestamps are measured on.
    audio_.backend().advance(time_.deltaTime());
    inFrame_ = true;
    routines_.setClock(time_.time(), time_.frameCount());

    // Starts come first, so a component has had its onStart before its first onUpdate in the same
    // frame.
    runPendingStarts();
    routePresses();

    // Objects made by this frame's hooks wait for the next frame, where their components start.
    runStartedComponents(&Component::updates_, &Component::onUpdate);
    routines_.runDue();
    advanceAnimators();
    runStartedComponents(&Component::lateUpdates_, &Component::onLateUpdate);

    endOfFrame();
    inFrame_ = false;
    if (platform_)
        platform_->render(*this);
}

void Engine::setPaused(bool paused) {
    pausedByCall_ = paused;
    holdStill(pausedByCall_ || (platform_ && platform_->suspended()));
}

void Engine::holdStill(bool still) {
    // Acts only on a change. This is reached from both setPaused and step, and repeating the work
    // would tell the backend again and set resuming_ on ordinary frames, freezing the clock.
    if (still == heldStill_)
        return;
    heldStill_ = still;
    resuming_ = !still;
    audio_.backend().setPaused(still);
}

void Engine::runStartedComponents(bool Component::*has, void (Component::*hook)()) {
    // Only components started before the frame are listed, so what this frame makes waits for the next.
    const GameObject* current = nullptr;
    bool skipObject = false;
    for (size_t i = 0; i < ticking_.size(); ++i) {
        Component& c = *ticking_[i];
        GameObject& o = *c.object_;
        // Components of one object stand together in ticking_, so its state is read once per
        // object. A removal requested midway lets the object's other components finish this pass,
        // while a deactivation stops them at once.
        if (&o != current) {
            current = &o;
            skipObject = o.destroyed_ || !o.activeInHierarchy_;
        }
        // A hook may deactivate the object; check again before each of its components.
        if (!skipObject && c.*has && c.enabled_ && o.activeInHierarchy_)
            (c.*hook)();
    }
    // The base hooks clear these flags, so a component overriding neither drops out after its
    // first late update. Erasing waits until the loop is over, which keeps its indices valid.
    std::erase_if(ticking_, [](const Component* c) { return !c->updates_ && !c->lateUpdates_; });
}

void Engine::runPendingStarts() {
    std::vector<Component*> due;
    due.swap(pendingStarts_);
    for (Component* c : due) {
        // Cleared even when the component is skipped below, so one that is now disabled or
        // inactive can be queued again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || c->object_->destroyed_ || !c->isActiveAndEnabled())
            continue;
        c->started_ = true;
        // Listed in the order of making: objects first, then each object's components.
        const auto at =
            std::lower_bound(ticking_.begin(), ticking_.end(), c, [](const Component* a, const Component* b) {
                // With objects A = 1 and B = 2, then a component 3 on B and 4 on A, A's component
                // comes first although it was made later.
                return a->object_->sequence_ != b->object_->sequence_
                           ? a->object_->sequence_ < b->object_->sequence_
                           : a->sequence_ < b->sequence_;
            });
        ticking_.insert(at, c);
        c->onStart();
    }
}

void Engine::advanceAnimators() {
    // Animators added during the pass (by an event's operation) wait for their start, like updates.
    for (size_t i = 0; i < animators_.size(); ++i) {
        // Fetched by index on each turn, since advancing an animator can add others and move the
        // list's storage.
        Animator& a = *animators_[i];
        GameObject& o = *a.object_;
        if (a.started_ && a.enabled_ && o.activeInHierarchy_ && !o.destroyed_)
            a.advance(time_.deltaTime());
    }
}

void Engine::routePresses() {
    for (Press& press : input_.snapshot().presses) {
        press.canvasPosition = camera_.screenToCanvas(press.screenPosition);
        press.worldPosition = Camera::canvasToWorld(press.canvasPosition);
        // Looked up separately for each press, so if the first press closes a panel, the second in
        // the same frame reaches what lay behind it. The results are written into the snapshot,
        // where later hooks of the frame can read them.
        press.target = pressTarget(press.screenPosition);
        if (!press.target)
            continue;
        GameObject& target = *press.target;
        // All enabled components of the target hear the press, not just the widget or area that
        // was hit; parents do not.
        for (size_t j = 0; j < target.components_.size(); ++j) {
            Component& c = *target.components_[j];
            if (c.created_ && c.enabled_ && target.activeInHierarchy_ && !target.destroyed_)
                c.onPress(press);
        }
    }
}

void Engine::endOfFrame() {
    removeDestroyed();
    if (pendingLoad_ && time_.frameCount() >= pendingLoad_->notBeforeFrame) {
        const int index = pendingLoad_->index;
        // Cleared before loading, so a load requested by a hook of the new scene is kept for a
        // later frame.
        pendingLoad_.reset();
        performLoad(index);
    }
}

// ---- drawing order and press targets ----

namespace {
struct Ordered {
    Widget* widget;
    int layer;
    size_t sequence;
};

// Lists the shown widgets parent first, handing the layer down the tree. The first override on an
// object becomes the layer of its other widgets and its children, even if that widget is disabled:
// with an override of 5, a child without its own is also on 5. An inactive object hides its whole
// subtree.
void collect(GameObject& o, int layer, std::vector<Ordered>& out) {
    if (!o.activeInHierarchy() || o.destroyed())
        return;
    int objectLayer = layer;
    for (Widget* w : o.widgets())
        if (w->sortingOverride) {
            objectLayer = *w->sortingOverride;
            break;
        }
    for (Widget* w : o.widgets())
        if (w->enabled())
            out.push_back({w, w->sortingOverride.value_or(objectLayer), out.size()});
    for (GameObject* child : o.children())
        collect(*child, objectLayer, out);
}

void visitShown(const GameObject& o, bool screenSpace,
                const std::function<void(const Widget&, bool screenSpace)>& visit) {
    if (!o.activeInHierarchy() || o.destroyed())
        return;
    for (const Widget* w : o.widgets())
        if (w->enabled())
            visit(*w, screenSpace);
    for (const GameObject* child : o.children())
        visitShown(*child, screenSpace, visit);
}

// The sort must be stable: within a layer, tree order decides, so children are drawn over their
// parents.
void sortByLayer(std::vector<Ordered>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Ordered& a, const Ordered& b) { return a.layer < b.layer; });
}
} // namespace

// Visits the widgets that drawList would list, but in tree order and without building or sorting
// lists.
void Engine::forEachShownWidget(const std::function<void(const Widget&, bool screenSpace)>& visit) const {
    for (const auto& o : objects_)
        if (!o->parent_)
            visitShown(*o, o->getComponent<Canvas>() != nullptr, visit);
}

// World widgets come first, then each canvas by its sortingOrder. Layers are sorted within one
// canvas, so a widget on layer 100 of canvas 0 still lies under everything on canvas 1. Only a
// Canvas on a root object counts.
std::vector<Engine::DrawItem> Engine::drawList() const {
    std::vector<Ordered> world;
    std::vector<std::pair<int, std::vector<Ordered>>> canvases;
    for (auto& o : objects_) {
        if (o->parent_)
            continue;
        if (auto* canvas = o->getComponent<Canvas>()) {
            std::vector<Ordered> items;
            collect(*o, 0, items);
            sortByLayer(items);
            canvases.emplace_back(canvas->sortingOrder, std::move(items));
        } else {
            collect(*o, 0, world);
        }
    }
    sortByLayer(world);
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<DrawItem> list;
    for (auto& i : world)
        list.push_back({i.widget, false});
    for (auto& [order, items] : canvases)
        for (auto& i : items)
            list.push_back({i.widget, true});
    return list;
}

// Tries screen-space widgets from front to back, then the hit areas. World widgets are passed over
// here, so an object in the world needs a HitArea to be pressed.
GameObject* Engine::pressTarget(Vec2 screenPosition) {
    const Vec2 canvasPoint = camera_.screenToCanvas(screenPosition);
    const auto list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->screenSpace && it->widget->raycastTarget && it->widget->rect().contains(canvasPoint))
            return &it->widget->gameObject();
    if (auto hit = pointQuery(Camera::canvasToWorld(canvasPoint)))
        return &hit->area->gameObject();
    return nullptr;
}

// Scans the objects in order of creation and keeps the best so far. The >= lets a later area win a
// tie: of orders 1, 3, 3, 2 the second 3 is chosen.
std::optional<Engine::PointHit> Engine::pointQuery(Vec2 worldPoint) const {
    HitArea* best = nullptr;
    for (auto& o : objects_) {
        if (!o->activeInHierarchy_ || o->destroyed_)
            continue;
        for (auto& c : o->components_) {
            auto* area = dynamic_cast<HitArea*>(c.get());
            // Later objects are in front; among overlapping areas the higher order wins.
            if (area && area->enabled() && area->contains(worldPoint) &&
                (!best || area->order >= best->order))
                best = area;
        }
    }
    if (!best)
        return std::nullopt;
    return PointHit{best, best->gameObject().tag()};
}

} // namespace engine

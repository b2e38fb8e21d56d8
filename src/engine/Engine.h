#pragma once

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ObjectIndex.h"
#include "engine/Platform.h"
#include "engine/ProcessStateBase.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoutineScheduler.h"
#include "engine/Storage.h"
#include "engine/Time.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

struct EngineConfig {
    std::filesystem::path contentRoot = DOWNBEAT_CONTENT_DIR;
    std::optional<std::filesystem::path> dataDir; // default: the platform's per-application directory
    uint64_t seed = 0x5EED;
};

// Owns one game: its scene objects, scenes, templates, routines and services, and runs its frames.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    using TemplateFactory = std::function<GameObject&(Engine&, GameObject* parent)>;

    Engine(std::unique_ptr<ProcessStateBase> state, EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Services.
    ProcessStateBase& processState() { return *state_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Resources& resources() { return resources_; }
    Storage& storage() { return storage_; }
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    Camera& camera() { return camera_; }
    RoutineScheduler& routines() { return routines_; }
    void setPlatform(Platform* platform) { platform_ = platform; }

    // Scene objects. Objects made while a scene or template is being built are created together
    // when it is finished; otherwise each component is created as it is added.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject* find(std::string_view name) const;       // first active object by name
    GameObject* findWithTag(std::string_view tag) const; // first active object by tag
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Moves on whenever an object or component is made, removed, given another parent, activated or
    // deactivated, enabled or disabled: while it stands, the same widgets are shown.
    uint64_t treeVersion() const { return treeVersion_; }

    // Templates: named factories that build an object tree.
    void registerTemplate(std::string name, TemplateFactory factory);
    bool hasTemplate(std::string_view name) const;
    GameObject* instantiate(std::string_view templateName, GameObject* parent = nullptr);

    // Scenes, in build order. Loads take effect at the end of the frame (synchronous) or at least one
    // frame later (asynchronous). Unknown names and indices are logged and ignored.
    void registerScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    std::optional<int> sceneIndex(std::string_view name) const;
    const std::string& sceneName(int index) const { return scenes_.at(static_cast<size_t>(index)).name; }
    const std::string& activeSceneName() const { return activeScene_; }
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    void loadSceneAsync(std::string_view name);
    void loadSceneAsync(int buildIndex);
    // Builds a scene at once, outside any frame (start-up and tests).
    void loadSceneNow(std::string_view name);

    // A paused game holds still: no game time passes, no component, routine or animation runs, the
    // sound holds where it is. Input is still read, so the platform can tell when to go on. Paused by
    // this call or while the platform is suspended; the first frame after a pause takes no time.
    void setPaused(bool paused);

    // One frame of dt seconds, in this order:
    // input snapshot -> clock (game and audio) -> pending starts -> presses -> update -> due routines and
    // delayed calls -> animators -> late update -> end of frame (removals, scene loads) -> render.
    void step(float dt);

    // Press routing: the front-most widget under the point, else the front-most world hit area.
    GameObject* pressTarget(Vec2 screenPosition);
    struct PointHit {
        class HitArea* area = nullptr;
        std::string tag;
    };
    // The hit area under a world point (front-most), and its object's tag.
    std::optional<PointHit> pointQuery(Vec2 worldPoint) const;

    // Widgets in drawing order, back to front; world widgets first, then each canvas.
    struct DrawItem {
        class Widget* widget;
        bool screenSpace;
    };
    std::vector<DrawItem> drawList() const;
    // The same widgets in no particular order: for a question about what is on screen that needs no
    // drawing order, at a fraction of the cost.
    void forEachShownWidget(const std::function<void(const Widget&, bool screenSpace)>& visit) const;

private:
    friend class GameObject;
    friend class Component;

    struct Scene {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int index;
        uint64_t notBeforeFrame;
    };

    // Lifecycle plumbing used by GameObject and Component.
    void componentAdded(GameObject& object, Component& component);
    void activationChanged(GameObject& object, bool nowActive);
    void awaken(GameObject& object);
    void queueStart(Component& component);
    void requestDestroy(GameObject& object);
    void beginConstruction() { ++constructionDepth_; }
    void endConstruction();
    void enableComponent(Component& component);
    void disableComponent(Component& component);

    // Keeps the index true while the object's name or tag changes.
    void relist(GameObject& object, const std::function<void()>& change);

    void runPendingStarts();
    // Calls the hook, in the order of making, on the started, enabled components of active objects
    // that have it.
    void runStartedComponents(bool Component::*has, void (Component::*hook)());
    void routePresses();
    void advanceAnimators();
    void endOfFrame();
    void removeDestroyed();
    // Pauses or resumes the sound when the game starts or stops holding still.
    void holdStill(bool still);
    void performLoad(int index);
    void requestLoad(std::optional<int> index, std::string_view what, bool async);

    std::unique_ptr<ProcessStateBase> state_;
    Log log_;
    Time time_;
    Random random_;
    Resources resources_;
    Storage storage_;
    Input input_;
    Audio audio_;
    Camera camera_;
    RoutineScheduler routines_;
    Platform* platform_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    ObjectIndex index_;               // active objects by name and tag
    std::vector<Component*> ticking_; // started components that may have per-frame hooks, in order
    uint64_t made_ = 0;               // objects and components made so far
    uint64_t treeVersion_ = 0;
    std::vector<Component*> pendingStarts_;
    std::vector<Animator*> animators_; // in the order they were added
    std::vector<GameObject*> pendingAwake_;
    int constructionDepth_ = 0;
    bool anyDestroyed_ = false;
    bool inFrame_ = false;
    bool pausedByCall_ = false;
    bool heldStill_ = false;
    bool resuming_ = false;

    std::vector<Scene> scenes_;
    std::string activeScene_;
    std::optional<PendingLoad> pendingLoad_;
    std::vector<std::pair<std::string, TemplateFactory>> templates_;
};

} // namespace engine

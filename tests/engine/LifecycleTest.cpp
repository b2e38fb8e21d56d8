/*
 * Checks when an engine creates, enables, starts, updates and destroys objects, and what its
 * lookups, parenting and scene changes do around that. Journal components append each hook they
 * receive to a vector held by the test, so the order of calls can be compared as plain text.
 * Creation and enabling follow from activation, outside any frame, while starting and updating
 * show up only once HeadlessRunner runs frames. Removal by destroy and changes asked for with
 * loadScene are completed by running a frame, whereas loadSceneNow acts at once.
 */
#include "engine/Engine.h"
#include "engine/HeadlessRunner.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Engine;
using engine::GameObject;

// Writes every hook it receives into a shared journal.
struct Journal : engine::Component {
    std::vector<std::string>* out;
    std::string id;
    Journal(std::vector<std::string>& o, std::string i) : out(&o), id(std::move(i)) {}
    // The id tells apart several journals that share one vector: the journal "a" receiving onStart
    // appends "a:start".
    void note(const char* what) { out->push_back(id + ":" + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }
};

std::unique_ptr<Engine> makeEngine() {
    return std::make_unique<Engine>(std::make_unique<engine::ProcessStateBase>());
}

TEST(Lifecycle, SceneObjectsAreAllCreatedBeforeAnyStarts) {
    auto e = makeEngine();
    std::vector<std::string> log;
    e->registerScene("S", [&](Engine& en) {
        en.createObject("a").addComponent<Journal>(log, "a");
        auto& b = en.createObject("b");
        b.addComponent<Journal>(log, "b");
        auto& hidden = en.createObject("hidden", &b);
        // Switched off before the component is added, so that "h" gets no hook at all and appears
        // in neither comparison below.
        hidden.setActive(false);
        hidden.addComponent<Journal>(log, "h");
    });
    e->loadSceneNow("S");
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    // Cleared so that the next comparison holds only what the frame adds: every start, then every
    // update, then every late update, not one object's hooks after another's.
    log.clear();
    engine::HeadlessRunner run(*e);
    run.runFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update", "a:late", "b:late"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    auto e = makeEngine();
    std::vector<std::string> log;
    GameObject& parent = e->createObject("p");
    parent.setActive(false);
    GameObject& child = e->createObject("c", &parent);
    child.addComponent<Journal>(log, "c");
    EXPECT_TRUE(log.empty());
    // The child's own flag is still on; it is the inactive parent that holds back its creation.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enable"}));
    // Creation happens once. Switching off and on again adds only a disable and an enable.
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:create", "c:enable", "c:disable", "c:enable"}));
}

TEST(Lifecycle, ObjectCreatedDuringPlayStartsNextFrameAndIsRemovedAtFrameEnd) {
    auto e = makeEngine();
    std::vector<std::string> log;
    engine::HeadlessRunner run(*e);
    GameObject& o = e->createObject("late");
    o.addComponent<Journal>(log, "x");
    // Outside a scene load or a template, both hooks have already run by the time addComponent
    // returns; only start waits for a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"x:create", "x:enable"}));
    run.runFrames(1);
    // Lookups stop finding the object at once, but its onDestroy waits for the next frame. The
    // last entry is therefore still "x:late" until that frame has run, after which the object list
    // is empty too.
    o.destroy();
    EXPECT_EQ(e->find("late"), nullptr);
    EXPECT_EQ(log.back(), "x:late");
    run.runFrames(1);
    EXPECT_EQ(log.back(), "x:destroy");
    EXPECT_EQ(e->objects().size(), 0u);
}

TEST(Lifecycle, TemplatesBuildWholeTreeBeforeCreating) {
    auto e = makeEngine();
    std::vector<std::string> log;
    e->registerTemplate("Pair", [&](Engine& en, GameObject* parent) -> GameObject& {
        auto& root = en.createObject("Pair", parent);
        root.addComponent<Journal>(log, "root");
        en.createObject("Child", &root).addComponent<Journal>(log, "child");
        // Marks the moment the builder is done. It comes first in the expected log, which shows
        // that instantiate holds back the hooks of the whole tree until the builder returns, so a
        // component's onCreate can already rely on the children being there.
        log.push_back("built");
        return root;
    });
    GameObject* made = e->instantiate("Pair");
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->child(0)->name(), "Child");
    EXPECT_EQ(log, (std::vector<std::string>{"built", "root:create", "root:enable", "child:create",
                                             "child:enable"}));
    EXPECT_EQ(e->instantiate("Nope"), nullptr);
    EXPECT_TRUE(e->log().contains("unknown template: \"Nope\""));
}

TEST(Lifecycle, LookupsFindOnlyActiveObjects) {
    auto e = makeEngine();
    GameObject& a = e->createObject("Unit");
    a.setTag("Enemy");
    // This object was made first and would win both lookups if it were active, so finding b shows
    // that inactive ones are passed over.
    a.setActive(false);
    GameObject& b = e->createObject("Unit");
    b.setTag("Enemy");
    EXPECT_EQ(e->find("Unit"), &b);
    EXPECT_EQ(e->findWithTag("Enemy"), &b);
    b.setActive(false);
    EXPECT_EQ(e->find("Unit"), nullptr);
}

// Lookups go through an index kept up to date as objects change; each step must read as a walk over
// every object would: the first active one, in the order they were made.
TEST(Lifecycle, LookupsFollowRenamesTagsActivationAndRemoval) {
    auto e = makeEngine();
    GameObject& first = e->createObject("Panel");
    GameObject& second = e->createObject("Panel");
    GameObject& child = e->createObject("Label", &second);
    // A change and what the three lookups must return after it: panel for the name "Panel", label
    // for "Label" and marked for the tag "Marked".
    struct Step {
        const char* what;
        std::function<void()> change;
        GameObject* panel;
        GameObject* label;
        GameObject* marked;
    };
    // The steps build on each other, so their order cannot be changed. The rename to "Caption"
    // happens while the parent is inactive, for example, and that is why activating the parent
    // again brings back the marked child but nothing named "Label".
    const Step steps[] = {
        {"made", [] {}, &first, &child, nullptr},
        {"the first renamed", [&] { first.setName("Old"); }, &second, &child, nullptr},
        {"and named back: it was made first", [&] { first.setName("Panel"); }, &first, &child, nullptr},
        {"tagged", [&] { child.setTag("Marked"); }, &first, &child, &child},
        {"parent deactivated", [&] { second.setActive(false); }, &first, nullptr, nullptr},
        {"renamed while inactive", [&] { child.setName("Caption"); }, &first, nullptr, nullptr},
        {"parent active again", [&] { second.setActive(true); }, &first, nullptr, &child},
        {"the first to be removed", [&] { first.destroy(); }, &second, nullptr, &child},
        {"re-tagged", [&] { child.setTag("Untagged"); }, &second, nullptr, nullptr},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(e->find("Panel"), step.panel) << step.what;
        EXPECT_EQ(e->find("Label"), step.label) << step.what;
        EXPECT_EQ(e->findWithTag("Marked"), step.marked) << step.what;
        EXPECT_EQ(e->findAllWithTag("Marked").size(), step.marked ? 1u : 0u) << step.what;
    }
    // The name given while the child was inactive is the one it is found by now.
    EXPECT_EQ(e->find("Caption"), &child);
    // Until here the first panel was only marked for removal. The frame really removes it, and the
    // lookup must still lead to the second.
    engine::HeadlessRunner run(*e);
    run.runFrames(1);
    EXPECT_EQ(e->find("Panel"), &second);
}

// Per-frame hooks reach only the components that have them, still in the order of making: objects
// first, then each object's components, whether added at once or later.
TEST(Lifecycle, PerFrameHooksKeepTheOrderOfMaking) {
    auto e = makeEngine();
    std::vector<std::string> log;
    engine::HeadlessRunner run(*e);
    GameObject& a = e->createObject("a");
    a.addComponent<engine::Component>(); // no hooks of its own
    a.addComponent<Journal>(log, "a1");
    GameObject& b = e->createObject("b");
    b.addComponent<Journal>(log, "b");
    // By the end of these frames a1 and b have started and are being updated, so a2 joins a
    // running order and not a fresh one.
    run.runFrames(2);
    a.addComponent<Journal>(log, "a2");
    run.runFrames(1); // a2 starts in this frame, and updates in it as a1 and b do
    // Toggling b must neither lose its place nor enter it twice. The log is cleared afterwards to
    // leave out the disable and enable this causes.
    b.setActive(false);
    b.setActive(true);
    log.clear();
    // a2 was added after b was made, yet runs before it, because its object comes first.
    run.runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1:update", "a2:update", "b:update", "a1:late", "a2:late",
                                             "b:late"}));
}

TEST(Hierarchy, ParentingKeepsWorldPlacementOrLocal) {
    auto e = makeEngine();
    GameObject& parent = e->createObject("p");
    parent.setLocalPosition({10, 0});
    parent.setLocalScale({2, 2});
    GameObject& a = e->createObject("a");
    a.setLocalPosition({4, 4});
    // Keeping the world position means solving 10 + 2 * x = 4 for the local one, which gives -3.
    a.setParent(&parent, true);
    EXPECT_FLOAT_EQ(a.worldPosition().x, 4);
    EXPECT_FLOAT_EQ(a.localPosition().x, -3);
    GameObject& b = e->createObject("b");
    b.setLocalPosition({4, 4});
    // Here the local position is kept instead, so the world position becomes 10 + 2 * 4 = 18.
    b.setParent(&parent, false);
    EXPECT_FLOAT_EQ(b.worldPosition().x, 18);
    EXPECT_EQ(parent.child(1), &b);
    EXPECT_EQ(parent.child(5), nullptr);
    // b is already a child of parent, so this would make parent its own ancestor.
    parent.setParent(&b); // a loop is refused
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Scenes, LoadReplacesObjectsButKeepsMarkedOnes) {
    auto e = makeEngine();
    e->registerScene("One", [](Engine& en) {
        en.createObject("music").keepAcrossScenes();
        en.createObject("stage");
    });
    e->registerScene("Two", [](Engine& en) { en.createObject("map"); });
    e->loadSceneNow("One");
    engine::HeadlessRunner run(*e);
    e->loadScene("Two");
    EXPECT_NE(e->find("stage"), nullptr); // not before the end of the frame
    run.runFrames(1);
    EXPECT_EQ(e->find("stage"), nullptr);
    EXPECT_NE(e->find("music"), nullptr);
    EXPECT_NE(e->find("map"), nullptr);
    EXPECT_EQ(e->activeSceneName(), "Two");

    // The index counts scenes in the order they were registered, so 0 is "One".
    e->loadSceneAsync(0);
    run.runFrames(1);
    EXPECT_EQ(e->activeSceneName(), "Two"); // at least one frame later
    run.runFrames(1);
    EXPECT_EQ(e->activeSceneName(), "One");

    // Neither request names a known scene. Both are logged, and the current scene stays as it is.
    e->loadScene("Missing");
    e->loadScene(7);
    run.runFrames(1);
    EXPECT_EQ(e->activeSceneName(), "One");
    EXPECT_TRUE(e->log().contains("unknown scene: \"Missing\""));
    EXPECT_TRUE(e->log().contains("unknown scene: index 7"));
}

} // namespace

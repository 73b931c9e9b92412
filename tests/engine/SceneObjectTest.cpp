/*
 * Builds small scene trees in an app without a window and checks lookups, callbacks, destruction,
 * prefabs and parenting. Callbacks run only when a case asks for frames, so the effects of a call
 * can be checked before and after the next frame. Components either write what happened to them
 * into a journal owned by the test or serve as something to look for. Errors inside callbacks and
 * builders do not reach the test as exceptions; they are read from the app's log.
 */
#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Prefabs.h"
#include "engine/SceneObject.h"
#include "support/HeadlessApp.h"

using qe::Component;
using qe::SceneObject;

namespace {

// Records its callbacks into a shared journal.
struct Probe : Component {
    // Borrowed from the test and written to as late as OnDestroy.
    std::vector<std::string>* journal;
    std::string name;
    Probe(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    void Start() override { journal->push_back(name + ".Start"); }
    void Update() override { journal->push_back(name + ".Update"); }
    void OnDestroy() override { journal->push_back(name + ".OnDestroy"); }
};

// Has no callbacks; it only gives the lookups by type something to find.
struct Marker : Component {};

// Destroys its own object in the middle of Update, twice, since the second call must change
// nothing.
struct SelfDestroyer : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        Object().Destroy();
        Object().Destroy();
        // Still safe to touch the object during its own callback.
        Object().SetName(Object().Name() + "!");
    }
};

}  // namespace

TEST(Scene, LookupsSeeInactiveObjectsButNeverDestroyedOnes) {
    qmtest::HeadlessApp app;
    SceneObject& ui = app.Root().AddChild("UICanvas");
    SceneObject& hidden = ui.AddChild("LoadingScreen");
    hidden.SetActive(false);
    hidden.AddChild("Text").AddComponent<Marker>();
    SceneObject& gone = ui.AddChild("Gone");
    gone.AddComponent<Marker>();

    EXPECT_EQ(app.App().Find("LoadingScreen"), &hidden);
    // The path starts below the root, so the root's own name is not part of it.
    EXPECT_EQ(app.App().Root().FindPath("UICanvas/LoadingScreen/Text"), hidden.Child(0));
    // With true, hidden objects count too, and LoadingScreen comes before Gone in the tree.
    EXPECT_EQ(ui.GetComponentInChildren<Marker>(true), hidden.Child(0)->GetComponent<Marker>());
    // Among shown objects only, the hidden one is skipped.
    EXPECT_EQ(ui.GetComponentInChildren<Marker>(false), gone.GetComponent<Marker>());
    // Text itself was never switched off; it is not shown because its parent is inactive.
    EXPECT_FALSE(hidden.Child(0)->Shown());

    // No frame runs after this, so the lookups below must miss the object at once.
    gone.Destroy();
    EXPECT_EQ(app.App().Find("Gone"), nullptr);
    EXPECT_EQ(ui.ChildCount(), 1u);
    EXPECT_TRUE(ui.GetComponentsInChildren<Marker>(false).empty());
    EXPECT_EQ(app.App().FindComponent<Marker>(), hidden.Child(0)->GetComponent<Marker>());
}

TEST(Scene, ComponentsOfATypeComeInDepthFirstOrderAmongShownObjects) {
    qmtest::HeadlessApp app;
    SceneObject& windows = app.Root().AddChild("WindowsMgmt");
    SceneObject& a = windows.AddChild("a");
    a.AddComponent<Marker>();
    a.AddChild("a1").AddComponent<Marker>();
    SceneObject& b = windows.AddChild("b");
    b.AddComponent<Marker>();
    SceneObject& c = windows.AddChild("c");
    c.AddComponent<Marker>();
    c.SetActive(false);

    std::vector<std::string> names;
    for (Marker* m : windows.GetComponentsInChildren<Marker>()) names.push_back(m->Object().Name());
    // Depth first puts a1, the child of a, before its uncle b. Without an argument, the inactive c
    // is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "b"}));

    // The order a, b, c becomes b, a, c, so a moves from index 0 to 1.
    b.SetAsFirstSibling();
    EXPECT_EQ(windows.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
}

TEST(Scene, DestroyFromOwnCallbackIsSafeIdempotentAndFreesAtFrameEnd) {
    std::vector<std::string> journal;  // outlives the app, whose reset calls OnDestroy
    qmtest::HeadlessApp app;
    SceneObject& window = app.Root().AddChild("Window");
    auto& self = window.AddComponent<SelfDestroyer>();
    // The probe sits on a child, to show that destroying the parent reaches the whole subtree.
    window.AddChild("Child").AddComponent<Probe>(&journal, "child");
    qe::Handle<SceneObject> handle(&window);
    qe::Handle<SelfDestroyer> comp(&self);

    app.Frames(1);
    // Gone from the tree and the handles at once, freed with OnDestroy at the end of that frame.
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(app.Root().ChildCount(), 0u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
    // More frames, to catch a second OnDestroy for the same component.
    app.Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
    EXPECT_TRUE(app.Errors().empty());
}

TEST(Scene, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileShown) {
    std::vector<std::string> journal;  // outlives the app, whose reset calls OnDestroy
    qmtest::HeadlessApp app;
    SceneObject& o = app.Root().AddChild("o");
    // Switched off before the component is added, so no frame can start it early.
    o.SetActive(false);
    o.AddComponent<Probe>(&journal, "p");
    app.Frames(1);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    app.Frames(2);
    // Two shown frames give one Start and two Updates: the first Update comes in the same frame as
    // Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.Start", "p.Update", "p.Update"}));
}

TEST(Scene, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("broken update"); }
    };
    std::vector<std::string> journal;  // outlives the app, whose reset calls OnDestroy
    qmtest::HeadlessApp app;
    // Added before "good", whose two Updates in two frames show that the exception stops neither
    // the frame nor later ones.
    app.Root().AddChild("bad").AddComponent<Thrower>();
    app.Root().AddChild("good").AddComponent<Probe>(&journal, "good");
    app.Frames(2);
    EXPECT_TRUE(app.Logged("broken update", qe::LogLevel::Error));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
}

TEST(Scene, PrefabsBuildTheLastChildAndAFailedBuildLeavesNothing) {
    qmtest::HeadlessApp app;
    qe::Prefabs::Register("Window", [](SceneObject& made) {
        made.AddChild("Title");
        made.AddComponent<Marker>();
    });
    // Fails after adding a child, so there is a half-built object to clear away.
    qe::Prefabs::Register("Broken", [](SceneObject& made) {
        made.AddChild("Half");
        throw std::runtime_error("no template");
    });
    SceneObject& parent = app.Root().AddChild("WindowsMgmt");
    parent.AddChild("older");
    Marker* m = qe::Prefabs::Instantiate<Marker>("Window", parent);
    ASSERT_NE(m, nullptr);
    // Index 1, behind "older": a new object goes to the end of its parent's children.
    EXPECT_EQ(parent.Child(1), &m->Object());
    EXPECT_EQ(m->Object().Child(0)->Name(), "Title");

    EXPECT_EQ(qe::Prefabs::Instantiate("Broken", parent), nullptr);
    EXPECT_EQ(qe::Prefabs::Instantiate("Missing", parent), nullptr);
    // Still "older" and the one Window. The failing builder and the unknown name each gave null
    // and one logged error.
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(app.Errors().size(), 2u);
}

TEST(Scene, ReparentingRefusesCycles) {
    qmtest::HeadlessApp app;
    SceneObject& a = app.Root().AddChild("a");
    SceneObject& b = a.AddChild("b");
    // b is a child of a, so this would close a loop. A refusal returns false and leaves the tree
    // alone.
    EXPECT_FALSE(a.SetParent(b));
    EXPECT_FALSE(a.SetParent(a));
    SceneObject& c = app.Root().AddChild("c");
    EXPECT_TRUE(b.SetParent(c));
    EXPECT_EQ(b.Parent(), &c);
    EXPECT_EQ(a.ChildCount(), 0u);
    c.transform.position = {2, 3};
    c.transform.scale = {2, 2};
    b.transform.position = {1, 1};
    // Parent position plus parent scale times own position: 2 + 2 * 1 = 4 and 3 + 2 * 1 = 5.
    EXPECT_EQ(b.WorldPosition(), (qe::Vec2{4, 5}));
    b.SetWorldPosition({0, 0});
    // The same sum solved for the own position: (0 - 2) / 2 = -1 and (0 - 3) / 2 = -1.5.
    EXPECT_EQ(b.transform.position, (qe::Vec2{-1, -1.5f}));
}

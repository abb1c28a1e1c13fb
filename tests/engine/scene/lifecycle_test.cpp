/*
 * Checks when component callbacks run and in what order, and how objects behave when they are
 * destroyed, reparented or carried over a scene switch, along with the rate of physics steps and
 * the dispatch of signals. Probe components append their callbacks to one string owned by the
 * fixture, and the tests compare that string after each step. Take empties it, so each comparison
 * covers what happened since the one before.
 */
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

/// Writes its callbacks into a shared journal, and runs an action in one of them.
class Probe : public Component {
public:
    // The journal is kept by reference and must outlive the probe.
    Probe(std::string& sharedJournal, std::string probeName, int order = 0)
        : Component(order), journal(sharedJournal), name(std::move(probeName)) {}

    // Keyed by the event names that the callbacks pass to Note. On an active object create and
    // enable have already run when Add returns, so an action set afterwards comes too late for
    // those two.
    std::map<std::string, std::function<void()>> actions;

private:
    // The event is written before its action runs, so it stands in the journal even if the action
    // throws.
    void Note(const std::string& event) {
        journal += name + '.' + event + ' ';
        if (actions.contains(event)) actions[event]();
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    std::string& journal;
    std::string name;
};

class Lifecycle : public EngineTest {
protected:
    // Ending the engine tears down the remaining probes, which still write to the journal. That
    // string is a member of this class and would be gone by the time the base class is destroyed,
    // so the engine has to go first.
    ~Lifecycle() override { engine.reset(); }
    std::string Take() { return std::exchange(journal, {}); }

    std::string journal;
};

TEST_F(Lifecycle, CallbacksWaitForActivationAndRunByOrderThenCreation) {
    SceneObject& root = SceneObject::CreateInactive("Root");
    root.Add<Probe>(journal, "late", 5);
    SceneObject& child = root.CreateChild("Child");
    child.Add<Probe>(journal, "a");
    RunFrames();
    EXPECT_EQ(Take(), "");

    root.SetActive(true);
    child.Add<Probe>(journal, "b");
    // Activation wakes a before late, although late was created first, because order 0 comes
    // before 5. Once the child is active, b is created and enabled right inside Add.
    EXPECT_EQ(Take(), "a.create a.enable late.create late.enable b.create b.enable ");
    RunFrames();
    EXPECT_EQ(Take(), "a.start b.start late.start a.update b.update late.update ");

    root.SetActive(false);
    // Switching off does not follow the order numbers: late, with 5, is told before a and b, with
    // 0.
    EXPECT_EQ(Take(), "late.disable a.disable b.disable ");
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());

    root.SetActive(true);
    Take();
    RunFrames();
    // Starting happens once in a component's life, so the second activation leads straight to
    // updates.
    EXPECT_EQ(Take(), "a.update b.update late.update ");
}

TEST_F(Lifecycle, DestructionIsDeferredTakesChildrenAndEmptiesRefsForGood) {
    SceneObject& root = SceneObject::Create("Root");
    const Ref<SceneObject> old = root.CreateChild("Page");
    const Ref<Probe> probe = old->CreateChild("Button").Add<Probe>(journal, "p");
    old->Destroy();
    SceneObject& fresh = root.CreateChild("Page");
    // Until the frame runs, the destroyed page's component is still alive, but searches by name
    // already pass over the page and find its successor.
    EXPECT_TRUE(probe);
    EXPECT_EQ(root.FindChild("Page"), &fresh);
    EXPECT_EQ(World::Find("Page"), &fresh);

    RunFrames();
    EXPECT_TRUE(Take().ends_with("p.disable p.destroy "));
    // New objects may take over the freed storage; the old refs must stay empty rather than point
    // at the newcomers.
    for (int i = 0; i < 10; ++i) root.CreateChild("ReusesTheSlots");
    EXPECT_FALSE(old);
    EXPECT_FALSE(probe);
    EXPECT_THROW(old->Name(), std::logic_error);
}

TEST_F(Lifecycle, DelayedDestructionCountsScaledTime) {
    const Ref<SceneObject> object = SceneObject::Create("Spark");
    object->Destroy(0.5f);
    Time::SetScale(0.5f);
    // At half speed 0.9 seconds count as 0.45, short of the delay of 0.5; the next 0.2 bring the
    // total to 0.55.
    RunSeconds(0.9);
    EXPECT_TRUE(object);
    RunSeconds(0.2);
    EXPECT_FALSE(object);
}

TEST_F(Lifecycle, CallbacksMayThrowAndDestroyAnything) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    SceneObject::Create("Thrower").Add<Probe>(journal, "t").actions["update"] = [] {
        throw std::runtime_error("oops");
    };
    SceneObject& child = root->CreateChild("Child");
    Probe& killer = child.Add<Probe>(journal, "k");
    killer.actions["update"] = [&] { child.DestroyImmediately(); };
    // The root is destroyed from within the destruction of its own child, which is itself under
    // way inside an update.
    killer.actions["destroy"] = [&] { root->DestroyImmediately(); };
    root->Add<Probe>(journal, "victim");

    RunFrames();
    // The exception in t does not keep k from its update, and the victim is gone before its own
    // turn, so it has no update entry.
    EXPECT_TRUE(Take().ends_with("t.update k.update k.disable k.destroy victim.disable victim.destroy "));
    EXPECT_FALSE(root);
    EXPECT_EQ(TakeLogged("oops"), 1);
}

TEST_F(Lifecycle, SceneSwitchKeepsPersistentObjectsAndWakesTheNewSceneWhole) {
    SceneObject::Create("Old").Add<Probe>(journal, "old");
    SceneObject& keeper = SceneObject::Create("Keeper");
    keeper.MakePersistent();
    const Ref<SceneObject> kept = keeper.CreateChild("Kept");
    const Connection loaded = World::Get().sceneLoaded.Connect([&](const std::string& name) { journal += name + ' '; });
    Take();

    World::Get().SwitchScene("Arena", [&] {
        SceneObject::Create("New").Add<Probe>(journal, "new");
        journal += "built ";
    });
    // The old scene ends before the builder runs, and the new object is created only after the
    // builder has returned. The loaded signal comes between its enable and its start, all within
    // the one call.
    EXPECT_EQ(Take(), "old.disable old.destroy built new.create new.enable Arena new.start ");
    EXPECT_TRUE(kept);
}

TEST_F(Lifecycle, ReparentingCanKeepTheWorldPoseUnderAMirroredParent) {
    SceneObject& parent = SceneObject::Create("Parent");
    parent.SetPose({3, 1}, 90);
    parent.SetLocalScale({2, -2});
    SceneObject& object = SceneObject::Create("Object");
    object.SetPose({-1, 4}, 30);
    const Vec2 tip = object.TransformPoint({1, 0.5f});

    object.SetParent(&parent, Keep::WorldPose);
    // The point lies off both axes, so losing either the turn or the mirroring would move it.
    EXPECT_VEC_NEAR(object.TransformPoint({1, 0.5f}), tip, 1e-4);
    EXPECT_NEAR(object.Rotation(), 30, 1e-4);
    // The object is now a child of the parent, so this would close a loop.
    EXPECT_THROW(parent.SetParent(&object), std::invalid_argument);
}

TEST_F(Lifecycle, PhysicsStepsKeepTheirRateInSlowMotionAndStopInAPause) {
    struct Stepper : Component {
        int steps = 0;
        double seconds = 0;
        void OnPhysicsStep() override {
            ++steps;
            seconds += Time::Delta();
        }
    };
    Stepper& stepper = SceneObject::Create("Stepper").Add<Stepper>();
    // Slow motion keeps 50 steps in a real second and shortens each: at 0.1 they cover 0.002
    // seconds apiece, 0.1 in all.
    for (const auto& [scale, steps] : {std::pair{1.0f, 50}, {0.1f, 50}, {0.0f, 0}}) {
        Time::SetScale(scale);
        stepper.steps = 0;
        stepper.seconds = 0;
        RunSeconds(1);
        EXPECT_EQ(stepper.steps, steps);
        EXPECT_NEAR(stepper.seconds, scale, 1e-5);
    }
    Time::SetScale(1);
    engine->Frame(30);
    // One frame of 30 seconds would owe 1500 steps at that rate; the engine runs 5 and drops the
    // rest.
    EXPECT_EQ(stepper.steps, 5);
}

TEST(Signal, HandlersComeAndGoDuringDispatch) {
    auto signal = std::make_unique<Signal<int>>();
    std::string heard;
    Connection second, added;
    const Connection first = signal->Connect([&](int value) {
        heard += 'a';
        second.Disconnect();
        if (value == 1) added = signal->Connect([&](int) { heard += 'c'; });
        if (value == 3) signal.reset();
    });
    second = signal->Connect([&](int) { heard += 'b'; });
    // Value 1 gives a: it disconnects b before its turn, and the newly added c has to wait for the
    // next emission. Value 2 gives a and c. Value 3 gives a alone, since the handler destroys the
    // signal before c is reached, so 3 must come last.
    for (int value : {1, 2, 3}) signal->Emit(value);
    EXPECT_EQ(heard, "aaca");
}

} // namespace
} // namespace Wexmoral

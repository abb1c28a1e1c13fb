/*
 * Runs coroutines on a component and checks how far they get when something stops them midway, and
 * which waits go on while time stands still. Outer awaits Inner, which performs the tested action
 * between two waits of a frame, and each stage leaves a word in the actor's journal. The order of
 * those words tells where the routine ended and whether its locals were destroyed.
 */
#include "engine/scene/time.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

struct Actor : Component {
    // Shared, so that a test can still read it once the actor has been destroyed.
    std::shared_ptr<std::string> journal = std::make_shared<std::string>();

    Routine Inner(std::function<void()> action) {
        // A shared_ptr calls its deleter even for a null pointer, so this writes its word whenever
        // the coroutine's frame goes away, finished or not. It holds the journal itself and not
        // the actor, which may be gone by then.
        const std::shared_ptr<void> cleanUp(nullptr, [notes = journal](void*) { *notes += "cleanup "; });
        co_await NextFrame();
        action();
        *journal += "acted ";
        co_await NextFrame();
        *journal += "survived ";
    }

    Routine Outer(std::function<void()> action) {
        *journal += "began ";
        co_await Inner(action);
        *journal += "ended ";
    }

    Routine Note(Wait wait, std::string note) {
        co_await wait;
        *journal += note;
    }
};

using Routines = EngineTest;

TEST_F(Routines, NestAndEndWhereverTheyAreStopped) {
    struct Case {
        std::function<void(Actor&, RoutineHandle)> action;
        const char* journal;
    };
    // Stopping takes effect at the next wait: the action returns and "acted" is still written, but
    // "survived" is not.
    const char* const cutShort = "began acted cleanup ";
    const Case cases[] = {
        {[](Actor&, RoutineHandle) {}, "began acted survived cleanup ended "},
        {[](Actor& actor, RoutineHandle) { actor.SetEnabled(false); }, "began acted survived cleanup ended "},
        {[](Actor&, RoutineHandle self) { self.Stop(); }, cutShort},
        {[](Actor& actor, RoutineHandle) { actor.StopAllRoutines(); }, cutShort},
        {[](Actor& actor, RoutineHandle) { actor.Object().SetActive(false); }, cutShort},
        {[](Actor& actor, RoutineHandle) { actor.Object().Destroy(); }, cutShort},
        {[](Actor& actor, RoutineHandle) { actor.Object().DestroyImmediately(); }, cutShort},
        {[](Actor&, RoutineHandle) { throw std::runtime_error("oops"); }, "began cleanup "},
    };
    for (const Case& test : cases) {
        Actor& actor = SceneObject::Create("Actor").Add<Actor>();
        const auto journal = actor.journal;
        RoutineHandle handle;
        // The action refers to the handle, which is assigned here. That works because Inner waits
        // a frame before it calls the action.
        handle = actor.StartRoutine(actor.Outer([&] { test.action(actor, handle); }));
        EXPECT_EQ(*journal, "began ");
        RunFrames(3);
        EXPECT_EQ(*journal, test.journal);
        EXPECT_FALSE(handle.IsRunning());
    }
    EXPECT_EQ(TakeLogged("oops"), 1);
}

TEST_F(Routines, OnlyFrameAndUnscaledWaitsGoOnInAPause) {
    Actor& actor = SceneObject::Create("Actor").Add<Actor>();
    actor.StartRoutine(actor.Note(Seconds(0.2f), "scaled "));
    actor.StartRoutine(actor.Note(RealSeconds(0.2f), "real "));
    actor.StartRoutine(actor.Note(NextPhysicsStep(), "step "));
    actor.StartRoutine(actor.Note(NextFrame(), "frame "));
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_EQ(*actor.journal, "frame real ");
    Time::SetScale(1);
    // The 0.2 scaled seconds end with the twelfth frame after the pause, as the paused second
    // counted for nothing.
    RunFrames(11);
    EXPECT_EQ(*actor.journal, "frame real step ");
    RunFrames();
    EXPECT_EQ(*actor.journal, "frame real step scaled ");
}

} // namespace
} // namespace Wexmoral

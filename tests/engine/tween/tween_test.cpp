/*
 * Runs tweens and sequences for set stretches of time and checks the values they leave and the
 * order of their handlers. ValueTo moves the fixture's number in a straight line, so the expected
 * value at a given moment can be worked out by hand, and Note gives callbacks that write a word
 * into the journal.
 */
#include "engine/scene/time.h"
#include "engine/tween/object_tweens.h"
#include "support/engine_test.h"

namespace Wexmoral {
namespace {

class Tweens : public EngineTest {
protected:
    Tween::Callback Note(std::string note) {
        // The callbacks hold the fixture by pointer and their word by value.
        return [this, note] { journal += note + ' '; };
    }
    Tween ValueTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float next) { value = next; }, end, duration)
            .Eased(Ease::Linear);
    }

    std::string journal;
    float value = 0;
};

TEST_F(Tweens, SequenceItemsReadTheirStartValueWhenTheyStart) {
    SceneObject& object = SceneObject::Create("Card");
    // The number goes from 0 to 10 in the first second and rests in the next, where the callback
    // at 1.5 sets it to 20. The second tween must start from that 20 at 2 seconds, and the scale
    // joins it there and lasts until 4. At 2.5 this gives 25 and, a quarter of the way from 1 to
    // 3, a scale of 1.5.
    const Tween sequence = Tween::Sequence()
                               .Append(ValueTo(10, 1))
                               .AppendInterval(1)
                               .Append(ValueTo(30, 1))
                               .Join(TweenScale(object, 3, 2).Eased(Ease::Linear))
                               .InsertCallback(1.5f, [&] { value = 20; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 4);
    RunSeconds(2.5);
    EXPECT_NEAR(value, 25, 0.01);
    EXPECT_NEAR(object.LocalScale().x, 1.5, 0.01);
    // The scale tween loses its object with 1.5 seconds to go; the sequence must still run to its
    // end, with 4.1 seconds gone in all.
    object.Destroy();
    RunSeconds(1.6);
    EXPECT_EQ(value, 30);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Tweens, HandlersRunInOrderHoweverItEnds) {
    struct Case {
        std::function<void(SceneObject&)> end;
        const char* journal;
        float value;
    };
    // Killing with true jumps to the end and runs the handlers as a natural finish does. A plain
    // kill leaves the value halfway and calls the kill handler alone, and destroying the owner
    // calls none.
    const Case cases[] = {
        {[](SceneObject&) {}, "callback complete kill ", 1},
        {[](SceneObject& owner) { Tween::KillOwnedBy(&owner, true); }, "callback complete kill ", 1},
        {[](SceneObject& owner) { Tween::KillOwnedBy(&owner); }, "kill ", 0.5f},
        {[](SceneObject& owner) { owner.DestroyImmediately(); }, "", 0.5f},
    };
    // With the game's time stopped, the sequence moves because it is unscaled.
    Time::SetScale(0);
    for (const Case& test : cases) {
        journal.clear();
        value = 0;
        SceneObject& owner = SceneObject::Create("Owner");
        Tween::Sequence()
            .Append(ValueTo(1, 1))
            .AppendCallback(Note("callback"))
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"))
            .Unscaled()
            .OwnedBy(&owner);
        RunSeconds(0.5);
        EXPECT_TRUE(Tween::AnyOwnedBy(&owner));
        test.end(owner);
        // Long enough to pass the sequence's end, so a killed one that still ran would show in the
        // value.
        RunSeconds(1);
        EXPECT_EQ(journal, test.journal);
        EXPECT_NEAR(value, test.value, 1e-4);
    }
}

TEST_F(Tweens, ACallbackMayKillItsOwnSequenceAndStartAnotherWhichReleasesTheWaiter) {
    struct Waiter : Component {
        // The parameters are taken by value, as the coroutine's frame outlives the call.
        Routine Await(Tween tween, Tween::Callback then) {
            co_await tween.Finished();
            then();
        }
    };
    Waiter& waiter = SceneObject::Create("Waiter").Add<Waiter>();
    const Tween sequence = Tween::Sequence()
                               .AppendCallback([&] {
                                   // This kills the very sequence whose callback is running. The
                                   // new tween starts afterwards, so the kill does not touch it
                                   // although it has the same owner.
                                   Tween::KillOwnedBy(&waiter);
                                   ValueTo(5, 0.1f).OwnedBy(&waiter);
                               })
                               .AppendCallback(Note("unreachable"))
                               .AppendInterval(60)
                               .OwnedBy(&waiter);
    waiter.StartRoutine(waiter.Await(sequence, Note("released")));
    RunSeconds(0.2);
    // The interval of 60 seconds is far from over, so it was the kill that released the waiter,
    // and the callback after it never ran.
    EXPECT_EQ(journal, "released ");
    EXPECT_EQ(value, 5);
}

} // namespace
} // namespace Wexmoral

#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/ref.h"
#include "engine/math/color.h"
#include "engine/math/vec2.h"
#include "engine/scene/routine.h"
#include "engine/tween/ease.h"

namespace Wexmoral {

namespace Detail {
struct TweenNode;
}

/// A handle to an animation. It plays from the moment it is made, after each frame's updates, whether or not the
/// handle is kept. By default it eases out-quad on scaled time. Every operation on an empty handle does nothing.
///
///     Tween::Sequence()
///         .Append(TweenScale(card, 1.1f, 0.1f).Eased(Ease::OutBack))
///         .AppendCallback([this] { Reveal(); })
///         .Unscaled()
///         .OwnedBy(this);
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    /// Calls `apply` with the eased progress, ending on exactly 1. `begin` runs just before the first call.
    static Tween Progress(float duration, std::function<void(float)> apply, Callback begin = {});

    /// Takes a float, Vec2 or Color from what `read` gives when the tween starts to `end`.
    template <class Read, class Write>
    static Tween To(Read read, Write write, std::decay_t<std::invoke_result_t<Read>> end, float duration) {
        const auto start = std::make_shared<decltype(end)>(end);
        return Progress(
            duration, [=](float t) { write(t == 1 ? end : LerpUnclamped(*start, end, t)); }, [=] { *start = read(); });
    }

    /// The same through an accessor pair of a scene object or component. It does nothing once the target is gone.
    template <class T, class Getter, class Setter, class Value>
    static Tween Property(T& target, Getter get, Setter set, Value end, float duration) {
        const Ref<T> ref = target;
        return To([=]() -> Value { return ref ? std::invoke(get, *ref) : end; },
                  [=](Value value) {
                      if (ref) std::invoke(set, *ref, value);
                  },
                  end, duration);
    }

    /// The same for one of its fields.
    template <class T, class Value>
    static Tween Field(T& target, Value T::*field, Value end, float duration) {
        return Property(
            target, field, [field](T& it, Value value) { it.*field = value; }, end, duration);
    }

    static Tween Sequence();
    static Tween DelayedCall(float delay, Callback callback);

    /// Kills every top-level tween with that owner.
    static void KillOwnedBy(const Referable* owner, bool complete = false);
    static bool AnyOwnedBy(const Referable* owner);

    Tween Eased(Ease ease, float overshoot = DefaultOvershoot) const;
    Tween Delayed(float seconds) const;
    Tween Unscaled() const;
    /// Tags it for KillOwnedBy. When the owner is gone it ends without running any handler, so they may capture it.
    Tween OwnedBy(const Referable* owner) const;
    /// Kills it when `target` is gone.
    Tween LinkedTo(const Referable* target) const;
    Tween OnComplete(Callback handler) const;
    /// Runs when it is killed, and after the completion handler at a normal end.
    Tween OnKill(Callback handler) const;

    // A sequence takes its items over: their own clock and owner no longer count. Add them before it first plays.

    /// After everything placed so far.
    Tween Append(const Tween& item) const;
    /// Together with the item placed just before.
    Tween Join(const Tween& item) const;
    Tween Insert(float time, const Tween& item) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback callback) const;
    Tween InsertCallback(float time, Callback callback) const;

    /// Its delay included.
    float Duration() const;
    bool IsActive() const;

    /// Stops it now. With `complete` it first jumps to its end, through the callbacks that a sequence still holds.
    void Kill(bool complete = false) const;

    /// `co_await tween.Finished()` waits until it has ended or been killed.
    Routine Finished() const;

private:
    explicit Tween(std::weak_ptr<Detail::TweenNode> target) : node(std::move(target)) {}

    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<Detail::TweenNode> node;
};

} // namespace Wexmoral

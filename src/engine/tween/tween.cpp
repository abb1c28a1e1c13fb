/*
 * Runs tweens as nodes that TweenPlayer owns and Tween handles point to weakly. Each frame, Update
 * adds the time step to a node's elapsed time and calls Seek, which applies the eased progress,
 * hands the time down to any items and ends the node when its duration is reached. Placing a node
 * in a sequence gives it a parent, after which the player drops it and the sequence drives it.
 * Handlers may kill or start tweens while this runs, so the state is checked again around them.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_player.h"

namespace Wexmoral {

/// A property tween (with `apply`), a sequence (with `items`), or a callback (with neither, and no length).
struct Detail::TweenNode {
    struct Item {
        float start;
        std::shared_ptr<TweenNode> node;
    };

    // An item of a sequence does not count as playing by itself, which is how the player knows to
    // let go of it.
    bool IsPlaying() const { return !ended && !parent; }
    bool IsOrphaned() const { return owner && !*owner; }
    bool IsOwnedBy(const Referable* candidate) const {
        return IsPlaying() && candidate && owner && *owner == candidate;
    }
    /// Handlers may kill the sequence that they run in, or destroy its owner.
    bool IsCutShort() const { return ended || IsOrphaned() || (parent && parent->IsCutShort()); }

    // The item's delay and length are read here, so set them before adding it. An item of 0.5
    // seconds with a delay of 0.2, placed at 1, stretches the sequence to at least 1.7. Items with
    // equal starts stay in the order they were added.
    void Place(float start, std::shared_ptr<TweenNode> item) {
        item->parent = this;
        lastStart = start;
        duration = std::max(duration, start + item->delay + item->duration);
        const auto later = std::ranges::upper_bound(items, start, {}, &Item::start);
        items.insert(later, {start, std::move(item)});
    }

    /// Shows the state at a time counted from before the delay.
    void Seek(float time) {
        time -= delay;
        if (time < 0 || IsCutShort()) return;
        // A node without length is at its end at once, so the division below never sees a zero
        // duration.
        const bool atEnd = time >= duration;
        RunOnce(begin);
        if (apply) Guarded([&] { apply(atEnd ? 1 : Evaluate(ease, time / duration, overshoot)); });
        // At the end the items get Infinity, so that those still running finish whatever the
        // rounding; those that have already ended return at once.
        for (std::size_t i = 0; i < items.size(); ++i) items[i].node->Seek(atEnd ? Infinity : time - items[i].start);
        if (atEnd && !IsCutShort()) End(true);
    }

    // The flag is set before the handlers run, so a Kill from inside one returns here instead of
    // running them again. The owner is checked a second time because onComplete may destroy it.
    void End(bool completed) {
        if (std::exchange(ended, true)) return;
        if (completed && !IsOrphaned()) RunOnce(onComplete);
        if (!IsOrphaned()) RunOnce(onKill);
    }

    // If Seek reached the end, End does nothing more; it matters when Seek was cut short.
    void Kill(bool complete) {
        if (complete) Seek(Infinity);
        End(false);
    }

    // Empties the callback before calling it, so that it cannot run twice.
    static void RunOnce(Tween::Callback& callback) {
        if (callback) Guarded(std::exchange(callback, {}));
    }

    std::function<void(float)> apply;
    Tween::Callback begin, onComplete, onKill;
    std::vector<Item> items; ///< by start time
    TweenNode* parent = nullptr;
    std::optional<Ref<const Referable>> owner, link;

    Ease ease = Ease::OutQuad;
    float overshoot = DefaultOvershoot;
    float delay = 0;
    float duration = 0;
    float lastStart = 0;
    float elapsed = 0;
    bool unscaled = false;
    bool ended = false;
};

using Node = Detail::TweenNode;

namespace {

// Takes the handle by value, since the coroutine outlives the call that started it.
Routine WaitFor(Tween tween) {
    while (tween.IsActive()) co_await NextFrame();
}

} // namespace

void TweenPlayer::Update() {
    // By index: handlers start tweens, and those wait for the next frame.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        // Refers to the node, not to its slot, because a handler that starts a tween may
        // reallocate the vector.
        Node& tween = *tweens[i];
        if (!tween.IsPlaying()) continue;
        // End skips the handlers when the owner is gone, but still runs onKill when only the link
        // is.
        if (tween.IsOrphaned() || (tween.link && !*tween.link)) {
            tween.End(false);
            continue;
        }
        tween.elapsed += tween.unscaled ? Time::UnscaledDelta() : Time::Delta();
        tween.Seek(tween.elapsed);
    }
    // Erasing waits until the loop is over so that its indices hold. It drops ended nodes and
    // those that a sequence took over.
    std::erase_if(tweens, [](const auto& tween) { return !tween->IsPlaying(); });
}

template <class Change>
Tween Tween::With(Change change) const {
    if (const auto target = node.lock()) change(*target);
    return *this;
}

Tween Tween::Sequence() {
    return Tween(TweenPlayer::Get().tweens.emplace_back(std::make_shared<Node>()));
}

Tween Tween::Progress(float duration, std::function<void(float)> apply, Callback begin) {
    return Sequence().With([&](Node& tween) {
        tween.duration = std::max(duration, 0.0f);
        tween.apply = std::move(apply);
        tween.begin = std::move(begin);
    });
}

// The node has no length, so the first Seek past its delay completes it and runs the callback.
Tween Tween::DelayedCall(float delay, Callback callback) {
    return Sequence().Delayed(delay).OnComplete(std::move(callback));
}

void Tween::KillOwnedBy(const Referable* owner, bool complete) {
    const auto& tweens = TweenPlayer::Get().tweens;
    // The count is fixed beforehand, so tweens that a handler starts here are spared.
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
        if (tweens[i]->IsOwnedBy(owner)) tweens[i]->Kill(complete);
    }
}

bool Tween::AnyOwnedBy(const Referable* owner) {
    return std::ranges::any_of(TweenPlayer::Get().tweens, [&](const auto& tween) { return tween->IsOwnedBy(owner); });
}

Tween Tween::Eased(Ease ease, float overshoot) const {
    return With([&](Node& tween) {
        tween.ease = ease;
        tween.overshoot = overshoot;
    });
}

Tween Tween::Delayed(float seconds) const {
    return With([&](Node& tween) { tween.delay = std::max(seconds, 0.0f); });
}

Tween Tween::Unscaled() const {
    return With([](Node& tween) { tween.unscaled = true; });
}

Tween Tween::OwnedBy(const Referable* owner) const {
    return owner ? With([&](Node& tween) { tween.owner.emplace(owner); }) : *this;
}

Tween Tween::LinkedTo(const Referable* target) const {
    return With([&](Node& tween) { tween.link.emplace(target); });
}

Tween Tween::OnComplete(Callback handler) const {
    return With([&](Node& tween) { tween.onComplete = std::move(handler); });
}

Tween Tween::OnKill(Callback handler) const {
    return With([&](Node& tween) { tween.onKill = std::move(handler); });
}

Tween Tween::Insert(float time, const Tween& item) const {
    return With([&](Node& sequence) {
        // Nodes that have ended or already sit in a sequence are refused. The lock and then the
        // sequence keep the child alive once the player drops it.
        if (auto child = item.node.lock(); child && child->IsPlaying()) {
            child->owner.reset();
            sequence.Place(std::max(time, 0.0f), std::move(child));
        }
    });
}

Tween Tween::Append(const Tween& item) const {
    return With([&](Node& sequence) { Insert(sequence.duration, item); });
}

// After appending items of 0.3 and 0.5 seconds to an empty sequence, the last start is 0.3, so the
// joined item starts there too.
Tween Tween::Join(const Tween& item) const {
    return With([&](Node& sequence) { Insert(sequence.lastStart, item); });
}

// An empty node with only a delay is enough, since Place counts the delay towards the length.
Tween Tween::AppendInterval(float seconds) const {
    return Append(Sequence().Delayed(seconds));
}
Tween Tween::AppendCallback(Callback callback) const {
    return Append(DelayedCall(0, std::move(callback)));
}
Tween Tween::InsertCallback(float time, Callback callback) const {
    return Insert(time, DelayedCall(0, std::move(callback)));
}

float Tween::Duration() const {
    const auto tween = node.lock();
    return tween ? tween->delay + tween->duration : 0;
}

bool Tween::IsActive() const {
    const auto tween = node.lock();
    // Asks IsCutShort rather than IsPlaying, so that an item stays active while its sequence runs.
    return tween && !tween->IsCutShort();
}

void Tween::Kill(bool complete) const {
    With([&](Node& tween) { tween.Kill(complete); });
}

Routine Tween::Finished() const {
    return WaitFor(*this);
}

} // namespace Wexmoral

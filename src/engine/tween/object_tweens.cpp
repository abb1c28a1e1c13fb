/*
 * Builds tweens for scene objects from Tween's factories: rotation and scale go through Property,
 * while the shake works out its offsets beforehand and interpolates along them.
 */
#include "engine/tween/object_tweens.h"

#include "engine/math/random.h"

namespace Wexmoral {

Tween TweenLocalRotation(SceneObject& object, float endDegrees, float duration) {
    return Tween::Property(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, endDegrees, duration);
}

Tween TweenScale(SceneObject& object, Vec2 end, float duration) {
    const auto setScale = [](SceneObject& target, Vec2 scale) { target.SetLocalScale(scale); };
    return Tween::Property(object, &SceneObject::LocalScale, setScale, end, duration);
}

Tween ShakeRotation(SceneObject& object, float duration, float strength, int vibrato, float randomness) {
    const int swings = std::max(2, static_cast<int>(vibrato * duration));
    // The first and last entries stay 0, so the shake starts and ends at rest. A vibrato of 10
    // over 0.5 seconds gives 5 swings and 6 offsets.
    std::vector<float> offsets(swings + 1, 0.0f);
    for (int i = 1; i < swings; ++i) {
        offsets[i] = (i % 2 ? strength : -strength) * std::cos(Random::Range(0, randomness) * DegToRad);
    }

    const Ref<SceneObject> target = object;
    const auto rest = std::make_shared<float>();
    const auto swing = [=](float t) {
        // The cap keeps index + 1 inside the list at t = 1.
        const int index = std::min(static_cast<int>(t * swings), swings - 1);
        const float offset = Lerp(offsets[index], offsets[index + 1], t * swings - index);
        if (target) target->SetLocalRotation(*rest + offset);
    };
    // Linear keeps the swings evenly spaced in time; the default ease would crowd them towards the
    // end.
    return Tween::Progress(duration, swing, [=] { *rest = target ? target->LocalRotation() : 0; }).Eased(Ease::Linear);
}

} // namespace Wexmoral

/*
 * Draws a slot's clip by weight without an immediate repeat, and gives a new sound set its default
 * weights.
 */
#include "feel/audio/sound_set.h"

#include "engine/math/random.h"

namespace Wexmoral::TwoD {

AudioClipPtr SoundSlot::Choose(int& last) const {
    // Empty entries do not count, so a lone usable variant may repeat.
    const bool hasAnother = std::ranges::count_if(variants, [](const AudioClipPtr& variant) { return !!variant; }) > 1;
    const auto weightOf = [&](int index) {
        if (!variants[index] || (hasAnother && index == last)) return 0.0f;
        return index < std::ssize(variantWeights) && variantWeights[index] > 0 ? variantWeights[index] : 1;
    };

    float total = 0;
    for (int index = 0; index < std::ssize(variants); ++index) total += weightOf(index);
    if (total == 0) return clip;

    // With weights 0.4, 0.35 and 0.25 and the first played last, the total is 0.6. A random 0.5
    // leaves 0.3, which the second variant's 0.35 uses up.
    float remainder = Random::Value() * total;
    for (int index = 0; index < std::ssize(variants); ++index) {
        const float weight = weightOf(index);
        remainder -= weight;
        // A random 0 would otherwise pick an entry that was ruled out.
        if (weight > 0 && remainder <= 0) {
            last = index;
            return variants[index];
        }
    }
    // Reached only if rounding leaves a remainder after the last weight.
    return clip;
}

SoundSet2D::SoundSet2D() {
    (*this)[Sound::WallImpact].variantWeights = {0.4f, 0.35f, 0.25f};
    (*this)[Sound::BumperBounce].variantWeights = {0.55f, 0.25f, 0.2f};
    (*this)[Sound::PowerupPickupGeneric].variantWeights = {0.65f, 0.35f};
    (*this)[Sound::PowerupLaserPickup].variantWeights = {0.65f, 0.35f};
}

} // namespace Wexmoral::TwoD

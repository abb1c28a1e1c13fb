#pragma once

#include "feel/audio/music_arrangement.h"

namespace Wexmoral::TwoD {

struct StemChoice {
    int variant = 0;
    float gain = 0;
};

/// What the built-in pattern follows besides the phrase's number.
struct PatternStyle {
    int chapter = 1;
    /// A boss fight: always the busier variants.
    bool dense = false;
};

/// What a layer of a bank without an arrangement plays, in a cycle of 16 phrases.
StemChoice BuiltInPattern(const GameplayAdaptiveMusicBank2D& bank, int layer, std::int64_t phraseIndex,
                          PatternStyle style);

/// The gain of a layer in the menu's cycle of four phrases. The phrase under way on entering the menu is number −1.
float MenuPatternGain(int layer, std::int64_t phraseInMenu);

/// The phrase at which `score` best continues these bass and backing clips; of equals, the first from `nextIndex` on.
int MatchingScoreEntry(const GameplayMusicArrangement2D& score, const AudioClipPtr& bass, const AudioClipPtr& backing,
                       std::int64_t nextIndex);

} // namespace Wexmoral::TwoD

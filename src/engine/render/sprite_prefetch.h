#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/background_job.h"
#include "engine/render/sprite.h"

namespace Wexmoral {

/// Large sprites decoded on another thread while the game plays, for a later `Sprite::Load` to find ready, so that no
/// frame stops to decode a picture that was known to be coming.
class SpritePrefetch {
public:
    /// Reads those sprites ahead, in place of what an earlier call read and nobody took.
    void Start(std::vector<std::string> addresses);
    /// Whether what was started is read, so that `Finish` would not wait; false when nothing was.
    bool IsReady() const { return job && job->IsReady(); }
    /// Waits for the reading, and gives `Sprite::Load` the sprites. The cache keeps each only while someone holds it,
    /// so hold the returned ones until what uses them has loaded. A sprite that could not be read is left out: its
    /// `Load` reports the fault.
    std::vector<SpritePtr> Finish();

private:
    using Read = std::vector<std::pair<std::string, SpritePtr>>;
    std::unique_ptr<BackgroundJob<Read>> job;
};

} // namespace Wexmoral

/*
 * Decodes sprites on a background job without touching the cache, then enters them into it when
 * Finish is called.
 */
#include "engine/render/sprite_prefetch.h"

#include "engine/content/content.h"

namespace Wexmoral {

void SpritePrefetch::Start(std::vector<std::string> addresses) {
    // The job owns the moved list, so the caller's strings need not outlive this call.
    job = std::make_unique<BackgroundJob<Read>>([addresses = std::move(addresses)] {
        Read sprites;
        for (const std::string& address : addresses) {
            try {
                sprites.emplace_back(address, Sprite::Read(address));
            } catch (const ContentError&) {
                // Loading it on the frame that needs it reports the fault where it matters.
            }
        }
        return sprites;
    });
}

std::vector<SpritePtr> SpritePrefetch::Finish() {
    if (!job) return {};
    // The member is emptied before the wait, so a second Finish returns nothing.
    Read sprites = std::exchange(job, nullptr)->Take();
    std::vector<SpritePtr> held;
    for (auto& entry : sprites) {
        held.push_back(Content::Get().Cached<const Sprite>(entry.first, [&] { return std::move(entry.second); }));
    }
    return held;
}

} // namespace Wexmoral

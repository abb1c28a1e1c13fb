#include "engine/render/picture_in_reach.h"

#include "engine/content/content.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_prefetch.h"

namespace Wexmoral {

PictureInReach::PictureInReach(std::string pictureAddress, Sending sendingToTheCard)
    : address(std::move(pictureAddress)), sending(sendingToTheCard), prefetch(std::make_unique<SpritePrefetch>()) {}

PictureInReach::~PictureInReach() = default;

void PictureInReach::ReadAhead() {
    if (held || reading) return;
    reading = true;
    prefetch->Start({address});
}

void PictureInReach::TakeIfRead() {
    if (reading && prefetch->IsReady()) Take();
}

SpritePtr PictureInReach::Take() {
    if (std::exchange(reading, false)) {
        // In the cache now, unless it could not be read: then the load below reads it again, and tells why.
        const std::vector<SpritePtr> read = prefetch->Finish();
        if (!read.empty()) Hold(read.front());
    }
    if (!held) Hold(Sprite::TryLoad(address));
    return held;
}

bool PictureInReach::IsRead() const {
    return held || (reading && prefetch->IsReady());
}

void PictureInReach::Hold(SpritePtr sprite) {
    if (!sprite || sprite == held) return;
    held = std::move(sprite);
    // Whole, as its first draw would send it: its look is that of the frame that first showed it.
    Renderer::Get().SendAhead(held->texture, sending == Sending::Whole);
}

void PictureInReach::GiveBack() {
    if (reading || !held) return;
    const std::weak_ptr<const Sprite> last = std::exchange(held, nullptr);
    Content::Get().ReleaseIfUnused<const Sprite>(address);
    held = last.lock();
}

} // namespace Wexmoral

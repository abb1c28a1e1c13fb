#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "feel/powerup_type.h"

namespace Wexmoral {
class SpritePrefetch;
}

namespace Wexmoral::TwoD {

/// The picture that shows a kind on the gun: its mount's, or a magazine's grip, whose magazine is cut from it.
std::string AttachmentArtAddress(PowerupType2D type);
/// Every kind's.
std::vector<std::string> AttachmentArtAddresses();
/// Has the renderer draw ahead the ways in which the attachments are drawn on a gun into a scene of that kind
/// (`Renderer::DrawAhead`): a fight's first pickups draw them.
void DrawAttachmentArtAhead(Renderer::SceneKind scene);

/// The attachments' pictures that a match can show: those of the kinds that a pickup announces or a gun holds. A
/// kind's are read on another thread as its pickup is announced, sent to the card while the warning shows, and handed
/// to every fighter's inventory, which cannot take the kind before; a round that starts with no gun holding a kind
/// gives its pictures back.
class AttachmentArtInReach {
public:
    AttachmentArtInReach();
    ~AttachmentArtInReach();

    /// Starts reading the kind's pictures, unless they are held or on their way.
    void ReadAhead(PowerupType2D type);
    /// Takes what has been read, if it is; with `wait`, waits for what is on its way.
    void Take(bool wait);
    /// Reads the kind's pictures now, for a gun that is given it with no pickup to announce it.
    void Hold(PowerupType2D type) {
        ReadAhead(type);
        Take(true);
    }
    /// Those held, for a fighter that is built now.
    const std::map<PowerupType2D, SpritePtr>& Held() const { return held; }
    /// Gives back the pictures of the kinds that no gun holds.
    void GiveBackUnheld();

private:
    std::map<PowerupType2D, SpritePtr> held;
    std::vector<PowerupType2D> reading;
    std::unique_ptr<SpritePrefetch> prefetch;
};

} // namespace Wexmoral::TwoD

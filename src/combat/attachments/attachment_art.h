#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/render/picture_in_reach.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "feel/powerup_type.h"

namespace Wexmoral::TwoD {

/// The picture that shows a kind on the gun: its mount's, or a magazine's grip, whose magazine is cut from it.
std::string AttachmentArtAddress(PowerupType2D type);
/// Every kind's.
std::vector<std::string> AttachmentArtAddresses();
/// Has the renderer draw ahead the ways in which the attachments are drawn on a gun into a scene of that kind
/// (`Renderer::DrawAhead`): a fight's first pickups draw them.
void DrawAttachmentArtAhead(Renderer::SceneKind scene);
/// Forgets the pictures that guns' magazines are drawn with where nothing shows them: the surfaces cut from grips,
/// which are kept while a match may show them again, and the bar. A gun that shows one makes it again.
void LetGoOfMagazinePictures();

/// The attachments' pictures that a match can show: those of the kinds that a pickup on the field or its warning
/// announces, or that a live gun holds. A kind's are read on another thread as its pickup is announced, sent to the
/// card while the warning shows, and handed to every fighter's inventory, which cannot take the kind before. Once no
/// pickup announces the kind and no live gun holds it, the inventories let go of them, and they are given back as soon
/// as nothing else shows them, such as a mount that was knocked off and fades.
class AttachmentArtInReach {
public:
    AttachmentArtInReach();
    ~AttachmentArtInReach();

    /// Starts reading the kind's pictures, unless they are held or on their way.
    void ReadAhead(PowerupType2D type);
    /// Hands over what has been read, if it is; with `wait`, waits for what is on its way.
    void Take(bool wait);
    /// Reads the kind's pictures now, for a gun that is given it with no pickup to announce it.
    void Hold(PowerupType2D type) {
        ReadAhead(type);
        Take(true);
    }
    /// Those handed over, for a fighter that is built now.
    const std::map<PowerupType2D, SpritePtr>& Held() const { return handed; }
    /// Lets go of the pictures of the kinds that no live gun holds, but for those `announced`: the inventories' at
    /// once, and the kind's own once nothing else shows them, which a later call tries again.
    void GiveBackUnheld(std::span<const PowerupType2D> announced);

private:
    PictureInReach& PictureOf(PowerupType2D type);

    /// Of each kind read in the match. One that has been let go of may still be held here, by what shows it.
    std::map<PowerupType2D, PictureInReach> pictures;
    std::map<PowerupType2D, SpritePtr> handed;
    /// Announced, and not yet handed over.
    std::vector<PowerupType2D> reading;
};

} // namespace Wexmoral::TwoD

#pragma once

#include <memory>
#include <string>

#include "engine/render/sprite.h"

namespace Wexmoral {

class SpritePrefetch;

/// A picture that a scene shows now and then, and holds only from when it is known to be coming until nothing shows
/// it: read on another thread ahead of its first draw, and sent to the card before it.
class PictureInReach {
public:
    /// How it goes to the card once it is read: whole, in a frame of its own, as its first draw would send it, or a
    /// share in each frame, for one that shows some frames later (`Renderer::SendAhead`).
    enum class Sending : bool { Whole, InShares };

    explicit PictureInReach(std::string address, Sending sending = Sending::Whole);
    ~PictureInReach();

    /// Starts reading it, unless it is held or on its way.
    void ReadAhead();
    /// Takes what has been read, once it is, and starts sending it to the card.
    void TakeIfRead();
    /// The picture, waiting for what is on its way, or read now if nothing is; none when the content has none.
    SpritePtr Take();
    /// Lets go of it where nothing else holds it; while something does, it is kept, and a later call tries again.
    /// What is on its way is left to come.
    void GiveBack();
    bool IsHeld() const { return held != nullptr; }
    /// Whether `Take` would find it without waiting or reading: it is held, or what was on its way has come.
    bool IsRead() const;

private:
    void Hold(SpritePtr sprite);

    std::string address;
    Sending sending;
    SpritePtr held;
    bool reading = false;
    std::unique_ptr<SpritePrefetch> prefetch;
};

} // namespace Wexmoral

#pragma once

#include <vector>

#include "engine/base/ref.h"

namespace Wexmoral::TwoD {

class Bullet2D;

/// The projectiles inside an area. One with several colliders is inside until the last of them has left.
class BulletContacts {
public:
    struct Entry {
        Ref<Bullet2D> bullet;
        int colliders;
    };

    /// True when the projectile was not inside before.
    bool Enter(Bullet2D& bullet);
    /// True when the projectile was inside and no longer is.
    bool Exit(Bullet2D& bullet);
    /// Drops those that were destroyed or put away.
    void ForgetUnavailable();
    void Clear() { entries.clear(); }

    const std::vector<Entry>& Entries() const { return entries; }

private:
    std::vector<Entry> entries;
};

} // namespace Wexmoral::TwoD

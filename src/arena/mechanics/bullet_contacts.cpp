/*
 * Counts, for each bullet, how many of its colliders are inside an area.
 */
#include "arena/mechanics/bullet_contacts.h"

#include "combat/projectiles/bullet.h"

namespace Wexmoral::TwoD {

bool BulletContacts::Enter(Bullet2D& bullet) {
    for (Entry& entry : entries) {
        if (entry.bullet != &bullet) continue;
        ++entry.colliders;
        return false;
    }
    entries.push_back({bullet, 1});
    return true;
}

bool BulletContacts::Exit(Bullet2D& bullet) {
    for (Entry& entry : entries) {
        // A bullet that entered with two colliders goes from 2 to 1 to 0, and only the 0 makes
        // this return true; an unknown bullet gives false.
        if (entry.bullet == &bullet) --entry.colliders;
    }
    return std::erase_if(entries, [](const Entry& entry) { return entry.colliders == 0; }) > 0;
}

void BulletContacts::ForgetUnavailable() {
    std::erase_if(entries, [](const Entry& entry) { return !entry.bullet || !entry.bullet->IsActiveAndEnabled(); });
}

} // namespace Wexmoral::TwoD

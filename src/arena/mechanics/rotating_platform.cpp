/*
 * Each physics step adds rate times elapsed time to the object's angle, through its rigid body
 * when it has one.
 */
#include "arena/mechanics/rotating_platform.h"

#include "engine/physics/physics.h"
#include "engine/scene/time.h"

namespace Wexmoral::TwoD {

void RotatingPlatform2D::OnPhysicsStep() {
    const float turn = degreesPerSecond * Time::Delta();
    if (RigidBody* body = Object().Get<RigidBody>()) {
        body->MoveRotation(body->Rotation() + turn);
    } else {
        Object().SetRotation(Object().Rotation() + turn);
    }
}

} // namespace Wexmoral::TwoD

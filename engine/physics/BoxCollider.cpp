/*
 * Gives a box collider its world-space shape and keeps the physics world informed as it is
 * enabled, changed, disabled or destroyed. proxy_ guards those calls: while it is kNoProxy, a
 * setter just stores its value, and enabling is what adds the box to the world.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

BoxCollider::~BoxCollider() {
    if (proxy_ != kNoProxy) PhysicsWorld::Get().Remove(*this);
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    if (proxy_ != kNoProxy) PhysicsWorld::Get().Refresh(*this);
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    if (proxy_ != kNoProxy) PhysicsWorld::Get().Refresh(*this);
}

Bounds BoxCollider::bounds() const { return worldBox().bounds(); }

OrientedBox BoxCollider::worldBox() const {
    const Pose p = worldPose();
    return OrientedBox(p.center, p.halfSize, p.rotation);  // the box takes the half size's magnitude
}

// Once a watched transform has moved, pose_ may be out of date, so the pose is worked out from the
// transform instead.
BoxCollider::Pose BoxCollider::worldPose() const {
    // The world brings every kept pose up to date when it takes the list of moved transforms.
    if (proxy_ != kNoProxy && !Transform::AnyWatchedMoved()) return pose_;
    return PoseFromTransform();
}

BoxCollider::Pose BoxCollider::PoseFromTransform() const {
    const Transform& t = transform();
    // A size of 2 under a scale of -3 gives a half size of -3; the sign is kept here and dropped
    // by OrientedBox.
    return {t.TransformPoint(center_), size_ * t.lossyScale() * 0.5f, t.rotation()};
}

void BoxCollider::OnEnable() { PhysicsWorld::Get().Add(*this); }

void BoxCollider::TriggerChanged() {
    if (proxy_ != kNoProxy) PhysicsWorld::Get().Refresh(*this);
}

void BoxCollider::OnMarkedDestroying() {
    if (proxy_ != kNoProxy) PhysicsWorld::Get().Hide(*this);
}

void BoxCollider::OnDisable() {
    if (proxy_ != kNoProxy) PhysicsWorld::Get().Remove(*this);
}

}  // namespace engine

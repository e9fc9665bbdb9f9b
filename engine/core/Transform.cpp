/*
 * Keeps the local position, rotation and scale as the stored pose and derives world values from
 * them on demand. Setters write local values, world-space ones after converting through the
 * parent, then mark the whole subtree dirty. World getters go through a recompute that brings the
 * parents up to date first and caches the result. Changing parent rewrites the links between two
 * calls to the owning scene object. Watched transforms that move also land on one static list
 * shared by all transforms.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform::Transform(SceneObject& owner) : owner_(&owner) {}

Transform::~Transform() {
    // A destroyed transform must not stay on the shared list as a dangling pointer; the flag
    // spares unlisted ones the search.
    if (listedMoved_) std::erase(moved_, this);
}

// The swap also recycles the caller's buffer as the next list. Pointers in `out` are no longer
// withdrawn on destruction, so use them before any of those transforms goes away.
void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(moved_);
    for (Transform* t : out) t->listedMoved_ = false;
}

const std::shared_ptr<Liveness>& Transform::liveness() const { return owner_->liveness(); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    // Kept until the pose changes: every cast of a test box built from a collider asks for it.
    if (scaleDirty_) {
        // Take the rotation out of the world matrix; what is left on the diagonal is the scale along each axis.
        const glm::mat3 m = glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(localToWorldMatrix());
        // World is rotation times scale, so a scale of (2, 3, 4) leaves 2, 3, 4 on the diagonal;
        // any shear sits off it and is dropped.
        lossyScale_ = {m[0][0], m[1][1], m[2][2]};
        scaleDirty_ = false;
    }
    return lossyScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Sets both parts before marking, so the subtree is walked once and versions rise by one.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    Recompute();
    return world_;
}

// Inverted anew on each call, and needs a world scale without a zero axis.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat r(glm::radians(eulerDegrees));
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // A cycle would make the walks up and down the tree endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Can't make '" + owner_->name() + "' a child of '" + newParent->sceneObject().name() +
                   "': that would put it below itself");
        return;
    }
    if (!owner_->BeforeParentChange(newParent ? &newParent->sceneObject() : nullptr)) return;
    // Read before the links change: a dirty transform would otherwise be worked out under the new
    // parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    if (newParent) AttachToParent(*newParent);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            const glm::vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0
            // instead of a division by zero.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local pose is kept, since the new parent alone changes the world pose.
    MarkDirty();
    owner_->AfterParentChange();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    const auto& sibs = parent_->children_;
    return static_cast<int>(std::find(sibs.begin(), sibs.end(), this) - sibs.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    sibs.erase(std::find(sibs.begin(), sibs.end(), this));
    // Clamped after the removal: with three children, index 3 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(sibs.size()));
    sibs.insert(sibs.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view name) const {
    const auto slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (Transform* c : children_) {
        if (c->sceneObject().name() != first) continue;
        if (slash == std::string_view::npos) return c;
        // When the rest of the path is missing here, the search goes on with later siblings of the
        // same name.
        if (Transform* deeper = c->Find(name.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

void Transform::MarkDirty() {
    MarkDirtyAlone();
    // Descends even into children already dirty, because their versions must rise with every
    // change.
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::MarkDirtyAlone() {
    ++version_;
    ++poseEpoch_;
    dirty_ = true;
    scaleDirty_ = true;
    if (watched_ && !listedMoved_) {
        listedMoved_ = true;
        moved_.push_back(this);
    }
}

void Transform::Recompute() const {
    // A clean flag can be trusted without looking at the ancestors, because MarkDirty reaches all
    // descendants.
    if (!dirty_) return;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    sibs.erase(std::find(sibs.begin(), sibs.end(), this));
    parent_ = nullptr;
}

}  // namespace engine

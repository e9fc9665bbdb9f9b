#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

// Pose and place in the hierarchy of one scene object. Shares its scene object's lifetime.
class Transform {
public:
    static constexpr std::string_view StaticClassName = "Transform";
    using ChildList = PooledVector<Transform*>;

    explicit Transform(SceneObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }
    const std::shared_ptr<Liveness>& liveness() const;

    // Local pose, relative to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    // World pose.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // The world scale as far as a scale vector can hold it (exact unless a rotated parent is scaled unevenly).
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    glm::vec3 TransformVector(const glm::vec3& v) const;

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

    // Hierarchy. Children keep their order; SetParent appends as the last child.
    Transform* parent() const { return parent_; }
    Transform& root();
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const ChildList& children() const { return children_; }
    // Room for this many more children, made up front so that parenting them later allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(children_.size() + count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // The direct child with that name (or a path of names separated by "/"), or nullptr.
    Transform* Find(std::string_view name) const;

    // Grows whenever this transform's world pose may have changed (its own or an ancestor's change).
    std::uint64_t version() const { return version_; }
    // Grows whenever any transform's world pose may have changed: lets a cache of poses (the physics world)
    // skip its version scan while nothing has moved.
    static std::uint64_t poseEpoch() { return poseEpoch_; }
    // A cache of poses (the physics world) asks to hear which of its transforms moved: from then on each move
    // puts this transform once on a list, until the cache takes the list.
    void WatchMoves() { watched_ = true; }
    // Swaps the watched transforms that moved since the last call into `out` (emptied first).
    static void TakeMoved(std::vector<Transform*>& out);
    // Whether a watched transform moved since the last TakeMoved: while none has, what the cache worked out
    // from the poses still holds.
    static bool AnyWatchedMoved() { return !moved_.empty(); }

private:
    friend class SceneObject;
    friend class Runtime;
    // Marks this transform and everything below it moved.
    void MarkDirty();
    // Marks this one alone: for a walk that visits every object of a tree anyway.
    void MarkDirtyAlone();
    void Recompute() const;
    // The parent link alone, both ways: this transform becomes `parent`'s last child (it has no parent yet), or
    // leaves its parent's children. No pose, scene or notice changes: the callers see to those.
    void AttachToParent(Transform& parent) {
        parent_ = &parent;
        parent.children_.push_back(this);
    }
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    ChildList children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool scaleDirty_ = true;
    mutable glm::vec3 lossyScale_{1.0f};
    std::uint64_t version_ = 0;
    bool watched_ = false;
    bool listedMoved_ = false;
    static inline std::uint64_t poseEpoch_ = 0;
    static inline std::vector<Transform*> moved_;
};

}  // namespace engine

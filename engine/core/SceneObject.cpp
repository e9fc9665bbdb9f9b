/*
 * Ties objects to the runtime, which does the creating, waking and activity updates asked for
 * here. A change of parent comes in two halves. BeforeParentChange may refuse it and takes a root
 * off its scene's list; AfterParentChange reads the new parent and settles scene, root place and
 * activity.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

ComponentSlot::ComponentSlot(std::unique_ptr<Component> component) : component_(std::move(component)) {
    const Component& c = *component_;
    type_ = &typeid(c);
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name) { return Runtime::Get().NewObject(std::move(name), nullptr); }

Ref<SceneObject> SceneObject::CreateChild(std::string name) { return Runtime::Get().NewObject(std::move(name), this); }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Get().UpdateActivity(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.owner_ = this;
    c.classOrdinal_ = static_cast<std::uint32_t>(Component::NextOrdinal(c.ClassName()));
    if (IsDestroying()) c.MarkDestroying();
    components_.emplace_back(std::move(component));
    Runtime& runtime = Runtime::Get();
    runtime.Register(c);
    // Last, so that OnCreate already finds the component in its object's list.
    runtime.WakeComponent(c);
}

bool SceneObject::BeforeParentChange(SceneObject* newParent) {
    if (!Runtime::Get().BeforeMove(*this, newParent)) return false;
    // Only roots are listed by the scene, so this test needs the old parent still in place.
    if (!transform_.parent_ && scene_) {
        auto& list = detached_ ? scene_->pendingRoots_ : scene_->roots_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    return true;
}

// A new root goes to the end of the list: A, B, C becomes B, C, A once A is parented and
// unparented again.
void SceneObject::AfterParentChange() {
    Runtime& runtime = Runtime::Get();
    if (transform_.parent_) {
        runtime.SetSceneOfTree(*this, transform_.parent_->sceneObject().scene_);
    } else if (scene_) {
        (detached_ ? scene_->pendingRoots_ : scene_->roots_).push_back(this);
    }
    runtime.UpdateActivity(*this);
}

int SceneObject::RootIndex() const {
    if (!scene_) return 0;
    const auto& roots = scene_->roots();
    // An object not among the roots, such as a child, gets the number of roots.
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
}

}  // namespace engine

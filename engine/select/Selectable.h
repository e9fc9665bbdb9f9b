#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Marks an object that a finger can select. Selecting it calls the wired listeners with the selecting object;
// every tap selects again, also one on an object selected before.
class Selectable : public Component {
    ENGINE_CLASS(Selectable)

public:
    Event<SceneObject*>& onSelected() { return onSelected_; }
    void Select(SceneObject* by) {
        ++selections_;
        onSelected_.Invoke(by);
    }
    int selectionCount() const { return selections_; }

private:
    Event<SceneObject*> onSelected_;
    int selections_ = 0;
};

}  // namespace engine

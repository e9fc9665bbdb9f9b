/*
 * Hands a component's enabling and routine calls to the runtime, and works out ordinals and the
 * active state here.
 */
#include "engine/core/Component.h"

#include <map>
#include <string>

#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"

namespace engine {

std::size_t Component::NextOrdinal(std::string_view className) {
    // The transparent std::less<> lets find take the string_view, so a string is built only when a
    // class is first seen.
    static ProcessWide<std::map<std::string, std::size_t, std::less<>>> made;
    auto it = made->find(className);
    if (it == made->end()) it = made->emplace(std::string(className), 0).first;
    // Raised before it is returned, so a new entry's 0 yields 1.
    return ++it->second;
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) { Runtime::Get().SetComponentEnabled(*this, enabled); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && !IsDestroying() && owner_ && !owner_->IsDetached() && owner_->activeInHierarchy();
}

RoutineRef Component::StartRoutine(Routine routine) { return Runtime::Get().StartRoutine(*this, std::move(routine)); }

void Component::StopRoutine(const RoutineRef& routine) {
    // An expired reference, or another component's routine, is ignored.
    if (auto state = routine.Lock(); state && state->owner == this) Runtime::Get().StopRoutine(*state);
}

void Component::StopAllRoutines() { Runtime::Get().StopRoutinesOf(*this); }

}  // namespace engine

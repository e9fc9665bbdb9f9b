/*
 * Gathers the lane's lorries from its child objects at creation, then changes only through the
 * list.
 */
#include "game/LorryLane.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/Lorry.h"

void LorryLane::OnCreate() {
    lorries.clear();
    for (Lorry* lorry : sceneObject().GetComponentsInChildren<Lorry>(false)) lorries.emplace_back(lorry);
}

void LorryLane::Remove(Lorry& lorry) {
    // Matched by address; a lorry not on the list changes nothing.
    auto it = std::find_if(lorries.begin(), lorries.end(), [&](const auto& l) { return l.Get() == &lorry; });
    if (it != lorries.end()) lorries.erase(it);
}

void LorryLane::Add(Lorry& lorry) { lorries.emplace_back(&lorry); }

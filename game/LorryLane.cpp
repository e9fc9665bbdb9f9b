#include "game/LorryLane.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/HaulRulesHelper.h"
#include "game/Lorry.h"

void LorryLane::OnCreate() {
    lorries.clear();
    for (Lorry* lorry : sceneObject().GetComponentsInChildren<Lorry>(false)) lorries.emplace_back(lorry);
}

void LorryLane::Replace(Lorry& leaving, Lorry& fresh) {
    auto it = std::find_if(lorries.begin(), lorries.end(), [&](const auto& l) { return l.Get() == &leaving; });
    if (it == lorries.end()) {
        lorries.emplace_back(&fresh);
        return;
    }
    HaulRulesHelper::Refill(it, lorries.end(), engine::Ref<Lorry>(&fresh));
}

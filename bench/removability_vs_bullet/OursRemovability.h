#pragma once
#include <array>
#include <vector>

#include "Pile.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"

// The pile in our engine, tested brick by brick as the game tests a brick: through the base library's helpers.
class OursRemovability {
public:
    explicit OursRemovability(const Pile& pile);
    void Pass(std::vector<char>& removable);
    // The hit counts of one brick's five casts (up, back, right, left, forward), all of them cast.
    std::array<int, 5> Counts(int brick);

private:
    bool IsRemovable(const engine::BoxCollider& collider);

    std::vector<engine::Ref<engine::BoxCollider>> colliders_;
    std::array<engine::RaycastHit, 10> freeHits_;
};

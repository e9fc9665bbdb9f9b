#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "game/Events.h"

class Brick;

namespace engine {
class Collider;
}

// After each landing every brick tests itself again, after the next physics step, and shows the removable
// look when it has become free. Brick by brick that would be a wake-up, a routine and its allocations per
// brick and landing; here it is one routine per landing, and only the bricks whose answer can have changed
// test again: those within a cast's reach of a collider that joined, left, moved or changed shape since the
// last round (the physics world's journal tells which), and those whose own collider is out of the world
// (in flight or on a lorry, they move with what carries them). Every other brick would find what it found
// last time. The moment, the answers and their order (the order the bricks joined) are those of every brick
// re-testing itself; the brick that landed does not re-test on its own landing.
class BrickRetests {
public:
    // From a brick's first frame until its disable, it takes part in the re-tests after every landing.
    static void Join(Brick& brick);
    static void Leave(Brick& brick);

private:
    static BrickRetests& Get();
    void SomeBrickRemovedHandler(Torvin::Events::SomeBrickRemoved& data);
    engine::Routine RoundCo(engine::Ref<Brick> removed);
    void Round(const Brick* removed);
    void Consider(Brick& brick);
    void MarkLoose(Brick& brick);
    void Reset();

    std::vector<Brick*> members_;  // Brick::retestSlot is the index
    std::vector<Brick*> loose_;    // Brick::looseSlot is the index
    std::vector<Brick*> candidates_;
    std::vector<engine::Ref<engine::Collider>> near_;
    std::uint64_t cursor_ = 0;  // the physics journal's position of the last round
    std::uint64_t serial_ = 0;
    std::uint32_t stamp_ = 0;
    bool subscribed_ = false;
};

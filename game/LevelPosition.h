#pragma once
#include <cstddef>
#include <string>
#include <vector>

// A position of a level in play, as plain data: what a hint or a warning asks the solver about (the level
// snapshots itself into one, content/levels/LevelSolver.h searches from one). Bricks are named
// by their ids, lanes and lorries by their places (lane k from 0, lorry j in the lane's list, from 0).
struct LevelPosition {
    struct Lorry {
        std::vector<std::vector<std::string>> layers;  // the bricks that have landed, layer by layer, in landing order
    };
    struct Flight {
        std::string brick;
        std::size_t lane = 0, lorry = 0;  // the lorry it was sent to, as the lane's list stood at the snapshot
    };
    std::vector<std::string> pile;              // the bricks still in the pile (neither flying nor landed)
    std::vector<std::vector<Lorry>> lanes;      // every lane of the level, closed ones too; each lane as many
                                                // lorries as the level gives it (a full lorry counts as replaced)
    std::vector<Flight> inFlight;               // taken but not landed, in the order they were tapped
    std::size_t openLanes = 1;                  // lanes open, from the first
    int coins = 0;                              // the balance, with every full lorry's 5 coins paid
    std::vector<bool> bought;                   // per buy object in file order; missing ones are not bought
};


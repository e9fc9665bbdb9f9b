#pragma once
#include <cstddef>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "game/LorryChoice.h"
#include "game/LorryLayoutHelper.h"
#include "game/LorryLoad.h"
#include "game/StackRule.h"

// The rules step of a taken brick and of a bought lane, on plain numbers: which lorry takes the brick, where it
// lies, whether the load is then full or failed, what a full lorry pays, how its lane is refilled, what a lane
// costs and which lane a purchase opens. The level (game/Level.cpp) plays the game by these functions on its
// scene objects, and anything that models the game without a scene (the level solver) by the same functions on
// plain loads, so the two cannot drift apart. The stack layouts themselves are LorryLayoutHelper's.
class HaulRulesHelper {
public:
    static constexpr int kCoinsPerFullLorry = 5;

    // What one landing leads to, decided from the lorry's load once the brick lies on it.
    struct LandingOutcome {
        bool failed = false;  // every layer of the load is mixed: the level is lost, and nothing is paid
        bool full = false;    // the load is full: the lorry pays `coinsPaid`, drives off and is replaced
        int coinsPaid = 0;
    };
    // A brick landed on a plain load: the layer it lies in and what follows.
    struct Landing {
        std::size_t layer = 0;
        LandingOutcome outcome;
    };

    // Which of `loads` (the candidates in lane order, each as it will be once the bricks on their way have
    // landed) takes a brick of `colour` under `rule`; `chosen` is its index, left alone when the result is None.
    template <class Loads>
    static LorryChoice Choose(StackRule rule, const Loads& loads, const glm::vec4& colour, std::size_t& chosen) {
        return ChooseLorry(
            loads, chosen, [&](const LorryLoad& l) { return LorryLayoutHelper::IsFull(rule, l); },
            [&](const LorryLoad& l) { return l.HasColor(colour); },
            [&](const LorryLoad& l) { return LorryLayoutHelper::Accepts(rule, l, colour); });
    }

    // What follows a landing on a load that is now failed and/or full: a failed load ends the level and pays
    // nothing; a full one pays kCoinsPerFullLorry and its lorry is replaced.
    static LandingOutcome Settle(bool failed, bool full);
    // Lands a brick of this size and colour on `load` where the layout of `rule` places it, and settles.
    static Landing Land(StackRule rule, LorryLoad& load, const glm::vec3& size, const glm::vec4& colour);

    // A lane's lorries, `leaving` to `last`, once the one at `leaving` has driven off: the lorries behind it move
    // up one place and `fresh` joins at the end.
    template <class It, class T>
    static void Refill(It leaving, It last, T&& fresh) {
        for (It next = leaving; ++next != last; leaving = next) *leaving = std::move(*next);
        *leaving = std::forward<T>(fresh);
    }

    // A lane can be bought when the balance covers its price; buying it takes the price off the balance.
    static bool CanAfford(int coins, int price) { return coins >= price; }
    static int CoinsAfterPurchase(int coins, int price) { return coins - price; }
    // The lane a purchase opens among `laneCount` lanes, `isOpen(i)` telling which are open: the first closed
    // one; none when every lane is open.
    template <class IsOpen>
    static std::optional<std::size_t> LaneOpenedByPurchase(std::size_t laneCount, IsOpen isOpen) {
        for (std::size_t i = 0; i < laneCount; ++i) {
            if (!isOpen(i)) return i;
        }
        return std::nullopt;
    }
};

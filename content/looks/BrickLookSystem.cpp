/*
 * Keeps two lists of looks: the tracked ones, and the awake ones that AfterFrame steps until their
 * Step returns false. A sleeping look is not stepped until Wake queues it again.
 */
#include "content/looks/BrickLookSystem.h"

#include <algorithm>

#include "content/looks/BrickLook.h"
#include "engine/camera/Screen.h"
#include "game/Ui/GameSettings.h"

namespace content {

BrickLookSystem& BrickLookSystem::Get() {
    static BrickLookSystem* system = [] {
        auto* s = new BrickLookSystem();
        engine::Runtime::Get().AddSystem(s, engine::SystemRank::Looks);
        return s;
    }();
    return *system;
}

void BrickLookSystem::Track(BrickLook& look) {
    look.slot = all_.size();
    all_.push_back(&look);
}

void BrickLookSystem::Untrack(BrickLook& look) {
    // The last look moves into the freed slot, so removal needs no search but changes the order:
    // of slots 0 to 4, removing 1 puts look 4 there.
    BrickLook* last = all_.back();
    all_[look.slot] = last;
    last->slot = look.slot;
    all_.pop_back();
    // Nulled rather than erased, so the indices of a running AfterFrame loop still hold.
    if (look.awake) std::replace(awake_.begin(), awake_.end(), &look, static_cast<BrickLook*>(nullptr));
}

void BrickLookSystem::Wake(BrickLook& look) {
    if (look.awake) return;
    look.awake = true;
    awake_.push_back(&look);
}

void BrickLookSystem::AfterFrame() {
    const bool symbols = GameSettings::SymbolsShown();
    const glm::vec2 screen = engine::Screen::size();
    if (symbols != symbols_ || screen != screen_) {
        symbols_ = symbols;
        screen_ = screen;
        for (BrickLook* look : all_) Wake(*look);
    }
    // A look woken while the others step waits for the next frame, as a hook of a new component would.
    const std::size_t n = awake_.size();
    // Goes by index, since a Wake during a Step may reallocate the vector.
    for (std::size_t i = 0; i < n; ++i) {
        BrickLook* look = awake_[i];
        if (!look) continue;
        if (look->IsActiveAndEnabled() && look->Step()) continue;
        look->awake = false;
        awake_[i] = nullptr;
    }
    std::erase(awake_, nullptr);
}

void BrickLookSystem::Reset() {
    all_.clear();
    awake_.clear();
}

}  // namespace content

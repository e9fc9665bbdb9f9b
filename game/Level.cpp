#include "game/Level.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "base/Events/CentralBus.h"
#include "base/Ui/UiManager.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/HaulRulesHelper.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"
#include "game/Main.h"
#include "game/SaveGameManager.h"
#include "game/Ui/CurrencyCounterOverlay.h"
#include "game/Variables.h"

using Torvin::Events::CentralBus;

void Level::OnCreate() {
    inputHandler = engine::Instantiate(inputHandlerFab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), &sceneObject());
    lanes.clear();
    pile.clear();
    buyLorries.clear();
    madeBricks = 0;
    // One walk over the level, in tree order, for the lanes in active objects, every lorry for sale and every
    // brick with whether a lorry holds it: a level of many bricks is walked once, not once per question, and by the
    // engine's walk for big trees, which asks for the objects ahead of the visit.
    // The engine's class test remembers its answer per class (a pile has thousands of components of a dozen), and
    // an object's list keeps each component's class: the walk reads the components it keeps, not every one.
    // `path[d]`: for the object at depth d on the way down, whether it and all above it are active, and whether it
    // or anything above it is a lorry.
    struct Above {
        bool active;
        bool onLorry;
    };
    std::vector<Above> path;
    const bool levelOnLorry = GetComponentInParent<Lorry>(true) != nullptr;
    engine::ForEachInTree(sceneObject(), [&](const engine::SceneObject& o, std::size_t depth) {
        const Above up = depth == 0 ? Above{true, levelOnLorry} : path[depth - 1];
        const bool active = up.active && o.activeInHierarchy();
        bool onLorry = up.onLorry;
        for (const auto& c : o.components()) onLorry = onLorry || c.As<Lorry>();
        if (path.size() <= depth) path.resize(depth + 1);
        path[depth] = {active, onLorry};
        for (const auto& c : o.components()) {
            if (active) {
                if (auto* lane = c.As<LorryLane>()) lanes.emplace_back(lane);
            }
            if (auto* buy = c.As<BuyLorry>()) buyLorries.emplace_back(buy);
            if (auto* brick = c.As<Brick>()) {
                ++madeBricks;
                // Bricks already on a lorry in the template are part of no pile.
                if (!onLorry) pile.emplace_back(brick);
            }
        }
    });
    for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i]->sceneObject().SetActive(i == 0);
    inputHandler->SetInputActive(true);
    CentralBus::Subscribe<Torvin::Events::LorryBought>(this, &Level::LorryBoughtHandler, 0);
    pileBricks = static_cast<int>(pile.size());
    // Every brick of the pile lands at most once at a time: a landing in play allocates nothing.
    landings.clear();
    landings.reserve(pile.size());
    returning.clear();
    returning.reserve(pile.size());
    sent.clear();
    sent.reserve(pile.size());
}

void Level::OnDisable() { CentralBus::Unsubscribe<Torvin::Events::LorryBought>(this, &Level::LorryBoughtHandler, 0); }

void Level::TryToRemoveBrick(Brick& brick) {
    Lorry* lorry = nullptr;
    if (TryGetLorryForBrick(lorry, brick)) {
        // Bound now, so the next tap already sees this brick on that lorry.
        lorry->BrickSent(brick);
        sent.push_back({engine::Ref<Brick>(brick), engine::Ref<Lorry>(lorry)});
        ++positionSerial;
        StartRoutine(MoveBrickFromLevelToLorry(engine::Ref<Brick>(brick), engine::Ref<Lorry>(lorry)));
    } else {
        brick.PlayRemoveDenied();
    }
}

bool Level::TryGetLorryForBrick(Lorry*& lorry, const Brick& brick, LorryChoice* how) const {
    lorry = nullptr;
    std::vector<Lorry*> candidates;
    for (const auto& lane : lanes) {
        if (!lane || !lane->sceneObject().activeSelf()) continue;
        for (const auto& candidate : lane->GetLorrys()) {
            if (Lorry* c = candidate.Get()) candidates.push_back(c);
        }
    }
    if (candidates.empty()) throw std::out_of_range("No lorry stands in an open lane of the level");
    std::size_t chosen = 0;
    const LorryChoice choice = ChooseLorry(
        candidates, chosen, [](const Lorry* c) { return c->IsFull(); },
        [&](const Lorry* c) { return c->HasBricksOfColor(brick.Color()); },
        [&](const Lorry* c) { return c->AcceptsBrick(brick); });
    if (how) *how = choice;
    if (choice == LorryChoice::None) return false;
    lorry = candidates[chosen];
    return true;
}

engine::Sequence Level::Flight(engine::Transform& t, const glm::vec3& p, const glm::quat& r) {
    glm::vec3 d = p - t.position();
    d.y = 0.0f;
    // Up 3 while sliding over the target, turn to the landing pose, then drop onto it.
    auto flight = engine::Sequence::Create();
    flight.Insert(0.0, engine::Tween::MoveBy(t, {0.0f, 3.0f, 0.0f}, 0.2).SetEase(engine::Ease::Linear));
    flight.Insert(0.0, engine::Tween::MoveBy(t, d, 0.3).SetEase(engine::Ease::InCubic));
    flight.Insert(0.3, engine::Tween::Rotate(t, r, 0.1));
    flight.Insert(0.4, engine::Tween::Move(t, p, 0.1).SetEase(engine::Ease::InExpo));
    return flight;
}

engine::Routine Level::MoveBrickFromLevelToLorry(engine::Ref<Brick> brick, engine::Ref<Lorry> lorry) {
    // Its place on the pile, for an undo.
    engine::Transform* pileParent = brick->transform().parent();
    const glm::vec3 pilePosition = brick->transform().position();
    const glm::quat pileRotation = brick->transform().rotation();
    co_await StartRoutine(brick->SnapOffCo());
    const glm::mat4 target = lorry->GetWorldMatrixForBrick(*brick);
    const glm::vec3 p(target[3]);
    const glm::quat r = glm::quat_cast(glm::mat3(target));
    auto flight = Flight(brick->transform(), p, r);
    co_await flight.Completion();
    std::erase_if(sent, [&](const Sent& s) { return s.brick == brick || !s.brick; });
    ++positionSerial;
    if (!engine::IsUsable(brick) || !engine::IsUsable(lorry)) co_return;

    landings.push_back({brick, lorry,
                        engine::Ref<engine::SceneObject>(pileParent ? &pileParent->sceneObject() : nullptr),
                        pilePosition, pileRotation, lorry->BodyColor(), gameState->Value(), failed});
    brick->LandedOnLorry();
    lorry->AddBrick(*brick);
    lorry->BrickPlaced(*brick);
    ++landedBricks;
    CentralBus::Raise(Torvin::Events::SomeBrickRemoved(brick));
    const HaulRulesHelper::LandingOutcome outcome = HaulRulesHelper::Settle(lorry->IsFailed(), lorry->IsLoadedFull());
    if (outcome.failed) {
        Failed();
    } else if (outcome.full && !IsLeaving(*lorry)) {
        StartRoutine(LorryDoneCo(lorry, outcome.coinsPaid));
    }
    CheckCleared();
}

engine::Routine Level::LorryDoneCo(engine::Ref<Lorry> lorry, int coins) {
    leaving.push_back(lorry);
    ++unpaidLorries;
    const engine::Ref<LorryLane> lane(lorry->GetComponentInParent<LorryLane>(true));
    lorry->Hurray();
    inputHandler->SetInputActive(false);
    co_await engine::WaitForSeconds(0.2);

    auto saveGame = SaveGameManager::Instance();
    saveGame->AddCoins(coins);
    --unpaidLorries;
    auto overlay = Torvin::Base::UiManager::Instance()->GetOverlay<CurrencyCounterOverlay>();
    overlay->RewardCoins(lorry->transform().position(), coins, saveGame->Coins(), nullptr);

    const glm::vec3 home = lorry->transform().position();
    engine::Ref<Lorry> fresh = engine::Instantiate(Main::Instance()->Variables()->lorry.fab,
                                                   home - glm::vec3(8.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0),
                                                   &lane->sceneObject());
    auto swap = engine::Sequence::Create();
    swap.Insert(0.0, engine::Tween::MoveBy(lorry->transform(), lorry->transform().right() * 10.0f, 0.3)
                         .SetEase(engine::Ease::InBack));
    swap.Insert(0.3, engine::Tween::Move(fresh->transform(), home, 0.6).SetEase(engine::Ease::OutSine));
    co_await swap.Completion();

    lane->Replace(*lorry, *fresh);
    departed.push_back(lorry);
    std::erase_if(leaving, [&](const engine::Ref<Lorry>& l) { return l == lorry || !l; });
    // Quick taps can fill two lorries at once: taps stay off until the last change is over.
    if (leaving.empty()) inputHandler->SetInputActive(true);
    CheckCleared();
}

bool Level::IsLeaving(const Lorry& lorry) const {
    return std::any_of(leaving.begin(), leaving.end(), [&](const engine::Ref<Lorry>& l) { return l.Get() == &lorry; });
}

void Level::LorryBoughtHandler(Torvin::Events::LorryBought&) {
    const auto opened = HaulRulesHelper::LaneOpenedByPurchase(
        lanes.size(), [&](std::size_t i) { return !lanes[i] || lanes[i]->sceneObject().activeSelf(); });
    if (opened) lanes[*opened]->sceneObject().SetActive(true);
    ++positionSerial;
}

void Level::Failed() {
    failed = true;
    inputHandler->SetInputActive(false);
    gameState->SetValue(GameState::GameOver);
}

void Level::CheckCleared() {
    if (cleared || failed || !leaving.empty() || pileBricks == 0 || landedBricks < pileBricks) return;
    cleared = true;
    gameState->SetValue(GameState::GameDone);
}

bool Level::InLane(const Lorry& lorry) const {
    for (const auto& lane : lanes) {
        if (!lane) continue;
        for (const auto& l : lane->GetLorrys()) {
            if (l.Get() == &lorry) return !IsLeaving(lorry);
        }
    }
    return false;
}

bool Level::InMotion() const {
    if (!leaving.empty() || !returning.empty()) return true;
    for (const auto& lane : lanes) {
        if (!lane) continue;
        for (const auto& lorry : lane->GetLorrys()) {
            if (lorry && lorry->BrickStack() && lorry->BrickStack()->IncomingCount() > 0) return true;
        }
    }
    return false;
}

bool Level::CanUndo() const {
    if (cleared || InMotion()) return false;
    for (auto it = landings.rbegin(); it != landings.rend(); ++it) {
        if (it->brick && it->lorry && InLane(*it->lorry)) return true;
    }
    return false;
}

bool Level::TryUndo() {
    if (!CanUndo()) return false;
    auto it = landings.end();
    while (it != landings.begin()) {
        --it;
        if (it->brick && it->lorry && InLane(*it->lorry)) break;
    }
    const Landing landing = *it;
    if (!landing.lorry->TakeBack(*landing.brick, landing.bodyColour)) return false;
    landings.erase(it);
    --landedBricks;
    ++positionSerial;
    // Another lorry that failed since keeps the level lost; otherwise it plays on from before that landing.
    bool stillFailed = false;
    for (const auto& lane : lanes) {
        if (!lane) continue;
        for (const auto& lorry : lane->GetLorrys()) {
            if (lorry && lorry->BrickStack() && !lorry->BrickStack()->Layers().empty() && lorry->IsFailed()) {
                stillFailed = true;
            }
        }
    }
    if (failed && !stillFailed) {
        failed = false;
        // As it was, without a word to the listeners: nothing is to happen as if the state had just been set.
        gameState->SetSilently(landing.stateBefore);
        inputHandler->SetInputActive(true);
    }
    engine::Transform* parent = landing.pileParent ? &landing.pileParent->transform() : &transform();
    landing.brick->transform().SetParent(parent, true);
    returning.push_back(landing.brick);
    StartRoutine(FlyBackCo(landing.brick, landing.position, landing.rotation));
    return true;
}

engine::Routine Level::FlyBackCo(engine::Ref<Brick> brick, glm::vec3 position, glm::quat rotation) {
    engine::Transform& t = brick->transform();
    // The flight to the lorry, the other way.
    auto flight = Flight(t, position, rotation);
    co_await flight.Completion();
    std::erase_if(returning, [&](const engine::Ref<Brick>& b) { return b == brick || !b; });
    if (!engine::IsUsable(brick)) co_return;
    t.SetPositionAndRotation(position, rotation);
    brick->ReturnedToPile();
    // Its neighbours test themselves again: one it stood on or beside may be held again.
    CentralBus::Raise(Torvin::Events::SomeBrickRemoved(brick));
}

namespace {

// A lorry's layers in a snapshot, emptied with room for a full load kept: the judge takes trailing empty layers,
// and a lorry holds at most three layers of at most three bricks.
void Clear(std::vector<std::vector<std::string>>& layers) {
    constexpr std::size_t kLayers = 3;
    layers.resize(kLayers);
    for (auto& layer : layers) {
        layer.clear();
        layer.reserve(kLayers);
    }
}

}  // namespace

void Level::Snapshot(LevelPosition& p) const {
    constexpr std::size_t kLayers = 3;
    p.pile.clear();
    p.inFlight.clear();
    // Room for every brick of the pile, made with the first snapshot.
    p.pile.reserve(pile.size());
    p.inFlight.reserve(pile.size());
    p.lanes.resize(lanes.size());
    p.openLanes = 0;
    for (std::size_t k = 0; k < lanes.size(); ++k) {
        LorryLane* lane = lanes[k].Get();
        auto& out = p.lanes[k];
        // A closed lane has not listed its lorries yet: they are its lorries as the level was built.
        const bool open = lane && lane->sceneObject().activeSelf();
        const std::size_t count = !lane ? 0 : open ? lane->GetLorrys().size()
                                                   : lane->sceneObject().GetComponentsInChildren<Lorry>(true).size();
        out.resize(count);
        if (open && p.openLanes == k) p.openLanes = k + 1;
        // A lorry being changed counts as replaced: those behind it move up, a fresh one joins at the end.
        std::size_t j = 0;
        for (std::size_t i = 0; open && i < count; ++i) {
            const Lorry* lorry = lane->GetLorrys()[i].Get();
            if (lorry && IsLeaving(*lorry)) continue;
            auto& layers = out[j++].layers;
            Clear(layers);
            if (!lorry || !lorry->BrickStack()) continue;
            const auto& landed = lorry->BrickStack()->Layers();
            for (std::size_t y = 0; y < landed.size() && y < kLayers; ++y) {
                for (const auto& brick : landed[y].Bricks()) {
                    if (brick) layers[y].push_back(brick->sceneObject().name());
                }
            }
        }
        for (; j < count; ++j) Clear(out[j].layers);
    }
    if (p.openLanes == 0) p.openLanes = 1;
    for (const Sent& s : sent) {
        if (!s.brick || !s.lorry) continue;
        for (std::size_t k = 0; k < lanes.size(); ++k) {
            if (!lanes[k]) continue;
            std::size_t j = 0;
            for (const auto& lorry : lanes[k]->GetLorrys()) {
                if (lorry && IsLeaving(*lorry)) continue;
                if (lorry == s.lorry) p.inFlight.push_back({s.brick->sceneObject().name(), k, j});
                ++j;
            }
        }
    }
    for (const auto& brick : pile) {
        if (!brick) continue;
        const engine::Transform* parent = brick->transform().parent();
        if (parent && parent->sceneObject().GetComponent<LorryBrickStack>()) continue;
        if (std::any_of(sent.begin(), sent.end(), [&](const Sent& s) { return s.brick == brick; })) continue;
        p.pile.push_back(brick->sceneObject().name());
    }
    engine::Ref<SaveGameManager> save;
    const int coins = SaveGameManager::TryGetInstance(save) ? save->Coins() : 0;
    p.coins = coins + CoinsToCome();
    p.bought.resize(buyLorries.size());
    for (std::size_t b = 0; b < buyLorries.size(); ++b) {
        p.bought[b] = buyLorries[b] && !buyLorries[b]->sceneObject().activeSelf();
    }
}

int Level::CoinsToCome() const { return unpaidLorries * HaulRulesHelper::kCoinsPerFullLorry; }

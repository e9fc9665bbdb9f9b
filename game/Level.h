#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"
#include "game/Events.h"
#include "game/GameInputHandler.h"
#include "game/GameStateValue.h"
#include "game/LevelPosition.h"
#include "game/LorryChoice.h"
#include "game/PositionJudge.h"
#include "game/StackRule.h"

class Brick;
class BuyLorry;
class Lorry;
class LorryLane;

// A level: its pile, its lanes of lorries and its input gate. It picks a lorry for each taken brick, flies the
// brick onto it, sends a full lorry away and a fresh one in, opens a bought lane, and ends the level in game
// over on a failed stack, or as done once the pile is cleared.
class Level : public engine::Component {
    ENGINE_CLASS(Level)

public:
    // Editor fields.
    engine::Template<GameInputHandler> inputHandlerFab;
    std::shared_ptr<GameStateValue> gameState;
    // Makes what answers whether the level can still be won from a position (optional: without it nothing is
    // worked out).
    std::function<std::unique_ptr<PositionJudge>(StackRule)> makeJudge;

    // Called by a brick that has passed its test: the brick is sent to the lorry chosen for it, or, when every
    // lorry will be full, refused as a blocked brick is.
    void TryToRemoveBrick(Brick& brick);
    // The lorry the brick would be sent to now, over the lorries of the open lanes as they will be once the
    // bricks on their way have landed; `how` tells which step of the choice found it. False when every lorry
    // will be full. An open lane with no lorry at all is a content fault and throws.
    bool TryGetLorryForBrick(Lorry*& lorry, const Brick& brick, LorryChoice* how = nullptr) const;

    engine::Ref<GameInputHandler> InputHandler() const { return inputHandler; }
    const std::vector<engine::Ref<LorryLane>>& Lanes() const { return lanes; }
    // The bricks of the pile as the level was made, in hierarchy order.
    const std::vector<engine::Ref<Brick>>& PileBricks() const { return pile; }
    // The level's lorries for sale, active or not, as it was built, in tree order.
    const std::vector<engine::Ref<BuyLorry>>& BuyLorries() const { return buyLorries; }
    // Whether every brick the level was made with has had its first frame (knows its size, has started its
    // first test); each brick tells its level on that frame, so nothing needs to look.
    bool BricksStarted() const { return startedBricks >= madeBricks; }
    void BrickStarted() { ++startedBricks; }
    // Whether the level has ended, in game over or cleared.
    bool Ended() const { return failed || cleared; }
    // Lorries that have left their lane's list, oldest first.
    const std::vector<engine::Ref<Lorry>>& Departed() const { return departed; }

    // The position as it stands, in the judge's terms, written into `position` reusing the room it has: the pile,
    // each lane's lorries with their loads (a lorry being changed counts as replaced), the bricks in flight in the
    // order they were sent, the open lanes, the coins (with those of a departing lorry), the lanes bought.
    void Snapshot(LevelPosition& position) const;
    // Coins that full lorries being changed are still to pay.
    int CoinsToCome() const;
    // Moves on whenever the position changes: a brick sent, landed or taken back, a lane bought.
    std::uint64_t PositionSerial() const { return positionSerial; }
    // The pile is cleared and the level done.
    bool IsCleared() const { return cleared; }
    // A landing has lost the level (and no undo has taken it back).
    bool IsLost() const { return failed; }
    // A brick is on its way to a lorry or back to the pile, or a lorry is being changed.
    bool InMotion() const;
    // Whether an undo can be made now: a brick has landed on a lorry still in its lane, and nothing is in
    // motion.
    bool CanUndo() const;
    // The last brick that landed on a lorry still in its lane flies back to its place on the pile; the lorry's
    // load, colour and failed state are as before it landed, and a level that landing lost plays on (input
    // back, the game state as it was before). False, changing nothing, when no undo can be made.
    bool TryUndo();
    // Bricks flying back to the pile.
    const std::vector<engine::Ref<Brick>>& Returning() const { return returning; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    engine::Routine MoveBrickFromLevelToLorry(engine::Ref<Brick> brick, engine::Ref<Lorry> lorry);
    // The full lorry pays `coins`, drives off and a fresh one takes its place.
    engine::Routine LorryDoneCo(engine::Ref<Lorry> lorry, int coins);
    void LorryBoughtHandler(Torvin::Events::LorryBought& data);
    void Failed();
    // A brick's flight to a pose: 0.5 s, the same to a lorry and back to the pile.
    static engine::Sequence Flight(engine::Transform& t, const glm::vec3& position, const glm::quat& rotation);
    engine::Routine FlyBackCo(engine::Ref<Brick> brick, glm::vec3 position, glm::quat rotation);
    bool InLane(const Lorry& lorry) const;
    bool IsLeaving(const Lorry& lorry) const;
    // A cleared pile ends the level as done, once no lorry is being replaced and no stack has failed.
    void CheckCleared();

    engine::Ref<GameInputHandler> inputHandler;
    std::vector<engine::Ref<LorryLane>> lanes;
    std::vector<engine::Ref<Lorry>> departed;
    std::vector<engine::Ref<Brick>> pile;
    std::vector<engine::Ref<BuyLorry>> buyLorries;
    int pileBricks = 0;
    int madeBricks = 0;
    int startedBricks = 0;
    int landedBricks = 0;
    // Lorries whose change has started and not yet ended: each lorry is changed once.
    std::vector<engine::Ref<Lorry>> leaving;
    bool failed = false;
    bool cleared = false;
    // Each landing, oldest first, with what an undo puts back: where the brick lay on the pile, the lorry's
    // body colour and the game state before it.
    struct Landing {
        engine::Ref<Brick> brick;
        engine::Ref<Lorry> lorry;
        engine::Ref<engine::SceneObject> pileParent;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec4 bodyColour{0.0f};
        GameState stateBefore = GameState::Start;
        bool failedBefore = false;
    };
    std::vector<Landing> landings;
    // The bricks on their way to a lorry, in the order they were sent.
    struct Sent {
        engine::Ref<Brick> brick;
        engine::Ref<Lorry> lorry;
    };
    std::vector<Sent> sent;
    std::uint64_t positionSerial = 0;
    // Full lorries whose coins are still to be paid.
    int unpaidLorries = 0;
    std::vector<engine::Ref<Brick>> returning;
};

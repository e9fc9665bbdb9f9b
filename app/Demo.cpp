/*
 * Plays the game with no person at it, by picking a brick, feeding a finger press at its place on
 * the screen and stepping the runtime until the brick has landed. The choice reads the level's own
 * state, but the tap goes in through the input system, so selecting and loading run as they would
 * for a player. Time moves on only through Frames, so each wait here is a count of frames. After a
 * successful start the run ends through Quit, which turns a failed save into a failing exit code.
 */
#include "app/Demo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/SimState.h"
#include "base/Ui/UiManager.h"
#include "content/GameSetup.h"
#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/select/Selectable.h"
#include "game/Brick.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/Lorry.h"
#include "game/SaveGameManager.h"

namespace brickhaul {
namespace {

// At 60 frames to a second of game time, the limits below read as time: 600 frames are 10 s and
// 300 are 5 s.
constexpr double kFrame = 1.0 / 60.0;

void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kFrame);
}

// Null while no LevelMode exists or while the one found holds no level yet; RunDemo checks this
// after booting.
Level* CurrentLevel() {
    const auto modes = engine::FindObjectsOfType<LevelMode>();
    return modes.empty() ? nullptr : modes.front()->CurrentLevel().Get();
}

// Where the level would send the brick now; none when every lorry will be full.
Lorry* Destination(const Level& level, const Brick& brick) {
    Lorry* lorry = nullptr;
    return level.TryGetLorryForBrick(lorry, brick) ? lorry : nullptr;
}

// A free brick that loads cleanly, preferring one that joins its colour; else any free brick.
Brick* ChooseBrick(Level& level) {
    // Fallbacks, each the first of its kind in pile order. If A's lorry refuses it, B's accepts it
    // without holding its colour and C's already holds its colour, then `any` is A, `clean` is B
    // and C is returned.
    Brick* clean = nullptr;
    Brick* any = nullptr;
    for (const auto& b : level.PileBricks()) {
        if (!b || !b->Removable()) continue;
        const auto* selectable = b->GetComponent<engine::Selectable>();
        if (!selectable || selectable->IsDestroying()) continue;
        // Taken before the lorry is looked at, so this brick may have no lorry or may mix colours;
        // tapping it can lose the level.
        if (!any) any = b.Get();
        Lorry* to = Destination(level, *b);
        if (!to || !to->AcceptsBrick(*b)) continue;
        if (to->HasBricksOfColor(b->Color())) return b.Get();
        if (!clean) clean = b.Get();
    }
    return clean ? clean : any;
}

// Asks the level-file parser for each name's colour, so no second colour table has to be kept in
// step. The match is exact in all four components.
const char* ColourName(const glm::vec4& c) {
    static const char* names[] = {"red", "orange", "yellow", "green", "cyan", "blue", "purple", "pink"};
    for (const char* n : names) {
        if (content::ParseLevelColor(n) == std::optional<glm::vec4>(c)) return n;
    }
    return "custom";
}

// Press and release each get a frame of their own, at the same screen point, so the game sees a
// tap and not a drag.
void TapAt(const glm::vec3& world) {
    const glm::vec2 point(engine::Camera::main()->WorldToScreenPoint(world));
    engine::Input::FeedFingerDown(0, point);
    Frames(1);
    engine::Input::FeedFingerUp(0, point);
    Frames(1);
}

// Quits the game, which writes the save: a write that failed (echoed with the log) fails the run.
int Quit(int code) {
    // Has to come before the failures are read, since the save is written here.
    engine::Application::NotifyQuit();
    return SaveGameManager::WriteFailures().empty() ? code : 1;
}

}  // namespace

int RunDemo(const ParsedOptions& options) {
    engine::Log::SetEcho(true);
    content::StartGame(options.game);
    std::printf("boot: scene \"%s\" loaded\n", engine::SceneManager::GetActiveScene().name().c_str());
    for (int i = 0; i < 600 && !content::GameReady(); ++i) Frames(1);
    Level* level = CurrentLevel();
    auto save = SaveGameManager::Instance();
    if (!content::GameReady() || !level || !save) {
        // The log is echoed on standard error: the lines above this say why.
        std::printf("the game did not start\n");
        std::fprintf(stderr, "brickhaul: the game did not start\n");
        return 1;
    }
    std::printf("frame %llu: \"Main\" entered its level mode and built level %d (%zu bricks)\n",
                static_cast<unsigned long long>(engine::Runtime::Get().frameCount()), save->Level(),
                level->PileBricks().size());

    const auto& gameState = *content::Assets().gameState;
    for (int taps = 0; taps < 200; ++taps) {
        if (gameState.Value() == GameState::GameDone) {
            std::printf("level %d cleared with %d coins\n", save->Level(), save->Coins());
            return Quit(0);
        }
        // A lost level is still a finished run, so it exits like a cleared one.
        if (gameState.Value() == GameState::GameOver) {
            std::printf("game over: a lorry was loaded with mixed colours\n");
            return Quit(0);
        }
        Brick* brick = ChooseBrick(*level);
        if (!brick) {
            std::printf("no free brick is left to take\n");
            break;
        }
        // Destination and coins are read before the tap, because loading the brick can change
        // both.
        Lorry* to = Destination(*level, *brick);
        const int coins = save->Coins();
        const std::string id = brick->sceneObject().name();
        // Aims at the middle of the collider's top face: a centre of (0, 0.5, 0) with height 1
        // gives the local point (0, 1, 0).
        TapAt(brick->transform().TransformPoint(brick->collider->center() +
                                                glm::vec3(0.0f, brick->collider->size().y / 2, 0.0f)));
        // Until it has landed and the lorries are ready for the next tap.
        for (int i = 0; i < 300; ++i) {
            const bool landed = brick->transform().parent() &&
                                brick->transform().parent()->sceneObject().GetComponent<LorryBrickStack>();
            if (landed && level->InputHandler()->InputActive()) break;
            // Input may not come back after a loss, so do not wait for it.
            if (gameState.Value() == GameState::GameOver) break;
            Frames(1);
        }
        // The bricks it freed test themselves again after the next physics step.
        Frames(2);
        std::printf("tap %s (%s): onto %s%s%s\n", id.c_str(), ColourName(brick->Color()), to ? LorryId(*to).c_str() : "lorry-0",
                    to && to->IsLoadedFull() ? ", which filled and drove off" : "",
                    save->Coins() > coins ? (" +" + std::to_string(save->Coins() - coins) + " coins").c_str() : "");
    }
    // Reached when no free brick is left or 200 taps did not end the level.
    return Quit(1);
}

}  // namespace brickhaul

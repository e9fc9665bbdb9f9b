#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/GameSetup.h"
#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/levels/LevelSolver.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/ProcessState.h"
#include "engine/input/Input.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"
#include "engine/select/Selectable.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/ColorEquality.h"
#include "game/Level.h"
#include "game/LevelMode.h"
#include "game/LorryChoice.h"
#include "game/Lorry.h"
#include "game/LorryLane.h"
#include "game/SaveGameManager.h"
#include "support/TestWorld.h"

namespace {

using content::LevelData;

// A shipped brick or wall as the exact box it occupies, a hair smaller so that touching is not overlapping.
engine::OrientedBox Shrunken(const glm::vec3& pos, const glm::vec3& size, float rotY) {
    return engine::OrientedBox(pos, size / 2.0f - glm::vec3(1e-3f),
                               glm::angleAxis(glm::radians(rotY), glm::vec3(0, 1, 0)));
}

std::string Where(const LevelData& level, const std::string& what) { return level.file + ": " + what; }

TEST(ShippedLevels, LoadCleanlyOnTheBoardWithNoBrickInsideAnother) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(content::ShippedLevelsFolder())) {
        if (entry.path().extension() == ".json" && !entry.path().filename().string().ends_with(".schema.json")) {
            files.push_back(entry.path().filename().string());
        }
    }
    const std::vector<LevelData> levels = content::LoadLevelFolder(content::ShippedLevelsFolder());
    EXPECT_TRUE(engine::Log::Lines().empty()) << "no refusal and no off-board warning: "
                                             << engine::Log::Lines().front().text;
    ASSERT_EQ(levels.size(), files.size());

    for (const LevelData& level : levels) {
        std::map<std::string, int> colours;
        for (const auto& b : level.bricks) {
            std::ostringstream key;
            key << b.color.r << ',' << b.color.g << ',' << b.color.b;
            ++colours[key.str()];
        }
        for (const auto& [colour, count] : colours) {
            EXPECT_EQ(count % 3, 0) << Where(level, "colour " + colour + " does not fill whole lorries");
        }
        for (const auto& buy : level.buyLorries) {
            EXPECT_LE(buy.price, 5 * static_cast<int>(level.bricks.size() / 3)) << Where(level, "a lane it cannot earn");
        }

        for (std::size_t i = 0; i < level.bricks.size(); ++i) {
            const auto& a = level.bricks[i];
            const auto box = Shrunken(a.pos, a.size, a.rotY);
            for (std::size_t j = i + 1; j < level.bricks.size(); ++j) {
                const auto& b = level.bricks[j];
                EXPECT_FALSE(engine::BoxIntersection::Overlap(box, Shrunken(b.pos, b.size, b.rotY)))
                    << Where(level, a.id + " and " + b.id + " overlap");
            }
            for (const auto& w : level.walls) {
                EXPECT_FALSE(engine::BoxIntersection::Overlap(box, Shrunken(w.pos, w.size, w.rotY)))
                    << Where(level, a.id + " is inside a wall");
            }
            // Off the ground, a brick rests on the top face of another.
            const float bottom = a.pos.y - a.size.y / 2;
            if (bottom < 1e-4f) continue;
            const auto below = Shrunken(a.pos - glm::vec3(0, 0.01f, 0), a.size, a.rotY);
            const bool resting = std::any_of(level.bricks.begin(), level.bricks.end(), [&](const auto& b) {
                return std::abs(b.pos.y + b.size.y / 2 - bottom) < 1e-4f &&
                       engine::BoxIntersection::Overlap(below, Shrunken(b.pos, b.size, b.rotY));
            });
            EXPECT_TRUE(resting) << Where(level, a.id + " floats");
        }
    }
}

// Plays a shipped level through the running game as a careful player would: it follows a winning order that
// never mixes a layer (found by the level analysis; the rule of thumb alone no longer wins the later levels),
// and before each tap checks through the running game that the brick is free, in sight, and goes to a lorry
// that takes it; then it waits until the brick has landed and any lorry change is over.
//
// A quick player taps the careful player's winning order again, six frames apart, while bricks are in the air:
// it waits only while its next brick is not yet free, or the level would mix it or refuse it.
class Player : public testing_support::TestWorld {
public:
    Player(int levelNumber, const std::string& saveName) {
        content::GameOptions options;
        const char* home = std::getenv("XDG_DATA_HOME");
        options.savePath = std::filesystem::path(home ? home : std::filesystem::temp_directory_path().string()) /
                           (saveName + "-" + std::to_string(levelNumber) + ".json");
        options.level = levelNumber;
        content::StartGame(options);
        for (int i = 0; i < 600 && !content::GameReady(); ++i) Frames(1);
    }

    Level* CurrentLevel() const {
        const auto modes = engine::FindObjectsOfType<LevelMode>();
        return modes.empty() ? nullptr : modes.front()->CurrentLevel().Get();
    }
    static GameState State() { return content::Assets().gameState->Value(); }

    enum class Move { Tapped, Bought, Stuck };
    static constexpr const char* kBuy = "buy";

    // `note` gets the tapped brick's id, or why the player is stuck.
    Move CarefulMove(const std::string& step, std::string& note) {
        Level& level = *CurrentLevel();
        if (step.starts_with("buy-")) {
            if (Buy(level)) {
                note = kBuy;
                return Move::Bought;
            }
            note = "cannot buy: " + Describe(level);
            return Move::Stuck;
        }
        // No free brick hides behind another: each shows at least a quarter of its top face.
        for (const auto& b : level.PileBricks()) {
            if (b && b->Removable() && InPile(*b)) {
                EXPECT_GE(VisibleShare(level, *b), 0.25) << b->sceneObject().name() << " is hidden, before " << step;
            }
        }
        Brick* brick = InPileNamed(level, step);
        glm::vec2 point;
        if (!brick || !brick->Removable() || !VisiblePoint(level, *brick, point)) {
            note = step + " is not free and in sight; " + Describe(level);
            return Move::Stuck;
        }
        const LorryChoice how = Choice(level, *brick);
        if (how != LorryChoice::CarriesColour && how != LorryChoice::Accepts) {
            note = step + " would not go to a lorry that takes it; " + Describe(level);
            return Move::Stuck;
        }
        return TapAndWait({brick, point}, note);
    }

    // The next move of an order the careful player won with, made six frames after the last tap or as soon
    // as it is safe.
    Move QuickMove(const std::string& move, std::string& note) {
        Level& level = *CurrentLevel();
        for (int waited = 0; waited < 600; waited += kQuickFrames) {
            if (move == kBuy) {
                // The careful player bought only with every brick landed and every lorry in place.
                if (!InFlight(level) && level.InputHandler()->InputActive() && waited >= 2 * kQuickFrames &&
                    Buy(level)) {
                    return Move::Bought;
                }
            } else if (Brick* brick = InPileNamed(level, move)) {
                glm::vec2 point;
                const LorryChoice how = Choice(level, *brick);
                if (level.InputHandler()->InputActive() && brick->Removable() && VisiblePoint(level, *brick, point) &&
                    (how == LorryChoice::CarriesColour || how == LorryChoice::Accepts)) {
                    Finger(point);
                    mostInFlight = std::max(mostInFlight, InFlightCount(level));
                    Frames(kQuickFrames - 2);
                    return Move::Tapped;
                }
            } else {
                note = move + " is not in the pile";
                return Move::Stuck;
            }
            Frames(kQuickFrames);
        }
        note = move + " never became safe to make; " + Describe(level);
        return Move::Stuck;
    }

    // The most bricks that were in the air at once just after a quick tap.
    long MostInFlight() const { return mostInFlight; }

private:
    static constexpr int kQuickFrames = 6;
    long mostInFlight = 0;

    static LorryChoice Choice(const Level& level, const Brick& brick) {
        Lorry* lorry = nullptr;
        LorryChoice how = LorryChoice::None;
        level.TryGetLorryForBrick(lorry, brick, &how);
        return how;
    }

    // Neither on its way to a lorry nor on one.
    static bool InPile(const Brick& brick) {
        const auto* selectable = brick.GetComponent<engine::Selectable>();
        return selectable && !selectable->IsDestroying() && !brick.GetComponentInParent<Lorry>(true);
    }
    static Brick* InPileNamed(const Level& level, const std::string& id) {
        for (const auto& b : level.PileBricks()) {
            if (b && b->sceneObject().name() == id) return InPile(*b) ? b.Get() : nullptr;
        }
        return nullptr;
    }
    static long InFlightCount(const Level& level) {
        return std::count_if(level.PileBricks().begin(), level.PileBricks().end(), [](const engine::Ref<Brick>& b) {
            return b && !InPile(*b) && !b->GetComponentInParent<Lorry>(true);
        });
    }
    static bool InFlight(const Level& level) { return InFlightCount(level) > 0; }

    // Buys the first lane it can afford; false when there is none.
    bool Buy(Level& level) {
        for (BuyLorry* buy : level.sceneObject().GetComponentsInChildren<BuyLorry>(false)) {
            if (SaveGameManager::Instance()->Coins() < buy->price) continue;
            const auto* collider = buy->GetComponent<engine::BoxCollider>();
            Finger(engine::Camera::main()->WorldToScreenPoint(collider->bounds().center));
            Frames(2);
            return !buy->sceneObject().activeSelf();
        }
        return false;
    }

    // Whether the camera sees the brick's top face at (u, v), each -1..1 across it, on the screen, with nothing
    // in front: where a finger would touch this brick. `point` gets the screen point.
    static bool SeenAt(Level& level, const Brick& brick, float u, float v, glm::vec2& point) {
        const engine::Camera* camera = engine::Camera::main();
        const glm::vec3 half = brick.collider->size() / 2.0f;
        const glm::vec3 local = brick.collider->center() + glm::vec3(u * half.x, half.y, v * half.z);
        const glm::vec2 screen(camera->WorldToScreenPoint(brick.transform().TransformPoint(local)));
        if (screen.x < 0 || screen.y < 0 || screen.x > engine::Screen::width() || screen.y > engine::Screen::height()) {
            return false;
        }
        const engine::Ray ray = camera->ScreenPointToRay(screen);
        engine::RaycastHit hit;
        point = screen;
        return engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::Infinity,
                                        level.InputHandler()->selectByFinger->layerMask) &&
               hit.collider.Get() == brick.collider.Get();
    }

    // The share of the brick's top face that the camera sees.
    static double VisibleShare(Level& level, const Brick& brick) {
        constexpr int kGrid = 6;
        int seen = 0;
        glm::vec2 point;
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                seen += SeenAt(level, brick, (2.0f * static_cast<float>(i) + 1.0f) / kGrid - 1.0f,
                               (2.0f * static_cast<float>(j) + 1.0f) / kGrid - 1.0f, point);
            }
        }
        return static_cast<double>(seen) / (kGrid * kGrid);
    }

    // A point of the brick's top face where a finger would touch this brick and nothing in front of it.
    static bool VisiblePoint(Level& level, const Brick& brick, glm::vec2& point) {
        const float steps[] = {0.0f, -0.35f, 0.35f, -0.7f, 0.7f};
        for (float u : steps) {
            for (float v : steps) {
                if (SeenAt(level, brick, u, v, point)) return true;
            }
        }
        return false;
    }

    void Finger(const glm::vec2& screen) {
        engine::Input::FeedFingerDown(0, screen);
        Frames(1);
        engine::Input::FeedFingerUp(0, screen);
        Frames(1);
    }

    // Taps, then waits until the brick has landed, a full lorry has been replaced and the pile has re-tested.
    Move TapAndWait(const std::pair<Brick*, glm::vec2>& target, std::string& note) {
        engine::Ref<Brick> brick(*target.first);
        Level& level = *CurrentLevel();
        note = brick->sceneObject().name();
        Finger(target.second);
        for (int i = 0; i < 300 && !(brick->GetComponentInParent<Lorry>(true) && level.InputHandler()->InputActive());
             ++i) {
            Frames(1);
        }
        Frames(3);
        const Lorry* lorry = brick->GetComponentInParent<Lorry>(true);
        if (!lorry) {
            note += " was tapped but never landed";
            return Move::Stuck;
        }
        if (!ColorsEqual(lorry->BrickStack()->StackColor(), brick->Color())) {
            note += " landed on a lorry of another colour";
            return Move::Stuck;
        }
        return Move::Tapped;
    }

    static std::string Describe(Level& level) {
        std::ostringstream out;
        out << "no safe brick; free:";
        for (const auto& b : level.PileBricks()) {
            if (!b->Removable() || !InPile(*b)) continue;
            glm::vec2 point;
            out << ' ' << b->sceneObject().name();
            if (!VisiblePoint(level, *b, point)) out << " (hidden)";
            const LorryChoice how = Choice(level, *b);
            if (how == LorryChoice::First) out << " (would mix)";
            if (how == LorryChoice::None) out << " (every lorry will be full)";
        }
        out << "; coins " << SaveGameManager::Instance()->Coins();
        return out.str();
    }
};

// The careful player's winning moves on the level, or a failure.
std::vector<std::string> PlayCarefully(int number) {
    Player player(number, "careful");
    EXPECT_TRUE(content::GameReady());
    if (!content::GameReady()) return {};
    Level* level = player.CurrentLevel();
    const auto files = content::LoadLevelFolder(content::ShippedLevelsFolder());
    std::string error;
    const auto play =
        content::LevelPlay::Make(content::LevelForNumber(files, number, true).level, StackRule::Three, error);
    const auto line = play ? play->FindWin(1'000'000, true, false) : std::nullopt;
    EXPECT_TRUE(line) << "no winning order that never mixes a layer " << error;
    if (!line) return {};
    std::vector<std::string> moves;
    for (const std::string& step : *line) {
        if (Player::State() == GameState::GameOver) {
            ADD_FAILURE() << "game over after " << ::testing::PrintToString(moves);
            return {};
        }
        std::string note;
        if (player.CarefulMove(step, note) == Player::Move::Stuck) {
            ADD_FAILURE() << note << " after " << ::testing::PrintToString(moves);
            return {};
        }
        moves.push_back(note);
    }
    EXPECT_EQ(Player::State(), GameState::GameDone) << "after " << ::testing::PrintToString(moves);
    for (const auto& b : level->PileBricks()) EXPECT_TRUE(b->GetComponentInParent<Lorry>(true));
    EXPECT_TRUE(player.Errors().empty());
    EXPECT_TRUE(player.Exceptions().empty());
    return moves;
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByACarefulPlayer) { PlayCarefully(GetParam()); }

TEST_P(ShippedLevel, IsWonByAQuickPlayerTappingTheSameOrderSixFramesApart) {
    const std::vector<std::string> moves = PlayCarefully(GetParam());
    ASSERT_FALSE(HasFailure());
    engine::ProcessState::Reset();

    Player player(GetParam(), "quick");
    ASSERT_TRUE(content::GameReady());
    Level* level = player.CurrentLevel();
    std::vector<std::string> made;
    for (const auto& move : moves) {
        ASSERT_NE(Player::State(), GameState::GameOver) << "after " << ::testing::PrintToString(made);
        std::string note;
        ASSERT_NE(player.QuickMove(move, note), Player::Move::Stuck) << note << " after " << ::testing::PrintToString(made);
        made.push_back(move);
    }
    player.Step(3.0);  // the last landings and lorry changes
    EXPECT_EQ(Player::State(), GameState::GameDone);
    EXPECT_GE(player.MostInFlight(), 2) << "never two bricks in the air at once: not a quick game";
    for (const auto& b : level->PileBricks()) EXPECT_TRUE(b->GetComponentInParent<Lorry>(true));
    EXPECT_TRUE(player.Errors().empty());
    EXPECT_TRUE(player.Exceptions().empty());
}

std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers;
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::ShippedLevelsFolder())) {
        if (entry.path().extension() == ".json" && !entry.path().filename().string().ends_with(".schema.json")) {
            numbers.push_back(++n);
        }
    }
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::ValuesIn(ShippedLevelNumbers()));

}  // namespace

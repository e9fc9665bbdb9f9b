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
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Physics.h"
#include "game/Brick.h"
#include "game/BuyLorry.h"
#include "game/ColorEquality.h"
#include "game/Level.h"
#include "game/LevelMode.h"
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
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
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

// Plays a shipped level through the running game as a careful player would: it looks at which bricks are
// free now, at their colours and at what each lorry carries, and taps only a brick that some lorry takes
// without mixing it. A colour that a lorry already carries goes first (it can only help); otherwise it opens
// the colour with the most free bricks. When no brick is safe it buys a lane if it can afford one.
class Player : public testing_support::TestWorld {
public:
    explicit Player(int levelNumber) {
        content::GameOptions options;
        const char* home = std::getenv("XDG_DATA_HOME");
        options.savePath = std::filesystem::path(home ? home : std::filesystem::temp_directory_path().string()) /
                           ("shipped-level-" + std::to_string(levelNumber) + ".json");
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

    // `note` gets the tapped brick's id, or why the player is stuck.
    Move Step(std::string& note) {
        Level& level = *CurrentLevel();
        std::vector<std::pair<Brick*, glm::vec2>> carried, opening;
        for (const auto& ref : level.PileBricks()) {
            Brick* brick = ref.Get();
            if (!brick || !brick->Removable() || brick->GetComponentInParent<Lorry>(true)) continue;
            glm::vec2 point;
            if (!VisiblePoint(level, *brick, point)) continue;
            const Lorry* lorry = nullptr;
            const int tier = Choice(level, *brick, lorry);
            if (tier == 1) carried.emplace_back(brick, point);
            if (tier == 2) opening.emplace_back(brick, point);
        }
        if (!carried.empty()) return Tap(carried.front(), note);
        if (!opening.empty()) {
            auto freeOfColour = [&](const Brick* b) {
                return std::count_if(opening.begin(), opening.end(),
                                     [&](const auto& o) { return ColorsEqual(o.first->Color(), b->Color()); });
            };
            return Tap(*std::max_element(opening.begin(), opening.end(),
                                         [&](const auto& a, const auto& b) {
                                             return freeOfColour(a.first) < freeOfColour(b.first);
                                         }),
                       note);
        }
        for (BuyLorry* buy : level.sceneObject().GetComponentsInChildren<BuyLorry>(false)) {
            if (SaveGameManager::Instance()->Coins() < buy->price) continue;
            const auto* collider = buy->GetComponent<engine::BoxCollider>();
            Finger(engine::Camera::main()->WorldToScreenPoint(collider->bounds().center));
            Frames(2);
            if (buy->sceneObject().activeSelf()) {
                note = "the tap on the buy object missed";
                return Move::Stuck;
            }
            note = "buy";
            return Move::Bought;
        }
        note = Describe(level);
        return Move::Stuck;
    }

private:
    // The lorry the level will pick, and how: 1 already carries the colour, 2 accepts it, 3 takes it mixed.
    static int Choice(Level& level, const Brick& brick, const Lorry*& chosen) {
        chosen = nullptr;
        const Lorry* first = nullptr;
        for (const auto& lane : level.Lanes()) {
            if (!lane->sceneObject().activeSelf()) continue;
            for (const auto& lorry : lane->GetLorrys()) {
                if (lorry->HasBricksOfColor(brick.Color())) {
                    chosen = lorry.Get();
                    return 1;
                }
                if (!chosen && lorry->AcceptsBrick(brick)) chosen = lorry.Get();
                if (!first) first = lorry.Get();
            }
        }
        if (chosen) return 2;
        chosen = first;
        return 3;
    }

    // A point of the brick's top face where a finger would touch this brick and nothing in front of it.
    static bool VisiblePoint(Level& level, const Brick& brick, glm::vec2& point) {
        const engine::Camera* camera = engine::Camera::main();
        const glm::vec3 half = brick.collider->size() / 2.0f;
        const float steps[] = {0.0f, -0.35f, 0.35f, -0.7f, 0.7f};
        for (float u : steps) {
            for (float v : steps) {
                const glm::vec3 local = brick.collider->center() + glm::vec3(u * half.x, half.y, v * half.z);
                const glm::vec2 screen(camera->WorldToScreenPoint(brick.transform().TransformPoint(local)));
                if (screen.x < 0 || screen.y < 0 || screen.x > engine::Screen::width() ||
                    screen.y > engine::Screen::height()) {
                    continue;
                }
                const engine::Ray ray = camera->ScreenPointToRay(screen);
                engine::RaycastHit hit;
                if (engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::Infinity,
                                             level.InputHandler()->selectByFinger->layerMask) &&
                    hit.collider.Get() == brick.collider.Get()) {
                    point = screen;
                    return true;
                }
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
    Move Tap(const std::pair<Brick*, glm::vec2>& target, std::string& note) {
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
            if (!b->Removable() || b->GetComponentInParent<Lorry>(true)) continue;
            glm::vec2 point;
            const Lorry* lorry = nullptr;
            out << ' ' << b->sceneObject().name();
            if (!VisiblePoint(level, *b, point)) out << " (hidden)";
            if (Choice(level, *b, lorry) == 3) out << " (would mix)";
        }
        out << "; coins " << SaveGameManager::Instance()->Coins();
        return out.str();
    }
};

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, IsWonByACarefulPlayer) {
    Player player(GetParam());
    ASSERT_TRUE(content::GameReady());
    Level* level = player.CurrentLevel();
    const std::size_t bricks = level->PileBricks().size();
    std::vector<std::string> taps;
    for (std::size_t move = 0; move < 2 * bricks + 4 && Player::State() != GameState::GameDone; ++move) {
        ASSERT_NE(Player::State(), GameState::GameOver) << "after " << ::testing::PrintToString(taps);
        std::string note;
        ASSERT_NE(player.Step(note), Player::Move::Stuck) << note << " after " << ::testing::PrintToString(taps);
        taps.push_back(note);
    }
    EXPECT_EQ(Player::State(), GameState::GameDone);
    for (const auto& b : level->PileBricks()) EXPECT_TRUE(b->GetComponentInParent<Lorry>(true));
    EXPECT_TRUE(player.Errors().empty());
    EXPECT_TRUE(player.Exceptions().empty());
}

std::vector<int> ShippedLevelNumbers() {
    std::vector<int> numbers;
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::ShippedLevelsFolder())) {
        if (entry.path().extension() == ".json") numbers.push_back(++n);
    }
    return numbers;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedLevel, ::testing::ValuesIn(ShippedLevelNumbers()));

}  // namespace

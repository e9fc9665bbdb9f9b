/*
 * Builds the data assets of a running game from its options and keeps them in one process-wide
 * slot. ConfigureAssets fills the slot from the given options, while Assets fills it with the
 * defaults if it is still empty, so the options must be applied before anything takes hold of an
 * asset. Level files become templates at once; generated levels are built when their number is
 * asked for.
 */
#include "content/assets/GameAssets.h"

#include "content/DataDir.h"
#include "content/assets/PlayerCoins.h"
#include "content/levels/LevelFab.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"
#include "content/templates/InputHandlerFab.h"
#include "content/templates/LorryFab.h"
#include "engine/core/DataAsset.h"
#include "engine/core/ProcessWide.h"
#include "game/CalendarDay.h"

namespace content {
namespace {

GameAssets Make(const GameOptions& options) {
    GameAssets a;
    a.gameState = engine::DataAsset::Create<GameStateValue>("GameState");
    a.variables = engine::DataAsset::Create<Variables>("Variables");
    a.variables->lorry.fab = LorryFab();
    if (options.stackRule) a.variables->lorry.stackRule = *options.stackRule;
    a.testVariables = engine::DataAsset::Create<TestVariables>("TestVariables");
    a.levelGenerator = engine::DataAsset::Create<LevelGenerator>("LevelGenerator");
    // One set for all levels, captured by value in the lambdas below because they outlive this
    // function.
    const LevelAssets shared{a.gameState, InputHandlerFab(), a.variables->lorry.fab, PlayerCoins()};
    for (const LevelData& level : LoadLevelFolder(options.levelsDir.value_or(ShippedLevelsFolder()))) {
        a.levelGenerator->levels.push_back(LevelFab(level, shared));
    }
    // The shipped game has a level for every number; a designer's own folder plays only its own files.
    if (!options.levelsDir) {
        a.levelGenerator->makeLevel = [shared](int number) { return LevelFab(MakeLevel(number), shared); };
    }
    // The daily level is generated in every game, also one with a designer's folder.
    a.levelGenerator->makeDaily = [shared](int number, int day) { return LevelFab(MakeDailyLevel(number, day), shared); };
    a.levelOverride = options.level;
    a.loadCode = options.loadCode;
    a.today = options.day.value_or(CalendarDay::TodayUtc());
    return a;
}

std::unique_ptr<GameAssets>& Slot() {
    static engine::ProcessWide<std::unique_ptr<GameAssets>> slot;
    return *slot;
}

}  // namespace

std::filesystem::path ShippedLevelsFolder() { return DataDir() / "levels"; }

GameAssets& Assets() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameAssets>(Make(GameOptions{}));
    return *slot;
}

// The new assets are complete before the slot lets go of the old ones. Whoever still holds a
// shared pointer to an old asset keeps that object and does not see the new one.
void ConfigureAssets(const GameOptions& options) { Slot() = std::make_unique<GameAssets>(Make(options)); }

}  // namespace content

/*
 * Each frame ties one judge to the level in play, replacing it for another level and restarting it
 * on a fresh snapshot when the serial or coin total changes. Its findings are held back until Run
 * reports the search over. Callers pair them with Current, which compares the level, serial and
 * coins with those last searched.
 */
#include "game/LevelAdvisor.h"

#include "game/LevelMode.h"
#include "game/Main.h"
#include "game/SaveGameManager.h"
#include "game/Variables.h"

namespace {

// NextStep returns a reference, so its empty answer must outlive the call.
const std::string kNoStep;

}  // namespace

std::optional<bool> LevelAdvisor::Winnable() const {
    if (!judge || !answered) return std::nullopt;
    return judge->Winnable();
}

const std::string& LevelAdvisor::NextStep() const {
    return judge && answered && judge->Winnable() == true ? judge->NextStep() : kNoStep;
}

// The coins as the search counts them: a lorry's pay counts from the landing that fills it.
int LevelAdvisor::CoinsOf(const Level& level) {
    engine::Ref<SaveGameManager> save;
    // When 5 coming coins are paid into a balance of 20, the total stays 25, so the payout itself
    // restarts nothing.
    return (SaveGameManager::TryGetInstance(save) ? save->Coins() : 0) + level.CoinsToCome();
}

bool LevelAdvisor::Current(const Level& level) const {
    return started && judged.Get() == &level && level.PositionSerial() == serial && CoinsOf(level) == coins;
}

void LevelAdvisor::OnFrame() {
    const auto* mode = GetComponent<LevelMode>();
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    if (level.Get() != judged.Get()) {
        judged = level;
        judge.reset();
        started = answered = false;
        engine::Ref<Main> main;
        if (level && level->makeJudge && Main::TryGetInstance(main) && main->Variables()) {
            judge = level->makeJudge(main->Variables()->lorry.stackRule);
        }
    }
    if (!judge || !level->BricksStarted()) return;
    const int balance = CoinsOf(*level);
    // Spending can change the balance without moving the serial, so both are compared.
    if (!started || level->PositionSerial() != serial || balance != coins) {
        serial = level->PositionSerial();
        coins = balance;
        level->Snapshot(position);
        judge->Start(position);
        started = true;
        answered = false;
    }
    if (!answered) answered = judge->Run(kStepsPerFrame);
}

#include "game/LevelAids.h"

#include <cstdlib>

#include "base/Ui/UiManager.h"
#include "game/LevelAdvisor.h"
#include "game/LevelMode.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameOverPanel.h"
#include "game/Ui/IngamePanel.h"

namespace {

bool CanPay(int price) {
    engine::Ref<SaveGameManager> save;
    return SaveGameManager::TryGetInstance(save) && save->Coins() >= price;
}

}  // namespace

LevelMode* LevelAids::Mode() const { return const_cast<LevelAids*>(this)->GetComponent<LevelMode>(); }

bool LevelAids::CanUndo() const {
    const LevelMode* mode = Mode();
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    return level && level->CanUndo() && CanPay(kUndoPrice);
}

bool LevelAids::Undo() {
    LevelMode* mode = Mode();
    if (!CanUndo() || !mode->CurrentLevel()->TryUndo()) return false;
    SaveGameManager::Instance()->SpendCoins(kUndoPrice);
    mode->AidUsed();
    engine::Ref<Torvin::Base::UiManager> ui;
    engine::Ref<GameOverPanel> over;
    if (!mode->CurrentLevel()->IsLost() && Torvin::Base::UiManager::TryGetInstance(ui) &&
        ui->TryGetCurrentPanel<GameOverPanel>(over)) {
        ui->ShowPanel<IngamePanel>();
    }
    return true;
}

bool LevelAids::CanHint() const {
    const LevelMode* mode = Mode();
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    return level && !level->IsLost() && !level->IsCleared() && asking == Asking::No && shown == HintKind::None &&
           CanPay(kHintPrice);
}

void LevelAids::Hint() {
    if (!CanHint()) return;
    hintLevel = Mode()->CurrentLevel();
    hintSerial = hintLevel->PositionSerial();
    asking = Asking::Free;
    // Answered already for the position as it stands: the hint shows at once.
    Resolve();
}

void LevelAids::ClearHint() {
    shown = HintKind::None;
    shownBrick.clear();
    shownBuy = -1;
    asking = Asking::No;
}

void LevelAids::OnFrame() {
    LevelMode* mode = Mode();
    const engine::Ref<Level> level = mode ? mode->CurrentLevel() : engine::Ref<Level>();
    // A hint is about the position it was asked in: it goes when the position moves on or the level is rebuilt.
    if ((shown != HintKind::None || asking != Asking::No) &&
        (!level || level.Get() != hintLevel.Get() || level->PositionSerial() != hintSerial)) {
        ClearHint();
    }
    Resolve();
}

void LevelAids::Resolve() {
    if (asking == Asking::No) return;
    LevelMode* mode = Mode();
    engine::Ref<LevelAdvisor> advisor;
    if (!mode || !hintLevel || !LevelAdvisor::TryGetInstance(advisor) || !advisor->Answered() ||
        !advisor->Current(*hintLevel)) {
        return;
    }
    const std::optional<bool> winnable = advisor->Winnable();
    if (asking == Asking::Free) {
        if (winnable == false) {
            // Nothing to sell: the pile is lost.
            shown = HintKind::Lost;
            asking = Asking::No;
            return;
        }
        if (winnable != true || advisor->NextStep().empty()) {
            asking = Asking::No;  // out of budget, or nothing left to tap: no hint, no charge
            return;
        }
        SaveGameManager::Instance()->SpendCoins(kHintPrice);
        mode->AidUsed();
        asking = Asking::Paid;
        // A line that buys nothing wins whatever the coins: it stands after the price is paid. One that buys
        // is worked out again with the coins then left.
        if (advisor->LineBuys()) return;
        Show(advisor->NextStep());
        return;
    }
    if (winnable == true && !advisor->NextStep().empty()) return Show(advisor->NextStep());
    // The price itself cost the win (a lane it would have bought): the coins go back.
    SaveGameManager::Instance()->AddCoins(kHintPrice);
    shown = winnable == false ? HintKind::Lost : HintKind::None;
    asking = Asking::No;
}

void LevelAids::Show(const std::string& next) {
    if (next.starts_with("buy-")) {
        shown = HintKind::Buy;
        shownBuy = std::atoi(next.c_str() + 4);
    } else {
        shown = HintKind::Brick;
        shownBrick = next;
    }
    asking = Asking::No;
}

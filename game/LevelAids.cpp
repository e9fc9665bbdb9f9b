#include "game/LevelAids.h"

#include "base/Ui/UiManager.h"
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

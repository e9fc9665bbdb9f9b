#include "game/SaveGameManager.h"

#include <cstdint>
#include <string>

#include "base/Analytics/TorvinAnalyticsDummy.h"
#include "base/Events/CentralBus.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/Events.h"

namespace {

std::unique_ptr<engine::SaveFile>& FileSlot() {
    static auto* slot = [] {
        auto* s = new std::unique_ptr<engine::SaveFile>;
        engine::ProcessState::OnReset([s] { s->reset(); });
        return s;
    }();
    return *slot;
}

// The balance wraps at the ends of the int range rather than overflowing.
int Wrapped(std::int64_t value) { return static_cast<int>(static_cast<std::int32_t>(value)); }

}  // namespace

engine::SaveFile* SaveGameManager::File() { return FileSlot().get(); }

void SaveGameManager::OnAwake() {
    Singleton<SaveGameManager>::OnAwake();
    FileSlot() = std::make_unique<engine::SaveFile>(std::string(FileName));
    saveData = Load<SaveData100>(saveData100Tag, SaveData100{});
    KeepDamagedFile();
    analytics = std::make_unique<Torvin::Base::TorvinAnalyticsDummy>();
    Balance().SetValue(saveData.coins);
}

Torvin::Base::IntValue& SaveGameManager::Balance() const {
    if (!playerCoins) throw engine::NullReferenceException("SaveGameManager.playerCoins is not assigned");
    return *playerCoins;
}

void SaveGameManager::KeepDamagedFile() {
    engine::SaveFile& file = *File();
    const bool unreadable = file.status() == engine::SaveFileStatus::Unreadable;
    if (!file.isDamaged() && !unreadable) return;
    const std::string problem = file.problem();
    std::string text = "The save file " + file.path().string() + (unreadable ? " cannot be read" : " is damaged") +
                       " (" + problem + "); the game starts from a new save";
    if (const auto kept = file.MoveDamagedAside()) {
        text += "; the old file is kept as " + kept->string();
    } else if (file.problem().size() > problem.size()) {
        // MoveDamagedAside adds its reason after the load problem, separated by "; ".
        std::string why = file.problem().substr(problem.size());
        if (why.starts_with("; ")) why.erase(0, 2);
        text += "; the old file could not be kept (" + why + ")";
    }
    engine::Log::Error(text);
    saveData = SaveData100{};
}

void SaveGameManager::AddCoins(int amount) { Balance().SetValue(Wrapped(std::int64_t{Coins()} + amount)); }

void SaveGameManager::SpendCoins(int amount) {
    Balance().SetValue(Wrapped(std::int64_t{Coins()} - amount));
    Torvin::Events::CentralBus::Raise(Torvin::Events::CoinsChanged(Wrapped(-std::int64_t{amount}), Coins()));
}

void SaveGameManager::OnLevelStarted() { analytics->OnLevelStarted(saveData.level); }

void SaveGameManager::OnLevelDone() {
    analytics->OnLevelCompleted(saveData.level);
    ++saveData.level;
}

void SaveGameManager::OnLevelFailed() { analytics->OnLevelFailed(saveData.level); }

void SaveGameManager::OnPause(bool paused) {
    if (paused) SaveAndSync();
}

void SaveGameManager::OnQuit() { SaveAndSync(); }

void SaveGameManager::SaveAndSync() {
    saveData.coins = Coins();
    Save<SaveData100>(saveData100Tag, saveData);
    engine::SaveFile& file = *File();
    if (!file.Write()) {
        engine::Log::Error("Could not write the save file " + file.path().string() + " (" + file.writeError() +
                           "); the file on storage is unchanged");
    }
}

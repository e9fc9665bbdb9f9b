/*
 * Keeps one open save file for the process and moves the player's progress between it, a record in
 * memory and the shared coin value. Waking opens the file, loads the record, sets an unusable file
 * aside and only then copies the coins into the shared value, which is the live balance from there
 * on. The record's own coin number goes stale until the balance is copied back, so saving and
 * making a save code both do that first. A save code is tried on a copy of the contents before it
 * replaces the file's keys, the record and the balance.
 */
#include "game/SaveGameManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <limits>
#include <string>

#include "base/Analytics/TorvinAnalyticsDummy.h"
#include "base/Events/CentralBus.h"
#include "engine/core/InputText.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Runtime.h"
#include "game/Events.h"
#include "game/LevelMode.h"
#include "game/PlayerProgress.h"
#include "game/SaveCode.h"
#include "game/Ui/GameSettings.h"

namespace {

// Empty until OnAwake fills it, which is why File() can give null and its callers here test for
// that where they may run earlier.
std::unique_ptr<engine::SaveFile>& FileSlot() {
    static engine::ProcessWide<std::unique_ptr<engine::SaveFile>> slot;
    return *slot;
}

// The balance stops at the ends of the int range rather than overflowing or wrapping round to a debt.
int Saturated(std::int64_t value) {
    // Takes a 64-bit sum so the true result exists before it is cut: 2,147,483,600 + 100 arrives
    // as 2,147,483,700 and leaves as 2,147,483,647.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::vector<std::string>& WriteFailureList() {
    static engine::ProcessWide<std::vector<std::string>> list([](std::vector<std::string>& l) { l.clear(); });
    return *list;
}

std::string& DamagedNoticeSlot() {
    static engine::ProcessWide<std::string> notice;
    return *notice;
}

}  // namespace

const std::string& SaveGameManager::DamagedSaveNotice() { return DamagedNoticeSlot(); }

bool SaveGameManager::Saving() { return File() && File()->canWrite() && !engine::SaveFile::storageRefused(); }

std::string SaveGameManager::WhyNotSaving() {
    const engine::SaveFile* file = File();
    if (!file) return "There is no save file; the game plays without saving";
    // Tested before the plain canWrite() below: a refused write leaves canWrite() true, and that
    // line would give an empty reason while Saving() is false.
    if (file->canWrite() && engine::SaveFile::storageRefused()) {
        return "The storage under the save file refused the last write; it keeps the previous save, and the next "
               "write tries again";
    }
    if (file->canWrite()) return {};
    // The most telling reason comes first: a holder with a name, then a lock held by an unnamed
    // process, then a lock that cannot be taken at all.
    if (file->lockHeldElsewhere() && !engine::SaveFile::heldElsewhere().empty()) {
        return engine::SaveFile::heldElsewhere() + " holds the save; this one plays without saving";
    }
    if (file->lockHeldElsewhere()) {
        return "Another process is playing on the save file " + file->path().string() + " (" +
               file->lockPath().string() + " is locked); this one plays without saving";
    }
    if (file->lockedOut()) {
        return "The save file " + file->path().string() + " cannot be locked (" + file->lockProblem() +
               "); this one plays without saving";
    }
    return "The save path " + file->problem() + "; the game plays without saving";
}

engine::SaveFile* SaveGameManager::File() { return FileSlot().get(); }

void SaveGameManager::OnAwake() {
    Singleton<SaveGameManager>::OnAwake();
    FileSlot() = std::make_unique<engine::SaveFile>(std::string(FileName));
    saveData = Load<SaveData100>(saveData100Tag, SaveData100{});
    // Has to follow the load, since a record that from_json rejects marks the file damaged only
    // then, and to precede the balance, since it may reset the record whose coins are copied
    // there.
    KeepDamagedFile();
    if (!Saving()) {
        // A second window on the same save is ordinary; a path or lock the game cannot use is the player's to mend.
        if (File()->lockHeldElsewhere()) engine::Log::Warning(WhyNotSaving());
        else engine::Log::Error(WhyNotSaving());
    }
    analytics = std::make_unique<Torvin::Base::TorvinAnalyticsDummy>();
    Balance().SetValue(saveData.coins);
}

// Throws when the editor field was left empty, so every read or change of the coins fails with a
// named cause instead of a null dereference.
Torvin::Base::IntValue& SaveGameManager::Balance() const {
    if (!playerCoins) throw engine::NullReferenceException("SaveGameManager.playerCoins is not assigned");
    return *playerCoins;
}

void SaveGameManager::KeepDamagedFile() {
    engine::SaveFile& file = *File();
    const bool unreadable = file.status() == engine::SaveFileStatus::Unreadable;
    if (!file.isDamaged() && !unreadable) return;
    // A copy, because MoveDamagedAside extends the file's own text. With "bad level" before and
    // "bad level; disk full" after, cutting off the old length and the separator leaves "disk
    // full".
    const std::string problem = file.problem();
    std::string text = "The save file " + file.path().string() + (unreadable ? " cannot be read" : " is damaged") +
                       " (" + problem + "); the game starts from a new save";
    const auto kept = file.MoveDamagedAside();
    if (kept) {
        text += "; the old file is kept as " + kept->string();
    } else if (file.problem().size() > problem.size()) {
        // MoveDamagedAside adds its reason after the load problem, separated by "; ".
        std::string why = file.problem().substr(problem.size());
        if (why.starts_with("; ")) why.erase(0, 2);
        text += "; the old file could not be kept (" + why + ")";
    }
    engine::Log::Error(text);
    // The player hears it too, in words of theirs: on the first screen (IngamePanel) and on standard error.
    std::string& notice = DamagedNoticeSlot();
    notice = "Your saved game could not be read";
    // Shown on screen: a name that is not UTF-8 shows U+FFFD for its bad bytes.
    if (kept) notice += " and was kept as " + engine::ShowableText(kept->filename().string());
    notice += "; a new game was started.";
    std::fprintf(stderr, "brickhaul: %s\n", notice.c_str());
    // Level 1 and no coins, whatever the load returned, so the progress matches the notice of a
    // new game.
    saveData = SaveData100{};
}

void SaveGameManager::SetLevel(int level) { saveData.level = std::min(level, SaveData100::MaxLevel); }

// The sum is widened before adding; in plain int it would overflow before Saturated could see it.
void SaveGameManager::AddCoins(int amount) { Balance().SetValue(Saturated(std::int64_t{Coins()} + amount)); }

void SaveGameManager::SpendCoins(int amount) {
    Balance().SetValue(Saturated(std::int64_t{Coins()} - amount));
    // Raised after the balance is set, so listeners get the new one: spending 30 out of 20 raises
    // -30 and -10. The negation is done in 64 bits because the lowest int has no positive
    // counterpart.
    Torvin::Events::CentralBus::Raise(Torvin::Events::CoinsChanged(Saturated(-std::int64_t{amount}), Coins()));
}

void SaveGameManager::OnLevelStarted() { analytics->OnLevelStarted(saveData.level); }

void SaveGameManager::OnLevelDone() {
    // Reported before the number moves on, so the finished level is named and not the next.
    analytics->OnLevelCompleted(saveData.level);
    if (saveData.level < SaveData100::MaxLevel) ++saveData.level;
}

void SaveGameManager::OnLevelFailed() { analytics->OnLevelFailed(saveData.level); }

void SaveGameManager::OnPause(bool paused) {
    if (paused) SaveAndSync();
}

void SaveGameManager::OnQuit() { SaveAndSync(); }

void SaveGameManager::SaveAndSync() {
    if (!File()) return;
    saveData.coins = Coins();
    // Changes only the contents in memory; Write() below takes them to storage. It runs even when
    // the file cannot be written, which keeps the contents current for this process.
    Save<SaveData100>(saveData100Tag, saveData);
    engine::SaveFile& file = *File();
    // Said once at the start: what is at the path is left as it is.
    if (!file.canWrite()) return;
    // A failed write is listed and logged but not thrown, so play goes on and the next save tries
    // again.
    if (!file.Write()) {
        const std::string text = "Could not write the save file " + file.path().string() + " (" + file.writeError() +
                                 "); the file on storage is unchanged";
        WriteFailureList().push_back(text);
        engine::Log::Error(text);
    }
}

std::string SaveGameManager::MakeSaveCode() const {
    nlohmann::json contents = File() ? File()->contents() : nlohmann::json::object();
    SaveData100 live = saveData;
    live.coins = Coins();
    // Works on copies, so making a code changes neither the file nor the record. The record is
    // wrapped with its type and a "value" member, the shape ApplySaveCode reads back.
    contents[std::string(saveData100Tag)] = {{"__type", SaveData100::SaveTypeName}, {"value", live}};
    return SaveCode::Encode(contents);
}

bool SaveGameManager::ApplySaveCode(std::string_view code, std::string& error) {
    engine::SaveFile& file = *File();
    // Decoding into a copy of the present contents lets keys the code lacks survive, and a bad
    // code leaves the file untouched.
    nlohmann::json contents = file.contents();
    if (!SaveCode::Decode(code, contents, error)) return false;
    SaveData100 record;
    try {
        // A missing key or a level or balance out of range throws here, before anything has been
        // replaced.
        record = contents.at(std::string(saveData100Tag)).at("value").get<SaveData100>();
    } catch (const std::exception& e) {
        error = std::string("save code: ") + e.what();
        return false;
    }
    for (const auto& [key, stored] : contents.items()) {
        if (!file.contents().contains(key) || file.contents().at(key) != stored) file.SaveStored(key, stored);
    }
    saveData = record;
    // Must come before SaveAndSync, which takes the coins from the live balance and would
    // otherwise write the old amount over the code's.
    Balance().SetValue(record.coins);
    SaveAndSync();
    return true;
}

bool SaveGameManager::LoadSaveCode(std::string_view code, std::string& error) {
    // The objects below read their state again, so the code's contents must already be in place; a
    // rejected code leaves them all alone.
    if (!ApplySaveCode(code, error)) return false;
    for (GameSettings* settings : engine::FindObjectsOfType<GameSettings>()) settings->ReadSave();
    for (PlayerProgress* progress : engine::FindObjectsOfType<PlayerProgress>()) progress->ReadSave();
    for (LevelMode* mode : engine::FindObjectsOfType<LevelMode>()) mode->BuildSavedLevel();
    return true;
}

const std::vector<std::string>& SaveGameManager::WriteFailures() { return WriteFailureList(); }

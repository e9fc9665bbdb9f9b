#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Analytics/TorvinAnalytics.h"
#include "base/Singleton.h"
#include "base/Values/IntValue.h"
#include "engine/save/SaveFile.h"
#include "game/SaveData100.h"

// The one owner of the player's progress: the level to play and the coin balance. Loads both from
// "savegame.json" on creation, keeps the balance in the shared `playerCoins` value, and writes the file back
// only when the application is paused or quits.
class SaveGameManager : public Torvin::Base::Singleton<SaveGameManager> {
    ENGINE_CLASS(SaveGameManager)

public:
    static constexpr std::string_view FileName = "savegame.json";
    static constexpr std::string_view saveData100Tag = "SaveData100";

    // Editor field: the live balance, shared with everything that shows or tests it.
    std::shared_ptr<Torvin::Base::IntValue> playerCoins;

    int Level() const { return saveData.level; }
    // Puts the loaded record on another level number (a designer's start option; at most the last level,
    // SaveData100::MaxLevel); written with the record.
    void SetLevel(int level);
    int Coins() const { return Balance().Value(); }
    // The loaded record: `level` is live, `coins` is only brought up to date when saving.
    const SaveData100& SaveData() const { return saveData; }

    // No bus event: the reward animation shows a gain. The balance stops at the ends of the int range.
    void AddCoins(int amount);
    // Raises CoinsChanged with the difference and the new balance. The balance may go below zero.
    void SpendCoins(int amount);

    // Bound to controls; the game's own code does not call them.
    void OnLevelStarted();
    // Moves on to the next level; at the last level (SaveData100::MaxLevel) the number stays.
    void OnLevelDone();
    void OnLevelFailed();

    // Writes the record now (besides pause and quit: when the player moves on from a won level). A process
    // that cannot write the save file (another one holds its lock, the lock cannot be taken, the path is no
    // regular file) writes nothing: it said so when it started.
    void SaveAndSync();
    // False while this process cannot write the save file (see SaveAndSync), or while the storage under it
    // refuses writes (a browser's storage full).
    static bool Saving();
    // Why this process cannot write the save file, for the player and the log; empty while it can.
    static std::string WhyNotSaving();

    // The save code of the progress as it is now: the level, the live balance, the settings.
    std::string MakeSaveCode() const;
    // Puts the progress a save code holds in place of this game's and writes it at once (keys the code does
    // not carry stay). False with the reason, and nothing changed, for a bad code.
    bool ApplySaveCode(std::string_view code, std::string& error);
    // ApplySaveCode in a running game: the settings are read again and the code's level is built.
    bool LoadSaveCode(std::string_view code, std::string& error);

    // Every failed write of this process, as logged: the headless runner reports them and fails.
    static const std::vector<std::string>& WriteFailures();

    // What the player is told when the save could not be read and a new game started, naming the copy kept
    // beside it ("Your saved game could not be read and was kept as savegame.json.damaged; a new game was
    // started."); empty while the save was fine.
    static const std::string& DamagedSaveNotice();

    // The open save file; none before the first manager is created.
    static engine::SaveFile* File();
    Torvin::Base::TorvinAnalytics& Analytics() const { return *analytics; }
    // Lets a test watch what is reported; the game always keeps the do-nothing service.
    void SetAnalytics(std::unique_ptr<Torvin::Base::TorvinAnalytics> service) { analytics = std::move(service); }

protected:
    void OnAwake() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    template <class T>
    T Load(std::string_view tag, const T& defaultValue) {
        return File()->Load<T>(tag, defaultValue);
    }
    template <class T>
    void Save(std::string_view tag, const T& value) {
        File()->Save<T>(tag, value);
    }
    // A file that could not be understood is kept beside the save under a ".damaged" name, so that the next
    // write cannot replace it.
    void KeepDamagedFile();
    Torvin::Base::IntValue& Balance() const;

    SaveData100 saveData;
    std::unique_ptr<Torvin::Base::TorvinAnalytics> analytics;
};

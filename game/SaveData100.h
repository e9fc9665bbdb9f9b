#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The player's progress as the save file keeps it.
struct SaveData100 {
    // Written to the save file's "__type": the record and the module that defines it.
    static constexpr std::string_view SaveTypeName = "SaveData100,Game";
    // The largest level number the game plays; a record past it is damaged, and progress stops there.
    static constexpr int MaxLevel = 1'000'000;

    int level = 1;  // the level to play next, 1-based
    int coins = 0;  // the balance at the last save

    bool operator==(const SaveData100&) const = default;
};

void to_json(nlohmann::json& j, const SaveData100& data);
// A missing member keeps its default. A member that is not an integer, a balance out of the int range or a
// level below 1 or past MaxLevel throws: the record is damaged, and silently cutting a number down would hand
// the player a different balance. The message quotes at most an excerpt of the bad value.
void from_json(const nlohmann::json& j, SaveData100& data);

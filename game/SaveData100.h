#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The player's progress as the save file keeps it.
struct SaveData100 {
    // Written to the save file's "__type": the record and the module that defines it.
    static constexpr std::string_view SaveTypeName = "SaveData100,Game";

    int level = 1;  // the level to play next, 1-based
    int coins = 0;  // the balance at the last save

    bool operator==(const SaveData100&) const = default;
};

void to_json(nlohmann::json& j, const SaveData100& data);
// A missing member keeps its default. A member that is not an integer, or is out of the int range, throws:
// the record is damaged, and silently cutting a number down would hand the player a different balance.
void from_json(const nlohmann::json& j, SaveData100& data);

#include "game/SaveData100.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/InputText.h"

namespace {

std::string Quoted(const nlohmann::json& value) { return engine::Excerpt(value.dump()); }

// `member` as an int from `lo` to `hi`; a number past the int range reads as out of it, one past `hi` (a level)
// as past the last level, one under `lo` (a level) as before the first.
void ReadInt(const nlohmann::json& j, const char* member, int& out, int lo, int hi) {
    const auto it = j.find(member);
    if (it == j.end()) return;
    const std::string name = std::string("\"") + member + "\"";
    if (!it->is_number_integer()) {
        throw std::invalid_argument(name + " is " + Quoted(*it) + ", not an integer");
    }
    constexpr auto intLo = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    constexpr auto intHi = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    const bool outOfInt = it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(intHi)
                                                   : (it->get<std::int64_t>() < intLo || it->get<std::int64_t>() > intHi);
    if (outOfInt) throw std::out_of_range(name + " is " + Quoted(*it) + ", out of the int range");
    const int value = static_cast<int>(it->get<std::int64_t>());
    if (value < lo) throw std::out_of_range(name + " is " + Quoted(*it) + ", before the first one, " + std::to_string(lo));
    if (value > hi) throw std::out_of_range(name + " is " + Quoted(*it) + ", past the last one, " + std::to_string(hi));
    out = value;
}

}  // namespace

void to_json(nlohmann::json& j, const SaveData100& data) {
    j = nlohmann::json{{"level", data.level}, {"coins", data.coins}};
}

void from_json(const nlohmann::json& j, SaveData100& data) {
    if (!j.is_object()) throw std::invalid_argument("the stored record is " + Quoted(j) + ", not an object");
    SaveData100 read;
    ReadInt(j, "level", read.level, 1, SaveData100::MaxLevel);
    ReadInt(j, "coins", read.coins, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    data = read;
}

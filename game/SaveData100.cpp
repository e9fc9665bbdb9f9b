#include "game/SaveData100.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace {

void ReadInt(const nlohmann::json& j, const char* member, int& out) {
    const auto it = j.find(member);
    if (it == j.end()) return;
    const std::string name = std::string("\"") + member + "\"";
    if (!it->is_number_integer()) {
        throw std::invalid_argument(name + " is " + it->dump() + ", not an integer");
    }
    constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<int>::min());
    constexpr auto hi = static_cast<std::int64_t>(std::numeric_limits<int>::max());
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                                 : (it->get<std::int64_t>() < lo || it->get<std::int64_t>() > hi)) {
        throw std::out_of_range(name + " is " + it->dump() + ", out of the int range");
    }
    out = static_cast<int>(it->get<std::int64_t>());
}

}  // namespace

void to_json(nlohmann::json& j, const SaveData100& data) {
    j = nlohmann::json{{"level", data.level}, {"coins", data.coins}};
}

void from_json(const nlohmann::json& j, SaveData100& data) {
    if (!j.is_object()) throw std::invalid_argument("the stored record is " + j.dump() + ", not an object");
    SaveData100 read;
    ReadInt(j, "level", read.level);
    ReadInt(j, "coins", read.coins);
    data = read;
}

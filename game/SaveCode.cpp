#include "game/SaveCode.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/InputText.h"
#include "game/CalendarDay.h"
#include "game/PlayerProgress.h"
#include "game/SaveData100.h"
#include "game/SaveGameManager.h"
#include "game/Ui/GameSettings.h"

namespace {

using nlohmann::json;

constexpr int kBase = static_cast<int>(SaveCode::Alphabet.size());
constexpr int kDigits = SaveCode::Length - 1;  // the last character is the check character
constexpr int kPayloadBytes = 12;              // version, fields and spare bits
constexpr int kBytes = kPayloadBytes + 2;      // and the checksum: 112 bits, which 23 base-30 digits hold
constexpr int kVersionBits = 4;

// How a member is kept in the save: a whole number, a boolean, one of two words ("low" / "high"), or a day
// as "YYYY-MM-DD" ("" for none; 0 in the code, else the day number + 1).
enum class Kind { Number, Flag, Word, Day };

// One member of one key of the save, stored as (value - lo) in `bits` bits.
struct Row {
    std::string_view key;
    std::string_view typeName;  // the key's "__type", for a save that does not have the key yet
    std::string_view member;
    int bits;
    Kind kind;
    long long lo, hi, fallback;
    std::string_view wordOff = {}, wordOn = {};  // Kind::Word
};

constexpr long long kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr long long kIntMax = std::numeric_limits<std::int32_t>::max();

// Layout 1. A later layout copies these rows and appends its own; rows are never taken out or reordered, or
// the codes players wrote down would read wrong.
const std::vector<Row>& LayoutRows(int version) {
    static const std::vector<Row> v1 = {
        {SaveGameManager::saveData100Tag, SaveData100::SaveTypeName, "level", 20, Kind::Number, 1, SaveData100::MaxLevel, 1},
        {SaveGameManager::saveData100Tag, SaveData100::SaveTypeName, "coins", 32, Kind::Number, kIntMin, kIntMax, 0},
        {GameSettings::SaveKey, PlayerSettings::SaveTypeName, "sound", 1, Kind::Flag, 0, 1, 1},
        {GameSettings::SaveKey, PlayerSettings::SaveTypeName, "haptics", 1, Kind::Flag, 0, 1, 1},
        {GameSettings::SaveKey, PlayerSettings::SaveTypeName, "symbols", 1, Kind::Flag, 0, 1, 1},
        {GameSettings::SaveKey, PlayerSettings::SaveTypeName, "quality", 1, Kind::Word, 0, 1, 1, "low", "high"},
        {GameSettings::SaveKey, PlayerSettings::SaveTypeName, "tips", 1, Kind::Flag, 0, 1, 1},
        // The daily streak: its last day (to the year 2149) and its length.
        {PlayerProgress::DailyKey, DailyStreak::SaveTypeName, "day", 16, Kind::Day, 0, 65535, 0},
        {PlayerProgress::DailyKey, DailyStreak::SaveTypeName, "streak", 14, Kind::Number, 0, 16383, 0},
    };
    static const std::vector<Row> none;
    return version == 1 ? v1 : none;
}

class Bits {
public:
    std::array<std::uint8_t, kBytes> bytes{};

    void Put(std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i, ++at_) {
            if ((value >> i) & 1u) bytes[at_ / 8] |= static_cast<std::uint8_t>(0x80u >> (at_ % 8));
        }
    }
    std::uint64_t Take(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i, ++at_) value = (value << 1) | ((bytes[at_ / 8] >> (7 - at_ % 8)) & 1u);
        return value;
    }
    int at() const { return at_; }

private:
    int at_ = 0;
};

// Mixed into the payload so that codes of similar saves share no visible prefix (every code would otherwise
// begin with the version and the level's high bits). A fixed pad: changing it would void every code.
void Whiten(std::array<std::uint8_t, kBytes>& bytes) {
    static constexpr std::array<std::uint8_t, kPayloadBytes> pad = {0x9E, 0x37, 0x79, 0xB9, 0x7F, 0x4A,
                                                                    0x7C, 0x15, 0xF3, 0x9C, 0xC0, 0x60};
    for (int i = 0; i < kPayloadBytes; ++i) bytes[static_cast<std::size_t>(i)] ^= pad[static_cast<std::size_t>(i)];
}

std::uint16_t Crc16(const std::uint8_t* data, int n) {
    std::uint16_t crc = 0xFFFF;
    for (int i = 0; i < n; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ (data[i] << 8));
        for (int b = 0; b < 8; ++b) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return crc;
}

// Luhn's scheme over the alphabet's size: the check character of `digits`, or, over a whole code, 0 when it
// matches.
int LuhnSum(const std::vector<int>& digits, bool withCheck) {
    int factor = withCheck ? 1 : 2;
    int sum = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int addend = factor * *it;
        factor = factor == 2 ? 1 : 2;
        sum += addend / kBase + addend % kBase;
    }
    return sum % kBase;
}

int CheckDigit(const std::vector<int>& digits) { return (kBase - LuhnSum(digits, false)) % kBase; }

// The member as the save holds it, or the row's default.
long long StoredMember(const json& contents, const Row& row) {
    const auto key = contents.find(std::string(row.key));
    if (key == contents.end() || !key->is_object()) return row.fallback;
    const auto value = key->find("value");
    if (value == key->end() || !value->is_object()) return row.fallback;
    const auto member = value->find(std::string(row.member));
    if (member == value->end()) return row.fallback;
    if (row.kind == Kind::Word) {
        if (!member->is_string()) return row.fallback;
        const std::string word = member->get<std::string>();
        return word == row.wordOn ? 1 : word == row.wordOff ? 0 : row.fallback;
    }
    if (row.kind == Kind::Day) {
        const auto day = member->is_string() ? CalendarDay::Parse(member->get<std::string>()) : std::nullopt;
        return day && *day >= 0 && *day < row.hi ? *day + 1 : row.fallback;
    }
    if (row.kind == Kind::Flag) return member->is_boolean() ? (member->get<bool>() ? 1 : 0) : row.fallback;
    if (!member->is_number_integer()) return row.fallback;
    const long long v = member->is_number_unsigned()
                            ? static_cast<long long>(std::min<std::uint64_t>(member->get<std::uint64_t>(), kIntMax))
                            : member->get<long long>();
    return v < row.lo ? row.lo : v > row.hi ? row.hi : v;
}

bool Fail(std::string& error, const std::string& text) {
    error = "save code: " + text;
    return false;
}

}  // namespace

std::string SaveCode::EncodeAs(const json& contents, int version) {
    Bits bits;
    bits.Put(static_cast<std::uint64_t>(version), kVersionBits);
    for (const Row& row : LayoutRows(version)) {
        bits.Put(static_cast<std::uint64_t>(StoredMember(contents, row) - row.lo), row.bits);
    }
    const std::uint16_t crc = Crc16(bits.bytes.data(), kPayloadBytes);
    Whiten(bits.bytes);
    bits.bytes[kPayloadBytes] = static_cast<std::uint8_t>(crc >> 8);
    bits.bytes[kPayloadBytes + 1] = static_cast<std::uint8_t>(crc & 0xFF);

    // The 112-bit number in base 30, most significant digit first.
    std::array<std::uint8_t, kBytes> n = bits.bytes;
    std::vector<int> digits(kDigits);
    for (int i = kDigits - 1; i >= 0; --i) {
        int rest = 0;
        for (std::uint8_t& byte : n) {
            const int current = rest * 256 + byte;
            byte = static_cast<std::uint8_t>(current / kBase);
            rest = current % kBase;
        }
        digits[static_cast<std::size_t>(i)] = rest;
    }
    digits.push_back(CheckDigit(digits));
    std::string code;
    for (int d : digits) code += Alphabet[static_cast<std::size_t>(d)];
    return code;
}

bool SaveCode::Decode(std::string_view code, json& contents, std::string& error) {
    std::vector<int> digits;
    int position = 0;
    for (const char raw : code) {
        if (raw == ' ' || raw == '-' || raw == '\t' || raw == '\n' || raw == '\r') continue;
        ++position;
        const char c = (raw >= 'a' && raw <= 'z') ? static_cast<char>(raw - 'a' + 'A') : raw;
        const auto at = Alphabet.find(c);
        if (at == std::string_view::npos) {
            return Fail(error, "'" + engine::Excerpt(std::string(1, raw)) + "' (character " +
                                   std::to_string(position) + ") is not one of the letters and digits of a code");
        }
        digits.push_back(static_cast<int>(at));
    }
    if (digits.empty()) return Fail(error, "none given");
    if (static_cast<int>(digits.size()) != Length) {
        return Fail(error, "it has " + std::to_string(digits.size()) + " characters, a code has " +
                               std::to_string(Length) +
                               (static_cast<int>(digits.size()) < Length ? " (is a part missing?)" : ""));
    }
    if (LuhnSum(digits, true) != 0) return Fail(error, "its check character does not match (a character is mistyped)");
    digits.pop_back();

    // Back to the number; one that needs more than 112 bits was never written by any version.
    std::array<std::uint8_t, kBytes + 1> n{};
    for (int d : digits) {
        int carry = d;
        for (auto it = n.rbegin(); it != n.rend(); ++it) {
            const int current = *it * kBase + carry;
            *it = static_cast<std::uint8_t>(current & 0xFF);
            carry = current >> 8;
        }
    }
    const char* changed = "it does not check out (it was changed or mistyped)";
    if (n[0] != 0) return Fail(error, changed);
    Bits bits;
    std::copy(n.begin() + 1, n.end(), bits.bytes.begin());
    Whiten(bits.bytes);
    const std::uint16_t crc = Crc16(bits.bytes.data(), kPayloadBytes);
    if (bits.bytes[kPayloadBytes] != (crc >> 8) || bits.bytes[kPayloadBytes + 1] != (crc & 0xFF)) {
        return Fail(error, changed);
    }

    const int version = static_cast<int>(bits.Take(kVersionBits));
    if (version > Version) {
        return Fail(error, "it was made by a newer version of Brickhaul (code version " + std::to_string(version) +
                               "; this one reads up to " + std::to_string(Version) + "): update the game to load it");
    }
    const std::vector<Row>& rows = LayoutRows(version);
    if (rows.empty()) return Fail(error, "it is not a save code of this game");

    json patched = contents.is_object() ? contents : json::object();
    for (const Row& row : rows) {
        const long long value = static_cast<long long>(bits.Take(row.bits)) + row.lo;
        if (value > row.hi) {
            return Fail(error, "it holds " + std::string(row.member) + " " + std::to_string(value) +
                                   ", past the last one, " + std::to_string(row.hi));
        }
        json& entry = patched[std::string(row.key)];
        if (!entry.is_object()) entry = json::object();
        if (!entry.contains("__type")) entry["__type"] = std::string(row.typeName);
        json& stored = entry["value"];
        if (!stored.is_object()) stored = json::object();
        if (row.kind == Kind::Word) stored[std::string(row.member)] = std::string(value != 0 ? row.wordOn : row.wordOff);
        else if (row.kind == Kind::Day) stored[std::string(row.member)] = value == 0 ? std::string() : CalendarDay::Text(static_cast<int>(value - 1));
        else if (row.kind == Kind::Flag) stored[std::string(row.member)] = value != 0;
        else stored[std::string(row.member)] = value;
    }
    while (bits.at() < kPayloadBytes * 8) {
        if (bits.Take(1) != 0) return Fail(error, changed);
    }
    contents = std::move(patched);
    return true;
}

std::string SaveCode::Grouped(std::string_view code) {
    std::string out;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (i > 0 && i % 4 == 0) out += ' ';
        out += code[i];
    }
    return out;
}

#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The player's progress as a short code to write down and type in on another device (or after the browser
// wiped its storage): 24 characters of an alphabet without look-alikes (no 0/O, 1/I/L, U/V), the last one a
// check character that catches any one mistyped character and most swapped neighbours.
//
// Inside, 112 bits: a 4-bit layout version, the fields of that version's layout, spare bits that must be
// zero, and a 16-bit checksum over all of it (a code changed in several places is refused too). A layout is a
// list of rows, each one member of one key of the save file (the record "SaveData100", the "Settings", the
// daily streak under "Daily"), with
// its bits and range; a later version appends rows (taking spare bits) for keys the save gains, and still
// reads every older code. A code of a newer version than this game knows is refused with that reason.
// A save holds more than 112 bits can say (the stars of every level under "Progress"): keys no row names are
// left as they are on the device that loads the code.
class SaveCode {
public:
    static constexpr std::string_view Alphabet = "23456789ABCDEFGHJKMNPQRSTVWXYZ";
    static constexpr int Length = 24;
    // The newest layout this game writes and reads.
    static constexpr int Version = 1;

    // The code of a save file's contents (its keys, each {"__type", "value"}); a member that is missing or
    // out of its row's range is written as the row's default or clamped into the range.
    static std::string Encode(const nlohmann::json& contents) { return EncodeAs(contents, Version); }
    // The code as layout `version` writes it: older and newer codes, for tests (a layout this game does not
    // know writes its version and no fields).
    static std::string EncodeAs(const nlohmann::json& contents, int version);
    // Puts the members the code holds into `contents`, keeping every other key and member; on a bad code
    // false with the reason in `error` and `contents` untouched. Spaces, dashes and lower case are accepted.
    static bool Decode(std::string_view code, nlohmann::json& contents, std::string& error);
    // The code in groups of four for the screen ("7KQ3 MN8P ...").
    static std::string Grouped(std::string_view code);
};

/*
 * Checks that a save packs into a short code a player can type, and unpacks to the same progress,
 * settings and daily streak. Each test builds the save's JSON, runs it through SaveCode::Encode
 * and decodes the code into a JSON value the caller supplies. Decoding merges into that value and
 * does not replace it, so what it held beforehand matters. The last two tests damage codes and
 * expect them to be refused.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "game/SaveCode.h"

namespace {

using nlohmann::json;

// Each record is wrapped with its type name. Null settings leave the Settings key out altogether,
// which is how the tests reach the defaults.
json Save(json record, json settings = nullptr) {
    json contents = {{"SaveData100", {{"__type", "SaveData100,Game"}, {"value", std::move(record)}}}};
    if (!settings.is_null()) contents["Settings"] = {{"__type", "PlayerSettings,Game"}, {"value", std::move(settings)}};
    return contents;
}

// Empty means the code was accepted, so this relies on Decode giving a reason with every refusal.
std::string Decoded(const std::string& code, json& into) {
    std::string error;
    return SaveCode::Decode(code, into, error) ? std::string() : error;
}

TEST(SaveCode, EverySaveComesBackFromItsCodeOf24CharactersOfTheAlphabet) {
    const json cases[] = {
        json::object(),  // a first start: the defaults
        Save({{"level", 1}, {"coins", 0}}),
        Save({{"level", 37}, {"coins", 125}},
             {{"sound", false}, {"haptics", true}, {"symbols", false}, {"quality", "low"}, {"tips", false}}),
        Save({{"level", 1'000'000}, {"coins", INT_MAX}}, {{"sound", true}, {"haptics", false}, {"symbols", true}}),
        Save({{"level", 2}, {"coins", INT_MIN}}),  // a balance may go below zero
    };
    for (const json& save : cases) {
        SCOPED_TRACE(save.dump());
        const std::string code = SaveCode::Encode(save);
        ASSERT_EQ(code.size(), 24u);
        EXPECT_EQ(code.find_first_not_of(SaveCode::Alphabet), std::string::npos) << code;
        // Decoding starts from an empty object, so whatever is found in it afterwards came from
        // the code.
        json loaded = json::object();
        ASSERT_EQ(Decoded(code, loaded), "");
        // The conditional yields a temporary here, which the const reference keeps alive. A save
        // without a record must come back as level 1 with 0 coins.
        const json& record = save.contains("SaveData100") ? save["SaveData100"]["value"] : json::object();
        EXPECT_EQ(loaded["SaveData100"]["value"]["level"], record.value("level", 1));
        EXPECT_EQ(loaded["SaveData100"]["value"]["coins"], record.value("coins", 0));
        EXPECT_EQ(loaded["SaveData100"]["__type"], "SaveData100,Game");
        const json settings = save.contains("Settings") ? save["Settings"]["value"] : json::object();
        for (const char* flag : {"sound", "haptics", "symbols", "tips"}) {
            // A flag the save does not name comes back as true: the fourth case has no tips
            // member, yet tips must be present and on.
            EXPECT_EQ(loaded["Settings"]["value"][flag], settings.value(flag, true)) << flag;
        }
        EXPECT_EQ(loaded["Settings"]["value"]["quality"], settings.value("quality", "high"));
        // As the player reads it off the screen and types it back: groups, lower case.
        std::string typed = SaveCode::Grouped(code);
        // The cast matters because tolower is undefined for negative values, which a plain char
        // can hold.
        for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        json again = json::object();
        EXPECT_EQ(Decoded(typed, again), "") << typed;
        EXPECT_EQ(again, loaded);
    }
}

TEST(SaveCode, TheDailyStreakTravelsWithItsDayAndNoStreakStaysNone) {
    struct Case {
        json daily;
        json expected;
    };
    // A day that does not exist is dropped on its own: February 30 comes back as an empty day, but
    // its streak of 3 is kept.
    const Case cases[] = {
        {{{"day", "2027-01-03"}, {"streak", 12}}, {{"day", "2027-01-03"}, {"streak", 12}}},
        {{{"day", "1970-01-01"}, {"streak", 1}}, {{"day", "1970-01-01"}, {"streak", 1}}},
        {nullptr, {{"day", ""}, {"streak", 0}}},                               // never played
        {{{"day", "2027-02-30"}, {"streak", 3}}, {{"day", ""}, {"streak", 3}}},  // no such day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daily.dump());
        json save = Save({{"level", 4}, {"coins", 9}});
        // Without a streak the key is left out of the save, yet decoding still writes a Daily
        // record, with an empty day and 0.
        if (!c.daily.is_null()) save["Daily"] = {{"__type", "DailyStreak,Game"}, {"value", c.daily}};
        json loaded = json::object();
        ASSERT_EQ(Decoded(SaveCode::Encode(save), loaded), "");
        EXPECT_EQ(loaded["Daily"]["value"], c.expected);
        EXPECT_EQ(loaded["Daily"]["__type"], "DailyStreak,Game");
    }
}

TEST(SaveCode, LoadingKeepsTheKeysAndMembersTheCodeDoesNotCarry) {
    const std::string code = SaveCode::Encode(Save({{"level", 9}, {"coins", 40}}));
    // The device has its own progress, which the code must overwrite, and two things the code has
    // no room for: an unknown member inside Settings and a whole Tips key.
    json device = Save({{"level", 3}, {"coins", 1}}, {{"sound", true}, {"future", 7}});
    device["Tips"] = {{"__type", "object"}, {"value", {{"seen", {"tap"}}}}};
    ASSERT_EQ(Decoded(code, device), "");
    EXPECT_EQ(device["SaveData100"]["value"], (json{{"level", 9}, {"coins", 40}}));
    EXPECT_EQ(device["Settings"]["value"]["future"], 7);
    EXPECT_EQ(device["Tips"]["value"]["seen"], json({"tap"}));
}

TEST(SaveCode, ABadCodeIsRefusedWithItsReasonAndChangesNothing) {
    const std::string good = SaveCode::Encode(Save({{"level", 12}, {"coins", 300}}));
    std::string swapped = good;
    // Swapping two different neighbours keeps the length and the alphabet valid, so only the check
    // character can tell. The search starts inside the code and moves on past equal pairs.
    std::size_t at = 5;
    while (good[at] == good[at + 1]) ++at;  // two equal neighbours would swap to the same code
    std::swap(swapped[at], swapped[at + 1]);
    struct Case {
        std::string code;
        const char* reason;
    };
    // Reasons are matched as fragments. Positions in them count from 1, so replacing index 3 is
    // reported as character 4. The EncodeAs cases are well formed apart from their version, so
    // they get past the length, alphabet and check tests.
    const Case cases[] = {
        {"", "none given"},
        {good.substr(0, 20), "it has 20 characters, a code has 24 (is a part missing?)"},
        {good + "A", "it has 25 characters"},
        {good.substr(0, 3) + "O" + good.substr(4), "'O' (character 4) is not one of the letters and digits"},
        {good.substr(0, 10) + "1" + good.substr(11), "'1' (character 11)"},
        {swapped, "its check character does not match"},
        {SaveCode::EncodeAs(json::object(), 7), "made by a newer version of Brickhaul (code version 7; this one reads up to 1)"},
        {SaveCode::EncodeAs(json::object(), 0), "not a save code of this game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        json contents = Save({{"level", 2}, {"coins", 5}});
        const json before = contents;
        const std::string error = Decoded(c.code, contents);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // rfind from position 0 can match only at the very start, so this tests the prefix.
        EXPECT_EQ(error.rfind("save code: ", 0), 0u) << error;
        // A refusal must leave no half-loaded save behind, so the whole value is compared.
        EXPECT_EQ(contents, before);
    }
}

TEST(SaveCode, EveryOneCharacterChangeAndMostChangesOfTwoAreRefused) {
    const std::string good = SaveCode::Encode(Save({{"level", 512}, {"coins", 77}}));
    int accepted = 0, tried = 0;
    // Each position takes every other character of the alphabet in turn. The second change falls 7
    // places on, wrapped at 24 (20 goes to 3), so it never lands on the first, and an X there
    // becomes Y so that it always differs.
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (const char other : SaveCode::Alphabet) {
            if (other == good[i]) continue;
            std::string changed = good;
            changed[i] = other;
            json contents = json::object();
            EXPECT_NE(Decoded(changed, contents), "") << "one character changed: " << changed;
            // And a second one elsewhere: what a tampering player or two slips of the pen give.
            changed[(i + 7) % good.size()] = good[(i + 7) % good.size()] == 'X' ? 'Y' : 'X';
            ++tried;
            if (Decoded(changed, contents).empty()) ++accepted;
        }
    }
    // One check character cannot catch every double change, so about one in a thousand may pass.
    // The division is whole: below 1000 tries the limit is 1 and none may pass, while 2300 tries
    // would allow 2.
    EXPECT_LT(accepted, tried / 1000 + 1) << accepted << " of " << tried << " two-character changes were accepted";
}

}  // namespace

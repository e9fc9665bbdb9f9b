/*
 * Holds level.schema.json against real level files, so that the schema neither refuses what the
 * game ships or exports nor lets common mistakes through. Validator walks a value and the schema
 * together, calling itself for nested parts and gathering faults as a path followed by a problem.
 * One test expects no faults from the shipped files and a generated level; the other feeds in
 * levels with a single mistake and expects exactly that fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/assets/GameAssets.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelMaker.h"

namespace {

using nlohmann::json;

// A missing file reads as empty text, which json::parse refuses with an exception, so it can't
// pass for an empty document.
json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// The part of JSON Schema that the level schema uses, and no more: a keyword it does not know is a fault of
// the schema, so nothing is skipped unseen.
class Validator {
public:
    explicit Validator(json schema) : root_(std::move(schema)) {}

    // Starts from an empty list, so one Validator can check many values in turn.
    std::vector<std::string> Check(const json& value) {
        faults_.clear();
        Check(value, root_, "");
        return faults_;
    }

private:
    // The path in `at` is empty for the root, which is why a fault there starts with a space, as
    // in " lacks lanes". Keywords that concern one type skip values of another, so a wrong type is
    // reported by "type" alone and not once per keyword.
    void Check(const json& value, const json& schema, const std::string& at) {
        static const std::set<std::string> annotations = {"$schema", "$id", "title", "description", "$defs"};
        for (auto it = schema.begin(); it != schema.end(); ++it) {
            const std::string& k = it.key();
            const json& s = it.value();
            // Definitions under $defs are not applied here; they take effect only where a $ref
            // leads to them.
            if (annotations.count(k)) continue;
            if (k == "$ref") {
                // Drops the leading "#" to leave a JSON pointer into the root schema, so only
                // references within the same document resolve.
                const std::string ref = s.get<std::string>();
                Check(value, root_.at(json::json_pointer(ref.substr(1))), at);
            } else if (k == "type") {
                const std::string t = s.get<std::string>();
                // "number" accepts integers too, but "integer" goes by how the value was parsed: 2
                // passes and 2.5 does not. A type name not listed here fails whatever the value
                // is.
                const bool ok = (t == "object" && value.is_object()) || (t == "array" && value.is_array()) ||
                                (t == "string" && value.is_string()) || (t == "number" && value.is_number()) ||
                                (t == "integer" && value.is_number_integer());
                if (!ok) Fault(at, "is not of type " + t);
            } else if (k == "properties") {
                if (!value.is_object()) continue;
                for (auto p = s.begin(); p != s.end(); ++p) {
                    if (value.contains(p.key())) Check(value[p.key()], p.value(), at + "/" + p.key());
                }
            } else if (k == "additionalProperties") {
                if (!value.is_object() || s.get<bool>()) continue;
                for (auto p = value.begin(); p != value.end(); ++p) {
                    // Needs a "properties" keyword beside "additionalProperties", because looking
                    // up a key in a const object does not create it.
                    if (!schema["properties"].contains(p.key())) Fault(at + "/" + p.key(), "is not allowed");
                }
            } else if (k == "required") {
                if (!value.is_object()) continue;
                for (const auto& name : s) {
                    if (!value.contains(name.get<std::string>())) Fault(at, "lacks " + name.get<std::string>());
                }
            } else if (k == "items") {
                if (!value.is_array()) continue;
                for (std::size_t i = 0; i < value.size(); ++i) Check(value[i], s, at + "/" + std::to_string(i));
            } else if (k == "minItems" || k == "maxItems") {
                if (!value.is_array()) continue;
                const bool ok = k == "minItems" ? value.size() >= s.get<std::size_t>() : value.size() <= s.get<std::size_t>();
                if (!ok) Fault(at, "breaks " + k);
            } else if (k == "minimum" || k == "maximum" || k == "exclusiveMinimum") {
                if (!value.is_number()) continue;
                const double v = value.get<double>(), limit = s.get<double>();
                // With a limit of 0, minimum accepts 0 and exclusiveMinimum refuses it.
                const bool ok = k == "minimum" ? v >= limit : k == "maximum" ? v <= limit : v > limit;
                if (!ok) Fault(at, "breaks " + k);
            } else if (k == "maxLength") {
                if (value.is_string() && value.get<std::string>().size() > s.get<std::size_t>()) Fault(at, "is too long");
            } else if (k == "enum") {
                if (std::find(s.begin(), s.end(), value) == s.end()) Fault(at, "is not one of the names");
            } else if (k == "pattern") {
                // Searches anywhere in the string, so a pattern meant for the whole text must
                // carry its own ^ and $.
                if (value.is_string() && !std::regex_search(value.get<std::string>(), std::regex(s.get<std::string>()))) {
                    Fault(at, "does not match " + s.get<std::string>());
                }
            } else if (k == "anyOf") {
                // The options write to the same faults_ list, so the faults found so far are set
                // aside, the list is emptied before each option, and an option matches if it stays
                // empty. Restoring the list afterwards drops the options' own faults: the colour
                // "mauve" yields one fault, not one per option.
                const auto outer = faults_;
                bool any = false;
                for (const auto& option : s) {
                    faults_.clear();
                    Check(value, option, at);
                    any = any || faults_.empty();
                }
                faults_ = outer;
                if (!any) Fault(at, "matches none of anyOf");
            } else {
                // Fails the running test directly instead of adding a fault, as the schema is to
                // blame and not the level.
                ADD_FAILURE() << "the schema uses \"" << k << "\", which this validator does not know";
            }
        }
    }
    void Fault(const std::string& at, const std::string& what) { faults_.push_back(at + " " + what); }

    json root_;
    std::vector<std::string> faults_;
};

Validator Schema() { return Validator(ReadJson(content::ShippedLevelsFolder() / "level.schema.json")); }

}  // namespace

TEST(LevelSchema, EveryShippedLevelAndAnExportedOneFollowIt) {
    Validator schema = Schema();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content::ShippedLevelsFolder())) {
        const std::string name = entry.path().filename().string();
        // The extension of level.schema.json is also ".json", so the schema has to be left out by
        // the end of its name.
        if (entry.path().extension() != ".json" || name.ends_with(".schema.json")) continue;
        ++files;
        EXPECT_EQ(schema.Check(ReadJson(entry.path())), std::vector<std::string>()) << name;
    }
    // Guards against a wrong or empty folder, where the loop would check nothing and pass.
    EXPECT_GE(files, 20);
    EXPECT_EQ(schema.Check(json::parse(content::LevelFileText(content::MakeLevel(77)))), std::vector<std::string>());
}

TEST(LevelSchema, FaultyFilesBreakIt) {
    Validator schema = Schema();
    const json brick = {{"color", "red"}, {"size", {1, 0.5, 1}}, {"pos", {0, 0.25, 0}}};
    // json::array is spelled out because a brace list of pairs that start with a string would
    // become an object.
    const json lanes = json::array({{{"lorries", json::array({{{"pos", {-3, 0, -6}}}})}}});
    // Replaces a key or adds one. "colour" is added next to the valid "color", so the unknown key
    // is the only fault.
    auto with = [&](const char* key, const json& value) {
        json b = brick;
        b[key] = value;
        return b;
    };
    struct Case {
        json level;
        std::string fault;
    } cases[] = {
        {{{"bricks", json::array({brick})}}, " lacks lanes"},
        {{{"bricks", json::array({with("color", "mauve"), brick})}, {"lanes", lanes}},
         "/bricks/0/color matches none of anyOf"},
        {{{"bricks", json::array({with("colour", "red")})}, {"lanes", lanes}},
         "/bricks/0/colour is not allowed"},
        {{{"bricks", json::array({with("size", {1, 0, 1})})}, {"lanes", lanes}},
         "/bricks/0/size/1 breaks exclusiveMinimum"},
        {{{"bricks", json::array()}, {"lanes", lanes}, {"buyLorries", json::array({{{"pos", {3, 0, -9}}, {"price", 2.5}}})}},
         "/buyLorries/0/price is not of type integer"},
    };
    for (const Case& c : cases) {
        const auto faults = schema.Check(c.level);
        ASSERT_EQ(faults.size(), 1u) << c.level.dump();
        EXPECT_EQ(faults[0], c.fault);
    }
}

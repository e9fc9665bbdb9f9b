/*
 * Stores keywords and float properties as short unsorted lists that point to names in one
 * process-wide set. The two Find methods scan such a list and return its count for a missing name,
 * which the other look-ups and edits test for. Names enter the set only when a setting is added,
 * so asking for an unknown one stores nothing.
 */
#include "engine/render/Material.h"

#include <set>

#include "engine/core/FramePool.h"

namespace engine {
namespace {

// Every keyword and property name any material has used, kept for the life of the process: a few dozen.
const std::string* Interned(std::string_view name) {
    // Set nodes never move, so the returned addresses stay good as names are added; std::less<>
    // finds a string_view without building a string.
    static std::set<std::string, std::less<>> names;
    auto it = names.find(name);
    if (it == names.end()) it = names.emplace(name).first;
    return &*it;
}

}  // namespace

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::allocate_shared<Material>(ObjectAllocator<Material>(), *this);
    // The copy constructor brings the old name too; a clone of a clone of "Wood" ends as "Wood
    // (Instance) (Instance)".
    copy->name_ = name_ + " (Instance)";
    return copy;
}

std::size_t Material::FindKeyword(std::string_view keyword) const {
    for (std::size_t i = 0; i < keywords_.count; ++i) {
        if (*keywords_.at(i) == keyword) return i;
    }
    return keywords_.count;
}

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling twice keeps one entry in its first place, so a single erase disables it.
    if (FindKeyword(keyword) == keywords_.count) keywords_.push(Interned(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    if (const std::size_t i = FindKeyword(keyword); i < keywords_.count) keywords_.erase(i);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return FindKeyword(keyword) < keywords_.count; }

std::vector<std::string_view> Material::keywords() const {
    std::vector<std::string_view> out;
    // The views point into the shared names, not this material, and stay valid after it is gone.
    for (std::size_t i = 0; i < keywords_.count; ++i) out.emplace_back(*keywords_.at(i));
    return out;
}

std::size_t Material::FindFloat(std::string_view property) const {
    for (std::size_t i = 0; i < floats_.count; ++i) {
        if (*floats_.at(i).name == property) return i;
    }
    return floats_.count;
}

float Material::GetFloat(std::string_view property) const {
    const std::size_t i = FindFloat(property);
    return i < floats_.count ? floats_.at(i).value : 0.0f;
}

void Material::SetFloat(std::string_view property, float value) {
    if (const std::size_t i = FindFloat(property); i < floats_.count) {
        floats_.at(i).value = value;
    } else {
        floats_.push({Interned(property), value});
    }
}

bool Material::HasFloat(std::string_view property) const { return FindFloat(property) < floats_.count; }

}  // namespace engine

/*
 * Tracks living assets through raw pointers that the constructor adds and the destructor removes,
 * and records the menu paths of asset classes.
 */
#include "engine/core/DataAsset.h"

#include <algorithm>

namespace engine {

std::vector<DataAsset*>& DataAsset::Live() {
    static std::vector<DataAsset*> live;
    return live;
}

DataAsset::DataAsset() { Live().push_back(this); }

DataAsset::~DataAsset() {
    auto& live = Live();
    // Removal keeps the remaining order, on which FindAll's oldest-first result relies.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

namespace {
std::vector<DataAsset::MenuEntry>& Menu() {
    static std::vector<DataAsset::MenuEntry> menu;
    return menu;
}
}  // namespace

const std::vector<DataAsset::MenuEntry>& DataAsset::MenuEntries() { return Menu(); }

void DataAsset::RegisterMenuPath(std::string_view path, std::string_view className) {
    auto& menu = Menu();
    for (const auto& e : menu) {
        // Create registers on each call, so a known path is skipped and its first class name
        // stays.
        if (e.path == path) return;
    }
    menu.push_back({std::string(path), std::string(className)});
}

}  // namespace engine

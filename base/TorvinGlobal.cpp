/*
 * Keeps one process-wide shared pointer to the asset, filled by the first asset enabled or,
 * failing that, by a search when Instance is read.
 */
#include "base/TorvinGlobal.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"

namespace Torvin::Base {

std::shared_ptr<TorvinGlobal>& TorvinGlobal::Slot() {
    static engine::ProcessWide<std::shared_ptr<TorvinGlobal>> slot;
    return *slot;
}

std::shared_ptr<TorvinGlobal> TorvinGlobal::Instance() {
    auto& slot = Slot();
    if (slot) return slot;
    const auto found = engine::DataAsset::FindAll<TorvinGlobal>();
    // Nothing is stored on failure, so the next call searches and logs again.
    if (found.empty()) {
        engine::Log::Error("Can't find any instance of singleton");
        return nullptr;
    }
    if (found.size() > 1) {
        engine::Log::Error("There are more than one instances of singleton: ");
        for (std::size_t i = 0; i < found.size(); ++i) {
            engine::Log::Error("Instance " + std::to_string(i + 1) + "  GameObject name: " + found[i]->name());
        }
    }
    // Held here, the asset lives as long as the slot: it survives every scene load.
    slot = found.front();
    return slot;
}

void TorvinGlobal::OnEnable() {
    auto& slot = Slot();
    // The asset must already be owned by a shared_ptr here, since shared_from_this joins that
    // ownership.
    if (!slot) slot = std::static_pointer_cast<TorvinGlobal>(shared_from_this());
}

}  // namespace Torvin::Base

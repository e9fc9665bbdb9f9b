/*
 * Registers templates by class on creation, then makes copies on demand and caches them. Panels
 * and overlays share the templates but have separate caches, so one class can have a copy in each.
 * Operations given an overlay reference first check that it is in the overlay cache, and otherwise
 * do nothing.
 */
#include "base/Ui/UiManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Torvin::Base {

void UiManager::OnAwake() {
    Singleton<UiManager>::OnAwake();
    canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    if (!uiElements) return;
    for (const engine::Template<BasePanel>& fab : uiElements->panels) {
        if (panelPrefabs.count(fab.Type())) {
            // The templates from this one on stay unregistered.
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::string(fab.ClassName()));
        }
        panelPrefabs.emplace(fab.Type(), fab);
    }
}

// Needs the canvas found in OnAwake; CanvasSize() reads zero until this has run.
void UiManager::OnFirstFrame() { canvasSize = canvas->rect().size(); }

engine::Ref<engine::Camera> UiManager::Camera() const {
    return engine::Ref<engine::Camera>(canvas->worldCamera());
}

// Linear search that keeps creation order. The pointer leads into the vector, so adding a copy to
// that cache can invalidate it.
const engine::Ref<BasePanel>* UiManager::Find(const Cache& cache, std::type_index type) {
    const auto it = std::find_if(cache.begin(), cache.end(), [&](const auto& entry) { return entry.first == type; });
    return it == cache.end() ? nullptr : &it->second;
}

engine::Ref<BasePanel> UiManager::GetCopy(Cache& cache, std::type_index type, std::string_view fullName) {
    engine::Ref<BasePanel> copy;
    bool taken = false;
    if (const auto* cached = Find(cache, type)) {
        // A copy destroyed by someone else is not made again.
        copy = *cached;
        // Marks the class as found even if its reference is now empty; the check below then
        // reports the error instead of instantiating again.
        taken = true;
    } else if (const auto fab = panelPrefabs.find(type); fab != panelPrefabs.end()) {
        engine::SceneObject& self = sceneObject();
        copy = engine::Instantiate(fab->second, self.transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                   &self);
        // Clears any rotation relative to the parent, so the copy turns with the manager's object:
        // under a parent rotated 90 degrees it is rotated 90 degrees too.
        copy->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        cache.emplace_back(type, copy);
        taken = true;
    }
    if (!taken || !copy) {
        engine::Log::Error("Panel of type " + std::string(fullName) + " does not exist in list");
        return {};
    }
    return copy;
}

bool UiManager::IsOverlay(const BasePanel* panel) const {
    // Compares identity, not class: a copy of the same class made as a panel doesn't match.
    return panel && std::any_of(overlays.begin(), overlays.end(),
                                [&](const auto& entry) { return entry.second.Get() == panel; });
}

void UiManager::HideOverlay(const engine::Ref<BasePanel>& overlay) {
    if (IsOverlay(overlay.Get())) overlay->Hide();
}

void UiManager::HideAllOverlays() {
    for (const auto& [type, overlay] : overlays) {
        // Entries of destroyed copies stay in the cache, so they are skipped.
        if (BasePanel* o = overlay.Get()) o->Hide();
    }
}

void UiManager::PushOverlayToFront(const engine::Ref<BasePanel>& overlay) {
    if (IsOverlay(overlay.Get())) overlay->transform().SetAsLastSibling();
}

}  // namespace Torvin::Base

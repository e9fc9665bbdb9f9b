#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/Singleton.h"
#include "base/Ui/BasePanel.h"
#include "base/Ui/UiElementsCollection.h"
#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"

namespace Torvin::Base {

// Owns the screens on the UI canvas of its own scene object. It knows every panel template by its exact
// class and makes one copy of each on first request, kept for the rest of the run. Panels: exactly one is
// current, and showing one hides the previous one and puts the new one behind everything. Overlays: shown and
// hidden independently, and brought to the front on request. Later children of the manager's object are drawn
// over earlier ones.
class UiManager : public Singleton<UiManager> {
    ENGINE_CLASS(UiManager)

public:
    // Content wiring of the editor field `uiElements`; read on creation.
    void SetUiElements(std::shared_ptr<UiElementsCollection> elements) { uiElements = std::move(elements); }
    const std::shared_ptr<UiElementsCollection>& UiElements() const { return uiElements; }

    // Shows the panel of exactly class T as the current one; none (and an error) when T has no template.
    template <class T>
    engine::Ref<T> ShowPanel();
    // Shows the overlay of exactly class T; none (and an error) when T has no template.
    template <class T>
    engine::Ref<T> ShowOverlay();

    template <class T>
    void HideOverlay();
    void HideOverlay(const engine::Ref<BasePanel>& overlay);
    // In the order in which the copies were made.
    void HideAllOverlays();
    template <class T>
    void PushOverlayToFront();
    void PushOverlayToFront(const engine::Ref<BasePanel>& overlay);

    // The overlay copy of class T if one has been made, shown or not; never makes one.
    template <class T>
    engine::Ref<T> GetOverlay() const;
    // The overlay copy's own active flag; false when none has been made.
    template <class T>
    bool IsOverlayActive() const;

    engine::Ref<BasePanel> GetCurrentPanel() const { return currentPanel; }
    // The current panel if it is a T or derives from T.
    template <class T>
    engine::Ref<T> GetCurrentPanelAs() const {
        return currentPanel.As<T>();
    }
    // True only when the current panel's class is exactly T.
    template <class T>
    bool TryGetCurrentPanel(engine::Ref<T>& panel) const;

    // Every overlay copy made so far, shown or not, in the order they were made.
    std::vector<engine::Ref<BasePanel>> Overlays() const {
        std::vector<engine::Ref<BasePanel>> out;
        for (const auto& entry : overlays) out.push_back(entry.second);
        return out;
    }

    engine::Ref<engine::Canvas> Canvas() const { return canvas; }
    // The camera that renders the canvas, as set on the canvas.
    engine::Ref<engine::Camera> Camera() const;
    // The canvas rectangle's size in canvas units, as it was on the first frame.
    glm::vec2 CanvasSize() const { return canvasSize; }

    // The name the manager's messages give a panel class.
    template <class T>
    static std::string_view FullNameOf();

protected:
    void OnAwake() override;
    void OnFirstFrame() override;

private:
    using Cache = std::vector<std::pair<std::type_index, engine::Ref<BasePanel>>>;

    static const engine::Ref<BasePanel>* Find(const Cache& cache, std::type_index type);
    // The copy of the class in the cache, made from its template on first request; none, with the error
    // logged, when there is no template or the copy has been destroyed meanwhile.
    engine::Ref<BasePanel> GetCopy(Cache& cache, std::type_index type, std::string_view fullName);
    bool IsOverlay(const BasePanel* panel) const;

    std::shared_ptr<UiElementsCollection> uiElements;
    std::map<std::type_index, engine::Template<BasePanel>> panelPrefabs;
    // In the order in which the copies were made.
    Cache panels;
    Cache overlays;
    engine::Ref<BasePanel> currentPanel;
    engine::Ref<engine::Canvas> canvas;
    glm::vec2 canvasSize{0.0f};
};

template <class T>
std::string_view UiManager::FullNameOf() {
    // A class in a namespace declares its own FullClassName ("Namespace.Class"); one that only inherits its
    // base's does not match its own bare name and so prints that bare name.
    if constexpr (requires { T::FullClassName; }) {
        constexpr std::string_view full = T::FullClassName;
        constexpr std::string_view bare = T::StaticClassName;
        if (full.size() > bare.size() && full.ends_with(bare) && full[full.size() - bare.size() - 1] == '.') {
            return full;
        }
    }
    return T::StaticClassName;
}

template <class T>
engine::Ref<T> UiManager::ShowPanel() {
    engine::Ref<BasePanel> copy = GetCopy(panels, std::type_index(typeid(T)), FullNameOf<T>());
    if (!copy) return {};
    // Also when the requested panel is the current one: it goes through a hide and a show.
    if (BasePanel* current = currentPanel.Get()) current->Hide();
    copy->Show();
    currentPanel = copy;
    copy->transform().SetAsFirstSibling();
    return copy.As<T>();
}

template <class T>
engine::Ref<T> UiManager::ShowOverlay() {
    engine::Ref<BasePanel> copy = GetCopy(overlays, std::type_index(typeid(T)), FullNameOf<T>());
    if (!copy) return {};
    copy->Show();
    return copy.As<T>();
}

template <class T>
void UiManager::HideOverlay() {
    if (const auto* found = Find(overlays, std::type_index(typeid(T)))) {
        if (BasePanel* overlay = found->Get()) overlay->Hide();
    }
}

template <class T>
void UiManager::PushOverlayToFront() {
    if (const auto* found = Find(overlays, std::type_index(typeid(T)))) {
        if (BasePanel* overlay = found->Get()) overlay->transform().SetAsLastSibling();
    }
}

template <class T>
engine::Ref<T> UiManager::GetOverlay() const {
    const auto* found = Find(overlays, std::type_index(typeid(T)));
    return found ? found->As<T>() : engine::Ref<T>();
}

template <class T>
bool UiManager::IsOverlayActive() const {
    const auto* found = Find(overlays, std::type_index(typeid(T)));
    const BasePanel* overlay = found ? found->Get() : nullptr;
    return overlay && overlay->sceneObject().activeSelf();
}

template <class T>
bool UiManager::TryGetCurrentPanel(engine::Ref<T>& panel) const {
    BasePanel* current = currentPanel.Get();
    if (current && typeid(*current) == typeid(T)) {
        panel = currentPanel.As<T>();
        return true;
    }
    panel = {};
    return false;
}

}  // namespace Torvin::Base

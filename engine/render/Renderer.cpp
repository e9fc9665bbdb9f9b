/*
 * Keeps the list of living renderers, the sorting layer names and each renderer's material slots.
 * Constructor and destructor enter and remove the renderer, with registryIndex_ remembering its
 * place. Material slots start out shared, and MakeOwn() swaps in a clone the first time material()
 * or materials() asks for one.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/ProcessWide.h"

namespace engine {
namespace {

// Allocated once and never freed, so renderers destroyed during program exit still find the list.
std::vector<Renderer*>& Registry() {
    static auto* renderers = new std::vector<Renderer*>;
    return *renderers;
}

std::vector<std::string>& SortingLayerList() {
    static ProcessWide<std::vector<std::string>> layers(
        [](std::vector<std::string>& l) { l = {std::string(Renderer::kDefaultSortingLayer)}; },
        [](std::vector<std::string>& l) { l = {std::string(Renderer::kDefaultSortingLayer)}; });
    return *layers;
}

}  // namespace

Renderer::Renderer() : registryIndex_(Registry().size()) { Registry().push_back(this); }

// With [A, B, C], destroying A leaves [C, B] and gives C index 0. Destroying the last one merely
// assigns it to itself before the pop.
Renderer::~Renderer() {
    // Swap-remove: freeing a pile of renderers stays linear.
    auto& list = Registry();
    Renderer* last = list.back();
    list[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    list.pop_back();
}

const std::vector<Renderer*>& Renderer::allRenderers() { return Registry(); }

const std::vector<std::string>& Renderer::sortingLayers() { return SortingLayerList(); }

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), kDefaultSortingLayer) == names.end()) {
        names.insert(names.begin(), std::string(kDefaultSortingLayer));
    }
    SortingLayerList() = std::move(names);
}

int Renderer::SortingLayerRank(std::string_view name) {
    const auto& list = SortingLayerList();
    auto it = std::find(list.begin(), list.end(), name);
    // SetSortingLayers() keeps the default layer in the list, so this second search finds it.
    if (it == list.end()) it = std::find(list.begin(), list.end(), kDefaultSortingLayer);
    return static_cast<int>(it - list.begin());
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
}

void Renderer::SetSharedMaterials(MaterialList materials) {
    materials_ = std::move(materials);
}

// Compares pointers, so a shared material set later makes the slot shared again. The slot must lie
// within materials_.
bool Renderer::OwnsSlot(std::size_t slot) const {
    return slot < ownCopies_.size() && ownCopies_[slot] && ownCopies_[slot] == materials_[slot];
}

void Renderer::MakeOwn(std::size_t slot) {
    // An empty slot stays null, which is why material() checks for one first.
    if (OwnsSlot(slot) || !materials_[slot]) return;
    if (ownCopies_.size() < materials_.size()) ownCopies_.resize(materials_.size());
    ownCopies_[slot] = materials_[slot]->Clone();
    materials_[slot] = ownCopies_[slot];
}

Material& Renderer::material() {
    if (materials_.empty() || !materials_[0]) {
        throw NullReferenceException("The renderer on '" + sceneObject().name() + "' has no material");
    }
    MakeOwn(0);
    return *materials_[0];
}

const Renderer::MaterialList& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

}  // namespace engine

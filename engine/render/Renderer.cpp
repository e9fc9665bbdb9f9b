#include "engine/render/Renderer.h"

#include "engine/core/Object.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
}

bool Renderer::OwnsSlot(std::size_t slot) const {
    return slot < ownCopies_.size() && ownCopies_[slot] && ownCopies_[slot] == materials_[slot];
}

void Renderer::MakeOwn(std::size_t slot) {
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

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

// Base of everything drawn: holds the materials, one per sub-mesh slot. Drawn while enabled and active.
//
// The materials are shared (with other renderers made from the same template, say) until the renderer's own
// copies are asked for: material() and materials() copy the shared ones on first use, put the copies in
// their slots and hand them out from then on, so changing them leaves every other renderer as it was. A
// shared material set later is shared again until the next call.
class Renderer : public Component {
    ENGINE_CLASS(Renderer)

public:
    // The first slot's material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer's own copy of the first slot's material. Throws NullReferenceException without one.
    Material& material();
    // Own copies of every slot's material.
    const std::vector<std::shared_ptr<Material>>& materials();

private:
    bool OwnsSlot(std::size_t slot) const;
    void MakeOwn(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    // The copies this renderer made, slot by slot: a slot is its own while it still holds its copy.
    std::vector<std::shared_ptr<Material>> ownCopies_;
};

}  // namespace engine

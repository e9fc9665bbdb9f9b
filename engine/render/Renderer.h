#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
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
//
// Draw order: renderers are drawn by sorting layer (a named group; the groups are drawn in the order of
// sortingLayers(), a name not listed counts as "Default"), then by sorting order within the group. Depth still
// decides between opaque surfaces; the order decides what blends over what.
class Renderer : public Component {
    ENGINE_CLASS(Renderer)

public:
    static constexpr std::string_view kDefaultSortingLayer = "Default";

    Renderer();
    ~Renderer() override;

    // Every renderer that exists, active or not, in no particular order (the draw gathers from it).
    static const std::vector<Renderer*>& allRenderers();

    // The sorting layers, first drawn first. Starts as just "Default"; a list without "Default" gets it first.
    static const std::vector<std::string>& sortingLayers();
    static void SetSortingLayers(std::vector<std::string> names);
    // The place of a sorting layer in the draw order.
    static int SortingLayerRank(std::string_view name);

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Whether it casts the sun's shadow (every opaque surface receives it). Flat ground casts nothing worth the
    // shadow map's texels.
    bool castsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool casts) { castsShadows_ = casts; }

    // The first slot's material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // On the engine's object pool: a renderer of a fresh copy of a template allocates nothing for its slots.
    using MaterialList = PooledVector<std::shared_ptr<Material>>;

    const MaterialList& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(MaterialList materials);

    // The renderer's own copy of the first slot's material. Throws NullReferenceException without one.
    Material& material();
    // Own copies of every slot's material.
    const MaterialList& materials();

private:
    bool OwnsSlot(std::size_t slot) const;
    void MakeOwn(std::size_t slot);

    MaterialList materials_;
    // The copies this renderer made, slot by slot: a slot is its own while it still holds its copy.
    MaterialList ownCopies_;
    std::string sortingLayerName_{kDefaultSortingLayer};
    int sortingOrder_ = 0;
    bool castsShadows_ = true;
    std::size_t registryIndex_ = 0;
};

}  // namespace engine

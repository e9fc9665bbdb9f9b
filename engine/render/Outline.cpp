/*
 * Keeps the renderers to outline as Refs, in the order given and with duplicates; nulls in a list
 * are dropped on entry, and destroyed renderers are skipped on reading, not removed.
 */
#include "engine/render/Outline.h"

namespace engine {

void Outline::SetRenderers(std::span<Renderer* const> renderers) {
    renderers_.clear();
    renderers_.reserve(renderers.size());
    for (Renderer* r : renderers) {
        if (r) renderers_.emplace_back(r);
    }
}

void Outline::AddRenderer(Renderer& renderer) { renderers_.emplace_back(renderer); }

std::vector<Renderer*> Outline::renderers() const {
    std::vector<Renderer*> out;
    ForEachRenderer([&out](Renderer& r) { out.push_back(&r); });
    return out;
}

}  // namespace engine

#include "engine/render/Outline.h"

namespace engine {

void Outline::SetRenderers(const std::vector<Renderer*>& renderers) {
    renderers_.clear();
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

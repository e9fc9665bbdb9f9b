#pragma once
#include <initializer_list>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

// An outline drawn around the given renderers while the component is enabled (SetEnabled switches it).
class Outline : public Component {
    ENGINE_CLASS(Outline)

public:
    void SetRenderers(std::span<Renderer* const> renderers);
    void SetRenderers(std::initializer_list<Renderer*> renderers) {
        SetRenderers(std::span(renderers.begin(), renderers.size()));
    }
    // Whether it was given any renderers (gone ones count).
    bool HasRenderers() const { return !renderers_.empty(); }
    void AddRenderer(Renderer& renderer);
    // The renderers it outlines that still exist.
    std::vector<Renderer*> renderers() const;
    // The same, without making a list: for the draw of every frame.
    template <class F>
    void ForEachRenderer(F&& f) const {
        for (const auto& r : renderers_) {
            if (Renderer* live = r.Get(); live && !live->IsDestroying()) f(*live);
        }
    }

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // In screen pixels.
    float width = 4.0f;

private:
    PooledVector<Ref<Renderer>> renderers_;
};

}  // namespace engine

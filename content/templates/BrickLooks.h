#pragma once
#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/anim/ProceduralClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "content/templates/BrickStuds.h"

namespace content {

// Meshes and materials shared by the bricks of one level: one removable mesh per size, one standard mesh per
// size and set of studs shown, one material per colour.
class BrickLooks {
public:
    // The standard look's studs: one per unit of length each way.
    static StudGrid StandardStuds(const glm::vec3& size);
    std::shared_ptr<engine::Mesh> StandardMesh(const glm::vec3& size, StudMask shown = ~StudMask{0});
    std::shared_ptr<engine::Mesh> RemovableMesh(const glm::vec3& size);
    std::shared_ptr<engine::Material> SharedMaterial(const glm::vec4& color);
    // The shake of a refused tap and the pop of a brick turning free: clips only read, so every brick of the
    // level plays the same two.
    std::shared_ptr<const engine::ProceduralClip> BlockedClip();
    std::shared_ptr<const engine::ProceduralClip> FreeClip();

private:
    using Key = std::tuple<float, float, float>;
    static Key KeyOf(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    std::map<std::tuple<float, float, float, StudMask>, std::shared_ptr<engine::Mesh>> standard_;
    std::map<Key, std::shared_ptr<engine::Mesh>> removable_;
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<engine::Material>> materials_;
    std::shared_ptr<const engine::ProceduralClip> blocked_;
    std::shared_ptr<const engine::ProceduralClip> free_;
};

}  // namespace content
